#!/usr/bin/env bash
# kestrel-cli tables --check against kestrel-cli scan over the same files,
# alternating the two, and the ratio of their medians (the check should stay
# within 4 times the scan). Each run is given the files PASSES times (8 by
# default) so that starting the process does not decide the ratio. The
# files are the shared corpus unless a folder is given (the whole EXFOR
# library, for example; then one pass is plenty).
#   tables_vs_scan.sh PATH-TO-kestrel-cli [RUNS] [FOLDER] [PASSES]
set -euo pipefail
cli=${1:?usage: tables_vs_scan.sh PATH-TO-kestrel-cli [RUNS] [FOLDER] [PASSES]}
runs=${2:-15}
folder=${3:-$(cd "$(dirname "$0")/../.." && pwd)/shared/data/exfor}
passes=${4:-8}
if [ ! -d "$folder" ]; then
  echo "no folder $folder; skipped"
  exit 0
fi
# The folder named PASSES times: each name is searched on its own.
files=()
for ((p = 0; p < passes; p++)); do
  files+=("$folder")
done
now() { date +%s%N; }
a=(); b=()
"$cli" scan "${files[@]}" >/dev/null || true
"$cli" tables --check "${files[@]}" >/dev/null || true
for ((i = 0; i < runs; i++)); do
  t0=$(now); "$cli" tables --check "${files[@]}" >/dev/null || true; t1=$(now)
  "$cli" scan "${files[@]}" >/dev/null || true; t2=$(now)
  a+=($(( (t1 - t0) / 1000 ))); b+=($(( (t2 - t1) / 1000 )))
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
ma=$(median "${a[@]}"); mb=$(median "${b[@]}")
echo "files: $(find "$folder" -name '*.x4' | wc -l) x $passes passes, runs: $runs"
{ "$cli" tables --check "$folder" || true; } | tail -n 1
echo "kestrel-cli tables --check  median ${ma} us"
echo "kestrel-cli scan            median ${mb} us"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "ratio tables --check / scan: %.2f\n", a / b }'

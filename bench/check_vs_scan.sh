#!/usr/bin/env bash
# kestrel-cli check (with the dictionary codes) and kestrel-cli scan -j N
# against `wc -l` over the same files, alternating the three, with the ratios
# of their medians. The files are the shared corpus unless a folder is given
# (the whole EXFOR library, for example).
#   check_vs_scan.sh PATH-TO-kestrel-cli DB [FOLDER] [RUNS] [JOBS]
set -euo pipefail
cli=${1:?usage: check_vs_scan.sh PATH-TO-kestrel-cli DB [FOLDER] [RUNS] [JOBS]}
db=${2:?the dictionary database built from the full transmission file}
folder=${3:-$(cd "$(dirname "$0")/../.." && pwd)/shared/data/exfor}
runs=${4:-5}
jobs=${5:-2}
if [ ! -d "$folder" ]; then
  echo "no folder $folder; skipped"
  exit 0
fi
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find "$folder" -name '*.x4' -print0 > "$list"
now() { date +%s%N; }
a=(); b=(); c=()
for ((i = 0; i <= runs; i++)); do
  t0=$(now); "$cli" check "$folder" --db "$db" -j "$jobs" >/dev/null || true; t1=$(now)
  "$cli" scan "$folder" -j "$jobs" >/dev/null || true; t2=$(now)
  xargs -0 wc -l < "$list" >/dev/null; t3=$(now)
  # The first round only warms the page cache.
  if ((i > 0)); then
    a+=($(( (t1 - t0) / 1000 ))); b+=($(( (t2 - t1) / 1000 ))); c+=($(( (t3 - t2) / 1000 )))
  fi
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
ma=$(median "${a[@]}"); mb=$(median "${b[@]}"); mc=$(median "${c[@]}")
echo "files: $(tr -cd '\0' < "$list" | wc -c), runs: $runs, threads: $jobs"
echo "kestrel-cli check  median ${ma} us"
echo "kestrel-cli scan   median ${mb} us"
echo "wc -l              median ${mc} us"
awk -v a="$ma" -v b="$mb" -v c="$mc" 'BEGIN { printf "ratio check / scan: %.2f, check / wc -l: %.2f, scan / wc -l: %.2f\n", a / b, a / c, b / c }'

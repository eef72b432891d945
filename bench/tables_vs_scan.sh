#!/usr/bin/env bash
# kestrel-cli tables --check over the whole shared corpus against
# kestrel-cli scan over the same files, alternating the two, and the ratio of
# their medians (the check should stay within 4 times the scan).
set -euo pipefail
cli=${1:?usage: tables_vs_scan.sh PATH-TO-kestrel-cli [RUNS]}
runs=${2:-15}
corpus=$(cd "$(dirname "$0")/../.." && pwd)/shared/data/exfor
if [ ! -d "$corpus" ]; then
  echo "shared corpus not found at $corpus; skipped"
  exit 0
fi
files=("$corpus"/*.x4)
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
echo "files: ${#files[@]}, runs: $runs"
"$cli" tables --check "${files[@]}" | tail -n 1
echo "kestrel-cli tables --check  median ${ma} us"
echo "kestrel-cli scan            median ${mb} us"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "ratio tables --check / scan: %.2f\n", a / b }'

#!/usr/bin/env bash
# kestrel-cli scan over the whole shared corpus against `wc -l` over the same
# files, alternating the two, and the ratio of their medians.
set -euo pipefail
cli=${1:?usage: scan_vs_wc.sh PATH-TO-kestrel-cli [RUNS]}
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
wc -l "${files[@]}" >/dev/null
for ((i = 0; i < runs; i++)); do
  t0=$(now); "$cli" scan "${files[@]}" >/dev/null || true; t1=$(now)
  wc -l "${files[@]}" >/dev/null; t2=$(now)
  a+=($(( (t1 - t0) / 1000 ))); b+=($(( (t2 - t1) / 1000 )))
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
ma=$(median "${a[@]}"); mb=$(median "${b[@]}")
echo "files: ${#files[@]}, $(cat "${files[@]}" | wc -c) bytes, runs: $runs"
echo "kestrel-cli scan  median ${ma} us"
echo "wc -l             median ${mb} us"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "ratio scan / wc -l: %.2f\n", a / b }'

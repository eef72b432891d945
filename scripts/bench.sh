#!/usr/bin/env bash
# Builds the optimised tree and runs the benchmarks against the shared corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release
"$root/build/bench/exfor_bench" --benchmark_counters_tabular=true "$@"
"$root/build/bench/app_bench"
"$root/bench/scan_vs_wc.sh" "$root/build/src/cli/kestrel-cli"
"$root/bench/tables_vs_scan.sh" "$root/build/src/cli/kestrel-cli"
"$root/bench/memory_vs_panels.sh" "$root/build/src/app/kestrel"
trans=$root/../shared/data/dictionaries/trans.9127
if [ -f "$trans" ]; then
  full=$(mktemp --suffix=.db)
  "$root/build/src/cli/kestrel-cli" dict build "$trans" -o "$full" >/dev/null 2>&1
  "$root/bench/check_vs_scan.sh" "$root/build/src/cli/kestrel-cli" "$full" "${KESTREL_LIBRARY:-}"
  rm -f "$full"
fi
"$root/scripts/fuzz.sh" 60

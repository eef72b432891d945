#!/usr/bin/env bash
# docs/data-table.png: the "Data Table" editor under a bare X server, loaded
# with a real DATA section of many rows (22410002: 7 columns, 3230 rows),
# on the full dictionary built from the shared transmission file.
#   scripts/screenshot_datatable.sh [ENTRY-FILE [SUBENTRY]]
# KESTREL_BUILD=DIR takes the programs from an existing build (configured
# with -DKESTREL_BUILD_BENCH=ON) instead of building build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
entry=${1:-$root/../shared/data/exfor/22410.x4}
subentry=${2:-22410002}
trans=$root/../shared/data/dictionaries/trans.9127
build=${KESTREL_BUILD:-$root/build}
[ -n "${KESTREL_BUILD:-}" ] || "$root/scripts/setup.sh" release >/dev/null
cmake --build "$build" --target datatable_view kestrel-cli >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$build/share/kestrel/d4acc1.db
if [ -f "$trans" ]; then
  "$build/src/cli/kestrel-cli" dict build "$trans" -o "$work/d4acc1.db" >/dev/null
  db=$work/d4acc1.db
fi
TMPDIR="$work" HOME="$work" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/bench/datatable_view" "$db" "$entry" "$root/docs/data-table.png" "$subentry"
echo "$root/docs/data-table.png"

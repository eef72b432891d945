#!/usr/bin/env bash
# Screenshots of the dialogs "CURRENT EDIT" opens on real keywords, filled
# from the text, on the full dictionary:
#   docs/decay-data-edit.png    DECAY-DATA of 13190.x4 ("Decay Data Description")
#   docs/reaction-edit.png      REACTION of 11687.x4 ("REACTION Edit")
# KESTREL_BUILD=DIR takes the programs from an existing build instead of building build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
library=$root/../shared/data/exfor
trans=$root/../shared/data/dictionaries/trans.9127
build=${KESTREL_BUILD:-$root/build}
[ -n "${KESTREL_BUILD:-}" ] || "$root/scripts/setup.sh" release >/dev/null
cmake --build "$build" --target keyword_view kestrel-cli >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$build/share/kestrel/d4acc1.db
if [ -f "$trans" ]; then
  "$build/src/cli/kestrel-cli" dict build "$trans" -o "$work/d4acc1.db" --exfor "$library" >/dev/null 2>&1
  db=$work/d4acc1.db
fi
shoot() { # ENTRY LINE OUT
  TMPDIR="$work" HOME="$work" xvfb-run -a -s "-screen 0 1280x900x24" "$build/bench/keyword_view" "$db" "$library/$1" "$2" "$root/docs/$3"
  echo "$root/docs/$3"
}
shoot 13190.x4 20 decay-data-edit.png
shoot 11687.x4 36 reaction-edit.png

#!/usr/bin/env bash
# Screenshots of Kestrel under a bare X server (no window manager):
#   docs/first-start.png  the first start, without a settings file
#   docs/kestrel.png      a real entry open between the structure tree and
#                         the dictionary panel, on the full dictionary
#   scripts/screenshot.sh [ENTRY-FILE]
# KESTREL_BUILD=DIR takes the programs from an existing build instead of
# building build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
entry=${1:-$root/../shared/data/exfor/10364.x4}
trans=$root/../shared/data/dictionaries/trans.9127
build=${KESTREL_BUILD:-$root/build}
[ -n "${KESTREL_BUILD:-}" ] || "$root/scripts/setup.sh" release >/dev/null
need=()
command -v xwd >/dev/null || need+=(x11-apps)
command -v xdotool >/dev/null || need+=(xdotool)
[ -x /usr/bin/convert ] || need+=(imagemagick)
if ((${#need[@]})); then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kestrel="$build/src/app/kestrel"

# The first start: an empty temporary folder holds no settings file.
mkdir -p "$work/first"
TMPDIR="$work/first" HOME="$work/first" xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
  '$kestrel' & pid=\$!
  sleep 4
  xwd -root -silent > '$work/first.xwd'
  kill \$pid"
/usr/bin/convert "$work/first.xwd" "$root/docs/first-start.png"

# An entry open with both panels, on the full dictionary: a copy of the
# program in a bin folder beside a copy of the build's data folder, whose
# database is built from the latest transmission file.
mkdir -p "$work/entry" "$work/full/bin"
cp -r "$build/share" "$work/full/"
cp "$kestrel" "$work/full/bin/"
if [ -f "$trans" ]; then
  "$build/src/cli/kestrel-cli" dict build "$trans" -o "$work/full/share/kestrel/d4acc1.db" >/dev/null
fi
cp "$entry" "$work/entry/"
name=$(basename "$entry")
printf '[Files]\nOpen file quantaty=1\nOpen File Name 1=%s\n[Options]\nMain window maximized=0\nMain window width=1280\nMain window height=800\n' \
  "$work/entry/$name" > "$work/entry/Exfor.Ini"
TMPDIR="$work/entry" HOME="$work/entry" xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
  '$work/full/bin/kestrel' & pid=\$!
  sleep 5
  xwd -root -silent > '$work/entry.xwd'
  # New EXFOR File from the processing bar's first button, three subentries.
  xdotool mousemove 53 72 click 1
  sleep 2
  xdotool type --delay 50 12345
  xdotool key Tab Up
  sleep 1
  xwd -root -silent > '$work/new.xwd'
  kill \$pid"
/usr/bin/convert "$work/entry.xwd" "$root/docs/kestrel.png"
/usr/bin/convert "$work/new.xwd" -crop 736x480+263+117 "$root/docs/new-exfor-file.png"
echo "$root/docs/first-start.png $root/docs/kestrel.png $root/docs/new-exfor-file.png"

# "Reaction Input" with its periodic table, on the full dictionary.
KESTREL_BUILD="$build" "$root/scripts/screenshot-reaction.sh" "$entry"

# The REFERENCE and METHOD dialogs, and the entry checked while typing.
KESTREL_BUILD="$build" "$root/scripts/screenshot-keywords.sh"

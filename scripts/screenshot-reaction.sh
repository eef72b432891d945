#!/usr/bin/env bash
# Screenshot of "Reaction Input" on the full dictionary, with the periodic
# table of its SF1 "Search" (caption "Target") open on iron:
#   docs/reaction-input.png
#   scripts/screenshot-reaction.sh [ENTRY-FILE]
# KESTREL_BUILD=DIR takes the programs from an existing build instead of
# building build/. Runs under a bare X server (no window manager); the
# clicks below follow the layout of a 1600x1000 screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
entry=${1:-$root/../shared/data/exfor/10364.x4}
trans=$root/../shared/data/dictionaries/trans.9127
library=$root/../shared/data/exfor
build=${KESTREL_BUILD:-$root/build}
[ -n "${KESTREL_BUILD:-}" ] || "$root/scripts/setup.sh" release >/dev/null
need=()
command -v xwd >/dev/null || need+=(x11-apps)
command -v xdotool >/dev/null || need+=(xdotool)
command -v convert >/dev/null || need+=(imagemagick)
if ((${#need[@]})); then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program in a bin folder beside a data folder whose database and code
# lists are built from the full dictionary and the shared library.
mkdir -p "$work/entry" "$work/full/bin"
cp -r "$build/share" "$work/full/"
cp "$build/src/app/kestrel" "$work/full/bin/"
"$build/src/cli/kestrel-cli" dict build "$trans" -o "$work/full/share/kestrel/d4acc1.db" --exfor "$library" >/dev/null 2>&1
cp "$entry" "$work/entry/"
name=$(basename "$entry")
printf '[Files]\nOpen file quantaty=1\nOpen File Name 1=%s\n[Options]\nMain window maximized=0\nMain window width=1280\nMain window height=800\n' \
  "$work/entry/$name" > "$work/entry/Exfor.Ini"
TMPDIR="$work/entry" HOME="$work/entry" xvfb-run -a -s "-screen 0 1600x1000x24" sh -c "
  '$work/full/bin/kestrel' & pid=\$!
  sleep 6
  # The caret in the second subentry's BIB, then REACTION of the keyword bar.
  xdotool mousemove 400 560 click 1
  sleep 1
  xdotool mousemove 916 102 click 1
  sleep 3
  xdotool mousemove 620 163 click 1; xdotool type --delay 30 '26-FE-56'
  xdotool mousemove 620 191 click 1; xdotool type --delay 30 'N'
  xdotool mousemove 620 219 click 1; xdotool type --delay 30 'G'
  xdotool mousemove 650 431 click 1; xdotool type --delay 30 'SIG'
  sleep 1
  # New Record, then SF1 Search and iron on the periodic table.
  xdotool mousemove 659 567 click 1
  sleep 1
  xdotool mousemove 868 163 click 1
  sleep 3
  xdotool mousemove 460 274 click 1
  sleep 2
  xwd -root -silent > '$work/reaction.xwd'
  kill \$pid"
convert "$work/reaction.xwd" -crop 1290x822+0+0 "$root/docs/reaction-input.png"
echo "$root/docs/reaction-input.png"

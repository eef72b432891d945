#!/usr/bin/env bash
# Screenshots of Kestrel under a bare X server (no window manager):
#   docs/first-start.png  the first start, without a settings file
#   docs/kestrel.png      a real entry open, with Program Help showing
#   scripts/screenshot.sh [ENTRY-FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
entry=${1:-$root/../shared/data/exfor/10364.x4}
"$root/scripts/setup.sh" release >/dev/null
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
kestrel="$root/build/src/app/kestrel"

# The first start: an empty temporary folder holds no settings file.
mkdir -p "$work/first"
TMPDIR="$work/first" HOME="$work/first" xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
  '$kestrel' & pid=\$!
  sleep 4
  xwd -root -silent > '$work/first.xwd'
  kill \$pid"
/usr/bin/convert "$work/first.xwd" "$root/docs/first-start.png"

# An entry open and the help beside it.
mkdir -p "$work/entry"
cp "$entry" "$work/entry/"
name=$(basename "$entry")
printf '[Files]\nOpen file quantaty=1\nOpen File Name 1=%s\n[Options]\nMain window maximized=0\nMain window width=1280\nMain window height=800\n' \
  "$work/entry/$name" > "$work/entry/Exfor.Ini"
TMPDIR="$work/entry" HOME="$work/entry" xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
  '$kestrel' & pid=\$!
  sleep 4
  xdotool search --name '$name' windowfocus --sync key F1
  sleep 2
  help=\$(xdotool search --name '^Kestrel Help\$' | head -1)
  xdotool windowsize \$help 700 560 windowmove \$help 575 200
  sleep 1
  xwd -root -silent > '$work/entry.xwd'
  kill \$pid"
/usr/bin/convert "$work/entry.xwd" "$root/docs/kestrel.png"
echo "$root/docs/first-start.png $root/docs/kestrel.png"

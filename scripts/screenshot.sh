#!/usr/bin/env bash
# Starts Kestrel under Xvfb on a real entry and writes a screenshot to docs/.
#   scripts/screenshot.sh [ENTRY-FILE] [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
entry=${1:-$root/../shared/data/exfor/10364.x4}
out=${2:-$root/docs/kestrel.png}
"$root/scripts/setup.sh" release >/dev/null
need=()
command -v xwd >/dev/null || need+=(x11-apps)
[ -x /usr/bin/convert ] || need+=(imagemagick)
if ((${#need[@]})); then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$entry" "$work/"
name=$(basename "$entry")
printf '[Files]\nOpen file quantaty=1\nOpen File Name 1=%s\n[Options]\nMain window maximized=0\nMain window width=1200\nMain window height=780\n' \
  "$work/$name" > "$work/Exfor.Ini"
TMPDIR="$work" xvfb-run -a -s "-screen 0 1200x800x24" sh -c "
  '$root/build/src/app/kestrel' & pid=\$!
  sleep 4
  xwd -root -silent > '$work/shot.xwd'
  kill \$pid"
/usr/bin/convert "$work/shot.xwd" -crop 1200x780+0+0 "$out"
echo "$out"

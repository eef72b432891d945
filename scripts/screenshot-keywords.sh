#!/usr/bin/env bash
# Screenshots of two keyword dialogs on the full dictionary, and of the
# entry afterwards with the findings of "Check While Typing":
#   docs/reference-dialog.png  REFERENCE with a journal reference and its DOI
#   docs/method-dialog.png     METHOD with two codes
#   docs/check-while-typing.png the entry with both added; the counts the
#                              added records changed are marked
#   docs/check-error-list.png  Processing > Check on an entry with two planted
#                              faults, the second clicked in the error list
#   scripts/screenshot-keywords.sh
# KESTREL_BUILD=DIR takes the programs from an existing build instead of
# building build/. The clicks follow the layout of a 1280x800 screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
entry=$root/../shared/data/exfor/10364.x4
trans=$root/../shared/data/dictionaries/trans.9127
build=${KESTREL_BUILD:-$root/build}
[ -n "${KESTREL_BUILD:-}" ] || "$root/scripts/setup.sh" release >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/entry" "$work/full/bin"
cp -r "$build/share" "$work/full/"
cp "$build/src/app/kestrel" "$work/full/bin/"
"$build/src/cli/kestrel-cli" dict build "$trans" -o "$work/full/share/kestrel/d4acc1.db" >/dev/null 2>&1
cp "$entry" "$work/entry/"
printf '[Files]\nOpen file quantaty=1\nOpen File Name 1=%s\n[Options]\nMain window maximized=0\nMain window width=1280\nMain window height=800\n' \
  "$work/entry/$(basename "$entry")" > "$work/entry/Exfor.Ini"
TMPDIR="$work/entry" HOME="$work/entry" xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
  '$work/full/bin/kestrel' & pid=\$!
  sleep 6
  # REFERENCE with the caret in subentry 1's BIB: PR/C 50, 1234, 1994 and a DOI.
  xdotool mousemove 700 390 click 1; sleep 1
  xdotool mousemove 265 102 click 1; sleep 3
  xdotool mousemove 620 288 click 1; xdotool type --delay 40 'PR/C'; xdotool key Escape
  xdotool mousemove 495 316 click 1; xdotool type --delay 40 '50'
  xdotool mousemove 880 316 click 1; xdotool type --delay 40 '1234'
  xdotool mousemove 495 344 click 1; xdotool type --delay 40 '1994'
  xdotool mousemove 880 372 click 1; sleep 1
  xdotool mousemove 600 409 click 1; xdotool type --delay 30 '10.1103/PhysRevC.50.1234'
  xdotool mousemove 898 409 click 1; sleep 1
  xwd -root -silent > '$work/reference.xwd'
  # OK, and Add Information beside the REFERENCE already there.
  xdotool mousemove 550 563 click 1; sleep 1.5
  xdotool mousemove 514 376 click 1; xdotool mousemove 638 416 click 1; sleep 1.5
  # METHOD: TOF and ACTIV as new codes.
  xdotool mousemove 700 390 click 1; sleep 0.5
  xdotool mousemove 668 102 click 1; sleep 3
  xdotool mousemove 490 171 click 1; xdotool type --delay 60 'TOF'; xdotool key Escape
  xdotool mousemove 828 171 click 1; sleep 0.7
  xdotool mousemove 490 171 click 1; xdotool type --delay 60 'ACTIV'; xdotool key Escape
  xdotool mousemove 828 171 click 1; sleep 1
  xwd -root -silent > '$work/method.xwd'
  xdotool mousemove 534 538 click 1; sleep 2
  xdotool mousemove 523 376 click 1; xdotool mousemove 629 416 click 1; sleep 2.5
  xwd -root -silent > '$work/checked.xwd'
  kill \$pid"
# Two faults planted in a copy of a real entry, then Processing > Check.
mkdir -p "$work/check"
sed '62s/52.0/52.O/; 40s/20200502/20201302/' "$root/../shared/data/exfor/C2553.x4" > "$work/check/C2553.x4"
printf '[Files]\nOpen file quantaty=1\nOpen File Name 1=%s\n[Options]\nMain window maximized=0\nMain window width=1280\nMain window height=800\n' \
  "$work/check/C2553.x4" > "$work/check/Exfor.Ini"
TMPDIR="$work/check" HOME="$work/check" xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
  '$work/full/bin/kestrel' & pid=\$!
  sleep 6
  xdotool mousemove 186 8 click 1; sleep 1
  xdotool mousemove 197 51 click 1; sleep 2
  xdotool mousemove 500 630 click 1; sleep 1.5
  xwd -root -silent > '$work/check.xwd'
  kill \$pid"
convert "$work/check.xwd" "$root/docs/check-error-list.png"
convert "$work/reference.xwd" -crop 640x476+316+124 "$root/docs/reference-dialog.png"
convert "$work/method.xwd" -crop 680x420+290+150 "$root/docs/method-dialog.png"
convert "$work/checked.xwd" "$root/docs/check-while-typing.png"
echo "$root/docs/reference-dialog.png $root/docs/method-dialog.png $root/docs/check-while-typing.png"

#!/usr/bin/env bash
# Resident memory of Kestrel started on the full dictionary with the largest
# shared entry open (aim: under 64 MB), against the same start with the
# structure and dictionary panels hidden, in the same run. Each start gets
# fresh settings and folders; its memory is read once it has stopped growing
# for three seconds (the check while typing runs shortly after the open).
set -euo pipefail
kestrel=${1:?usage: memory_vs_panels.sh PATH-TO-kestrel}
corpus=$(cd "$(dirname "$0")/../.." && pwd)/shared/data/exfor
if [ ! -d "$corpus" ]; then
  echo "shared corpus not found at $corpus; skipped"
  exit 0
fi
largest=$(ls -S "$corpus"/*.x4 | head -n 1)

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Prints the settled VmRSS in kB of a start with the panels shown (1) or hidden (0).
measure() {
  local work pid last now steady=0 i
  work=$(mktemp -d)
  mkdir -p "$work/tmp" "$work/home" "$work/data"
  printf '[Panels]\r\nStructure shown=%s\r\nDictionary panel shown=%s\r\n' "$1" "$1" >"$work/tmp/Exfor.Ini"
  cp "$largest" "$work/home/"
  TMPDIR=$work/tmp HOME=$work/home XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen \
    "$kestrel" "$work/home/$(basename "$largest")" >/dev/null 2>&1 &
  pid=$!
  last=0
  for ((i = 0; i < 120 && steady < 6; i++)); do
    sleep 0.5
    now=$(rss "$pid")
    if [ "$now" -gt "$last" ]; then steady=0; last=$now; else steady=$((steady + 1)); fi
  done
  rss "$pid"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}

with=$(measure 1)
without=$(measure 0)
echo "entry: $(basename "$largest") ($(( $(stat -c %s "$largest") / 1024 )) KB), dictionary: $("$(dirname "$kestrel")/../cli/kestrel-cli" dict info "$(dirname "$kestrel")/../../share/kestrel/d4acc1.db" | sed 's/.*: //')"
awk -v a="$with" -v b="$without" 'BEGIN {
  printf "resident with the panels     %.1f MB\n", a / 1024
  printf "resident without the panels  %.1f MB\n", b / 1024
  printf "ratio with / without panels: %.2f\n", a / b }'

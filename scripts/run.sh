#!/usr/bin/env bash
# Set-up, then start Kestrel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start Kestrel on a desktop, or under xvfb-run to try it headless." >&2
  exit 1
fi
exec "$root/build/src/app/kestrel" "$@"

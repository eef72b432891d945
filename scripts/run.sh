#!/usr/bin/env bash
# Set-up, then start Kestrel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release
app="$root/build/src/app/kestrel"
if [ -x "$app" ]; then
  exec "$app" "$@"
fi
echo "The desktop application is not part of this version yet."
echo "The command-line tool is ready: $root/build/src/cli/kestrel-cli"
echo
exec "$root/build/src/cli/kestrel-cli" --help

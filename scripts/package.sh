#!/usr/bin/env bash
# Set-up and optimised build, then the Debian package of Kestrel in build/:
#   sudo apt install ./build/kestrel_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release
cd "$root/build"
cpack -G DEB
ls "$root"/build/kestrel_*.deb

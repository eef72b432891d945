#!/usr/bin/env bash
# Set-up, then every test through CTest (sanitizers on).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
export QT_QPA_PLATFORM=offscreen
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc)" "$@"

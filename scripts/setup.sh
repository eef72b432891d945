#!/usr/bin/env bash
# Installs the Debian packages Kestrel needs (only those missing), then
# configures and builds.
#   scripts/setup.sh          optimised build in build/
#   scripts/setup.sh test     build in build-test/ with AddressSanitizer,
#                             UndefinedBehaviorSanitizer and warnings as errors
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-release}

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqscintilla2-qt6-dev libqcustomplot-dev
  libsqlite3-dev mdbtools-dev mdbtools
  libxlsxwriter-dev libzip-dev libpugixml-dev
  libhunspell-dev hunspell-en-us fonts-liberation
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

case "$mode" in
  release)
    build="$root/build"
    flags=(-DCMAKE_BUILD_TYPE=Release -DKESTREL_BUILD_TESTS=OFF)
    ;;
  test)
    build="$root/build-test"
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=ON -DKESTREL_WERROR=ON -DKESTREL_BUILD_BENCH=OFF)
    ;;
  *)
    echo "usage: $0 [release|test]" >&2
    exit 2
    ;;
esac

cmake -S "$root" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

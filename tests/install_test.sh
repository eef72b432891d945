#!/bin/sh
# Installs the build into a fresh prefix and checks that the program, its
# data, the menu entry and the icon land where a desktop looks for them.
#   install_test.sh BUILD-FOLDER
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/kestrel bin/kestrel-cli share/kestrel/d4acc1.db share/kestrel/help/contents.txt \
         share/kestrel/help/index.html share/applications/kestrel.desktop \
         share/icons/hicolor/scalable/apps/kestrel.svg; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
grep -q '^Exec=kestrel' "$prefix/share/applications/kestrel.desktop"
# --version leaves at once through exit(): the font library keeps what it allocated.
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$prefix/bin/kestrel" --version | grep -q '^Kestrel '
# The installed tool reads the installed database: the full dictionary.
"$prefix/bin/kestrel-cli" --help >/dev/null
"$prefix/bin/kestrel-cli" dict info "$prefix/share/kestrel/d4acc1.db" | grep -q 'transmission 9127 of 2022-12'
for f in allSF3.txt allSf7.txt allSF5.txt allSF6.txt allSF8.txt; do
    [ -s "$prefix/share/kestrel/$f" ] || { echo "missing after install: share/kestrel/$f" >&2; exit 1; }
done
echo "installed layout complete"

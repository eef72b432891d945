#!/bin/sh
# Builds the Debian package of the build, checks what it holds and what it
# depends on, then unpacks it into a fresh folder and runs both programs there
# on the packaged dictionary.
#   package_test.sh BUILD-FOLDER
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# gzip rather than xz: the test needs the package, not its smallest size.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" \
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/kestrel_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = kestrel ] || { echo "package name is not kestrel" >&2; exit 1; }
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for f in ./usr/bin/kestrel ./usr/bin/kestrel-cli ./usr/share/kestrel/d4acc1.db ./usr/share/kestrel/allSF5.txt \
         ./usr/share/kestrel/allSF3.txt ./usr/share/kestrel/help/contents.txt ./usr/share/kestrel/help/index.html \
         ./usr/share/applications/kestrel.desktop ./usr/share/icons/hicolor/scalable/apps/kestrel.svg; do
    grep -qx "$f" "$work/files" || { echo "missing from the package: $f" >&2; exit 1; }
done
# Nothing of the build tree or the tests goes in.
if grep -v '/$' "$work/files" | grep -v -e '^\./usr/bin/kestrel$' -e '^\./usr/bin/kestrel-cli$' -e '^\./usr/share/kestrel/' \
        -e '^\./usr/share/applications/kestrel\.desktop$' -e '^\./usr/share/icons/hicolor/scalable/apps/kestrel\.svg$'; then
    echo "unexpected files in the package (above)" >&2
    exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for d in qt6-qpa-plugins libqt6widgets6 libqt6printsupport6 libqscintilla2-qt6 libsqlite3-0 libpugixml1v5 libmdb3 libc6; do
    echo "$depends" | grep -q "$d" || { echo "the package does not depend on $d: $depends" >&2; exit 1; }
done
# Unpacked in a fresh prefix, the programs find the packaged data beside them.
dpkg-deb -x "$deb" "$work/root"
info=$("$work/root/usr/bin/kestrel-cli" dict info "$work/root/usr/share/kestrel/d4acc1.db")
echo "$info" | grep -q 'transmission 9127 of 2022-12' || { echo "packaged dictionary: $info" >&2; exit 1; }
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/kestrel" --version | grep -q '^Kestrel '
echo "package $(basename "$deb") complete: $(wc -l <"$work/files") entries"

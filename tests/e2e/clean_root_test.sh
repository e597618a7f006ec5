#!/usr/bin/env bash
# Installs the Debian package as a user on a fresh Debian 12 system would, with
# "apt-get install --no-install-recommends ./PACKAGE.deb", in a clean root made by debootstrap,
# beside Debian's picture viewer eog, and checks that the package ends up installed with a font
# that has Chinese characters (the menus and the status bar are Chinese) and Qt's Chinese
# translation (its dialogs follow the programs' language), that installing it left the program
# that opens each kind of picture (eog) as it was, and that both programs run there.
#
# Making the root takes about 3 minutes and 200 MB from the Debian mirror; it is kept, packed, in
# $CLEAN_ROOT_CACHE, else in CACHE (the build tree's clean-root/ when ctest runs it). The test
# runs when that cache holds a root or when CLEAN_ROOT_TEST=1 asks for one to be made (the test
# command asks); otherwise, and where it cannot run (not root, no debootstrap, no network to the
# mirror), it is skipped (exit 77) with the reason.
#
#   clean_root_test.sh BUILD_DIR SAMPLES_DIR [CACHE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
samples=$(realpath "$2")
cache=${CLEAN_ROOT_CACHE:-${3:?CACHE folder}}
tarball=$cache/bookworm-minbase.tar.gz
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || skip "making a root and installing into it needs root; this is uid $(id -u)"
if [ ! -s "$tarball" ] && [ "${CLEAN_ROOT_TEST:-0}" != 1 ]; then
  skip "no clean root in $tarball; CLEAN_ROOT_TEST=1 makes one with debootstrap (about 3 minutes, 200 MB from $mirror)"
fi

work=$(mktemp -d)
mounted=
cleanup() {
  [ -n "$mounted" ] && umount "$work/root/proc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ ! -s "$tarball" ]; then
  command -v debootstrap >/dev/null || skip "debootstrap is missing"
  echo "making a clean Debian 12 root with debootstrap from $mirror"
  debootstrap --variant=minbase bookworm "$work/new" "$mirror" >"$work/debootstrap.txt" 2>&1 ||
    { tail -5 "$work/debootstrap.txt"; skip "debootstrap cannot make a root from $mirror"; }
  mkdir -p "$cache"
  tar -C "$work/new" -czf "$tarball.tmp" . && mv "$tarball.tmp" "$tarball"
  rm -rf "$work/new"
fi

root=$work/root
mkdir "$root"
tar -C "$root" -xzf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc" 2>/dev/null && mounted=1

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt" >&2; fail "cpack could not make the package"; }
deb=$(basename "$(ls "$work"/package/*.deb)")
cp "$work/package/$deb" "$root/tmp/"

in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
in_root apt-get update -q >"$work/update.txt" 2>&1 ||
  { tail -5 "$work/update.txt"; skip "the clean root cannot reach $mirror"; }
# A desktop's picture viewer first, and xdg-mime to ask which program opens a picture.
in_root apt-get install -y -q --no-install-recommends eog xdg-utils >"$work/eog.txt" 2>&1 ||
  { tail -20 "$work/eog.txt" >&2; fail "apt-get install eog xdg-utils failed in the clean root"; }
cp "$here/picture_defaults.sh" "$root/tmp/"
in_root sh /tmp/picture_defaults.sh list >"$work/defaults-before.txt"
grep -qx "image/png=org.gnome.eog.desktop" "$work/defaults-before.txt" ||
  fail "eog does not open PNG pictures in the clean root: $(cat "$work/defaults-before.txt")"
# As the README tells users to install it.
in_root apt-get install -y -q --no-install-recommends "./tmp/$deb" >"$work/install.txt" 2>&1 ||
  { tail -20 "$work/install.txt" >&2; fail "apt-get install ./$deb failed in the clean root"; }
in_root sh /tmp/picture_defaults.sh list >"$work/defaults-after.txt"
"$here/picture_defaults.sh" compare "$work/defaults-before.txt" "$work/defaults-after.txt" ||
  fail "installing the package beside eog changed which program opens a kind of picture"
[ "$(in_root dpkg-query -W -f='${Status}' discblend-pixpeek)" = "install ok installed" ] ||
  fail "discblend-pixpeek is not installed whole: $(in_root dpkg-query -W -f='${Status}' discblend-pixpeek)"

# A font with Chinese characters came with it.
font=
for f in /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc; do
  [ -s "$root$f" ] && font=$f
done
[ -n "$font" ] || fail "no font with Chinese characters was installed with the package"
# Qt's own translation came with it: Qt's dialogs speak Chinese where the programs do.
qt_chinese=/usr/share/qt6/translations/qtbase_zh_CN.qm
[ -s "$root$qt_chinese" ] || fail "Qt's Chinese translation ($qt_chinese) was not installed with the package"

# Both programs run there, headless, on a sample beside the installed background.
mkdir -p "$root/tmp/pictures" "$root/tmp/runtime"
chmod 700 "$root/tmp/runtime"
cp "$samples/disc_r24.bmp" "$root/tmp/pictures/"
cp "$root/usr/share/discblend/vorla.bmp" "$root/tmp/pictures/"
for program in discblend pixpeek; do
  in_root env XDG_RUNTIME_DIR=/tmp/runtime XDG_CONFIG_HOME=/tmp/config sh -c \
    "cd /tmp/pictures && $program -snapshot /tmp/$program.png disc_r24.bmp" \
    >"$work/$program.txt" 2>&1 || { tail -5 "$work/$program.txt" >&2; fail "$program does not run in the clean root"; }
  [ -s "$root/tmp/$program.png" ] || fail "$program wrote no snapshot in the clean root"
done
echo "PASS: apt-get install --no-install-recommends ./$deb in a clean Debian 12 root beside eog; defaults kept; font $font; $qt_chinese; both programs run"

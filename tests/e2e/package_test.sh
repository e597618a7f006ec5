#!/usr/bin/env bash
# Makes the Debian package with cpack, installs it on this machine, checks what it holds and
# declares, that installing it changed no picture type's default program (xdg-mime), runs both
# installed programs headless on a picture (discblend as its desktop entry starts it), finds the
# manual page, and removes the package again. Exits 77 (skipped) where a
# package cannot be installed: not root, no dpkg, or the package is installed already (removing
# it at the end would change the machine).
#
#   package_test.sh BUILD_DIR SAMPLES_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
samples=$(realpath "$2")
package=discblend-pixpeek

[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root (dpkg -i); this is uid $(id -u)"; exit 77; }
command -v dpkg >/dev/null && command -v dpkg-shlibdeps >/dev/null ||
  { echo "SKIP: dpkg or dpkg-shlibdeps (dpkg-dev) is missing"; exit 77; }
command -v xdg-mime >/dev/null || { echo "SKIP: xdg-mime (xdg-utils) is missing"; exit 77; }
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
  echo "SKIP: $package is installed on this machine already; the test would remove it"
  exit 77
fi

work=$(mktemp -d)
installed=
cleanup() {
  if [ -n "$installed" ]; then
    dpkg_locked --purge "$package" >/dev/null || echo "could not remove $package" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# dpkg, waiting while another dpkg or apt run holds its lock.
dpkg_locked() {
  local out
  for _ in $(seq 60); do
    if out=$(dpkg "$@" 2>&1); then
      return 0
    fi
    grep -q "lock" <<<"$out" || { echo "$out" >&2; return 1; }
    sleep 2
  done
  echo "$out" >&2
  return 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt" >&2; fail "cpack could not make the package"; }
deb=$(ls "$work"/package/*.deb)

# What it declares and holds.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libqt6widgets6" <<<"$depends" || fail "the package does not depend on Qt: $depends"
grep -q "libc6" <<<"$depends" || fail "the package does not depend on the C library: $depends"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents.txt"
for file in usr/bin/discblend usr/bin/pixpeek usr/share/discblend/vorla.bmp \
  usr/share/applications/discblend.desktop usr/share/applications/pixpeek.desktop \
  usr/share/metainfo/local.appwizard.discblend.metainfo.xml \
  usr/share/metainfo/local.appwizard.pixpeek.metainfo.xml \
  usr/share/man/man1/discblend.1.gz usr/share/man/man1/pixpeek.1.gz \
  usr/share/icons/hicolor/32x32/apps/discblend.png usr/share/icons/hicolor/16x16/apps/pixpeek.png; do
  grep -qx "./$file" "$work/contents.txt" || fail "the package does not hold /$file"
done

"$here/picture_defaults.sh" list >"$work/defaults-before.txt"
dpkg_locked -i "$deb" >/dev/null || fail "dpkg -i failed"
installed=1
# Installing it changed no picture type's default program (dpkg's trigger has brought
# mimeinfo.cache up to date by now).
"$here/picture_defaults.sh" list >"$work/defaults-after.txt"
"$here/picture_defaults.sh" compare "$work/defaults-before.txt" "$work/defaults-after.txt" ||
  fail "installing the package changed which program opens a kind of picture"
for program in discblend pixpeek; do
  [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program is not installed"
done

# discblend started as its desktop entry starts it, from another folder, on a picture beside the
# installed background; pixpeek on the same picture. Settings in a folder of the test's own.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
# The checks read the interface's Chinese texts: the programs speak Chinese under C.UTF-8.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
mkdir -p "$work/pictures" "$work/elsewhere" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cp /usr/share/discblend/vorla.bmp "$samples/disc_r24.bmp" "$work/pictures/"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/discblend.desktop)
read -r -a words <<<"${exec_line//%f/$work/pictures/disc_r24.bmp}"
(cd "$work/elsewhere" && "/usr/bin/${words[0]}" -snapshot "$work/discblend.png" "${words[@]:1}" \
  >"$work/trace.txt" 2>"$work/stderr.txt") || fail "discblend failed: $(cat "$work/stderr.txt")"
[ "$(stat -c %s "$work/pictures/mid.bmp" 2>/dev/null)" = $((54 + 64 * 64 * 3)) ] ||
  fail "discblend wrote no mid.bmp beside the picture"
grep -q "^Header finished." "$work/trace.txt" || fail "discblend traced no header"
(cd "$work/elsewhere" && /usr/bin/pixpeek -snapshot "$work/pixpeek.png" "$work/pictures/disc_r24.bmp" \
  >/dev/null 2>"$work/stderr.txt") || fail "pixpeek failed: $(cat "$work/stderr.txt")"
[ -s "$work/discblend.png" ] && [ -s "$work/pixpeek.png" ] || fail "a snapshot is missing"
[ -z "$(ls -A "$XDG_CONFIG_HOME" 2>/dev/null)" ] || fail "a headless run wrote settings"

# The manual, as man finds it.
[ "$(man -w pixpeek 2>/dev/null)" = /usr/share/man/man1/pixpeek.1.gz ] ||
  fail "man -w pixpeek does not find /usr/share/man/man1/pixpeek.1.gz"
man -P cat discblend 2>/dev/null | grep -q -- "-snapshot" || fail "man discblend shows no switches"

dpkg_locked --purge "$package" >/dev/null || fail "dpkg --purge failed"
installed=
for file in /usr/bin/discblend /usr/bin/pixpeek /usr/share/discblend /usr/share/man/man1/pixpeek.1.gz; do
  [ ! -e "$file" ] || fail "$file is still there after the package was removed"
done
echo "PASS: $package installed, ran and removed"

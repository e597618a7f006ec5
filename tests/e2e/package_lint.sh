#!/usr/bin/env bash
# Makes the Debian package with cpack and checks what a fresh system needs of it: a font with
# Chinese characters among its dependencies (the menus and the status bar are Chinese), its
# copyright file and changelog, an icon of each program's own; then lintian, which must report
# no error and no warning. Exits 77 (skipped) only when lintian is missing, after the rest passed.
#
#   package_lint.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt" >&2; fail "cpack could not make the package"; }
deb=$(ls "$work"/package/*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
grep -qE '(^|, )fonts-wqy-microhei \| fonts-noto-cjk(,|$)' <<<"$depends" ||
  fail "the package does not depend on a font with Chinese characters: $depends"
# Qt's dialogs speak the programs' Chinese only with Qt's own translations.
grep -qE '(^|, )qt6-translations-l10n(,|$)' <<<"$depends" ||
  fail "the package does not depend on Qt's translations: $depends"
# Qt's readers of TIFF, WebP and others come with the package unless the user declines them.
grep -qE '(^|, )qt6-image-formats-plugins(,|$)' <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  fail "the package does not recommend Qt's further image readers"

dpkg-deb -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/discblend-pixpeek"
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "no machine-readable copyright file"
gzip -dc "$doc/changelog.Debian.gz" | head -1 |
  grep -qF "discblend-pixpeek ($(dpkg-deb -f "$deb" Version))" ||
  fail "the changelog does not name the package's version"
icons="$work/root/usr/share/icons/hicolor"
for size in 16 32 48 128; do
  for program in discblend pixpeek; do
    [ -s "$icons/${size}x${size}/apps/$program.png" ] || fail "no ${size}x${size} icon of $program"
  done
  ! cmp -s "$icons/${size}x${size}/apps/discblend.png" "$icons/${size}x${size}/apps/pixpeek.png" ||
    fail "discblend and pixpeek have the same ${size}x${size} icon"
done

command -v lintian >/dev/null || { echo "SKIP: lintian is missing (the rest passed)"; exit 77; }
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt" >&2; fail "lintian reports errors or warnings"; }
echo "PASS: $(basename "$deb") ($(stat -c %s "$deb") bytes); lintian: no errors, no warnings"

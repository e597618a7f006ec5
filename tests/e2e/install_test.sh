#!/usr/bin/env bash
# Installs the build into a temporary prefix with cmake --install and checks that each program
# is in place, stripped, with its desktop entry (opening the common picture formats in their
# folder, and TIFF and WebP where Qt's further readers are installed), its
# metainfo, its manual page and its icons in the freedesktop icon theme folders; that discblend's
# background is there; and that the installed programs run.
#
#   install_test.sh BUILD_DIR PROGRAM...
set -euo pipefail
build=$1
shift
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for name in "$@"; do
  [ -x "$prefix/bin/$name" ] || fail "bin/$name is missing"
  readelf --section-headers "$prefix/bin/$name" | grep -qE '\.(symtab|debug_info)' &&
    fail "bin/$name is not stripped"
  desktop="$prefix/share/applications/$name.desktop"
  [ -f "$desktop" ] || fail "$desktop is missing"
  grep -qx "Exec=$name -desktop %f" "$desktop" ||
    fail "$name.desktop does not open a file with $name in the file's folder"
  [ -f "$prefix/share/metainfo/local.appwizard.$name.metainfo.xml" ] || fail "no metainfo of $name"
  metainfo="$prefix/share/metainfo/local.appwizard.$name.metainfo.xml"
  if [ "$name" = discblend ]; then
    # Offered for a picture only where a user chooses it: it never becomes a picture's default.
    ! grep -q "^MimeType=" "$desktop" || fail "$name.desktop claims picture types: $(grep "^MimeType=" "$desktop")"
    ! grep -q "<mediatype>" "$metainfo" || fail "the metainfo of $name claims picture types"
  else
    # The types of Qt's own readers and of the recommended plugins, installed here or not.
    for type in image/bmp image/png image/jpeg image/gif image/x-portable-pixmap \
      image/x-portable-graymap image/x-portable-bitmap image/vnd.microsoft.icon image/tiff image/webp; do
      grep -qE "^MimeType=(.*;)?$type;" "$desktop" || fail "$name.desktop does not open $type"
      grep -qF "<mediatype>$type</mediatype>" "$metainfo" || fail "the metainfo of $name does not name $type"
    done
  fi
  grep -qx "Icon=$name" "$desktop" || fail "$name.desktop names no icon"
  man -l -P cat "$prefix/share/man/man1/$name.1.gz" 2>/dev/null | grep -q -- "-snapshot" ||
    fail "no manual page of $name with its switches"
  for size in 16 32; do
    for icon in "apps/$name.png" "mimetypes/$name-document.png"; do
      file="$prefix/share/icons/hicolor/${size}x${size}/$icon"
      [ -f "$file" ] || fail "$file is missing"
      identify -format '%wx%h' "$file" | grep -qx "${size}x${size}" ||
        fail "$file is not ${size} x ${size}"
    done
  done
  # The installed program starts (headless, no display needed) in a folder with a background.
  cp "$(dirname "$0")/../../samples/vorla.bmp" "$prefix/"
  (cd "$prefix" && XDG_CONFIG_HOME="$prefix/config" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/$name" -snapshot "$prefix/$name.png" >/dev/null 2>&1) ||
    fail "the installed $name does not run"
  [ -s "$prefix/$name.png" ] || fail "the installed $name wrote no snapshot"
done
if [[ " $* " == *" discblend "* ]]; then
  identify -format '%wx%h' "BMP:$prefix/share/discblend/vorla.bmp" | grep -qx '1316x1324' ||
    fail "share/discblend/vorla.bmp is not the 1316 x 1324 background"
fi
echo "PASS: installed $*"

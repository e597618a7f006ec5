#!/usr/bin/env bash
# Installs the build into a temporary prefix with cmake --install and checks that each program
# is in place with its desktop entry (opening BMP pictures in their folder) and its icons in the freedesktop
# icon theme folders, and that the installed program runs.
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
  desktop="$prefix/share/applications/$name.desktop"
  [ -f "$desktop" ] || fail "$desktop is missing"
  grep -qx "Exec=$name -desktop %f" "$desktop" ||
    fail "$name.desktop does not open a file with $name in the file's folder"
  grep -q "^MimeType=.*image/bmp;" "$desktop" || fail "$name.desktop does not open BMP pictures"
  grep -qx "Icon=$name" "$desktop" || fail "$name.desktop names no icon"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "$name.desktop is not a valid desktop entry"
  fi
  for size in 16 32; do
    for icon in "apps/$name.png" "mimetypes/$name-document.png"; do
      file="$prefix/share/icons/hicolor/${size}x${size}/$icon"
      [ -f "$file" ] || fail "$file is missing"
      identify -format '%wx%h' "$file" | grep -qx "${size}x${size}" ||
        fail "$file is not ${size} x ${size}"
    done
  done
  # The installed program starts (headless, no display needed).
  (cd "$prefix" && XDG_CONFIG_HOME="$prefix/config" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/$name" -snapshot "$prefix/$name.png" >/dev/null 2>&1) ||
    fail "the installed $name does not run"
  [ -s "$prefix/$name.png" ] || fail "the installed $name wrote no snapshot"
done
echo "PASS: installed $*"

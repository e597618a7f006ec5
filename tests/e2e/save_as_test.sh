#!/usr/bin/env bash
# Save As end to end: pixpeek in a real X server with a picture open; File > Save As (Alt+F, A)
# opens Qt's own file dialog, whose file-type list (read through the accessibility bus) offers
# BMP, JPEG and PNG; JPEG chosen by keys and a name typed without an extension, the quality asked
# for set to 40 by keys, the dialog writes NAME.jpg, a JPEG of quality 40 (ImageMagick's
# identify). Exits 77 (skipped) when Xvfb, xdotool, ImageMagick, a session bus or the AT-SPI
# Python bindings are missing.
#
#   save_as_test.sh PROGRAM TOOLS      (TOOLS holds make_pictures)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = inside ]; then
  # Inside the session bus: $2 the program, $3 the folder with picture.bmp.
  program=$2 folder=$3
  name=$(basename "$program")
  fail() {
    echo "FAIL: $*"
    exit 1
  }
  trap 'echo "FAIL: line $LINENO ended the check: $BASH_COMMAND"' ERR
  wait_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1
  }
  "$program" "$folder/picture.bmp" >/dev/null 2>&1 &
  box=$(wait_window "$name") || true
  [ -n "$box" ] || fail "no message box with the path"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  main=$(wait_window "picture.bmp - $name") || true
  [ -n "$main" ] || fail "no main window captioned \"picture.bmp - $name\""
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key alt+f
  sleep 0.5
  xdotool key a
  dialog=$(wait_window 另存为) || true
  [ -n "$dialog" ] || fail "File > Save As opened no dialog captioned 另存为"
  types=$(/usr/bin/python3 "$here/file_types.py" "$name" 另存为) || fail "$types"
  for want in "BMP 图片 (*.bmp)" "JPEG 图片 (*.jpg *.jpeg)" "PNG 图片 (*.png)"; do
    grep -qxF "$want" <<<"$types" || fail "the file types offered lack \"$want\": $types"
  done
  # The name field has the focus; Tab leads to the file-type list, whose J is JPEG.
  sleep 1
  xdotool type --delay 50 saved
  xdotool key Tab
  sleep 0.3
  xdotool key j
  sleep 0.3
  xdotool key Return
  quality=$(wait_window 图片质量) || true
  [ -n "$quality" ] || fail "saving as JPEG asked for no quality (no box captioned 图片质量)"
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 50 40
  xdotool key Return
  for _ in $(seq 50); do
    [ -s "$folder/saved.jpg" ] && break
    sleep 0.1
  done
  [ -s "$folder/saved.jpg" ] || fail "no saved.jpg was written in $folder: $(ls "$folder" | tr "\n" " ")"
  sleep 0.5
  got=$(identify -format '%m %Q' "$folder/saved.jpg" 2>&1) || fail "identify cannot read saved.jpg: $got"
  [ "$got" = "JPEG 40" ] || fail "saved.jpg is \"$got\" (format and quality), not \"JPEG 40\""
  echo "PASS: Save As offers BMP, JPEG and PNG and wrote saved.jpg, a JPEG of quality 40"
  exit 0
fi

program=$(realpath "$1")
tools=$(realpath "$2")
. "$here/desktop_session.sh"
folder="$work/pictures"
mkdir -p "$folder"
"$tools/make_pictures" "$folder" >/dev/null || { echo "FAIL: cannot make the pictures"; exit 1; }
# The dialog starts in the current folder.
cd "$folder"
dbus-run-session -- "$here/save_as_test.sh" inside "$program" "$folder" 2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2) ||
  { echo "FAIL: the check in the session bus failed (above)"; exit 1; }

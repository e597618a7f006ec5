#!/usr/bin/env bash
# A status-bar text longer than its pane, end to end: pixpeek in a real X server, 400 pixels wide,
# opens a file that it refuses with a message naming a long path. On the screenshot the pane's
# text ends in "…" inside the pane; on the accessibility bus the pane and its tooltip hold the
# whole message, and a click on the pane opens a box that shows it whole. Exits 77 (skipped) when
# Xvfb, xdotool, ImageMagick, a session bus or the AT-SPI Python bindings are missing.
#
#   long_status_test.sh PROGRAM TOOLS OUT      (TOOLS holds image_check; the screenshot goes to OUT)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = inside ]; then
  # Inside the session bus: $2 the program, $3 the refused file, $4 image_check, $5 the screenshot.
  program=$2 file=$3 image_check=$4 shot=$5
  name=$(basename "$program")
  fail() {
    echo "FAIL: $*"
    exit 1
  }
  trap 'echo "FAIL: line $LINENO ended the check: $BASH_COMMAND"' ERR
  "$program" "$file" >/dev/null 2>&1 &
  # The box with the opened path comes first.
  box=$(timeout 20 xdotool search --sync --onlyvisible --name "^$name\$" 2>/dev/null | head -1) || true
  [ -n "$box" ] || fail "no message box with the path"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  caption="$(basename "$file") - $name"
  main=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" 2>/dev/null | head -1) || true
  [ -n "$main" ] || fail "no main window captioned \"$caption\""
  xdotool windowsize --sync "$main" 400 500
  xdotool mousemove --sync 1270 1015
  sleep 1
  message="$file：不是可识别的图片（既不是 BMP，也不是其他可读的图片格式）。"
  pane=$(/usr/bin/python3 "$here/status_text.py" pane "$name" "$message") || fail "$pane"
  read -r px py pw ph <<<"$pane"
  read -r wx _ ww _ <<<"$(xdotool getwindowgeometry --shell "$main" |
    awk -F= '$1 ~ /^(X|Y|WIDTH|HEIGHT)$/ {printf "%s ", $2}')"
  [ "$px" -ge "$wx" ] && [ $((px + pw)) -le $((wx + ww)) ] ||
    fail "the pane ($px,$py $pw x $ph) is not inside the window ($wx, $ww wide)"
  import -window root "$shot"
  "$image_check" cut "$shot" "$px" "$py" "$pw" "$ph" ||
    fail "the pane's text on the screen does not end in …"
  xdotool mousemove --sync $((px + pw / 2)) $((py + ph / 2)) click 1
  /usr/bin/python3 "$here/status_text.py" box "$name" "$message" ||
    fail "a click on the pane opened no box with the whole message"
  echo "PASS: the long message is cut with …, whole in its tooltip and in the box a click opens"
  exit 0
fi

program=$(realpath "$1")
tools=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
. "$here/desktop_session.sh"
folder="$work/a-folder-whose-name-is-long-enough-to-make-the-message-wider-than-any-window"
mkdir -p "$folder"
echo "not a picture" >"$folder/refused.bmp"
cd "$work"
dbus-run-session -- "$here/long_status_test.sh" inside "$program" "$folder/refused.bmp" "$tools/image_check" \
  "$out/pixpeek-long-status.png" 2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2) ||
  { echo "FAIL: the check in the session bus failed (above)"; exit 1; }

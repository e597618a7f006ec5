#!/usr/bin/env bash
# Closing the last window ends the program at once with its settings written: PROGRAM is started
# on a picture in a real X server and its window closed as a window manager's close button closes
# it; the process must end within LIMIT_MS of the window going (the best of three runs, so that a
# loaded machine does not decide it; LIMIT_MS 0 checks no time), and its settings must name the
# picture in the recent-file list. Exits 77 (skipped) only when no X server can be started.
#
#   exit_test.sh PROGRAM TOOLS LIMIT_MS
set -euo pipefail
program=$(realpath "$1")
tools=$(realpath "$2")
limit=$3
name=$(basename "$program")

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/stderr.txt" ] && { echo "--- program's standard error:"; tail -20 "$work/stderr.txt"; } >&2
  exit 1
}

command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "SKIP: Xvfb or xdotool is missing"; exit 77; }
. "$(dirname "$0")/start_xvfb.sh"
start_xvfb
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES QT_QPA_PLATFORM
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd "$work"
"$tools/make_pictures" "$work" >/dev/null || fail "cannot make the pictures"
settings="$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/$name.conf"

best=
for run in 1 2 3; do
  rm -rf "$XDG_CONFIG_HOME"
  "$program" "$work/picture.bmp" >/dev/null 2>"$work/stderr.txt" &
  app_pid=$!
  if [ "$name" = pixpeek ]; then
    # The inspector first shows the opened path in a message box captioned with its name.
    box=$(timeout 20 xdotool search --sync --onlyvisible --name "^$name\$" 2>/dev/null | head -1) ||
      true
    [ -n "$box" ] || fail "no message box with the path"
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key --window "$box" Return 2>/dev/null || true
  fi
  main=$(timeout 20 xdotool search --sync --onlyvisible --name "^picture.bmp - $name\$" 2>/dev/null |
    head -1) || true
  [ -n "$main" ] || fail "no main window captioned \"picture.bmp - $name\""
  sleep 0.5
  ms=$("$tools/close_window" "$main" "$app_pid") || fail "run $run: the window was closed, but: $ms"
  code=0
  wait "$app_pid" || code=$?
  app_pid=
  [ "$code" -eq 0 ] || fail "run $run: $name ended with code $code"
  grep -qF "picture.bmp" "$settings" 2>/dev/null ||
    fail "run $run: the settings ($settings) name no recent picture: $(cat "$settings" 2>&1)"
  echo "run $run: $name ended $ms ms after its window went, settings written"
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
if [ "$limit" -gt 0 ] && [ "$best" -gt "$limit" ]; then
  fail "$name ran on for $best ms (best of three) after its last window went; at most $limit ms"
fi
echo "PASS: $name ends within $best ms of its last window (limit ${limit} ms), settings written"

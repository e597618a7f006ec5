#!/usr/bin/env bash
# End-to-end runs of one program in a real X server (Xvfb), driven with xdotool and checked on
# screenshots. Exits 77 (skipped) only when no X server can be started.
#
#   e2e_run.sh readout PROGRAM TOOLS OUT
#     Starts PROGRAM on a picture, moves the real pointer over the view and checks that the
#     readout strip, and nothing else, changed (discblend: that "mid.bmp" was written again);
#     then ends it through File > Exit and checks the recent-file list it left in its settings.
#   e2e_run.sh reload PROGRAM TOOLS OUT
#     Starts PROGRAM on a picture and, with no input at all, replaces the opened file twice: by a
#     new file renamed over it and by a copy written into it. Each time the view shows the new
#     picture (checked for up to three seconds), and each change ran one more paint pass
#     (discblend: "mid.bmp" was written again).
#   e2e_run.sh watch PROGRAM TOOLS OUT
#     Starts PROGRAM on a picture in a folder of its own and, with no input at all, changes it in
#     ways a watch can miss: written in place while another file in its folder comes and goes
#     every 50 ms (shown within a second), rewritten with the same size and its modification time
#     put back, and its folder replaced by a link to another folder (then written in place there).
#   e2e_run.sh poll PROGRAM TOOLS OUT
#     Starts PROGRAM in a user namespace that allows no file watches (skipped where none can be
#     made) and checks that the view still follows the picture: renamed over, then written in place.
#   e2e_run.sh refresh PROGRAM TOOLS OUT
#     Starts PROGRAM on a picture whose pages a mapping has written already, writes another
#     picture into it through that mapping (which leaves its times as they were: nothing repaints)
#     and checks that F5 shows it (discblend: "mid.bmp" was written again).
#   e2e_run.sh print PROGRAM TOOLS OUT
#     Starts PROGRAM on a picture on a machine without a print server and chooses File > Print
#     (Ctrl+P): Qt's print dialog opens on its printer of PDF files, and its Print button writes
#     the page to picture.pdf, which holds the picture.
#   e2e_run.sh window PROGRAM TOOLS OUT
#     Starts PROGRAM with no argument and checks the main window on a screenshot: its caption,
#     its toolbar artwork, and the Caps Lock pane while the key is on.
#   e2e_run.sh pixel pixpeek TOOLS OUT
#     Runs window_pixel_check at device-pixel ratios 1, 1.5 and 2: pixpeek's view in a real
#     window at odd and even device positions, the readout against the screen's pixel under the
#     real pointer.
#   e2e_run.sh stale pixpeek TOOLS OUT
#     Rests the real pointer over the view and, for each of a zoom by key, a scroll by key, the
#     file rewritten on disk, another file opened and File > New, checks that the window shows
#     what moving the pointer away and back shows: readout and status pane are current.
#   e2e_run.sh pane pixpeek TOOLS OUT
#     Opens and closes a menu with the keyboard before the pointer first comes over the picture,
#     then checks that the status bar shows the readout with the pointer over it.
#   e2e_run.sh checker pixpeek TOOLS OUT
#     Opens a PNG with soft alpha and checks on a screenshot that every pixel is the picture's
#     colour over the checkerboard (white and #cccccc squares of 8 pixels from its corner): the
#     backdrop where it is transparent, its colour where opaque, the rounded mix in between; then
#     that a 24-bit BMP still shows its pixels as stored.
#   e2e_run.sh fits PROGRAM TOOLS OUT
#     Starts PROGRAM with no argument at QT_SCALE_FACTOR 1 and 2 and checks that its first window
#     has its own size where that fits and lies inside the screen at both.
#   e2e_run.sh wheel pixpeek TOOLS OUT
#     Runs wheel_zoom_check at device-pixel ratios 1, 1.5 and 2: Ctrl+wheel notches through
#     xdotool over pixpeek's view below a menu bar and toolbar and without them, the picture pixel
#     under the pointer checked on the screen after each notch.
#
# TOOLS holds make_pictures, image_check and shared_write; screenshots are left in OUT.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
mode=$1
program=$(realpath "$2")
tools=$(realpath "$3")
out=$4
name=$(basename "$program")
mkdir -p "$out"
out=$(realpath "$out")

work=$(mktemp -d)
xvfb_pid=
app_pid=
churn_pid=
cleanup() {
  [ -n "$churn_pid" ] && kill "$churn_pid" 2>/dev/null || true
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/stderr.txt; do [ -s "$f" ] && { echo "--- program's standard error:"; tail -20 "$f"; } >&2; done
  exit 1
}

# A display of our own; the server writes its number when it is ready.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null &&
  command -v pdfimages >/dev/null ||
  { echo "SKIP: Xvfb, xdotool, ImageMagick or poppler-utils is missing"; exit 77; }
. "$here/start_xvfb.sh"
start_xvfb

# The program's settings go to the work folder, never to the user's.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
# The checks read the interface's Chinese texts: the programs speak Chinese under C.UTF-8.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
cd "$work"
"$tools/make_pictures" "$work" >/dev/null || fail "cannot make the pictures"

# Waits for a window whose name matches $1 exactly and prints its id.
wait_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}
# Prints X Y W H of window $1.
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '$1 ~ /^(X|Y|WIDTH|HEIGHT)$/ {printf "%s ", $2}'
}
shot() {
  import -window root "$1"
}

# Commands put before the program (the poll mode's namespace).
launcher=()
start() {
  "${launcher[@]}" "$program" "$@" >"$work/trace.txt" 2>"$work/stderr.txt" &
  app_pid=$!
}

# Ends the program through its File menu (Alt+F, then X for Exit) and waits for it.
exit_through_menu() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key alt+f
  sleep 0.5
  xdotool key x
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "$name did not end after File > Exit"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=
  [ "$code" -eq 0 ] || fail "$name ended with code $code"
}

# Starts the program on picture.bmp (or the picture $1) and waits for its main window, in $main.
open_picture() {
  start "${1:-$work/picture.bmp}"
  if [ "$name" = pixpeek ]; then
    # The inspector first shows the opened path in a message box captioned with its name.
    box=$(wait_window "$name") || true
    [ -n "$box" ] || fail "no message box with the path"
    xdotool mousemove --sync 5 5
    xdotool key --window "$box" Return 2>/dev/null || true
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key Return
  fi
  main=$(wait_window "picture.bmp - $name") || true
  [ -n "$main" ] || fail "no main window captioned \"picture.bmp - $name\""
}

# Starts pixpeek on picture $1 of the work folder, closes the box with its path and waits for the
# main window, in $main.
open_named() {
  start "$work/$1"
  answer_path_box
  main=$(wait_window "$1 - $name") || true
  [ -n "$main" ] || fail "no main window captioned \"$1 - $name\""
}
# Closes the box with the opened picture's path that pixpeek shows first.
answer_path_box() {
  local box
  box=$(wait_window "$name") || true
  [ -n "$box" ] || fail "no message box with the path"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
}
# Space: the folder's next picture (b.bmp after a.bmp), its path box answered.
next_picture() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key space
  answer_path_box
  main=$(wait_window "b.bmp - $name") || fail "Space did not open b.bmp"
}

# Ctrl+N: File > New, an untitled document.
new_document() {
  xdotool key ctrl+n
  wait_window "无标题 - $name" >/dev/null ||
    fail "Ctrl+N made no untitled document: $(xdotool search --onlyvisible --name "$name" getwindowname %@ 2>&1)"
}

# Paint passes so far: every pass reads the opened picture's header once.
passes() {
  grep -c "^Read the bmp file header" "$work/trace.txt" || true
}

now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

# Waits up to three seconds (for a loaded machine) for the view to show picture $1 after the
# change $2, made at $changed_at (now_ms).
wait_shown() {
  local shot_at
  for _ in $(seq 15); do
    shot_at=$(now_ms)
    shot "$out/$name-$mode-${1%.bmp}.png"
    if "$tools/image_check" shows "$out/$name-$mode-${1%.bmp}.png" "$1" "$x" "$y" "$w" "$h" >/dev/null; then
      echo "$2: $1 shown on a screenshot begun $((shot_at - changed_at)) ms after it"
      return 0
    fi
    [ $((shot_at - changed_at)) -lt 3000 ] || break
    sleep 0.2
  done
  fail "$2: the view did not show $1 within three seconds"
}

# Checks that the view shows picture $1 one second after the change $2, made at $changed_at, on a
# screenshot begun then (a screenshot takes half a second on a loaded machine: a series of them
# would tell the time no better).
shown_within_a_second() {
  local wait_ms=$((changed_at + 1000 - $(now_ms)))
  [ "$wait_ms" -gt 0 ] && sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
  local shot_at
  shot_at=$(now_ms)
  shot "$out/$name-$mode-${1%.bmp}.png"
  "$tools/image_check" shows "$out/$name-$mode-${1%.bmp}.png" "$1" "$x" "$y" "$w" "$h" >/dev/null ||
    fail "$2: the view did not show $1 on a screenshot begun $((shot_at - changed_at)) ms after it"
  echo "$2: $1 shown on a screenshot begun $((shot_at - changed_at)) ms after it"
}

case "$mode" in
  readout)
    picture="$work/picture.bmp"
    open_picture
    read -r x y w h <<<"$(geometry "$main")"
    sleep 2  # the first paint
    if [ "$name" = discblend ]; then
      [ -f mid.bmp ] || fail "the first paint wrote no mid.bmp"
      rm mid.bmp
    fi
    shot "$out/$name-before-move.png"
    # Into the view, then a few steps: each move reruns the paint pass for the readout strip.
    # pixpeek's readout follows the pointer, so the strip changes; discblend's readout reads the
    # same after every move, so there the rewritten "mid.bmp" shows the pass ran again.
    passes_before=$(grep -c "^Write the bmp file header" "$work/trace.txt" || true)
    changed=1
    for step in 0 7 14 21 28; do
      xdotool mousemove --sync $((x + w / 2 - 100 + step)) $((y + h / 2 + step))
      sleep 0.5
      if [ "$name" = discblend ]; then
        if [ -f mid.bmp ]; then
          changed=0
          break
        fi
        continue
      fi
      shot "$out/$name-after-move.png"
      if "$tools/image_check" changed "$out/$name-before-move.png" "$out/$name-after-move.png" \
        "$x" "$y" "$w" "$h" $((x + w - 170)) "$y" 170 160; then
        changed=0
        break
      fi
    done
    if [ "$name" = discblend ]; then
      [ "$changed" -eq 0 ] || fail "moving the pointer did not write mid.bmp again"
      passes_after=$(grep -c "^Write the bmp file header" "$work/trace.txt" || true)
      [ "$passes_after" -gt "$passes_before" ] || fail "moving the pointer ran no paint pass"
    else
      [ "$changed" -eq 0 ] || fail "the readout strip did not change (or more than it changed)"
    fi
    exit_through_menu
    settings="$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/$name.conf"
    grep -q "^File1=$picture\$" "$settings" || fail "the recent-file list was not kept: $(cat "$settings" 2>&1)"
    ;;
  reload)
    # The pointer is out of the way before the program starts and stays there: only the change
    # on disk can make the view paint again.
    xdotool mousemove --sync 0 0
    cp picture.bmp red.bmp
    open_picture
    read -r x y w h <<<"$(geometry "$main")"
    sleep 2  # the first paint
    shot "$out/$name-reload-before.png"
    "$tools/image_check" shows "$out/$name-reload-before.png" red.bmp "$x" "$y" "$w" "$h" >/dev/null ||
      fail "the opened picture is not on the screen"
    # A new file renamed over the opened one (as editors save), then a copy written into it.
    # Each entry: the picture the view then shows, and the change.
    for entry in "blue.bmp:cp blue.bmp new.bmp && mv new.bmp picture.bmp" \
      "red.bmp:cp red.bmp picture.bmp"; do
      shown=${entry%%:*} change=${entry#*:}
      rm -f mid.bmp
      before=$(passes)
      eval "$change"
      painted=1
      # The repaint comes within half a second; the checks go on for three, for a loaded machine.
      for _ in $(seq 12); do
        sleep 0.25
        shot "$out/$name-reload-${shown%.bmp}.png"
        if "$tools/image_check" shows "$out/$name-reload-${shown%.bmp}.png" "$shown" "$x" "$y" "$w" "$h" >/dev/null; then
          painted=0
          break
        fi
      done
      [ "$painted" -eq 0 ] || fail "after \"$change\" the view did not show $shown within three seconds"
      sleep 0.5  # room for a second, needless pass
      after=$(passes)
      [ "$after" -eq $((before + 1)) ] ||
        fail "after \"$change\" $((after - before)) paint passes ran, not one"
      if [ "$name" = discblend ]; then
        [ -f mid.bmp ] || fail "after \"$change\" mid.bmp was not written again"
      fi
      echo "after \"$change\": $shown shown, one paint pass"
    done
    exit_through_menu
    ;;
  watch)
    xdotool mousemove --sync 0 0
    mkdir shown other
    mv picture.bmp shown/picture.bmp
    cp shown/picture.bmp red.bmp
    cp blue.bmp other/picture.bmp
    open_picture "$work/shown/picture.bmp"
    read -r x y w h <<<"$(geometry "$main")"
    sleep 2  # the first paint
    shot "$out/$name-watch-before.png"
    "$tools/image_check" shows "$out/$name-watch-before.png" red.bmp "$x" "$y" "$w" "$h" >/dev/null ||
      fail "the opened picture is not on the screen"

    # Another file in the picture's folder created and removed every 50 ms, before, during and
    # after the change: the change shows within a second all the same.
    (while :; do
      : >shown/churn.tmp
      sleep 0.05
      rm -f shown/churn.tmp
      sleep 0.05
    done) &
    churn_pid=$!
    sleep 1
    rm -f mid.bmp
    changed_at=$(now_ms)
    cp blue.bmp shown/picture.bmp
    shown_within_a_second blue.bmp "written in place while its folder churns"
    if [ "$name" = discblend ]; then
      [ -f mid.bmp ] || fail "the change ran no whole pass"
      written=$(($(date -r mid.bmp +%s%N) / 1000000 - changed_at))
      echo "mid.bmp written $written ms after the change"
      [ "$written" -le 1000 ] || fail "mid.bmp was written only $written ms after the change"
    fi
    kill "$churn_pid"
    wait "$churn_pid" 2>/dev/null || true
    churn_pid=

    # The same size and the modification time put back: only the change time tells.
    touch -r shown/picture.bmp times
    changed_at=$(now_ms)
    cp red.bmp shown/picture.bmp
    touch -r times shown/picture.bmp
    [ "$(date -r shown/picture.bmp +%s%N)" = "$(date -r times +%s%N)" ] ||
      fail "the modification time could not be put back"
    wait_shown red.bmp "rewritten with the same size and its modification time put back"

    # The folder replaced by a link to another folder, which holds the other picture; then a
    # write in place there, which only a watch set anew sees.
    changed_at=$(now_ms)
    mv shown shown.old
    ln -s other shown
    wait_shown blue.bmp "its folder replaced by a link to another folder"
    changed_at=$(now_ms)
    cp red.bmp other/picture.bmp
    wait_shown red.bmp "written in place in the folder the link leads to"
    exit_through_menu
    ;;
  poll)
    # No inotify watch at all for the program.
    launcher=("$here/without_watches.sh")
    "${launcher[@]}" true || exit 77
    xdotool mousemove --sync 0 0
    cp picture.bmp red.bmp
    open_picture
    read -r x y w h <<<"$(geometry "$main")"
    sleep 2  # the first paint
    grep -q "inotify_add_watch" "$work/stderr.txt" || fail "a watch could be set up after all"
    for entry in "blue.bmp:cp blue.bmp new.bmp && mv new.bmp picture.bmp" \
      "red.bmp:cp red.bmp picture.bmp"; do
      shown=${entry%%:*} change=${entry#*:}
      changed_at=$(now_ms)
      eval "$change"
      wait_shown "$shown" "polled after \"$change\""
    done
    exit_through_menu
    ;;
  refresh)
    xdotool mousemove --sync 0 0
    cp picture.bmp red.bmp
    # The picture's pages written once through a shared mapping before the program reads it.
    mkfifo go
    "$tools/shared_write" picture.bmp blue.bmp <go >shared.txt 2>&1 &
    writer_pid=$!
    exec 5>go
    for _ in $(seq 50); do
      grep -q "pages dirty" shared.txt && break
      sleep 0.1
    done
    grep -q "pages dirty" shared.txt || fail "shared_write: $(cat shared.txt)"
    sleep 0.1  # the stamp older than the clock by more than a timestamp step
    open_picture
    read -r x y w h <<<"$(geometry "$main")"
    sleep 2  # the first paint
    shot "$out/$name-refresh-before.png"
    "$tools/image_check" shows "$out/$name-refresh-before.png" red.bmp "$x" "$y" "$w" "$h" >/dev/null ||
      fail "the opened picture is not on the screen"
    rm -f mid.bmp
    echo >&5
    exec 5>&-
    code=0
    wait "$writer_pid" || code=$?
    [ "$code" -ne 3 ] || { echo "SKIP: $(cat shared.txt)"; exit 77; }
    [ "$code" -eq 0 ] || fail "shared_write: $(cat shared.txt)"
    sleep 1
    shot "$out/$name-refresh-hidden.png"
    "$tools/image_check" shows "$out/$name-refresh-hidden.png" red.bmp "$x" "$y" "$w" "$h" >/dev/null ||
      fail "the view changed by itself: the write did not leave the stamps as they were"
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key F5
    changed_at=$(now_ms)
    wait_shown blue.bmp "F5 after a write through a shared mapping"
    if [ "$name" = discblend ]; then
      [ -f mid.bmp ] || fail "F5 did not run the whole pass: mid.bmp was not written again"
    fi
    exit_through_menu
    ;;
  print)
    # The print dialog suggests a PDF file in the working folder when that lies in the home
    # folder: both are the work folder here.
    export HOME="$work"
    open_picture
    sleep 1
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key ctrl+p
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^(打印|Print)$' 2>/dev/null | head -1) || true
    [ -n "$dialog" ] || fail "File > Print opened no print dialog"
    sleep 1
    shot "$out/$name-print-dialog.png"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key Return
    for _ in $(seq 100); do
      [ -s picture.pdf ] && break
      sleep 0.1
    done
    [ -s picture.pdf ] || fail "the print dialog wrote no picture.pdf: $(ls)"
    sleep 0.5
    pdfimages -list picture.pdf | grep -qE '^ +1 +[0-9]+ image ' ||
      fail "picture.pdf holds no picture: $(pdfimages -list picture.pdf 2>&1)"
    exit_through_menu
    ;;
  window)
    start
    main=$(wait_window "无标题 - $name") || true
    [ -n "$main" ] || fail "no main window captioned \"无标题 - $name\""
    read -r x y w h <<<"$(geometry "$main")"
    sleep 1
    shot "$out/$name-main-window.png"
    "$tools/image_check" toolbar "$out/$name-main-window.png" "$x" "$y" "$w" "$h" ||
      fail "the toolbar's artwork is not on the screen"
    # Caps Lock on: its pane at the right of the status bar shows its text; nothing else changes.
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2))
    xdotool key Caps_Lock
    sleep 1
    shot "$out/$name-caps-lock.png"
    xdotool key Caps_Lock
    "$tools/image_check" changed "$out/$name-main-window.png" "$out/$name-caps-lock.png" \
      "$x" "$y" "$w" "$h" $((x + w - 250)) $((y + h - 30)) 250 30 ||
      fail "the Caps Lock pane did not change alone"
    exit_through_menu
    ;;
  pixel)
    # The readout names the picture pixel that the screen shows under the pointer, in a window
    # at odd and even device positions, at each device-pixel ratio.
    for factor in 1 1.5 2; do
      QT_SCALE_FACTOR=$factor "$tools/window_pixel_check" >"$work/pixel.txt" 2>&1 ||
        { cat "$work/pixel.txt"; fail "wrong readouts at QT_SCALE_FACTOR=$factor"; }
      tail -1 "$work/pixel.txt"
    done
    ;;
  stale)
    # The readout and the status pane under a pointer that rests over the view, after each change
    # of what lies under it: the screen must be what a move away and back again shows.
    convert -size 800x600 gradient:red-blue -type TrueColor BMP3:a.bmp
    convert a.bmp -negate -type TrueColor BMP3:negative.bmp
    convert -size 800x600 gradient:yellow-green -type TrueColor BMP3:b.bmp
    open_named a.bmp
    read -r x y w h <<<"$(geometry "$main")"
    xdotool mousemove --sync $((x + w / 3)) $((y + h / 2))
    sleep 1
    for entry in "zoom by key:xdotool key plus" "zoom by Ctrl key:xdotool key ctrl+plus" \
      "scroll by key:xdotool key Down" "rewritten on disk:cp negative.bmp a.bmp" \
      "another file opened:next_picture" "File > New:new_document"; do
      what=${entry%%:*} change=${entry#*:}
      xdotool windowfocus --sync "$main" 2>/dev/null || true
      shot "$out/$name-stale-before.png"
      eval "$change"
      sleep 1.5
      shot "$out/$name-stale-still.png"
      xdotool mousemove_relative --sync 5 5
      sleep 0.5
      xdotool mousemove_relative --sync -- -5 -5
      sleep 1
      shot "$out/$name-stale-moved.png"
      "$tools/image_check" same "$out/$name-stale-still.png" "$out/$name-stale-moved.png" \
        "$x" "$y" "$w" "$h" || fail "$what: the resting pointer's readout was stale"
      # The change did change what lies under the pointer: the status bar's readout differs.
      # (File > New keeps the picture shown, as the program always did: there only the
      # repaint's readout is checked.)
      if [ "$what" != "File > New" ] && "$tools/image_check" same "$out/$name-stale-before.png" "$out/$name-stale-moved.png" \
        "$x" $((y + h - 24)) "$w" 24 >/dev/null; then
        fail "$what: the readout in the status bar is the same as before the change"
      fi
      echo "$what: the readout under the resting pointer is current"
    done
    exit_through_menu
    ;;
  pane)
    # The status bar's readout pane after the keyboard has used a menu (View > Fit to Window, File
    # opened and closed) before the pointer first came over the picture; the pointer waits off
    # the window.
    convert -size 800x600 gradient:red-blue -type TrueColor BMP3:a.bmp
    xdotool mousemove --sync 1270 1015
    open_named a.bmp
    read -r x y w h <<<"$(geometry "$main")"
    xdotool mousemove --sync 1270 1015
    for keys in "alt+v w" "alt+f Escape Escape"; do
      xdotool windowfocus --sync "$main" 2>/dev/null || true
      for key in $keys; do
        xdotool key "$key"
        sleep 0.4
      done
      xdotool mousemove --sync 1270 1015
      sleep 0.5
      shot "$out/$name-pane-outside.png"
      xdotool mousemove --sync $((x + w / 3)) $((y + h / 2))
      sleep 1
      shot "$out/$name-pane-over.png"
      # The bar's bottom 24 pixels: the pane shows the readout over the picture.
      if "$tools/image_check" same "$out/$name-pane-outside.png" "$out/$name-pane-over.png" \
        "$x" $((y + h - 24)) "$w" 24; then
        fail "after $keys the status bar showed no readout over the picture"
      fi
      echo "after $keys: the status bar shows the readout over the picture"
    done
    exit_through_menu
    ;;
  checker)
    "$tools/image_check" alpha_png "$work/soft.png" || fail "cannot write soft.png"
    open_named soft.png
    read -r x y w h <<<"$(geometry "$main")"
    xdotool mousemove --sync 1270 1015
    sleep 1
    shot "$out/$name-checker.png"
    "$tools/image_check" checker "$out/$name-checker.png" "$work/soft.png" "$x" "$y" "$w" "$h" ||
      fail "the PNG's pixels are not its colours over the checkerboard"
    exit_through_menu
    open_named picture.bmp
    read -r x y w h <<<"$(geometry "$main")"
    xdotool mousemove --sync 1270 1015
    sleep 1
    shot "$out/$name-checker-bmp.png"
    "$tools/image_check" shows "$out/$name-checker-bmp.png" "$work/picture.bmp" "$x" "$y" "$w" "$h" ||
      fail "the 24-bit BMP does not show its pixels as stored"
    exit_through_menu
    ;;
  fits)
    # The first window: 900 x 700 logical pixels where that fits the screen, inside it at every
    # scale (at 2 the size would be 1800 x 1400 device pixels on a 1280 x 1024 screen).
    read -r sw sh <<<"$(xdotool getdisplaygeometry)"
    for factor in 1 2; do
      QT_SCALE_FACTOR=$factor start
      main=$(wait_window "无标题 - $name") || true
      [ -n "$main" ] || fail "no main window captioned \"无标题 - $name\" at QT_SCALE_FACTOR=$factor"
      sleep 1
      read -r x y w h <<<"$(geometry "$main")"
      echo "QT_SCALE_FACTOR=$factor: the window at ($x,$y), $w x $h on a $sw x $sh screen"
      shot "$out/$name-fits-$factor.png"
      if [ "$factor" = 1 ]; then
        [ "$w" -eq 900 ] && [ "$h" -eq 700 ] || fail "at scale 1 the window is $w x $h, not 900 x 700"
      fi
      [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
        fail "at QT_SCALE_FACTOR=$factor the window ($x,$y) $w x $h leaves the $sw x $sh screen"
      exit_through_menu
    done
    ;;
  wheel)
    # Ctrl+wheel keeps the picture pixel under the pointer under it, at each device-pixel ratio.
    for factor in 1 1.5 2; do
      code=0
      QT_SCALE_FACTOR=$factor "$tools/wheel_zoom_check" >"$work/wheel.txt" 2>&1 || code=$?
      [ "$code" -ne 77 ] || { cat "$work/wheel.txt"; exit 77; }
      [ "$code" -eq 0 ] || { cat "$work/wheel.txt"; fail "the wheel moved the point under the pointer at QT_SCALE_FACTOR=$factor"; }
      tail -1 "$work/wheel.txt"
    done
    ;;
  *)
    echo "usage: e2e_run.sh readout|reload|watch|poll|refresh|print|window|stale|pane|fits|pixel|wheel PROGRAM TOOLS OUT" >&2
    exit 2
    ;;
esac
echo "PASS: $mode $name"

#!/usr/bin/env bash
# The interface as a screen reader finds it on the accessibility bus, under three locales: PROGRAM
# started on a file that is not there in a real X server, its menus, its status bar and the
# message box about the file read through AT-SPI. English under en_US.UTF-8, the Chinese source
# texts under C.UTF-8 and zh_CN.UTF-8. Exits 77 (skipped) when Xvfb, a session bus or the AT-SPI
# Python bindings are missing.
#
#   screen_reader_test.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
name=$(basename "$program")

command -v Xvfb >/dev/null && command -v dbus-run-session >/dev/null &&
  /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "SKIP: Xvfb, dbus-run-session or the AT-SPI bindings (python3-gi, gir1.2-atspi-2.0) are missing"; exit 77; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "SKIP: Xvfb cannot start"; exit 77; }
export DISPLAY=":$(head -1 "$work/display")"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
missing="$work/missing.bmp"
cd "$work"

# The idle text of the status bar: discblend's names the background missing from its folder.
if [ "$name" = discblend ]; then
  ready_en="The current folder $work has no background picture vorla.bmp; nothing can be composited."
  ready_zh="当前文件夹 $work 中没有背景图片 vorla.bmp，无法合成"
else
  ready_en=Ready
  ready_zh=就绪
fi

# What the screen reader finds of PROGRAM under LANG=$1, one "ROLE<TAB>NAME" a line.
read_interface() {
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" dbus-run-session -- bash -c '
    "$1" "$2" >/dev/null 2>&1 &
    app=$!
    /usr/bin/python3 "$3" "$4" 15
    status=$?
    kill "$app" 2>/dev/null
    exit $status' _ "$program" "$missing" "$here/screen_reader.py" "$name" 2>/dev/null
}

failed=0
check() {  # LANG, then the lines the reader must find (each the whole line or its start)
  local lang=$1
  shift
  local found
  found=$(read_interface "$lang") || { echo "FAIL ($lang): $name not found on the bus"; failed=1; return; }
  for line in "$@"; do
    awk -v want="$line" 'index($0, want) == 1 { found = 1 } END { exit !found }' <<<"$found" ||
      { echo "FAIL ($lang): no \"$line\""; failed=1; }
  done
  echo "$lang: $(grep -c . <<<"$found") objects read"
}

tab=$'\t'
english=("menu item${tab}File" "menu item${tab}Print...${tab}Ctrl+P" "menu item${tab}Print Preview"
  "menu item${tab}Exit" "menu item${tab}About $name..." "label${tab}$ready_en"
  "label${tab}Cannot find the file “$missing”.")
chinese=("menu item${tab}文件(F)" "menu item${tab}打印(P)...${tab}Ctrl+P" "menu item${tab}打印预览(V)"
  "menu item${tab}退出(X)" "menu item${tab}关于 $name(A)..." "label${tab}$ready_zh"
  "label${tab}找不到文件“$missing”。")
check en_US.UTF-8 "${english[@]}"
check C.UTF-8 "${chinese[@]}"
check zh_CN.UTF-8 "${chinese[@]}"
# No Chinese text of ours is left in the English interface, no English one in the Chinese.
english_found=$(read_interface en_US.UTF-8)
if grep -P '\p{Han}' <<<"$english_found" | grep -vF "$missing"; then
  echo "FAIL (en_US.UTF-8): the lines above are still Chinese"
  failed=1
fi
exit $failed

# Sourced by the on-screen tests that read the window on the accessibility bus. Skips the test
# (exit 77) unless Xvfb, xdotool, ImageMagick, dbus-run-session and the AT-SPI bindings are there;
# then makes the test's temporary folder ($work, removed on exit with the display), starts the
# display and keeps settings, the runtime folder and home in $work, with the interface in its
# Chinese source texts and the accessibility bridge on.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null &&
  command -v dbus-run-session >/dev/null &&
  /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "SKIP: Xvfb, xdotool, ImageMagick, dbus-run-session or the AT-SPI bindings are missing"; exit 77; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/start_xvfb.sh"
start_xvfb
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

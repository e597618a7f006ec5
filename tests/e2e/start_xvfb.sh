# Sourced by the on-screen tests. start_xvfb starts a display of our own in the background (its
# process id in xvfb_pid, for the caller's cleanup) and exports DISPLAY once the server has
# written its number, that is once it is ready; when it cannot start, the test is skipped
# (exit 77) with the server's own words. Needs $work, the test's temporary folder.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "SKIP: Xvfb cannot start"; cat "$work/xvfb.txt"; exit 77; }
  export DISPLAY=":$(head -1 "$work/display")"
}

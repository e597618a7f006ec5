# Shell helpers of the whole-process comparisons (sourced by compare_*.sh).

# enter_scene BUILD SIDE: makes the benchmark's disc scene of SIDE in a temporary folder (removed
# at exit, named $work) and works there, with settings and runtime folders of its own and no
# display.
enter_scene() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work"
  "$1/bench/make_disc_scene" "$work" "$2"
  mkdir config runtime
  chmod 700 runtime
  export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  unset DISPLAY
}

# One run of the command: "WALL CPU" in milliseconds (CPU = user + system). Its output goes to
# out.txt, which is shown if it fails.
time_ms() {
  local TIMEFORMAT='%3R %3U %3S' times
  times=$({ time "$@" >out.txt 2>&1; } 2>&1) || { cat out.txt >&2; exit 1; }
  awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$times"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# report LABEL OURS THEIRS NAME: the medians of two lists of times and their ratio, ours named
# discblend and theirs NAME.
report() {
  local a b
  a=$(printf '%s\n' $2 | median)
  b=$(printf '%s\n' $3 | median)
  awk "BEGIN { printf \"%-19s discblend %7.1f ms  %s %7.1f ms  discblend / %s %.2f\n\", \
    \"$1\", $a, \"$4\", $b, \"$4\", $a / $b }"
}

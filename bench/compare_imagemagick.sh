#!/usr/bin/env bash
# Times a whole `discblend -snapshot` run against ImageMagick's `convert` doing the same
# composite, whole process against whole process, and prints the medians of their wall and
# processor times and the ratios.
#
#   bench/compare_imagemagick.sh [BUILD_DIR] [RUNS]      (defaults: build, 11)
#
# The scene is the benchmark's 1024 x 1024 red disc on the key colour (its bounding square at
# (6, 6), radius 506) and a background just large enough for it. Both programs read the
# background and the picture and write the composite of the picture over the background's window
# at (290, 300) through an anti-aliased mask of the disc, as a 24-bit BMP; discblend also saves
# its 800 x 600 view as a PNG, as its headless mode does. The two run in turns, RUNS times each.
# CONVERT names another convert to time (default: convert on the PATH).
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

build=$(cd "${1:-build}" && pwd)
runs=${2:-11}
side=1024
discblend=$build/compositor/discblend
convert_cmd=${CONVERT:-convert}
for tool in "$discblend" "$build/bench/make_disc_scene"; do
  [ -x "$tool" ] || { echo "missing $tool: build the project first" >&2; exit 1; }
done
command -v "$convert_cmd" >/dev/null || { echo "no $convert_cmd: run tools/setup.sh" >&2; exit 1; }

. "$bench_dir/timing.sh"
enter_scene "$build" "$side"

# The disc's square is 6 pixels in from each edge: centre (512, 512) in edge coordinates, which
# are ImageMagick's pixel centres plus a half.
radius=$((side / 2 - 6))
centre=$(awk "BEGIN { print $side / 2 - 0.5 }")
run_discblend() { "$discblend" -snapshot view.png disc.bmp; }
run_convert() {
  "$convert_cmd" vorla.bmp -crop "${side}x${side}+290+300" +repage disc.bmp \
    \( -size "${side}x${side}" xc:black -fill white \
       -draw "circle $centre,$centre $centre,$(awk "BEGIN { print $centre - $radius }")" \) \
    -composite -type TrueColor "BMP3:im_mid.bmp"
}

# One run of each first, so that both start from a warm page cache.
time_ms run_discblend >/dev/null
time_ms run_convert >/dev/null
ours=() ours_cpu=() theirs=() theirs_cpu=()
for ((i = 0; i < runs; i++)); do
  times=$(time_ms run_discblend)
  read -r wall cpu <<<"$times"
  ours+=("$wall") ours_cpu+=("$cpu")
  times=$(time_ms run_convert)
  read -r wall cpu <<<"$times"
  theirs+=("$wall") theirs_cpu+=("$cpu")
done

# The two composites differ only along the disc's edge, which each anti-aliases its own way.
differ=$(compare -metric AE mid.bmp im_mid.bmp null: 2>&1 || true)
echo "discblend -snapshot, ${side} x ${side} disc, $runs runs, wall ms: ${ours[*]}"
echo "$(command -v "$convert_cmd"), the same composite, $runs runs, wall ms: ${theirs[*]}"
echo "composites: $(stat -c %s mid.bmp) and $(stat -c %s im_mid.bmp) bytes;" \
  "$differ of $((side * side)) pixels differ (the disc's edge)"
report "median wall time:" "${ours[*]}" "${theirs[*]}" convert
report "median CPU time:" "${ours_cpu[*]}" "${theirs_cpu[*]}" convert
echo "target: discblend / convert <= 0.5 in wall time (on a machine that runs nothing else)"

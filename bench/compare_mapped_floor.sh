#!/usr/bin/env bash
# Times a whole `discblend -snapshot` run against mapped_composite_floor, a plain program that
# makes the same composite and nothing else (both files mapped, the disc's place given, no view,
# no PNG, "mid.bmp" written in 1 MiB pieces), whole process against whole process, in turns, and
# prints the medians of their wall and processor times and the ratios. The two composites must
# be the same bytes.
#
#   bench/compare_mapped_floor.sh [BUILD_DIR] [RUNS] [SIDE]      (defaults: build, 11, 4096)
#
# With BEFORE=PATH set to another discblend (a copy of an earlier build), that one is timed in the
# same turns as well, so that a change is measured before and after in one run.
#
# The scene is the benchmark's red disc on the key colour (its bounding square 6 pixels in from
# each edge) and a background just large enough for it.
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

build=$(cd "${1:-build}" && pwd)
runs=${2:-11}
side=${3:-4096}
discblend=$build/compositor/discblend
floor=$build/bench/mapped_composite_floor
before=${BEFORE:-}
for tool in "$discblend" "$floor" "$build/bench/make_disc_scene" ${before:+"$before"}; do
  [ -x "$tool" ] || { echo "missing $tool: build the project first" >&2; exit 1; }
done

. "$bench_dir/timing.sh"
enter_scene "$build" "$side"
export QT_QPA_PLATFORM=offscreen

radius=$((side / 2 - 6))
run_discblend() { "$discblend" -snapshot view.png disc.bmp; }
run_floor() { "$floor" disc.bmp 6 6 "$radius"; }
run_before() { "$before" -snapshot view.png disc.bmp; }

# One run of each first, so that both start from a warm page cache; their composites compared.
time_ms run_discblend >/dev/null
mv mid.bmp discblend_mid.bmp
time_ms run_floor >/dev/null
cmp -s mid.bmp discblend_mid.bmp || { echo "the two composites differ" >&2; exit 1; }
turn=(discblend floor)
if [ -n "$before" ]; then
  mv view.png discblend_view.png
  time_ms run_before >/dev/null
  cmp -s mid.bmp discblend_mid.bmp || { echo "the composite differs from BEFORE's" >&2; exit 1; }
  turn+=(before)
fi
ours=() ours_cpu=() floors=() floors_cpu=() befores=() befores_cpu=()
for ((i = 0; i < runs; i++)); do
  # Each in turn first, so that a change in the machine's load touches all.
  for ((j = 0; j < ${#turn[@]}; j++)); do
    who=${turn[(i + j) % ${#turn[@]}]}
    read -r wall cpu <<<"$(time_ms "run_$who")"
    case $who in
      discblend) ours+=("$wall") ours_cpu+=("$cpu") ;;
      floor) floors+=("$wall") floors_cpu+=("$cpu") ;;
      before) befores+=("$wall") befores_cpu+=("$cpu") ;;
    esac
  done
done

echo "discblend -snapshot, ${side} x ${side} disc, $runs runs, wall ms: ${ours[*]}"
echo "mapped_composite_floor, the same composite, $runs runs, wall ms: ${floors[*]}"
report "median wall time:" "${ours[*]}" "${floors[*]}" floor
report "median CPU time:" "${ours_cpu[*]}" "${floors_cpu[*]}" floor
if [ -n "$before" ]; then
  echo "BEFORE ($before), $runs runs, wall ms: ${befores[*]}"
  report "median wall time:" "${ours[*]}" "${befores[*]}" before
  report "median CPU time:" "${ours_cpu[*]}" "${befores_cpu[*]}" before
  b=$(printf '%s\n' "${befores[@]}" | median)
  f=$(printf '%s\n' "${floors[@]}" | median)
  awk "BEGIN { printf \"before / floor, median wall: %.2f\n\", $b / $f }"
fi
echo "target: discblend / floor <= 1.4 in wall time at 4096 x 4096"

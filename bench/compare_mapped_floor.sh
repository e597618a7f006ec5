#!/usr/bin/env bash
# Times a whole `discblend -snapshot` run against mapped_composite_floor, a plain program that
# makes the same composite and nothing else (both files mapped, the disc's place given, no view,
# no PNG, "mid.bmp" written in 1 MiB pieces), whole process against whole process, in turns, and
# prints the medians of their wall and processor times and the ratios. The two composites must
# be the same bytes.
#
#   bench/compare_mapped_floor.sh [BUILD_DIR] [RUNS] [SIDE]      (defaults: build, 11, 4096)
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
for tool in "$discblend" "$floor" "$build/bench/make_disc_scene"; do
  [ -x "$tool" ] || { echo "missing $tool: build the project first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bench/make_disc_scene" "$work" "$side"
mkdir config runtime
chmod 700 runtime
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
unset DISPLAY

radius=$((side / 2 - 6))
run_discblend() { "$discblend" -snapshot view.png disc.bmp; }
run_floor() { "$floor" disc.bmp 6 6 "$radius"; }

. "$bench_dir/timing.sh"

# One run of each first, so that both start from a warm page cache; their composites compared.
time_ms run_discblend >/dev/null
mv mid.bmp discblend_mid.bmp
time_ms run_floor >/dev/null
cmp -s mid.bmp discblend_mid.bmp || { echo "the two composites differ" >&2; exit 1; }
ours=() ours_cpu=() floors=() floors_cpu=()
for ((i = 0; i < runs; i++)); do
  # Alternately first, so that a change in the machine's load touches both.
  for who in $( ((i % 2)) && echo "floor discblend" || echo "discblend floor"); do
    read -r wall cpu <<<"$(time_ms "run_$who")"
    if [ "$who" = discblend ]; then
      ours+=("$wall") ours_cpu+=("$cpu")
    else
      floors+=("$wall") floors_cpu+=("$cpu")
    fi
  done
done

echo "discblend -snapshot, ${side} x ${side} disc, $runs runs, wall ms: ${ours[*]}"
echo "mapped_composite_floor, the same composite, $runs runs, wall ms: ${floors[*]}"
report "median wall time:" "${ours[*]}" "${floors[*]}" floor
report "median CPU time:" "${ours_cpu[*]}" "${floors_cpu[*]}" floor
echo "target: discblend / floor <= 1.4 in wall time at 4096 x 4096"

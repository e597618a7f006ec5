#!/usr/bin/env bash
# The main job: sets up the machine with what building and running take (the test tools come
# with tools/test.sh), builds what it runs (both programs and the large background; the tests
# come with tools/test.sh, in the same build folder) and runs discblend on a
# sample picture in a working folder under out/ (so that mid.bmp stays out of the repository): in
# a real window when a display is there, otherwise headless, saving what the window would show to
# a PNG.
#
#   tools/run.sh [SAMPLE]   SAMPLE is a picture in samples/ (default disc_r24.bmp)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

sample=${1:-disc_r24.bmp}
if [ ! -f "samples/$sample" ] || [ "$sample" = vorla.bmp ]; then
  echo "run: no picture samples/$sample; choose one of: $(cd samples && ls *.bmp | grep -vx vorla.bmp | tr '\n' ' ')" >&2
  exit 2
fi

tools/setup.sh run
# The same folder and compiler flags as tools/test.sh, so that the tests build on this; without the
# tests and benchmarks, whose packages tools/test.sh installs. A folder that tools/test.sh has set
# up keeps them.
programs_only=ON
if grep -qs '^PROGRAMS_ONLY:BOOL=OFF' build/CMakeCache.txt; then
  programs_only=OFF
fi
cmake -S . -B build -G Ninja -DWERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPROGRAMS_ONLY=$programs_only >/dev/null
cmake --build build -j2 --target discblend pixpeek large_background
echo "run: built build/compositor/discblend and build/inspector/pixpeek"

work=out/run
mkdir -p "$work"
cp samples/*.bmp "$work"/
# The large background (1316 x 1324) takes pictures up to 1024 x 1024.
cp build/share/discblend/vorla.bmp "$work"/vorla.bmp
cd "$work"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run: discblend $sample in $root/$work (close the window to end; trace in trace.txt)"
  "$root/build/compositor/discblend" "$sample" >trace.txt
  echo "run: mid.bmp written to $root/$work/mid.bmp"
else
  echo "run: no display, so discblend runs headless in $root/$work"
  "$root/build/compositor/discblend" -snapshot discblend.png -move 400,300 "$sample" >trace.txt
  echo "run: the view as it would show is in $root/$work/discblend.png"
  echo "run: the composite is in $root/$work/mid.bmp; the trace is in $root/$work/trace.txt"
fi

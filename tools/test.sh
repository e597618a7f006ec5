#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite twice: a plain build with
# g++, then the same suite built with clang, AddressSanitizer and UndefinedBehaviorSanitizer (plus
# short fuzz runs). Stops at the first failing run; the last lines are ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh

echo "== plain build (g++)"
cmake -S . -B build -G Ninja -DWERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2

echo "== sanitizer build (clang, ASan + UBSan)"
CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DWERROR=ON -DSANITIZE=ON -DFUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-san -j2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-san --output-on-failure -j2

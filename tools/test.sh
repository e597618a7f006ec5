#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite twice: a plain build with
# g++ (in build/, the folder and flags of tools/run.sh, so what that built is reused), then the
# same suite built with clang, AddressSanitizer and UndefinedBehaviorSanitizer (plus short fuzz
# runs) in build-san/. Both run under the locale C.UTF-8, whatever the caller's; between them the
# plain build's in-process suites (the ctest labels unit, picture, integration, compositor and shell) run
# once more under en_US.UTF-8. Stops at the first failing run; the last lines are ctest's summary.
# At the end it checks that the user's own settings folder of the programs has not changed.
set -euo pipefail
cd "$(dirname "$0")/.."

# The programs' settings folder, as they find it (a relative XDG_CONFIG_HOME counts for nothing); a
# listing of its files with their checksums.
config=${XDG_CONFIG_HOME:-}
[[ $config == /* ]] || config=$HOME/.config
settings="$config/Local AppWizard-Generated Applications"
settings_listing() {
  if [ -d "$settings" ]; then
    (cd "$settings" && find . -type f -print0 | sort -z | xargs -0r sha256sum)
  else
    echo "(no folder)"
  fi
}
settings_before=$(settings_listing)

tools/setup.sh test

# The package's install test makes a clean Debian 12 root with debootstrap (once per build tree).
export CLEAN_ROOT_TEST="${CLEAN_ROOT_TEST:-1}"

# The runs' locale, the same on every machine; the second environment's below.
unset LANGUAGE
export LANG=C.UTF-8 LC_ALL=C.UTF-8

echo "== plain build (g++), $LC_ALL"
cmake -S . -B build -G Ninja -DWERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPROGRAMS_ONLY=OFF \
  >/dev/null
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2

echo "== plain build, in-process suites, en_US.UTF-8"
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 \
  ctest --test-dir build --output-on-failure -j2 -L '^(unit|picture|integration|compositor|shell)$'

echo "== sanitizer build (clang, ASan + UBSan), $LC_ALL"
CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DWERROR=ON -DSANITIZE=ON -DFUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-san -j2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-san --output-on-failure -j2

echo "== the user's settings"
if [ "$(settings_listing)" != "$settings_before" ]; then
  echo "test: the tests changed $settings:" >&2
  diff <(echo "$settings_before") <(settings_listing) >&2 || true
  exit 1
fi
echo "test: $settings is as it was"

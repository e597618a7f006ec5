#!/bin/sh
# A fuzz target's short run under ctest: first every input kept in its regressions folder, once (so
# that a crash found earlier fails until it is fixed), then RUNS inputs grown from its corpus. New
# inputs go to a scratch folder, never into the repository.
# Usage: short_run.sh FUZZER CORPUS REGRESSIONS RUNS [LIBFUZZER-FLAGS...]
set -eu
fuzzer=$1
corpus=$2
regressions=$3
runs=$4
shift 4

if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    echo "== replaying $(ls -A "$regressions" | wc -l) regression input(s) from $regressions"
    "$fuzzer" "$@" "$regressions"/*
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "== $runs runs from $corpus"
"$fuzzer" "$@" -runs="$runs" -seed=1 "$scratch" "$corpus"

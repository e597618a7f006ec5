#!/usr/bin/env bash
# Fuzzes for a given time, keeping every crash as a regression input and, when asked to, growing
# the corpus kept in the repository.
#
#   tools/fuzz.sh [--merge] TARGET [SECONDS]   one target (fuzz_bmp_header, ...), 60 s by default
#   tools/fuzz.sh [--merge] all [SECONDS]      every target in turn, SECONDS each
#   tools/fuzz.sh list                         the targets
#
# Builds the sanitizer and fuzz tree build-san when needed. A target starts from
# fuzz/corpus/TARGET/ and writes what it finds to the scratch folder out/fuzz/TARGET/. A crash,
# leak, timeout or out-of-memory input is written to out/fuzz/TARGET/artifacts/ and copied to
# fuzz/regressions/TARGET/, which ctest replays; fuzzing then starts again until the time is up.
# At the end the corpus and the new inputs are merged with libFuzzer's -merge=1 into a new, minimal
# corpus that replaces fuzz/corpus/TARGET/: it keeps an input only for code that no other input
# reaches (-use_counters=0: how often a branch runs does not count), so that the corpus stays at
# tens of small files. Prints the executions done per target.
set -euo pipefail
cd "$(dirname "$0")/.."

# The same limits as fuzz/CMakeLists.txt's ctest runs; a target's own flags come after them.
FLAGS=(-max_len=4096 -timeout=25 -rss_limit_mb=2048)
# Fuzzing stops early after this many findings in one run of a target.
MAX_FINDINGS=10

targets() { sed -n 's/^add_fuzz_target(\([a-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt; }

usage() {
    echo "usage: tools/fuzz.sh [--merge] TARGET|all|list [SECONDS]" >&2
    echo "targets: $(targets | tr '\n' ' ')" >&2
    exit 2
}

# Files and bytes in a folder, as "N files, B bytes".
size_of() {
    local files bytes
    files=$(find "$1" -type f | wc -l)
    bytes=$(find "$1" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
    echo "$files files, $bytes bytes"
}

# Executions that a libFuzzer log reports: its final statistics, else its last status line.
executions() {
    local n
    n=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$1" | tail -n 1)
    if [[ -z $n ]]; then
        n=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$1" | tail -n 1)
    fi
    echo "${n:-0}"
}

build() {
    if [[ ! -f build-san/build.ninja ]]; then
        CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DWERROR=ON -DSANITIZE=ON -DFUZZ=ON \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build build-san -j2 --target "$@"
}

# The flags for TARGET: the common ones, then its own from fuzz/TARGET.flags and its dictionary
# fuzz/TARGET.dict, as fuzz/CMakeLists.txt adds them.
target_flags() {
    local own=$PWD/fuzz/$1.flags dict=$PWD/fuzz/$1.dict
    FLAGS_OF_TARGET=("${FLAGS[@]}")
    if [[ -f $own ]]; then
        local words
        read -r -a words < <(grep -v '^#' "$own" | tr '\n' ' ') || true
        FLAGS_OF_TARGET+=("${words[@]}")
    fi
    if [[ -f $dict ]]; then
        FLAGS_OF_TARGET+=("-dict=$dict")
    fi
}

# fuzz_one TARGET SECONDS: prints one summary line at the end and records it in SUMMARY.
fuzz_one() {
    local target=$1 seconds=$2
    target_flags "$target"
    # Full paths: a target may change its working folder before it reads its corpus.
    local corpus=$PWD/fuzz/corpus/$target regressions=$PWD/fuzz/regressions/$target
    local scratch=$PWD/out/fuzz/$target binary=$PWD/build-san/fuzz/$target
    rm -rf "$scratch"
    mkdir -p "$scratch/new" "$scratch/artifacts" "$corpus"
    local before
    before=$(size_of "$corpus")
    local execs=0 findings=0 round=0 deadline=$((SECONDS + seconds))

    echo "== $target: $seconds s from $corpus ($before)"
    while ((SECONDS < deadline)); do
        round=$((round + 1))
        local log=$scratch/run$round.log status=0
        # Each round's artifacts carry its number, so that a round's own findings are known.
        "$binary" "${FLAGS_OF_TARGET[@]}" -max_total_time=$((deadline - SECONDS)) -print_final_stats=1 \
            -artifact_prefix="$scratch/artifacts/$round-" "$scratch/new" "$corpus" >"$log" 2>&1 ||
            status=$?
        execs=$((execs + $(executions "$log")))
        grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | sed 's/^/   /' || true
        ((status == 0)) && break

        local found=0 again=0 artifact
        for artifact in "$scratch/artifacts/$round-"{crash,leak,timeout,oom}-*; do
            [[ -f $artifact ]] || continue
            local name=${artifact##*/$round-}
            found=1
            if [[ -f $regressions/$name ]]; then
                again=1
                echo "   $name crashes again (an input of the corpus, or found twice)"
            else
                mkdir -p "$regressions"
                cp "$artifact" "$regressions/$name"
                findings=$((findings + 1))
                echo "   found $regressions/$name:"
            fi
            # The target's own message, if any, comes just before the sanitizer's report.
            {
                grep -m 1 -B 3 -E '==[0-9]+== ?ERROR|runtime error' "$log" || true
                grep -m 1 '^SUMMARY' "$log" || true
            } | sed 's/^/     /'
        done
        if ((found == 0)); then
            echo "   $target ended with status $status and no artifact; the end of its log:"
            tail -n 15 "$log" | sed 's/^/     /'
            break
        fi
        if ((again || findings >= MAX_FINDINGS)); then
            echo "   stopping early: fix what was found first"
            break
        fi
    done

    if ((MERGE)); then
        # The corpus and the new inputs, merged into a minimal corpus.
        local merged=$scratch/merged
        mkdir -p "$merged"
        if "$binary" "${FLAGS_OF_TARGET[@]}" -merge=1 -use_counters=0 \
            -artifact_prefix="$scratch/artifacts/" "$merged" "$corpus" "$scratch/new" \
            >"$scratch/merge.log" 2>&1 && [[ -n $(ls -A "$merged") ]]; then
            find "$corpus" -type f -delete
            cp "$merged"/* "$corpus"/
        else
            echo "   the merge failed; $corpus is left as it was (see $scratch/merge.log)"
        fi
    else
        echo "   new inputs: $(size_of "$scratch/new") in $scratch/new (--merge keeps them)"
    fi
    local line
    line=$(printf '%-22s %6d s %12d executions  %3d found  corpus: %s -> %s' "$target" \
        "$seconds" "$execs" "$findings" "$before" "$(size_of "$corpus")")
    echo "$line"
    SUMMARY+=("$line")
    TOTAL_FINDINGS=$((TOTAL_FINDINGS + findings))
}

MERGE=0
if [[ ${1:-} == --merge ]]; then
    MERGE=1
    shift
fi
[[ $# -ge 1 && $# -le 2 ]] || usage
if [[ $1 == list ]]; then
    targets
    exit 0
fi
seconds=${2:-60}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || usage
if [[ $1 == all ]]; then
    mapfile -t chosen < <(targets)
else
    targets | grep -qx -- "$1" || usage
    chosen=("$1")
fi

build "${chosen[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

SUMMARY=()
TOTAL_FINDINGS=0
for target in "${chosen[@]}"; do
    fuzz_one "$target" "$seconds"
done
echo "== executions per target"
printf '%s\n' "${SUMMARY[@]}"
if ((TOTAL_FINDINGS > 0)); then
    echo "$TOTAL_FINDINGS new regression input(s) in fuzz/regressions/: commit them with the fix"
    exit 1
fi

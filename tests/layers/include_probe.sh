#!/bin/sh
# include_probe.sh CXX MAY MAY_NOT [-I DIR]...
# Compiles a file that includes the header MAY, then one that includes MAY_NOT, with the include
# paths given and no others: MAY must be found and MAY_NOT must not be.
set -u
cxx=$1 may=$2 may_not=$3
shift 3
export LC_ALL=C
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1

probe() {
    printf '#include "%s"\n' "$1" > probe.cpp
    shift
    "$cxx" -std=c++20 -fsyntax-only "$@" probe.cpp > out.txt 2>&1
}

if ! probe "$may" "$@"; then
    echo "FAIL: \"$may\" should be found with these include paths: $*"
    cat out.txt
    exit 1
fi
if probe "$may_not" "$@"; then
    echo "FAIL: \"$may_not\" was found, but the layer does not link it: $*"
    exit 1
fi
if ! grep -q "$may_not" out.txt || ! grep -Eq 'No such file|not found' out.txt; then
    echo "FAIL: \"$may_not\" failed for another reason than not being found:"
    cat out.txt
    exit 1
fi
echo "\"$may\" found, \"$may_not\" not found"

#!/usr/bin/env bash
# Writes the manual page of a program, made by help2man from the program's own --help and
# --version texts (in English), compressed as Debian keeps manual pages. The page is UTF-8 as the
# help is: help2man otherwise works in its own default locale "C" and writes "?" for every
# character beyond ASCII.
#
#   make_man.sh HELP2MAN PROGRAM OUT.1.gz
set -euo pipefail
help2man=$1
program=$2
out=$3
export LC_ALL=C.UTF-8
unset LANGUAGE
# The help's second line is the program's one-line summary: the page's NAME.
summary=$("$program" --help | sed -n 2p)
"$help2man" --locale=C.UTF-8 --no-info --section=1 --name="$summary" "$program" |
  gzip -9n >"$out.tmp"
mv "$out.tmp" "$out"

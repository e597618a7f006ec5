#!/usr/bin/env bash
# Writes the manual page of a program, made by help2man from the program's own --help and
# --version texts in English, compressed as Debian keeps manual pages. The page is UTF-8 as the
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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program speaks English under an English locale (under C its help is Chinese, as its
# interface is); help2man runs it through this, whatever locale it sets for itself. The locale
# need not be installed: the program only reads its name.
cat >"$work/$(basename "$program")" <<WRAPPER
#!/bin/sh
LC_ALL=en_US.UTF-8 exec "$(realpath "$program")" "\$@"
WRAPPER
chmod +x "$work/$(basename "$program")"
english="$work/$(basename "$program")"
# The help's second line is the program's one-line summary: the page's NAME.
summary=$("$english" --help | sed -n 2p)
"$help2man" --locale=C.UTF-8 --no-info --section=1 --name="$summary" "$english" |
  gzip -9n >"$out.tmp"
mv "$out.tmp" "$out"

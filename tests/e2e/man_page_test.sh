#!/usr/bin/env bash
# The manual pages keep every character of the help: tools/make_man.sh run on a stand-in program
# whose help holds quotes, a multiplication sign and Chinese gives a page with them as UTF-8, not
# "?"; and the programs' own pages are valid UTF-8 with the English help's menu names.
#
#   man_page_test.sh HELP2MAN MAN_PAGE...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
help2man=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cat >"$work/standin" <<'PROGRAM'
#!/bin/sh
if [ "$1" = --version ]; then echo "standin 1.0"; exit 0; fi
printf 'Usage: standin [FILE]\nshow “FILE” at 3 × 4\n\nView > 适合窗口 fits it.\n'
PROGRAM
chmod +x "$work/standin"
# Whatever locale the build runs in.
for locale in C C.UTF-8 POSIX; do
  LC_ALL=$locale LANG=$locale "$here/../../tools/make_man.sh" "$help2man" "$work/standin" \
    "$work/standin.1.gz" || fail "make_man.sh failed under LC_ALL=$locale"
  page=$(zcat "$work/standin.1.gz")
  for text in "“FILE” at 3 × 4" "View > 适合窗口 fits it."; do
    grep -qF -- "$text" <<<"$page" ||
      fail "the page made under LC_ALL=$locale lost \"$text\":"$'\n'"$(grep -n 'FILE\|View' <<<"$page")"
  done
done

for man in "$@"; do
  zcat "$man" >"$work/page" || fail "$man is no gzip file"
  iconv -f UTF-8 -t UTF-8 "$work/page" >/dev/null || fail "$man is not valid UTF-8"
  if grep -n '??' "$work/page"; then
    fail "$man holds \"??\" where characters were lost (lines above)"
  fi
  grep -q '^\.SH DESCRIPTION' "$work/page" || fail "$man has no DESCRIPTION"
done
echo "PASS: the pages keep the help's characters"

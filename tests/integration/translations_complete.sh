#!/usr/bin/env bash
# The translation source is up to date and complete: lupdate run over the sources into a copy of
# it changes nothing (no text added, none dropped), and no translation is unfinished.
#
#   translations_complete.sh LUPDATE TS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lupdate=$1
ts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/current.ts"
LUPDATE=$lupdate "$here/../../tools/update_translations.sh" "$work/current.ts" >/dev/null 2>&1
if ! cmp -s "$ts" "$work/current.ts"; then
  echo "FAIL: $ts is not up to date with the marked texts (run tools/update_translations.sh):"
  diff -u "$ts" "$work/current.ts" | head -40
  exit 1
fi
if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts"; then
  echo "FAIL: the texts above have no finished translation in $ts"
  exit 1
fi
echo "all $(grep -c '<source>' "$ts") texts translated"

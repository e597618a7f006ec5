#!/usr/bin/env bash
# Brings a translation source up to date with the marked texts of the programs' sources: new texts
# are added unfinished, texts no longer marked are dropped.
#
#   update_translations.sh [TS]    TS: res/translations/interface_en.ts by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts=$(realpath -m "${1:-$root/res/translations/interface_en.ts}")
lupdate=${LUPDATE:-$(command -v lupdate6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
cd "$root"
"$lupdate" -silent -locations none -no-obsolete -source-language zh_CN \
  framework picture shell res compositor inspector -ts "$ts"

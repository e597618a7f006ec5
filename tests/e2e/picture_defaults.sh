#!/bin/sh
# Which program opens each kind of picture by default, as xdg-mime tells it (one "TYPE=ENTRY" a
# line, ENTRY empty where none does), read with settings folders of its own so that no user's
# choice counts; or, with "compare BEFORE AFTER", whether installing the package left those
# defaults alone: a type that had a default keeps it, one that had none may go to pixpeek, none
# goes to discblend. POSIX sh: it runs in the clean root too.
#
#   picture_defaults.sh list
#   picture_defaults.sh compare BEFORE_FILE AFTER_FILE
set -eu
types="image/png image/jpeg image/bmp image/gif image/tiff image/webp image/x-portable-pixmap
image/vnd.microsoft.icon"

case "$1" in
  list)
    own=$(mktemp -d)
    for type in $types; do
      printf '%s=%s\n' "$type" "$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
        XDG_CONFIG_HOME="$own/config" XDG_DATA_HOME="$own/data" HOME="$own" \
        xdg-mime query default "$type" 2>/dev/null || true)"
    done
    rm -rf "$own"
    ;;
  compare)
    status=0
    while IFS='=' read -r type was; do
      now=$(sed -n "s|^$type=||p" "$3")
      if [ "$now" = discblend.desktop ]; then
        echo "FAIL: installing the package made discblend open $type (before: ${was:-none})"
        status=1
      elif [ -n "$was" ] && [ "$now" != "$was" ]; then
        echo "FAIL: installing the package changed the program that opens $type from $was to ${now:-none}"
        status=1
      else
        echo "$type: ${was:-none} before, ${now:-none} after"
      fi
    done <"$2"
    exit $status
    ;;
  *)
    echo "usage: picture_defaults.sh list | compare BEFORE AFTER" >&2
    exit 2
    ;;
esac

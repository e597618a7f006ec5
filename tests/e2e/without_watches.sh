#!/bin/sh
# Runs COMMAND [ARGS...] where no inotify watch can be set: in a user namespace whose limit of
# watches is 0 (the kernel counts them per user namespace). Exits 77 (skipped) where no such
# namespace can be made.
unshare --user --map-root-user true 2>/dev/null || { echo "SKIP: no user namespace"; exit 77; }
exec unshare --user --map-root-user sh -c \
  'echo 0 >/proc/sys/user/max_inotify_watches || { echo "SKIP: no watch limit to set"; exit 77; }
   exec "$0" "$@"' "$@"

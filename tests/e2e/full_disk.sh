#!/bin/sh
# Runs COMMAND [ARGS...] with FULL_FOLDER naming a 64 KiB tmpfs that is full: mounted in a user and
# mount namespace of its own, so that nothing outside sees it. Exits 77 (skipped) where no such
# namespace or mount can be made.
unshare --user --map-root-user --mount true 2>/dev/null || { echo "SKIP: no mount namespace"; exit 77; }
folder=$(mktemp -d) || exit 1
trap 'rmdir "$folder" 2>/dev/null' EXIT
unshare --user --map-root-user --mount sh -c '
  mount -t tmpfs -o size=64k tmpfs "$0" || { echo "SKIP: no tmpfs can be mounted"; exit 77; }
  # Filled up to its last block.
  dd if=/dev/zero of="$0/filler" bs=4096 2>/dev/null
  FULL_FOLDER="$0" exec "$@"' "$folder" "$@"

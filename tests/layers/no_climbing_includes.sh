#!/bin/sh
# no_climbing_includes.sh SOURCE_DIR FOLDER...
# No file of the layers' folders includes a header by a path that climbs out of its own folder
# ("../"): such a path is found beside the including file, whatever the library links.
set -u
cd "$1" || exit 1
shift
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.\./' "$@" \
        --include='*.h' --include='*.cpp')
if [ -n "$found" ]; then
    echo "FAIL: these includes climb out of their folder, past the layers' include paths:"
    echo "$found"
    exit 1
fi
echo "no include in $* climbs out of its folder"

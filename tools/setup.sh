#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Idempotent: a second run installs nothing. Works as root or through sudo.
#
#   setup.sh [run|test]   run: what building and running the programs takes (tools/run.sh);
#                         test (the default): that and what the tests, benchmarks, sanitizer
#                         build and package checks take (tools/test.sh)
set -euo pipefail

# Building the programs (with their English texts, made by Qt's translation tools), their manual
# pages and icons, and running them with Chinese menus and Chinese texts in Qt's own dialogs.
run_packages=(
  g++ cmake make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n
  qt6-tools-dev qt6-l10n-tools
  qt6-qpa-plugins libgl-dev libx11-dev zlib1g-dev libgif-dev libjpeg-dev
  fonts-wqy-microhei help2man
)
# The tests and benchmarks, the sanitizer build, the real X server and its driver, the
# accessibility bus and its Python bindings (the screen reader's view), the tools that read back
# what the programs wrote, and the package's checks (xdg-utils: which program opens a picture).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xdotool x11-utils imagemagick poppler-utils
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  desktop-file-utils appstream dpkg-dev man-db lintian debootstrap xdg-utils
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: setup.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"

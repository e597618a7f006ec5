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
  qt6-image-formats-plugins locales
)
# The locales the tests run under besides C and C.UTF-8 (tools/test.sh's second run among them).
test_locales=(en_US.UTF-8 zh_CN.UTF-8)

case "${1:-test}" in
  run) packages=("${run_packages[@]}"); locales=() ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}"); locales=("${test_locales[@]}") ;;
  *) echo "usage: setup.sh [run|test]" >&2; exit 2 ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "setup: not root and no sudo; run as root: $*" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
else
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
  echo "setup: packages done"
fi

# Each locale is generated once: locale -a lists en_US.UTF-8 as en_US.utf8.
absent=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l%%.*}.utf-\?8" || absent+=("$l")
done
if [ ${#absent[@]} -gt 0 ]; then
  echo "setup: generating the locales ${absent[*]}"
  for l in "${absent[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  done
  as_root locale-gen
elif [ ${#locales[@]} -gt 0 ]; then
  echo "setup: the locales ${locales[*]} are there"
fi

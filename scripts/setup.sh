#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing the calculator
# needs, and any further packages named as arguments, only those that are
# missing. Runs apt-get as root, or through sudo.
set -euo pipefail

# One package a line, grouped by what needs it.
packages=(
  # building
  cmake
  g++
  make
  pkgconf
  # the window
  qt6-base-dev
  libgl-dev
  # Qt's keyboard support finds it (without it CMake says "Could NOT find XKB")
  libxkbcommon-dev
  # tests and benchmarks
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  fonts-dejavu-core
  xvfb
  xauth
  # the test with real key and mouse events on X (xdotool: listed below)
  openbox
  x11-utils
  # the fuzz targets: clang's libFuzzer and sanitizer runtimes, the symbolizer
  clang
  libclang-rt-14-dev
  llvm
  # the window's monkey test (with openbox, x11-utils, xdotool and the
  # accessibility bus, listed with the tests beside it): the clipboard, XTEST
  # input from Python
  xclip
  python3-xlib
  # the installation and the package
  desktop-file-utils
  appstream
  dpkg-dev
  file
  groff-base
  lintian
  bash-completion
  # the window on Wayland
  weston
  libweston-10-dev
  qt6-wayland
  # the portable numbers, and the build for 64-bit ARM run under emulation
  libmpfr-dev
  libgmp-dev
  g++-aarch64-linux-gnu
  qemu-user
  libmpfr-dev:arm64
  libgtest-dev:arm64
  libgmock-dev:arm64
  # the screen reader test: Orca on the AT-SPI bus, in a private D-Bus
  # session and a PID namespace of its own, driven by real keys
  at-spi2-core
  orca
  python3-pyatspi
  dbus
  xdotool
  util-linux
  # the build for Windows, tested under Wine with real input events (xdotool, above)
  g++-mingw-w64-x86-64
  googletest
  imagemagick
  wine
  wine64
  # the build for WebAssembly, its tests run under node (emscripten's
  # optimiser needs acorn), the page's in Chromium through WebDriver
  emscripten
  node-acorn
  chromium
  chromium-driver
  python3-selenium
  "$@"
)

# Whether a package is installed: for a name with an architecture
# ("libmpfr-dev:arm64") in that architecture, for a plain name in this
# machine's own (or for every architecture, "all").
installed() {
  local name=${1%%:*} arch=${1#*:}
  [ "$arch" != "$1" ] || arch=$(dpkg --print-architecture)
  dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$name" 2>/dev/null |
    grep -qx -e "installed $arch" -e "installed all"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  # Packages of another architecture need it known to dpkg first.
  for p in "${missing[@]}"; do
    arch=${p#*:}
    if [ "$arch" != "$p" ] && [ "$arch" != "$(dpkg --print-architecture)" ] &&
       ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      "${sudo[@]}" dpkg --add-architecture "$arch"
    fi
  done
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

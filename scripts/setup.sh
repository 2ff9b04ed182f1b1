#!/usr/bin/env bash
# Installs the Debian 12 packages that one purpose needs, and any further
# packages named as arguments, only those that are missing. Runs apt-get as
# root, or through sudo.
#
#   scripts/setup.sh [run | package | web | release | test] [PACKAGE...]
#
#   run      building and running the calculator (scripts/run.sh)
#   package  that, and building the Debian package (scripts/build_package.sh)
#   web      building and serving the calculator's web page (scripts/serve_web.sh)
#   release  building every file of a release (scripts/release.sh)
#   test     everything: every test, benchmark and stage of scripts/test.sh
#            (also when the first argument names no purpose)
#
# Each list below holds what one purpose needs, one package a line. A package
# that a purpose comes to need goes into its list; a new group of tests gets
# a list of its own, added to the packages of `test` at the end.
set -euo pipefail

# Building and running the calculator: the compiler, CMake and Qt 6 (its
# development packages bring the libraries, the platform plugins and a font).
run=(
  cmake
  g++
  make
  qt6-base-dev
  # the catalogues of po/ become the programs' tables of texts (msgfmt)
  gettext
  # the installer's texts for the translators' template (packaging/windows/installer_texts.py)
  python3
)

# Building the Debian package: Debian's build flags, the libraries' package
# names (dpkg-shlibdeps) and the kind of each file (CPack reads it).
package=(
  dpkg-dev
  file
)

# The tests and the benchmarks of the normal and the sanitizer build.
tests=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  fonts-dejavu-core
  # the window in Japanese: a font with its characters, as a Japanese
  # user's system has (fc-list :lang=ja finds none without it)
  fonts-vlgothic
  xvfb
  xauth
  # Qt's keyboard support finds it (without it CMake says "Could NOT find XKB")
  libxkbcommon-dev
  pkgconf
)

# The window's tests with real key and mouse events on X, and the monkey
# test: a window manager, X's tools, the clipboard, XTEST input from Python.
window_tests=(
  openbox
  x11-utils
  xdotool
  xclip
  python3-xlib
  # the desktop's theme: a stand-in for the desktop portal on a private
  # session bus (dbus-run-session), in Python
  dbus
  python3-dbus
  python3-gi
)

# The checks of the installation and the package.
installation_tests=(
  desktop-file-utils
  appstream
  groff-base
  lintian
  bash-completion
)

# The fuzz targets: clang's libFuzzer and sanitizer runtimes, the symbolizer.
fuzz_tests=(
  clang
  libclang-rt-14-dev
  llvm
)

# The window on Wayland.
wayland_tests=(
  weston
  libweston-10-dev
  qt6-wayland
)

# The portable numbers, and the build for 64-bit ARM run under emulation.
portable_tests=(
  libmpfr-dev
  libgmp-dev
  g++-aarch64-linux-gnu
  qemu-user
  libmpfr-dev:arm64
  libgtest-dev:arm64
  libgmock-dev:arm64
)

# The screen reader tests of the window and of the web page (in Chromium,
# below): Orca on the AT-SPI bus, in a private D-Bus session and a PID
# namespace of its own, driven by real keys (xdotool, above); the monkey
# test reads the lines through the same bus.
screen_reader_tests=(
  at-spi2-core
  orca
  python3-pyatspi
  dbus
  util-linux
)

# The build for Windows, tested under Wine with real input events.
windows_tests=(
  g++-mingw-w64-x86-64
  googletest
  imagemagick
  wine
  wine64
  # the window in other languages: the locales' sources, from which the
  # tests make a Japanese or German locale for Wine (which takes the UI
  # language from it), and a Japanese font, which Wine's dialog font takes
  # for a Japanese UI
  locales
  fonts-vlgothic
  # the Windows installer (makensis), tested under Wine, and the pictures
  # of its pages, drawn by Python from the icon
  nsis
  python3
)

# The calculator's web page: built with emscripten (its optimiser needs
# acorn) with GMP and MPFR built from Debian's source packages of the
# installed versions (dpkg-source unpacks them), its icon rendered and the
# page served by Python.
web=(
  cmake
  make
  gettext
  emscripten
  node-acorn
  libgmp-dev
  libmpfr-dev
  dpkg-dev
  python3
)

# A release's files (scripts/release.sh): besides the Debian package and
# the web page, the Windows programs, their icon and installer; git writes
# the source archive that the release is built from.
release=(
  g++-mingw-w64-x86-64
  gettext
  imagemagick
  nsis
  git
)

# The build for WebAssembly's tests: they run under node, the page's in
# Chromium through WebDriver.
web_tests=(
  chromium
  chromium-driver
  python3-selenium
  # the page's size as brotli sends it (scripts/measure_web_page.sh)
  brotli
  # the page in Japanese: Chromium draws it in the system's fonts, which a
  # user's system with Japanese has and this one otherwise lacks
  fonts-vlgothic
  # the catalogues the page's tests read their expected texts from
  gettext
)

purpose=test
case "${1:-}" in
  run | package | web | release | test) purpose=$1; shift ;;
esac
case $purpose in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  web) packages=("${web[@]}") ;;
  release) packages=("${run[@]}" "${package[@]}" "${web[@]}" "${release[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${tests[@]}" "${window_tests[@]}"
                  "${installation_tests[@]}" "${fuzz_tests[@]}" "${wayland_tests[@]}"
                  "${portable_tests[@]}" "${screen_reader_tests[@]}" "${windows_tests[@]}" "${web[@]}"
                  "${web_tests[@]}" "${release[@]}") ;;
esac
packages+=("$@")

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

#!/usr/bin/env bash
# Builds the Debian package of the calculator as Debian builds its own:
# the compiler and linker flags from dpkg-buildflags, with every hardening
# feature (fortified functions, stack protector, read-only relocations bound
# at start-up), and nothing else of CMake's build types.
#
#   scripts/build_package.sh [BUILD_DIR [CMAKE_OPTION...]]
#
# Makes BUILD_DIR/qorcalc_<version>_<arch>.deb and says how to install it
# (BUILD_DIR defaults to build-package). The options go to CMake's
# configure step.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-build-package}
shift || true

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(cd "$source_dir" && dpkg-buildflags --export=sh)"

# CMake does not read CPPFLAGS: the preprocessor's flags go with the
# compiler's. They are given on the command line, so that they hold also in
# a build directory configured before.
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=None \
  "-DCMAKE_CXX_FLAGS=$CXXFLAGS $CPPFLAGS" "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" \
  -DBUILD_TESTING=OFF -DQORCALC_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$build_dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
(cd "$build_dir" && cpack -G DEB >/dev/null)

# The package, and how to install it: apt takes a file only by a path that
# begins with / or ., and a minimal Debian has no sudo, so both forms are
# given.
package=$(ls "$build_dir"/qorcalc_*.deb)
case $package in
  /* | ./* | ../*) path=$package ;;
  *) path=./$package ;;
esac
echo "$package"
cat <<MSG

Install it as root, or with sudo:
  apt install $path
  sudo apt install $path
Remove it again:
  apt remove qorcalc
  sudo apt remove qorcalc
MSG

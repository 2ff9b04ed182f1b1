#!/usr/bin/env bash
# GMP and MPFR for WebAssembly: built with emscripten from Debian's source
# packages of the versions installed on this machine, as static libraries,
# into a folder of a cache outside the source tree that later runs reuse.
# Prints that folder (include/ and lib/ under it).
#   scripts/build_web_numbers.sh
# QORCALC_CACHE sets the cache (default ${XDG_CACHE_HOME:-$HOME/.cache}/qorcalc);
# JOBS sets the parallel jobs (default: every core). Needs emscripten and
# node-acorn (scripts/setup.sh installs them).
set -euo pipefail

jobs=${JOBS:-$(nproc)}
cache=${QORCALC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qorcalc}
# emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The versions of the libraries that the native builds link are the ones
# built here; a new version of either, or of emscripten, is a new folder.
version() { dpkg-query -W -f='${Version}' "$1:$(dpkg --print-architecture)"; }
gmp_version=$(version libgmp-dev) mpfr_version=$(version libmpfr-dev)
emcc_version=$(emcc -dumpversion)
prefix=$cache/wasm-numbers/gmp-${gmp_version#*:}_mpfr-${mpfr_version#*:}_emscripten-$emcc_version

mkdir -p "$cache/wasm-numbers"
# One build at a time; a second run waits and then finds the folder made.
exec 9>"$cache/wasm-numbers/.lock"
flock 9
if [ -f "$prefix/lib/libmpfr.a" ] && [ -f "$prefix/lib/libgmp.a" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache/wasm-numbers/build.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs one step in a subshell that stops at its first failing command, with
# its output in a log of its own, shown when it fails.
step() {
  local name=$1 status
  shift
  set +e
  (set -e; "$@") > "$work/$name.log" 2>&1
  status=$?
  set -e
  [ "$status" -eq 0 ] || { tail -n 40 "$work/$name.log" >&2; echo "$name: failed" >&2; exit 1; }
}

# The source packages, through a private apt configuration whose deb-src
# entries are this machine's own deb entries: the system's sources and lists
# are left as they are. apt checks the files against the archive's signed
# index; dpkg-source, without the uploaders' keys, only warns.
fetch_sources() {
  local apt=$work/apt file
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial" "$work/src"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb\([[:space:]]\)/deb-src\1/p' /etc/apt/sources.list > "$apt/sources.list"
  else
    : > "$apt/sources.list"
  fi
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" > "$apt/sources.list.d/${file##*/}"
  done
  for file in /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^deb\([[:space:]]\)/deb-src\1/p' "$file" > "$apt/sources.list.d/${file##*/}"
  done
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
                 -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o "APT::Sandbox::User=$(id -un)")
  apt-get "${options[@]}" update -qq
  cd "$work/src"
  apt-get "${options[@]}" source -qq --download-only "gmp=$gmp_version" "mpfr4=$mpfr_version"
  dpkg-source -x gmp_*.dsc gmp
  dpkg-source -x mpfr4_*.dsc mpfr
}

# GMP in portable C (GMP has no assembly for WebAssembly). Debian's source
# leaves out the manual, whose Makefile configure still writes: a stub stands
# in for it.
build_gmp() {
  cd "$work/src/gmp"
  mkdir -p doc
  printf 'all:\ninstall:\nclean:\ndistclean:\n' > doc/Makefile.in
  emconfigure ./configure --host=none --disable-assembly --disable-shared --enable-static \
    --prefix="$install" CFLAGS=-O2
  emmake make -j "$jobs"
  emmake make install
}

build_mpfr() {
  cd "$work/src/mpfr"
  emconfigure ./configure --host=none --disable-shared --enable-static --with-gmp="$install" \
    --prefix="$install" CFLAGS=-O2
  emmake make -j "$jobs"
  emmake make install
}

install=$prefix.partial
rm -rf "$install"
step sources fetch_sources
step gmp build_gmp
step mpfr build_mpfr

# Their licence texts go with what links them.
mkdir -p "$install/share/licenses/gmp" "$install/share/licenses/mpfr"
cp "$work/src/gmp/"COPYING* "$install/share/licenses/gmp/"
cp "$work/src/mpfr/"COPYING* "$install/share/licenses/mpfr/"
mv "$install" "$prefix"
echo "$prefix"

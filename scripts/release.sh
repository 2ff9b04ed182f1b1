#!/usr/bin/env bash
# Builds every file of a release into dist/, from the last commit:
#
#   qorcalc-<version>.tar.gz                  the source archive (git archive)
#   qorcalc_<version>_amd64.deb               the Debian package (as scripts/build_package.sh)
#   qorcalc-<version>-windows-x86_64.exe      the Windows installer and
#   qorcalc-<version>-windows-x86_64.zip      the ZIP (as scripts/test_windows.sh)
#   qorcalc-<version>-web.tar.gz              the web page, for any static web server
#   SHA256SUMS                                the digests of all of them
#
# Everything is built from the source archive itself, unpacked into
# build-dist/: what the programs are made of is what the archive holds, and
# changes not committed are in neither. The same commit gives the same bytes
# in any folder and at any time: the files carry the time of the last commit
# (SOURCE_DATE_EPOCH), the programs neither their folders nor the time of
# the build, the archives their entries sorted, with fixed owners and modes.
# scripts/test_release.sh checks that with two clones.
#
# JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh release

jobs=${JOBS:-$(nproc)}
start=$SECONDS
# The tools' sorting, messages and times are the same on every machine, and
# so are the modes of the files they write.
export LC_ALL=C.UTF-8 TZ=UTC
umask 022

commit=$(git rev-parse --verify HEAD)
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(qorcalc VERSION \([0-9][0-9.]*\)$/\1/p')
[ -n "$version" ] || { echo "release.sh: CMakeLists.txt of $commit names no version" >&2; exit 1; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: changes that are not committed are not in the release of ${commit:0:12}" >&2
fi

name=qorcalc-$version
work=$root/build-dist
dist=$root/dist
rm -rf "$work" "$dist"
mkdir -p "$work" "$dist"

# The source archive: the commit's files, sorted, with its time, owner root,
# read by everyone and written by their owner. They are unpacked with those
# modes, which go into the package.
git -c tar.umask=0022 archive --format=tar --prefix="$name/" "$commit" | gzip -9n > "$dist/$name.tar.gz"
tar -xzf "$dist/$name.tar.gz" -C "$work" --no-same-owner --no-same-permissions
src=$work/$name
cd "$src"

# The Debian package, with Debian's flags, the folders mapped out of the
# programs' build ids.
echo "Building the Debian package"
CMAKE_BUILD_PARALLEL_LEVEL=$jobs scripts/build_package.sh build-package -DQORCALC_REPRODUCIBLE=ON >/dev/null
arch=$(dpkg --print-architecture)
cp "build-package/qorcalc_${version}_$arch.deb" "$dist/"

# The Windows programs, the ZIP and the installer.
echo "Building the Windows programs"
cmake -S . -B build-windows --toolchain "$src/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DQORCALC_BENCHMARKS=OFF -DQORCALC_REPRODUCIBLE=ON >/dev/null
cmake --build build-windows -j "$jobs" >/dev/null
(cd build-windows && cpack -G "ZIP;NSIS" >/dev/null)
cp "build-windows/$name-windows-x86_64.exe" "build-windows/$name-windows-x86_64.zip" "$dist/"

# The web page, with GMP and MPFR for WebAssembly from the cache that the
# tests use too.
echo "Building the web page"
# emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
numbers=$(JOBS=$jobs scripts/build_web_numbers.sh)
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQORCALC_BENCHMARKS=OFF \
  -DQORCALC_REPRODUCIBLE=ON \
  -DMPFR_INCLUDE_DIR="$numbers/include" -DMPFR_LIBRARY="$numbers/lib/libmpfr.a" -DGMP_LIBRARY="$numbers/lib/libgmp.a" \
  >/dev/null
cmake --build build-web -j "$jobs" --target qorcalc_page >/dev/null

# The page's own files are the ones its service worker keeps for starting
# offline, and the worker itself; nothing else of the build folder. They
# lie in the folder where the build wrote the worker.
workers=$(find build-web -name service-worker.js -not -path '*/CMakeFiles/*')
[ "$(wc -l <<<"$workers")" -eq 1 ] && [ -n "$workers" ] ||
  { echo "release.sh: the build wrote not one service worker of the page: ${workers:-none}" >&2; exit 1; }
page=${workers%/service-worker.js}
mapfile -t files < <(sed -n "/^const FILES = \[/,/^\]/s/^ *'\([^']*\)',\$/\1/p" "$page/service-worker.js")
for file in qorcalc.html qorcalc.js qorcalc.wasm LICENSES.txt; do
  grep -qx "$file" <<<"$(printf '%s\n' "${files[@]}")" ||
    { echo "release.sh: the page's service worker does not keep $file" >&2; exit 1; }
done
stage=$work/page/$name-web
mkdir -p "$stage"
(cd "$page" && cp --parents -- service-worker.js "${files[@]}" "$stage/")
# A page has no programs to run: its files are read by everyone and written
# by their owner.
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
tar --create --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=0 --group=0 --numeric-owner -C "$work/page" "$name-web" |
  gzip -9n > "$dist/$name-web.tar.gz"

cd "$dist"
sha256sum -- "$name.tar.gz" "qorcalc_${version}_$arch.deb" "$name-windows-x86_64.exe" \
  "$name-windows-x86_64.zip" "$name-web.tar.gz" > SHA256SUMS
echo "The release of ${commit:0:12} ($version) in dist/, built in $((SECONDS - start)) s:"
cat SHA256SUMS

#!/usr/bin/env bash
# The release, built twice and compared: scripts/release.sh runs in two
# clones of the last commit, in folders of different names and depths under
# build-test-release/, one after the other (so at different times) and with
# different umasks, and every file of the one's dist/ must be the same bytes
# as the other's. Both use the one cache of GMP and MPFR for WebAssembly.
# Then the files of the release are checked: exactly the files a user
# downloads, SHA256SUMS agreeing with them, each naming the version of
# CMakeLists.txt, lintian finding nothing in the package, the time of the
# last commit on every entry and in the Windows programs' headers, the
# page's archive holding the page's own files only, and nothing of the
# folders they were built in. JOBS sets the parallel jobs (default: every
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh

jobs=${JOBS:-$(nproc)}
start=$SECONDS
commit=$(git rev-parse --verify HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "test_release.sh: the clones hold the last commit, ${commit:0:12}; changes not committed are not tested" >&2
fi

work=$root/build-test-release
rm -rf "$work"
first=$work/first/qorcalc
second=$work/second-clone/in/another-folder
# The second clone is made and built with another umask, as by another user.
for clone in "$first" "$second"; do
  [ "$clone" = "$first" ] || umask 0027
  git clone --quiet "$root" "$clone"
  git -C "$clone" checkout --quiet --detach "$commit"
  # The second run starts at a later second than the first.
  sleep 1
  begin=$SECONDS
  (cd "$clone" && JOBS=$jobs scripts/release.sh) > "$clone.log" 2>&1 ||
    { cat "$clone.log" >&2; echo "test_release.sh: scripts/release.sh failed in $clone" >&2; exit 1; }
  echo "scripts/release.sh in ${clone#"$root"/}: $((SECONDS - begin)) s"
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- The two runs give the same bytes -------------------------------------------

listing() { (cd "$1/dist" && find . -mindepth 1 | LC_ALL=C sort); }
[ "$(listing "$first")" = "$(listing "$second")" ] ||
  fail "the two runs made different files: $(diff <(listing "$first") <(listing "$second") | sed -n 's/^[<>] //p' | tr '\n' ' ')"
for file in "$first"/dist/*; do
  name=${file##*/}
  [ -f "$second/dist/$name" ] || continue
  cmp -s "$file" "$second/dist/$name" || fail "$name differs between the two runs"
done

# --- What the release holds -------------------------------------------------------

dist=$first/dist
version=$(sed -n 's/^project(qorcalc VERSION \([0-9][0-9.]*\)$/\1/p' "$first/CMakeLists.txt")
epoch=$(git -C "$first" log -1 --format=%ct)
name=qorcalc-$version
arch=$(dpkg --print-architecture)
expected=("$name-web.tar.gz" "$name-windows-x86_64.exe" "$name-windows-x86_64.zip" "$name.tar.gz"
          SHA256SUMS "qorcalc_${version}_$arch.deb")
[ "$(cd "$dist" && ls)" = "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)" ] ||
  fail "dist/ holds $(cd "$dist" && ls | tr '\n' ' '), not ${expected[*]}"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not agree with the files"
[ "$(awk '{ print $2 }' "$dist/SHA256SUMS" | LC_ALL=C sort)" = "$(cd "$dist" && ls | grep -vx SHA256SUMS)" ] ||
  fail "SHA256SUMS does not name each file of dist/ once"

unpacked=$work/unpacked
mkdir -p "$unpacked"/{source,deb,zip,web}

# The source archive: the commit's files, under qorcalc-VERSION/.
tar -xzf "$dist/$name.tar.gz" -C "$unpacked/source"
[ "$(cd "$unpacked/source/$name" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)" = \
  "$(git -C "$first" ls-tree -r --name-only "$commit" | LC_ALL=C sort)" ] ||
  fail "$name.tar.gz does not hold exactly the files of ${commit:0:12} under $name/"

# The Debian package: its version, and every entry root's with the commit's time.
deb=$dist/qorcalc_${version}_$arch.deb
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "${deb##*/} has the version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "${deb##*/} is not for $arch"
dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time --numeric-owner |
  awk -v time="$(date -u -d "@$epoch" '+%F %T')" '$2 != "0/0" || $4 " " $5 != time { print; bad = 1 } END { exit bad }' ||
  fail "${deb##*/} has entries of another owner or time than root's and the commit's"
dpkg-deb -x "$deb" "$unpacked/deb"
# lintian finds nothing in it, as in the package that the tests build
# (packaging/lintian-overrides names the two tags overridden and why).
# lintian's note on running as root goes to standard error and is no tag.
report=$(lintian -EvIL +pedantic "$deb" 2>/dev/null) || fail "lintian could not check ${deb##*/}"
tags=$(grep -E '^[EWIPX]: ' <<<"$report" || true)
[ -z "$tags" ] || fail "lintian reports tags on ${deb##*/}: $tags"

# The ZIP: the two programs and the two texts, with the commit's time; the
# programs' headers carry that time and their resources the version.
zip=$dist/$name-windows-x86_64.zip
(cd "$unpacked/zip" && cmake -E tar xf "$zip")
for file in qorcalc.exe qorcalc-cli.exe README.txt LICENSE.txt; do
  [ -f "$unpacked/zip/$name-windows-x86_64/$file" ] || fail "${zip##*/} has no $name-windows-x86_64/$file"
done
header_time=$(date -u -d "@$epoch" '+%a %b %e %T %Y')
for program in "$unpacked/zip/$name-windows-x86_64"/*.exe; do
  headers=$(x86_64-w64-mingw32-objdump -p "$program")
  grep -qx "Time/Date[[:space:]]*$header_time" <<<"$headers" ||
    fail "${program##*/}: its header's time is not the commit's ($header_time)"
  texts=$(strings -el "$program")
  grep -qx "$version" <<<"$texts" || fail "${program##*/}: its version resource does not say $version"
done
grep -qaF NullsoftInst "$dist/$name-windows-x86_64.exe" || fail "$name-windows-x86_64.exe is not the installer"

# The page: its own files only (those its service worker keeps, and the
# worker), its notes naming the version, with the commit's time.
web=$dist/$name-web.tar.gz
tar -xzf "$web" -C "$unpacked/web"
page=$unpacked/web/$name-web
mapfile -t kept < <(sed -n "/^const FILES = \[/,/^\]/s/^ *'\([^']*\)',\$/\1/p" "$page/service-worker.js")
[ "$(cd "$page" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" = \
  "$(printf '%s\n' service-worker.js "${kept[@]}" | LC_ALL=C sort)" ] ||
  fail "${web##*/} holds other files than the page's: $(cd "$page" && find . -type f | tr '\n' ' ')"
[ "$(head -n 1 "$page/LICENSES.txt")" = "QORCALC $version as a web page: its licences and sources" ] ||
  fail "${web##*/}: LICENSES.txt does not name QORCALC $version"
tar -tvzf "$web" --full-time --numeric-owner |
  awk -v time="$(date -u -d "@$epoch" '+%F %T')" '$2 != "0/0" || $4 " " $5 != time { print; bad = 1 } END { exit bad }' ||
  fail "${web##*/} has entries of another owner or time than root's and the commit's"

# Nothing of the folders the release was built in.
for folder in "$first" "$HOME"; do
  found=$(grep -rlaF "$folder/" "$unpacked/deb" "$unpacked/zip" "$unpacked/web" || true)
  [ -z "$found" ] || fail "these files name the folder $folder: $found"
done

echo "scripts/release.sh twice, compared: $((SECONDS - start)) s"
if [ "$failures" -ne 0 ]; then
  echo "test_release.sh: $failures failures" >&2
  exit 1
fi
echo "Two runs in two clones gave the same files:"
cat "$dist/SHA256SUMS"

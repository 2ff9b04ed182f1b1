#!/usr/bin/env bash
# Checks that every copy of the calculator's version agrees with the one of
# CMakeLists.txt, which the build passes in:
#
#   version_test.sh VERSION SOURCE_DIR
#
# The Debian changelog's newest entry (a Debian revision may follow), the
# manual pages, the newest release of NEWS.md, and every release file named
# in the README, NEWS.md, the manual pages and docs/ (qorcalc-1.2.3...,
# qorcalc_1.2.3_...); the README names them. The About box says "Version"
# with the first two parts (1.2 for 1.2.3), and so do --version and the
# manual page. The installer, the Windows programs' resources and the page's
# notes take the version from the build: a written copy there would go
# stale, so none may hold one. scripts/test_release.sh checks the built
# files themselves.
set -euo pipefail

version=$1
source_dir=$2
cd "$source_dir"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[[ $version =~ ^([0-9]+)\.([0-9]+)\.[0-9]+$ ]] || { echo "FAIL: \"$version\" is not a version of three numbers" >&2; exit 1; }
about="Version ${BASH_REMATCH[1]}.${BASH_REMATCH[2]}"
pattern=${version//./\\.}

# The changelog's newest entry: "qorcalc (VERSION) ..." or "qorcalc (VERSION-N) ...".
entry=$(sed -n '1s/^qorcalc (\([^)]*\)) .*/\1/p' packaging/changelog)
[ "${entry%-*}" = "$version" ] || [ "$entry" = "$version" ] ||
  fail "packaging/changelog: the newest entry is \"$entry\", not $version"

for page in packaging/qorcalc.1 packaging/qorcalc-cli.1; do
  grep -q "^\.TH .* \"QORCALC $pattern\" " "$page" || fail "$page: its title line does not say \"QORCALC $version\""
done
grep -q "^The package's version is $pattern;" packaging/qorcalc.1 ||
  fail "packaging/qorcalc.1: --version is not said to give $version"

release=$(sed -n 's/^## \([0-9][0-9.]*[0-9]\)\( .*\)\?$/\1/p' NEWS.md | head -n 1)
[ "$release" = "$version" ] || fail "NEWS.md: the newest release is \"$release\", not $version"

# Every release file named anywhere a user or developer reads.
names_files=(README.md NEWS.md packaging/qorcalc.1 packaging/qorcalc-cli.1 docs/*.md)
while IFS=: read -r file name; do
  fail "$file names $name, not a file of $version"
done < <(grep -oHE 'qorcalc[-_][0-9]+\.[0-9]+\.[0-9]+' "${names_files[@]}" | grep -vE "[-_]$pattern\$" || true)
grep -qE "qorcalc[-_]$pattern" README.md || fail "README.md names no release file of $version"

# The About box and the texts that quote it.
grep -qF "\"QORCALC $about \\n\"" resources/window_texts.cpp || fail "resources/window_texts.cpp: the About box does not say \"$about\""
grep -qF "calls this release \\\"$about\\\"" window/command_line.cpp ||
  fail "window/command_line.cpp: --version does not quote \"$about\""
grep -qF ".BR \"$about\" ." packaging/qorcalc.1 || fail "packaging/qorcalc.1 does not quote \"$about\""

# What the build fills in holds no written copy.
while IFS= read -r line; do
  fail "$line: write @PROJECT_VERSION@ (or \${PROJECT_VERSION}) instead"
done < <(grep -nHE "(^|[^0-9.])$pattern([^0-9]|\$)" packaging/windows/* packaging/*.in window/web/* platform/web/* || true)

[ "$failures" -eq 0 ] || exit 1
echo "Every copy says $version ($about in the About box)"

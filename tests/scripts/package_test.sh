#!/usr/bin/env bash
# A lean release build of the program, packaged with `cpack -G DEB`: the package has the
# name Debian expects, holds every file a desktop and apt need, takes its dependencies from
# the binaries, passes lintian, and its program answers --version and --help with no
# display. The release tree is kept between runs, so a repeated run only packages.
set -euo pipefail
src=$1
build=$2
fail() { echo "FAIL: $*"; exit 1; }

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" >/dev/null || { cmake --build "$build"; fail "the release build failed"; }
out="$build/package-out"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null) || fail "cpack failed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(env -i PATH="$PATH" "$build/app/torvix" --version) || fail "--version failed"
version=${version#Torvix }
deb="$out/torvix_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb among: $(ls "$out")"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expect() { grep -qx "$1" <<<"$contents" || fail "the package lacks $1"; }
expect ./usr/bin/torvix
expect ./usr/share/applications/torvix.desktop
expect ./usr/share/mime/packages/torvix.xml
expect ./usr/share/icons/hicolor/256x256/apps/torvix.png
expect ./usr/share/metainfo/com.velmora.Torvix.metainfo.xml
expect ./usr/share/man/man1/torvix.1.gz
expect ./usr/share/doc/torvix/copyright
expect ./usr/share/doc/torvix/changelog.gz
# One compiled translation for each translation source.
for ts in "$src"/translations/*.ts; do
  [ -e "$ts" ] || continue
  expect "./usr/share/torvix/translations/$(basename "${ts%.ts}").qm"
done

depends=$(dpkg-deb --field "$deb" Depends)
grep -q 'libqt6core6 (>=' <<<"$depends" || fail "dependencies not computed from the binaries: $depends"
[ -n "$(dpkg-deb --field "$deb" Maintainer)" ] || fail "no maintainer"
[ "$(dpkg-deb --field "$deb" Section)" = science ] || fail "section is not science"

# The packaged program, with nothing of a desktop around it.
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/torvix
run() { env -i PATH=/usr/bin:/bin HOME="$work" timeout 20 "$program" "$@"; }
[ "$(run --version)" = "Torvix $version" ] || fail "--version printed: $(run --version 2>&1)"
help=$(run --help) || fail "--help failed"
for word in Usage: --help --version file; do
  grep -q -- "$word" <<<"$help" || fail "--help does not mention $word: $help"
done

share=$work/root/usr/share
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate --no-hints "$share/applications/torvix.desktop" || fail "desktop entry invalid"
fi
for lang in cs de ru sk uk; do
  grep -q "^Comment\[$lang\]=" "$share/applications/torvix.desktop" || fail "no Comment in $lang"
  grep -q "^GenericName\[$lang\]=" "$share/applications/torvix.desktop" || fail "no GenericName in $lang"
done
if command -v appstreamcli >/dev/null; then
  # The whole tree, so the metadata's desktop entry is checked to be there as well.
  appstreamcli validate-tree --no-net "$work/root" >"$work/as.log" 2>&1 \
    || { cat "$work/as.log"; fail "AppStream metadata invalid"; }
fi
grep -q "<release version=\"$version\"" "$share/metainfo/com.velmora.Torvix.metainfo.xml" \
  || fail "the AppStream metadata has no release $version"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian found errors"
fi
echo "package: ok ($deb)"

#!/usr/bin/env bash
# `cmake --install` of a build puts the program, its desktop entry, icon and MIME types
# where a desktop looks for them, and the entry names only types that exist.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --component Unspecified >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$prefix/bin/torvix" ] || fail "no bin/torvix"
desktop=$prefix/share/applications/torvix.desktop
mime=$prefix/share/mime/packages/torvix.xml
icon=$prefix/share/icons/hicolor/256x256/apps/torvix.png
for f in "$desktop" "$mime" "$icon"; do [ -f "$f" ] || fail "missing $f"; done
grep -qx 'Exec=torvix %F' "$desktop" || fail "Exec does not take files"
grep -qx 'Icon=torvix' "$desktop" || fail "Icon is not the installed one"
xmllint --noout "$mime" || fail "MIME file is not well-formed"
# Every type the entry claims is one the shared MIME database of the desktop knows (GPX,
# KML, KMZ, GeoJSON) or one the MIME file defines, and every kind of file the program reads
# has one.
known="application/gpx+xml application/vnd.google-earth.kml+xml application/vnd.google-earth.kmz application/geo+json"
types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' ')
for t in $types; do
  [[ " $known " == *" $t "* ]] || grep -q "type=\"$t\"" "$mime" || fail "undefined type $t"
done
for t in $known; do
  [[ " $types " == *" $t "* ]] || fail "the entry does not claim $t"
done
for ext in osm pbf nmea shp mbtiles tcx fit; do
  grep -q "pattern=\"\*\.$ext\"" "$mime" || fail "no type for .$ext"
done
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "icon is no PNG"
echo "install files: ok"

#!/bin/sh
# torvix-load --save-as on sample files of the formats read since KML came in: each file
# saved as KML and as GeoJSON reads back with the markers, points and tracks it had.
# Exits 77 (skipped) without the shared test data folder.
set -eu
load=$1
testdata=$2
out=$3

[ -d "$testdata/kml" ] || { echo "the shared test data folder is not beside this clone"; exit 77; }

counts() { sed -e 's/^.*: \(markers=[0-9]* points=[0-9]* tracks=[0-9]*\).*$/\1/'; }
rm -rf "$out"
for file in kml/libkml_kmlsamples.kml kmz/libkml_points-puntas.kmz geojson/georust_good-featurecollection.geojson \
  tcx/gpsbabel_history.tcx fit/gpsbabel_fitwrite-track.fit gpx/gpsbabel_basecamp.gpx; do
  name=$(basename "$file")
  read_line=$("$load" --save-as kml "$out" "$testdata/$file")
  "$load" --save-as geojson "$out" "$testdata/$file" >/dev/null
  for ext in kml geojson; do
    back=$("$load" "$out/$name.$ext")
    echo "$file -> $ext: $back"
    [ "$(echo "$read_line" | counts)" = "$(echo "$back" | counts)" ] || { echo "was: $read_line"; exit 1; }
  done
done
"$load" --save-as shp "$out" "$testdata/$file" >/dev/null 2>&1 && { echo "an unknown format was taken"; exit 1; }
exit 0

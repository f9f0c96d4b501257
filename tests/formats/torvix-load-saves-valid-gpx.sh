#!/bin/sh
# torvix-load --save-gpx on sample files of every kind the program reads: one GPX file per
# loaded file, each valid against the GPX 1.1 schema. Exits 77 (skipped) without xmllint or
# without the shared test data folder.
set -eu
load=$1
testdata=$2
out=$3

command -v xmllint >/dev/null || { echo "xmllint (package libxml2-utils) is not installed"; exit 77; }
[ -f "$testdata/schema/gpx11.xsd" ] || { echo "the shared test data folder is not beside this clone"; exit 77; }

set -- gpx/gpsbabel_basecamp.gpx gpx/gpxpy_korita-zbevnica.gpx nmea/gpsbabel_nmeadatetime.nmea \
  shp/shapelib_mexico_cities.shp shp/gpsbabel_gis.osm_railways_free_1.shp osm/josm_user-sample.osm \
  pbf/graphhopper_one_way_dead_end.osm.pbf
rm -rf "$out"
for file; do
  line=$("$load" --save-gpx "$out" "$testdata/$file")
  echo "$line"
  # Saving leaves the line of figures as it was.
  echo "$line" | grep -Eqx ".*: markers=[0-9]+ points=[0-9]+ tracks=[0-9]+ ms=[0-9.]+" || exit 1
  [ -s "$out/$(basename "$file").gpx" ] || { echo "no $out/$(basename "$file").gpx"; exit 1; }
done
xmllint --noout --schema "$testdata/schema/gpx11.xsd" "$out"/*.gpx

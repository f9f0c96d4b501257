#!/bin/sh
# torvix-load --statistics: after each file's line, one line per track and one for the
# layer, "-" for what the file has no times or elevations for. The figures of a small file
# are checked against hand-computed ones (two steps of 0.001 degrees of latitude, about
# 111 m each at the precision the points are kept in, 18 s apart, 6 m up each).
set -eu
load=$1
out=$2
mkdir -p "$out"
cat >"$out/two.gpx" <<'GPX'
<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
<trk><trkseg>
<trkpt lat="45.000" lon="10.0"><ele>100</ele><time>2024-05-01T08:00:00Z</time></trkpt>
<trkpt lat="45.001" lon="10.0"><ele>106</ele><time>2024-05-01T08:00:18Z</time></trkpt>
<trkpt lat="45.002" lon="10.0"><ele>112</ele><time>2024-05-01T08:00:36Z</time></trkpt>
</trkseg></trk>
<trk><trkseg>
<trkpt lat="45.010" lon="10.0"></trkpt>
<trkpt lat="45.011" lon="10.0"></trkpt>
</trkseg></trk>
</gpx>
GPX
"$load" --statistics "$out/two.gpx" | sed 's/ ms=[0-9.]*$//' >"$out/actual.txt"
cat >"$out/expected.txt" <<EXPECTED
$out/two.gpx: markers=0 points=5 tracks=2
  track 1: points=3 distance_m=222.3 duration_s=36 moving_s=36 avg_speed_kmh=22.23 max_speed_kmh=22.23 ascent_m=12.0 descent_m=0.0 min_ele_m=100.0 max_ele_m=112.0
  track 2: points=2 distance_m=111.6 duration_s=- moving_s=- avg_speed_kmh=- max_speed_kmh=- ascent_m=- descent_m=- min_ele_m=- max_ele_m=-
  layer: points=5 distance_m=333.8 duration_s=36 moving_s=36 avg_speed_kmh=22.23 max_speed_kmh=22.23 ascent_m=12.0 descent_m=0.0 min_ele_m=100.0 max_ele_m=112.0
EXPECTED
diff "$out/expected.txt" "$out/actual.txt"

#!/usr/bin/env bash
# Whole-process time and peak memory of torvix-load next to gpsbabel reading the large
# track of generate-large-files as KML, GeoJSON, TCX and FIT, in rounds, the two
# alternating; prints each round, then per format the medians, the ratio taken per round
# (gpsbabel's time over ours) and the bytes of memory per point (peak memory beyond the
# file's own bytes, which are mapped, and the whole peak), and last
# "worst_ratio_vs_gpsbabel: X", the smallest ratio over the formats. Without gpsbabel
# (optional, package gpsbabel) only our figures are printed and the ratio is "skipped".
# Every command first reads its file once, so that no tool pays for pages the system
# dropped meanwhile. Needs python3.
# Usage: compare-track-formats.sh TORVIX_LOAD FOLDER [ROUNDS]
#   FOLDER holds large.kml, large.geojson, large.tcx and large.fit (generate-large-files FOLDER).
set -euo pipefail
load=$(realpath "$1")
folder=$2
rounds=${3:-5}
cd "$folder"
formats=("kml large.kml" "geojson large.geojson" "gtrnctr large.tcx" "garmin_fit large.fit")
have_gpsbabel=0
command -v gpsbabel >/dev/null && have_gpsbabel=1
[ "$have_gpsbabel" = 1 ] || echo "gpsbabel is not installed: the comparison is skipped"

timed() { cat "${@: -1}" >/dev/null; /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -n 1; }
points() { "$load" "$1" | sed -n 's/.* points=\([0-9]*\) .*/\1/p'; }
table=$(mktemp)
sizes=""
for entry in "${formats[@]}"; do
  set -- $entry
  sizes+="$2 $(stat -c %s "$2") $(points "$2") "
done
for _ in $(seq "$rounds"); do
  line=""
  for entry in "${formats[@]}"; do
    set -- $entry
    other="0 0"
    [ "$have_gpsbabel" = 1 ] && other=$(timed gpsbabel -i "$1" -f "$2" -o gpx -F /dev/null)
    line+="$(timed "$load" "$2") $other "
  done
  echo "$line"
done | tee "$table"
python3 - "$table" "$have_gpsbabel" $sizes <<'PY'
import statistics as st, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
have = sys.argv[2] == "1"
files = sys.argv[3:]
worst = None
print(f"{'file':14} {'torvix-load s':>14} {'gpsbabel s':>11} {'ratio':>14} {'B/point beyond file':>20} {'B/point whole':>14}")
for i in range(0, len(files), 3):
    name, size, count = files[i], int(files[i + 1]), int(files[i + 2])
    k = (i // 3) * 4
    ours = [r[k] for r in rows]; rss = max(r[k + 1] for r in rows) * 1024
    beyond = (rss - size) / count; whole = rss / count
    if have:
        other = [r[k + 2] for r in rows]
        ratio = [o / a for a, o in zip(ours, other)]
        worst = min(st.median(ratio), worst) if worst is not None else st.median(ratio)
        print(f"{name:14} {st.median(ours):14.2f} {st.median(other):11.2f} "
              f"{st.median(ratio):6.1f} ({min(ratio):.1f}-{max(ratio):.1f}) {beyond:20.0f} {whole:14.0f}")
    else:
        print(f"{name:14} {st.median(ours):14.2f} {'-':>11} {'-':>14} {beyond:20.0f} {whole:14.0f}")
print(f"worst_ratio_vs_gpsbabel: {worst:.1f}" if worst is not None else "worst_ratio_vs_gpsbabel: skipped")
PY
rm -f "$table"

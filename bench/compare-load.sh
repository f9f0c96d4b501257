#!/usr/bin/env bash
# Whole-process time and peak memory of torvix-load next to osmium and gpsbabel on the
# large files of generate-large-files, in rounds, the tools alternating; prints each
# round and the medians, with the ratio taken per round (the other tool's time over ours).
# Every command first reads its file once, so that no tool pays for pages the system
# dropped meanwhile. Needs osmium-tool, gpsbabel and python3.
# Usage: compare-load.sh TORVIX_LOAD FOLDER [ROUNDS]
#   FOLDER holds large.osm, large.osm.pbf (osmium cat large.osm -o large.osm.pbf) and large.gpx.
set -euo pipefail
load=$(realpath "$1")
folder=$2
rounds=${3:-7}
cd "$folder"
timed() { cat "${@: -1}" >/dev/null; /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -n 1; }
table=$(mktemp)
for _ in $(seq "$rounds"); do
  echo "$(timed "$load" large.osm) $(timed osmium fileinfo -e large.osm)" \
       "$(timed "$load" large.osm.pbf) $(timed osmium fileinfo -e large.osm.pbf)" \
       "$(timed "$load" large.gpx) $(timed gpsbabel -i gpx -o unicsv -F /dev/null -f large.gpx)"
done | tee "$table"
python3 - "$table" <<'PY'
import statistics as st, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
for name, ours, other in [("large.osm", 0, 2), ("large.osm.pbf", 4, 6), ("large.gpx", 8, 10)]:
    a = [r[ours] for r in rows]; b = [r[other] for r in rows]; rss = [r[ours + 1] for r in rows]
    ratio = [y / x for x, y in zip(a, b)]
    print(f"{name}: torvix-load {st.median(a):.2f} s ({min(a):.2f}-{max(a):.2f}), other {st.median(b):.2f} s "
          f"({min(b):.2f}-{max(b):.2f}), ratio {st.median(ratio):.2f} ({min(ratio):.2f}-{max(ratio):.2f}), "
          f"peak RSS {max(rss) / 1024:.0f} MiB")
PY
rm -f "$table"

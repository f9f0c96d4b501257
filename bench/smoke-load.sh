#!/usr/bin/env bash
# Smoke run of the load measurements: small files from generate-large-files, loaded by
# torvix-load, and, where osmium-tool, gpsbabel and python3 are installed, one round of
# compare-load.sh on them. Fails when a step fails; skips (77) without the sample files.
# Usage: smoke-load.sh GENERATE_LARGE_FILES TORVIX_LOAD OUTPUT_FOLDER
set -euo pipefail
generate=$1
load=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
status=0
TORVIX_BENCH_SMOKE=1 "$generate" "$out" || status=$?
[ "$status" -eq 0 ] || exit "$status"
loaded=$("$load" "$out/large.osm" "$out/large.gpx" "$out/country.osm.pbf" "$out/season/season-000.gpx")
echo "$loaded"
if grep -q ": error:" <<<"$loaded"; then
  exit 1
fi
if command -v osmium >/dev/null && command -v gpsbabel >/dev/null && command -v python3 >/dev/null \
   && [ -x /usr/bin/time ]; then
  osmium cat "$out/large.osm" -o "$out/large.osm.pbf" --overwrite
  bash "$(dirname "$0")/compare-load.sh" "$load" "$out" 1
else
  echo "compare-load.sh not run: it needs osmium-tool, gpsbabel, python3 and /usr/bin/time"
fi

#!/usr/bin/env bash
# Builds the readers' libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a short fixed time, seeded with the shared
# sample files when they are beside the clone. Usage: fuzz.sh [seconds per target]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
seconds=${1:-20}

torvix_build build/fuzz fuzzers -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DTORVIX_FUZZ=ON -DTORVIX_SANITIZE="address;undefined"

samples="$TORVIX_ROOT/../shared/testdata"
run() { # run <target> <sample folder>...
  local target=$1 folder corpus
  shift
  corpus=$(mktemp -d /tmp/torvix-corpus-XXXXXX)
  local seeds=()
  for folder; do
    [ -d "$samples/$folder" ] && seeds+=("$samples/$folder")
  done
  echo "== fuzzing $target for ${seconds}s"
  # New inputs go to the first folder, a scratch one; the samples are only read.
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" ASAN_OPTIONS="detect_leaks=1" \
    "$TORVIX_ROOT/build/fuzz/tests/fuzz/$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" \
    -max_len=100000 -rss_limit_mb=2048 -print_final_stats=0 >"$corpus.log" 2>&1 || { tail -n 60 "$corpus.log"; exit 1; }
  grep -E '^Done [0-9]+ runs' "$corpus.log" | tail -n 1 || true
  rm -rf "$corpus" "$corpus.log"
}
run fuzz_gpx gpx
run fuzz_fastxml osm
run fuzz_nmea nmea
run fuzz_shp shp
run fuzz_osm osm
run fuzz_pbf pbf
run fuzz_kml kml kmz
run fuzz_geojson geojson
run fuzz_tcx tcx
run fuzz_fit fit
run fuzz_wms wms
run fuzz_route routing

#!/usr/bin/env bash
# Sets up what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Tests draw offscreen: no display needed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

torvix_install_packages
torvix_build build/test all -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DTORVIX_TESTS=ON -DTORVIX_BENCH=ON -DTORVIX_SANITIZE="address;undefined"

torvix_runtime_dir
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$TORVIX_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$TORVIX_ROOT/build/test"
exec ctest --output-on-failure --timeout 600 -j "$(nproc)"

#!/usr/bin/env bash
# Sets up what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; first the suites of threaded code run
# under ThreadSanitizer and each file reader is fuzzed for a short while. Tests draw
# offscreen: no display needed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

torvix_install_packages "${TORVIX_PACKAGES[@]}" "${TORVIX_TEST_PACKAGES[@]}"
torvix_runtime_dir
export QT_QPA_PLATFORM=offscreen

THREAD_SUITES=(core_tests geodesy_tests engine_thread_tests autosave_thread_tests formats_tests tiles_pool_tests tiles_tests tiles_store_tests tiles_http_tests tiles_seed_tests)
torvix_build build/tsan "${THREAD_SUITES[*]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DTORVIX_TESTS=ON -DTORVIX_SANITIZE=thread
echo "== ThreadSanitizer: ${THREAD_SUITES[*]}"
(cd "$TORVIX_ROOT/build/tsan" &&
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$TORVIX_ROOT/tests/tsan.supp" \
  ctest --output-on-failure --timeout 600 -j "$(nproc)" >"$TORVIX_ROOT/build/tsan/last-run.log" 2>&1) || {
    cat "$TORVIX_ROOT/build/tsan/last-run.log"; exit 1; }
grep -E "tests passed" "$TORVIX_ROOT/build/tsan/last-run.log" | tail -n 1

bash "$TORVIX_ROOT/scripts/fuzz.sh" 20

torvix_build build/test all -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DTORVIX_TESTS=ON -DTORVIX_BENCH=ON -DTORVIX_SANITIZE="address;undefined"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$TORVIX_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$TORVIX_ROOT/build/test"
set +e
ctest --output-on-failure --timeout 600 -j "$(nproc)" 2>&1 | tee last-run.log
status=${PIPESTATUS[0]}
# ctest lists skipped tests after its summary; the summary stays the run's last line.
grep -E "tests passed|tests failed" last-run.log | tail -n 1
exit "$status"

#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

torvix_install_packages "${TORVIX_PACKAGES[@]}"
torvix_build build/release torvix -DCMAKE_BUILD_TYPE=RelWithDebInfo
if ! torvix_display_available; then
  echo "No display to show the program on (DISPLAY and WAYLAND_DISPLAY are unset); to run it without one: QT_QPA_PLATFORM=offscreen bash scripts/start.sh" >&2
  exit 1
fi
torvix_runtime_dir
exec "$TORVIX_ROOT/build/release/app/torvix" "$@"

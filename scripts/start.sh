#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

torvix_install_packages
torvix_build build/release torvix -DCMAKE_BUILD_TYPE=RelWithDebInfo
torvix_runtime_dir
exec "$TORVIX_ROOT/build/release/app/torvix" "$@"

#!/usr/bin/env bash
# Builds everything and runs every test; without a display, under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
ensure_packages
build_all
cd build
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 "$@"
fi
exec ctest --output-on-failure -j2 "$@"

#!/usr/bin/env bash
# Builds everything and runs every test; without a display, under Xvfb. Then
# a short run of the file parsers' fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
ensure_packages
build_all
generate_data
(
  cd build
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 "$@"
  else
    ctest --output-on-failure -j2 "$@"
  fi
)
tests/fuzz/run_fuzzers.sh 10

#!/usr/bin/env bash
# Builds what is needed and starts the simulator from the repository root.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
ensure_packages
build_all
generate_data
exec ./build/flightsim

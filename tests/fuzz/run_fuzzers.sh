#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for a bounded
# time (seconds, default 20) from a small seed corpus. Exits non-zero when a
# target crashes; the crashing input is kept in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-20}"
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFLIGHTSIM_FUZZ=ON -DFLIGHTSIM_TESTS=OFF -DFLIGHTSIM_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target tga_fuzz texture_list_fuzz

seeds="$build/seeds"
mkdir -p "$seeds/tga" "$seeds/list" "$build/crashes"
# 2x1 24-bit, 1x1 32-bit and a run-length encoded header.
printf '\0\0\2\0\0\0\0\0\0\0\0\0\2\0\1\0\30\0\1\2\3\4\5\6' >"$seeds/tga/rgb.tga"
printf '\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\40\10\1\2\3\4' >"$seeds/tga/rgba.tga"
printf '\0\0\12\0\0\0\0\0\0\0\0\0\1\0\1\0\30\0\201\1\2\3' >"$seeds/tga/rle.tga"
printf '# terrain\nT data/a.tga\r\nT\tdata/b.tga\nt data/c.tga\nT data/d.tge' \
  >"$seeds/list/list.ini"

for target in tga_fuzz texture_list_fuzz; do
  case $target in tga_fuzz) seed="$seeds/tga" ;; *) seed="$seeds/list" ;; esac
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target (${seconds}s)"
  log="$build/$target.log"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "$seed" >"$log" 2>&1; then
    cat "$log"
    echo "$target crashed; the input is in $build/crashes/" >&2
    exit 1
  fi
  tail -n 2 "$log"
done
echo "fuzzers: no crash"

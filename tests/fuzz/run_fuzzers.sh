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
targets="tga_fuzz texture_list_fuzz model_file_fuzz group_mesh_fuzz tree_file_fuzz curve_file_fuzz
  sky_colour_fuzz star_catalogue_fuzz airport_file_fuzz wav_fuzz"
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $targets >/dev/null

seeds="$build/seeds"
mkdir -p "$seeds/tga" "$seeds/list" "$seeds/model" "$seeds/group" "$seeds/tree" "$seeds/curve" \
  "$seeds/skycolour" "$seeds/stars" "$seeds/airport" "$seeds/wav" "$build/crashes"
# 2x1 24-bit, 1x1 32-bit and a run-length encoded header.
printf '\0\0\2\0\0\0\0\0\0\0\0\0\2\0\1\0\30\0\1\2\3\4\5\6' >"$seeds/tga/rgb.tga"
printf '\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\40\10\1\2\3\4' >"$seeds/tga/rgba.tga"
printf '\0\0\12\0\0\0\0\0\0\0\0\0\1\0\1\0\30\0\201\1\2\3' >"$seeds/tga/rle.tga"
printf '# terrain\nT data/a.tga\r\nT\tdata/b.tga\nt data/c.tga\nT data/d.tge' \
  >"$seeds/list/list.ini"

# Every keyword and face form of both model dialects.
printf 'T a.tga\nCG 0 1 0\nEP 1 0 0\nCO 0 0 1\nKG 5\nSC 2\nHC 1 0 1\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvn 0 0 1\nC 255 128 0 0.5\nT2 1 0 1 0 0 1 0 1\nf 1 2 3\nT3 1 0 0 1 0 1 0 1 1\nf 1/1 2/2 3/1\nT5 1 0 1 0 0 1 0 1 0\nf 1//1 2//1 4//1\nNT\nf 1/1/1 2/2/1 4/1/1 3/2/1\nID wing\nFC 1 2 3\nCN n.txt\n' \
  >"$seeds/model/model.obj"
printf 'CG 0 0 0\nEP 1 1 1\nSC 1 0 2\nv 0 0 0\nv 1 0 0\nv 0 0 -1\nv 1 0 -1\nGR hull\nC 200 100 50 1\nAMB 0.1 0.2 0.3\nDIF 0.5 0.5 0.5\nSPE 1 1 1\nSHI 40\nBL 4 5\nSIDE 1 0 1 0 0 1 0 1\nf 1 2 3\nFRONT 1 0 1 0 0 1 0 1 1\nf 2 4 3 1\nGR glass\nNT\nf 1//1 2//2 3//3\n' \
  >"$seeds/group/group.obj"

# A written tree file, and counts that lie about the records.
printf 'T2\n\nD1.5,-2.5,300.0,30.0,1\nD4.0,-5.0,6.0,7.0,2' >"$seeds/tree/written.tre"
printf 'D1,2,3,4,0\nT2147483647\r\nD1,2,3,4,0\nT-3\nD5,6,7,8,1\nT1\nDnan,1,1,1,1\nD1,2\n' \
  >"$seeds/tree/lying.tre"

# A written curve, and one whose counts and points are out of order.
printf 'Name: lift\nxMax:  10\nxMin:  -4\nyMax:  2\nyMin:  -1\nPto:   3\nAP -4 -0.5\r\nAP 0 0.25\nAP 10 1.75' \
  >"$seeds/curve/written.cuv"
printf 'AP 0 0\nPto:   2\nAP 1 1e38\nAP 1.0000001 -3e38\nPto:   4\nAP\nAP nan 1\n' \
  >"$seeds/curve/lying.cuv"

# A colour file with too many rows and colours, and a star list with signed
# and bad fields.
printf 'c 1 1 1\nt 0\nc 26 26 26\nc 300 -5 nan\nc 1 x 2\nl 95\nt\nc 10 20 30\nl -45\n' \
  >"$seeds/skycolour/colours.ini"
printf '# h m s d m s mag\n5 55 10.3 7 24 25 0.50\n12 0 0 -0 -30 -0 4\n1 2 3 4 5 6\n1 2 3 4 5 6 inf\n' \
  >"$seeds/stars/stars.ini"

# A written airport file, and one with its lines out of order, out of range
# and cut short.
printf 'N Seoul\nA 238000 -610500 4000 5000 0 0\nR 50 20 45 3000 0 1 2\nB 36\nF 3\nH\nT\nBU data/airport/tower 67.5 64 270\nBU data/airport/radardome 73.75 74 0\n' \
  >"$seeds/airport/written.txt"
printf 'BU early 50 50 0\nA 1 2 -3 4 5 9\nR 1 2 3\nF 99\nB 99999999999\nBU\nBUx 1 2 nan\nN\nA 0 0 1e39 1 0 -1\n' \
  >"$seeds/airport/lying.txt"

# 16-bit mono, 8-bit stereo, and IMA ADPCM (tag 17) with its extra bytes.
printf 'RIFF\54\0\0\0WAVEfmt \20\0\0\0\1\0\1\0\42\126\0\0\104\254\0\0\2\0\20\0data\10\0\0\0\0\0\377\77\0\0\1\300' \
  >"$seeds/wav/mono16.wav"
printf 'RIFF\50\0\0\0WAVEfmt \20\0\0\0\1\0\2\0\21\53\0\0\42\126\0\0\2\0\10\0data\4\0\0\0\200\300\100\377' \
  >"$seeds/wav/stereo8.wav"
printf 'RIFF\100\0\0\0WAVEfmt \24\0\0\0\21\0\1\0\42\126\0\0\0\0\0\0\10\0\4\0\2\0\11\0data\10\0\0\0\0\0\0\0\1\43\105\147' \
  >"$seeds/wav/adpcm.wav"

for target in $targets; do
  case $target in
    tga_fuzz) seed="$seeds/tga" ;;
    texture_list_fuzz) seed="$seeds/list" ;;
    model_file_fuzz) seed="$seeds/model" ;;
    tree_file_fuzz) seed="$seeds/tree" ;;
    curve_file_fuzz) seed="$seeds/curve" ;;
    sky_colour_fuzz) seed="$seeds/skycolour" ;;
    star_catalogue_fuzz) seed="$seeds/stars" ;;
    airport_file_fuzz) seed="$seeds/airport" ;;
    wav_fuzz) seed="$seeds/wav" ;;
    *) seed="$seeds/group" ;;
  esac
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

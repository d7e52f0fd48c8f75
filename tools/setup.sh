# Shared by run.sh and test.sh: install what the build needs, build, make the data tree.
# Sourced with the repository root as the working directory.

FLIGHTSIM_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libopenal-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libfreetype-dev fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev
  libx11-dev libxcb1-dev
  xvfb xauth xdotool x11-utils x11-apps
  clang libclang-rt-14-dev
  espeak-ng
)

ensure_packages() {
  local missing=()
  local p
  for p in "${FLIGHTSIM_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
}

build_all() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)"
}

# The data tree is made by our own generator; it is made again only when the
# generator's sources (or the program code it runs: images, scrambling, the
# terrain and its tree generator, the platform for its GL context) changed.
# The tree files need a GL context, so without a display it runs under Xvfb.
generate_data() {
  local stamp=data/.generated
  local hash
  hash=$(find tools/datagen media math world render platform -type f \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' \) \
           -print0 | sort -z | xargs -0 cat | sha256sum | cut -d' ' -f1)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ] && [ -f data/tgalib/tgalib.ini ]; then
    return 0
  fi
  echo "Generating the data tree..."
  rm -f "$stamp"
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 640x480x24" ./build/tools/datagen/datagen data
  else
    ./build/tools/datagen/datagen data
  fi
  echo "$hash" >"$stamp"
}

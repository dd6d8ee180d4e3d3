#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, and only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev
  libpugixml-dev libssl-dev nlohmann-json3-dev zlib1g-dev
  librsvg2-bin libstb-dev fonts-comic-neue fonts-dejavu-core fontconfig libfontconfig-dev
  xvfb xauth xdotool x11-utils sox imagemagick python3 openssl libgl1-mesa-dri
  vorbis-tools dpkg-dev lintian appstream desktop-file-utils
  clang
  # the browser build and its test: emscripten, Debian's chromium, node for puppeteer-core
  emscripten chromium nodejs
)
# npm comes with some builds of nodejs (which then conflict with Debian's npm package).
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: these packages are missing and I can neither run apt-get as root nor use sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with your package manager (as root: apt-get install ${missing[*]}) and run again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq || true
if ! "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "error: apt-get could not install: ${missing[*]}" >&2
  exit 1
fi

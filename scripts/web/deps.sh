#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build from Debian's source packages with
# emscripten, once, into a cache: build/web-deps/prefix (headers, static libraries, CMake
# package files). The packages and their versions are in versions.txt beside this script; a
# package is rebuilt only when its version there changes. Nothing is fetched but Debian's
# source packages (emcc's own "ports" download from elsewhere and are never used).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${KEL_WEB_DEPS:-$root/build/web-deps}
prefix=$cache/prefix
jobs=${JOBS:-2}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's emcc needs Debian's acorn module
mkdir -p "$cache/src" "$cache/build" "$prefix"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# apt-get source needs deb-src entries: the same archives, suites and components as the
# system's own deb entries.
src_list=/etc/apt/sources.list.d/keltrovia-deb-src.sources
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then return; fi
  local tmp; tmp=$(mktemp)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: *deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$tmp"
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp"
    src_list=/etc/apt/sources.list.d/keltrovia-deb-src.list
  fi
  as_root install -m 644 "$tmp" "$src_list"
  rm -f "$tmp"
  as_root apt-get update -qq
}

# Unpacks NAME at VERSION (Debian's patches applied) into src/, once; prints the folder.
fetch() {
  local name=$1 version=$2 dir=$cache/src/$1-$2
  if [ ! -f "$dir/.unpacked" ]; then
    ensure_deb_src
    rm -rf "$dir" "$cache/src/dl-$name"
    mkdir -p "$cache/src/dl-$name"
    (cd "$cache/src/dl-$name" && apt-get source -qq "$name=$version" >&2)
    local unpacked
    unpacked=$(find "$cache/src/dl-$name" -mindepth 1 -maxdepth 1 -type d | head -1)
    [ -n "$unpacked" ] || { echo "deps: apt-get source $name=$version unpacked nothing" >&2; exit 1; }
    mv "$unpacked" "$dir"
    rm -rf "$cache/src/dl-$name"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

cmake_build() {  # NAME SOURCE-DIR [flags...]
  local name=$1 src=$2; shift 2
  local b=$cache/build/$name
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$b.log" 2>&1 \
    || { tail -40 "$b.log" >&2; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 \
    || { tail -40 "$b.log" >&2; exit 1; }
}

build_one() {  # NAME SOURCE-DIR
  local sdl=-DSDL2_DIR=$prefix/lib/cmake/SDL2
  case $1 in
    libsdl2) cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    freetype) cmake_build "$1" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
                -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-image) cmake_build "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
                -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
                -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF "$sdl" ;;
    libsdl2-ttf) cmake_build "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
                -DSDL2TTF_SAMPLES=OFF "$sdl" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
                -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" ;;
    libsdl2-mixer) cmake_build "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
                -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
                -DSDL2MIXER_VORBIS=STB "$sdl" ;;
    pugixml) cmake_build "$1" "$2" -DBUILD_SHARED_LIBS=OFF ;;
    nlohmann-json3) cmake_build "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
    openssl)
      local b=$cache/build/openssl
      rm -rf "$b" && cp -a "$2" "$b"
      (cd "$b" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
         no-engine no-sock no-ui-console no-tests no-module no-afalgeng -static --prefix="$prefix" \
         && make -j "$jobs" build_libs && make install_dev) >"$b.log" 2>&1 || { tail -40 "$b.log" >&2; exit 1; }
      # the emscripten toolchain looks for lib/, never lib64/ or the like
      [ -f "$prefix/lib/libcrypto.a" ] || cp "$prefix"/lib*/libcrypto.a "$prefix/lib/" ;;
    *) echo "deps: no recipe for $1" >&2; exit 1 ;;
  esac
}

while read -r name version; do
  case $name in ''|'#'*) continue ;; esac
  stamp=$cache/stamps/$name
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then continue; fi
  echo "deps: building $name $version for the browser"
  src=$(fetch "$name" "$version")
  build_one "$name" "$src"
  mkdir -p "$cache/stamps" && echo "$version" >"$stamp"
done <"$here/versions.txt"

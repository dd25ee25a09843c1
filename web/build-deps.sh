#!/usr/bin/env bash
# Builds the libraries the web version links, as static WebAssembly libraries, from Debian's own
# source packages, once: the result is kept in a cache folder named after the packages' versions,
# the compiler's version and this recipe (this script and web/patches/), so a second build (or
# the next CI run on the same machine) reuses it, and any change to either builds it anew.
#
#   web/build-deps.sh            prints the prefix (include/, lib/, lib/pkgconfig/) on its last line
#
# Nothing is fetched but Debian's source packages (apt-get source, after enabling deb-src for the
# suite the machine runs); Emscripten's own ports are never used.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
CACHE_ROOT="${CREASE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/crease-web}"

# Debian source package -> what it is built as below.
PACKAGES=(zlib libpng1.6 freetype pixman cairo libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf pugixml nlohmann-json3)

log() { echo "web deps: $*" >&2; }

source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

ensure_sources_index() {
  # apt-cache showsrc answers only once deb-src lines are known to apt.
  if [ -z "$(source_version zlib)" ]; then
    log "enabling Debian source packages (deb-src) for this machine's suite"
    local suite
    suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo tee /etc/apt/sources.list.d/crease-web-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $sudo apt-get update -q >&2
  fi
}

ensure_sources_index
versions=""
for p in "${PACKAGES[@]}"; do
  v="$(source_version "$p")"
  [ -n "$v" ] || { log "no source package $p known to apt"; exit 1; }
  versions+="$p=$v"$'\n'
done
emcc_version="$(emcc --version 2>/dev/null | head -1)"
key="$( { printf '%s' "$versions"; echo "$emcc_version"; cat "$0"; cat "$HERE"/patches/*; } | sha256sum | cut -c1-16)"
PREFIX="$CACHE_ROOT/$key"

if [ -f "$PREFIX/.complete" ]; then
  log "cached in $PREFIX"
  echo "$PREFIX"
  exit 0
fi

log "building into $PREFIX (about 4 minutes on a few cores)"
rm -rf "$PREFIX"
mkdir -p "$PREFIX"
WORK="$(mktemp -d "$CACHE_ROOT/work.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"   # acorn and the like, for emcc's JavaScript steps
export EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
printf '%s' "$versions" >"$PREFIX/versions.txt"

# Fetch every source package. apt checks each file against the signed index; a missing Debian
# patch file is tolerated where the upstream tarball itself arrived (only that is built).
mkdir -p "$WORK/src"
(
  cd "$WORK/src"
  for p in "${PACKAGES[@]}"; do
    apt-get source -q --download-only "$p" >&2 || log "note: apt-get source $p did not fetch every file"
  done
)
unpack() {  # unpack <tarball glob> -> prints the folder it made
  local tarball
  tarball="$(ls "$WORK"/src/$1 | grep -v '\.asc$' | head -1)"
  [ -f "$tarball" ] || { log "missing $1"; exit 1; }
  local dest="$WORK/build/$(basename "$tarball")"
  mkdir -p "$dest"
  tar xf "$tarball" -C "$dest"
  local inner
  inner="$(find "$dest" -mindepth 1 -maxdepth 1 -type d | head -1)"
  echo "$inner"
}

CFLAGS_COMMON="-O2"
export CFLAGS="$CFLAGS_COMMON" CXXFLAGS="$CFLAGS_COMMON"
cmake_build() {  # cmake_build <src> <args...>
  local src="$1"
  shift
  emcmake cmake -S "$src" -B "$src/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >&2
  cmake --build "$src/_build" -j "$JOBS" >&2
  cmake --install "$src/_build" >&2
}
configure_build() {  # configure_build <src> "<folders to build>" <args...>: the library alone, no tests
  local src="$1" dirs="$2"
  shift 2
  # An old config.sub that knows no emscripten gets Debian's current one (autotools-dev).
  local f
  for f in $(find "$src" -maxdepth 2 -name config.sub -o -maxdepth 2 -name config.guess); do
    cp "/usr/share/misc/$(basename "$f")" "$f"
  done
  (cd "$src" && emconfigure ./configure --prefix="$PREFIX" --host=wasm32-unknown-emscripten --disable-shared --enable-static "$@" >&2)
  local d
  for d in $dirs; do
    (cd "$src/$d" && emmake make -j "$JOBS" >&2 && emmake make install >&2)
  done
  (cd "$src" && emmake make install-pkgconfigDATA >&2 2>/dev/null || true)
}

log "zlib"
src="$(unpack 'zlib_*.orig.tar.*')"
(cd "$src" && CHOST= emconfigure ./configure --prefix="$PREFIX" --static >&2 && emmake make -j "$JOBS" libz.a >&2 &&
  emmake make install >&2)

log "libpng"
src="$(unpack 'libpng1.6_*.orig.tar.*')"
cmake_build "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DPNG_HARDWARE_OPTIMIZATIONS=OFF

log "freetype"
src="$(unpack 'freetype_*.orig.tar.xz')"
cmake_build "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1

log "pixman"
src="$(unpack 'pixman_*.orig.tar.*')"
configure_build "$src" pixman --disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 \
  --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt \
  --disable-mips-dspr2 --disable-gtk --disable-libpng --disable-timers

log "cairo"
src="$(unpack 'cairo_*.orig.tar.*')"
(cd "$src" && patch -p1 <"$HERE/patches/cairo-1.16-spline-callbacks.patch" >&2)
# Only the image surface (with PNG files) and FreeType faces: no fontconfig, X, PDF, SVG or scripts; no locks (the web
# version draws on one thread).
CFLAGS="$CFLAGS -DCAIRO_NO_MUTEX=1" ax_cv_c_float_words_bigendian=no configure_build "$src" src --enable-ft --disable-pthread --disable-fc --disable-xlib --disable-xlib-xrender \
  --disable-xcb --disable-xlib-xcb --disable-xcb-shm --disable-qt --disable-quartz --disable-win32 --disable-os2 \
  --disable-beos --disable-drm --disable-gallium --enable-png --disable-gl --disable-glesv2 --disable-glesv3 \
  --disable-cogl --disable-directfb --disable-vg --disable-egl --disable-glx --disable-wgl --disable-script \
  --disable-ps --disable-pdf --disable-svg --disable-test-surfaces --disable-tee --disable-xml \
  --disable-interpreter --disable-gobject --disable-trace --disable-symbol-lookup --disable-full-testing \
  --disable-valgrind --without-x

log "SDL2"
src="$(unpack 'libsdl2_*.orig.tar.*')"
cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

log "SDL2_image"
src="$(unpack 'libsdl2-image_*.orig.tar.*')"
cmake_build "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG_SAVE=OFF

log "SDL2_mixer"
src="$(unpack 'libsdl2-mixer_*.orig.tar.*')"
cmake_build "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON

log "SDL2_ttf"
src="$(unpack 'libsdl2-ttf_*.orig.tar.*')"
cmake_build "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

log "pugixml"
src="$(unpack 'pugixml_*.orig.tar.*')"
cmake_build "$src" -DPUGIXML_BUILD_TESTS=OFF

log "nlohmann-json"
src="$(unpack 'nlohmann-json3_*.orig.tar.*')"
cmake_build "$src" -DJSON_BuildTests=OFF -DJSON_Install=ON

touch "$PREFIX/.complete"
log "done: $PREFIX"
echo "$PREFIX"

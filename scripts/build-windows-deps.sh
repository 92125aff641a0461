#!/usr/bin/env bash
# Builds the libraries the Windows program links, with the MinGW-w64 cross
# compiler, from Debian's own source packages of the very versions the
# Linux build uses (read from the installed -dev packages), and installs
# them into a cache folder outside the repository that later runs reuse:
#
#   build-windows-deps.sh          prints the cache folder (building it first if needed)
#
# The cache folder is named after the versions, the compiler and this
# script, so a change of any of them builds afresh. apt checks every file it
# fetches against the signed source index; the files are checked again here
# against the checksums their .dsc lists before they are unpacked.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
host=x86_64-w64-mingw32
cache_root=${QT_WINDOWS_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-tools/windows-deps}
jobs=${QT_WINDOWS_DEPS_JOBS:-$(nproc)}

# Source package, and the installed package whose version the Linux build links.
sources=(
  "zlib zlib1g-dev"
  "libpng1.6 libpng-dev"
  "libjpeg-turbo libjpeg62-turbo-dev"
  "libdeflate libdeflate-dev"
  "freetype libfreetype-dev"
  "libsdl2 libsdl2-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "curl libcurl4-openssl-dev"
  "pugixml libpugixml-dev"
  "nlohmann-json3 nlohmann-json3-dev"
  "googletest libgtest-dev"
  "cpp-httplib libcpp-httplib-dev"
)

log() { echo "build-windows-deps: $*" >&2; }

# apt-get source needs the source index: the same archives as the binary
# packages, as deb-src.
ensure_source_index() {
  local list=/etc/apt/sources.list.d/quorvel-tools-sources.sources
  if apt-get source --print-uris zlib >/dev/null 2>&1; then return; fi
  log "adding the source archives to apt"
  local from
  for from in /etc/apt/sources.list.d/*.sources; do
    [ "$from" = "$list" ] && continue
    sed -n '/^Types:.*\bdeb\b/,/^$/p' "$from" | sed 's/^Types:.*/Types: deb-src/'
    echo
  done >"$list.new"
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/quorvel-tools-sources.list || true
  fi
  mv "$list.new" "$list"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

upstream_of() {
  local version=${1#*:}
  echo "${version%-*}"
}

# The installed package's source version when the archive still has it,
# else the archive's latest Debian revision of the same upstream release
# (a security update that replaced it).
version_of() {
  local installed available
  installed=$(dpkg-query -W -f='${source:Version}' "$2" 2>/dev/null) || {
    log "$2 is not installed: run scripts/install-deps.sh first"
    exit 1
  }
  available=$(apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}')
  if grep -qxF "$installed" <<<"$available"; then
    echo "$installed"
    return
  fi
  local same
  same=$(while read -r version; do
    [ "$(upstream_of "$version")" = "$(upstream_of "$installed")" ] && echo "$version"
  done <<<"$available" | sort -V | tail -1)
  if [ -z "$same" ]; then
    log "no source of $1 $(upstream_of "$installed") in the archive"
    exit 1
  fi
  echo "$same"
}

ensure_source_index
versions=""
for entry in "${sources[@]}"; do
  read -r source installed <<<"$entry"
  version=$(version_of "$source" "$installed") || exit 1
  versions+="$source=$version"$'\n'
done
compiler=$($host-g++-posix -dumpfullversion)
key=$( (echo "$versions"; echo "$compiler"; cat "$0") | sha256sum | cut -c1-16)
prefix=$cache_root/$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Each file the .dsc names must have the SHA-256 it lists.
check_against_dsc() {
  local dsc=$1 folder
  folder=$(dirname "$dsc")
  awk '/^Checksums-Sha256:/{on=1;next} /^[^ ]/{on=0} on && NF==3 {print $1"  "$3}' "$dsc" >"$dsc.sha256"
  if [ ! -s "$dsc.sha256" ]; then
    log "$dsc lists no SHA-256 checksums"
    exit 1
  fi
  (cd "$folder" && sha256sum --quiet -c "$(basename "$dsc").sha256") || {
    log "a file of $(basename "$dsc") does not match its checksum"
    exit 1
  }
}

work=$cache_root/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/downloads" "$work/src" "$prefix"

# Unpacks one source package (Debian's patches applied) and prints its folder.
unpack() {
  local source=$1 version=$2 dsc
  (cd "$work/downloads" && apt-get source -o APT::Sandbox::User=root --download-only -qq "$source=$version" >&2)
  dsc=$(ls "$work/downloads/${source}_${version#*:}.dsc")
  check_against_dsc "$dsc"
  dpkg-source --no-check -x "$dsc" "$work/src/$source" >/dev/null
  echo "$work/src/$source"
}

toolchain=$work/toolchain.cmake
cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $host-gcc-posix)
set(CMAKE_CXX_COMPILER $host-g++-posix)
set(CMAKE_RC_COMPILER $host-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$host $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

cmake_build() {
  local folder=$1
  shift
  cmake -S "$folder" -B "$folder/build-windows" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$folder.log" 2>&1 || { tail -40 "$folder.log" >&2; exit 1; }
  cmake --build "$folder/build-windows" -j"$jobs" >>"$folder.log" 2>&1 || { tail -40 "$folder.log" >&2; exit 1; }
  cmake --install "$folder/build-windows" >>"$folder.log" 2>&1 || { tail -40 "$folder.log" >&2; exit 1; }
}

# This release builds with a plain Makefile that knows MinGW; its install
# rule would also want the gzip program, so the library is installed here.
make_libdeflate() {
  local folder=$1 version=$2
  make -C "$folder" -j"$jobs" CC=$host-gcc-posix libdeflate.dll >"$folder.log" 2>&1 || { tail -40 "$folder.log" >&2; exit 1; }
  install -D -m755 "$folder/libdeflate.dll" "$prefix/bin/libdeflate.dll"
  install -D -m644 "$folder/libdeflate.lib" "$prefix/lib/libdeflate.dll.a"
  install -D -m644 "$folder/libdeflate.h" "$prefix/include/libdeflate.h"
  mkdir -p "$prefix/lib/pkgconfig"
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: libdeflate\nDescription: Fast implementation of DEFLATE, zlib, and gzip\nVersion: %s\nLibs: -L${libdir} -ldeflate\nCflags: -I${includedir}\n' \
    "$prefix" "$(upstream_of "$version")" >"$prefix/lib/pkgconfig/libdeflate.pc"
}

build() {
  local source=$1 version=$2 folder
  folder=$(unpack "$source" "$version") || exit 1
  log "building $source $version"
  # Its licence goes with the program that links it.
  install -D -m644 "$folder/debian/copyright" "$prefix/share/licences/$source.txt"
  case $source in
    # Debian's source leaves out win32/, and with it the DLL's version
    # resource that the MinGW branch of the build compiles.
    zlib) sed -i 's/^if(MINGW)$/if(FALSE)/' "$folder/CMakeLists.txt"
          cmake_build "$folder" ;;
    libpng1.6) cmake_build "$folder" -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_STATIC=OFF ;;
    libjpeg-turbo) cmake_build "$folder" -DWITH_SIMD=OFF -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF ;;
    libdeflate) make_libdeflate "$folder" "$version" ;;
    freetype) cmake_build "$folder" -DBUILD_SHARED_LIBS=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
                -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    # The program has a main of its own, which reads its arguments as
    # UTF-16: no SDL2main, and no -mwindows for the users of sdl2.pc.
    libsdl2) cmake_build "$folder" -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
             sed -i -e 's/ -lSDL2main//' -e 's/ -mwindows//' -e 's/ -Dmain=SDL_main//' "$prefix/lib/pkgconfig/sdl2.pc" ;;
    libsdl2-ttf) cmake_build "$folder" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
                   -DBUILD_SHARED_LIBS=ON ;;
    # Windows' own TLS (Schannel) and certificate store; HTTP and HTTPS alone.
    curl) cmake_build "$folder" -DBUILD_SHARED_LIBS=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
            -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF \
            -DCURL_USE_LIBPSL=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DCURL_ZLIB=ON \
            -DHTTP_ONLY=ON -DENABLE_UNIX_SOCKETS=OFF -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none ;;
    pugixml) cmake_build "$folder" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF ;;
    nlohmann-json3) cmake_build "$folder" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
    googletest) cmake_build "$folder" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON ;;
    # One header; its pkg-config file as Debian's own package ships it.
    cpp-httplib)
      install -D -m644 "$folder/httplib.h" "$prefix/include/httplib.h"
      mkdir -p "$prefix/lib/pkgconfig"
      printf 'prefix=%s\nincludedir=${prefix}/include\n\nName: cpp-httplib\nDescription: A C++ HTTP library\nVersion: %s\nCflags: -I${includedir}\nLibs: -lws2_32\n' \
        "$prefix" "${version%%+*}" >"$prefix/lib/pkgconfig/cpp-httplib.pc" ;;
  esac
}

while read -r entry; do
  [ -n "$entry" ] && build "${entry%%=*}" "${entry#*=}"
done <<<"$versions"

echo "$versions" >"$prefix/versions.txt"
touch "$prefix/.complete"
# Builds for other versions (or of an earlier script) are of no more use.
find "$cache_root" -mindepth 1 -maxdepth 1 ! -name "$key" -exec rm -rf {} +
log "done: $prefix"
echo "$prefix"

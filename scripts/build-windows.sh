#!/usr/bin/env bash
# Cross-builds the Windows client with MinGW-w64 and lays out the zip a customer
# unpacks, dist/cloudclient-win64/ and dist/cloudclient-win64.zip, and the setup program
# that installs the same folder, dist/cloudclient-setup.exe (NSIS).
# Usage: build-windows.sh [build-dir]            (default: build-win)
# The SDK (Qt, curl, googletest for x86_64-w64-mingw32) is taken from
# ../shared/win-sdk/ beside the checkout when it is there; otherwise it is built from
# Debian's source packages by scripts/build-win-sdk.sh, which takes about an hour on
# two cores. CLOUD_WIN_SDK=/path/to/prefix uses an SDK already unpacked; CLOUD_WIN_TARGETS
# names the test programs built beside the client and the updater (" ": none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-win}
dist=$root/dist/cloudclient-win64
work=${CLOUD_WIN_WORK:-$dir/sdk}

sdk=${CLOUD_WIN_SDK:-}
if [[ -z $sdk ]]; then
  sdk=$work/cloud-win-sdk
  if [[ ! -f $sdk/mingw.cmake ]]; then
    mkdir -p "$work"
    archive=$root/../shared/win-sdk/cloud-win-sdk-x86_64-w64-mingw32.tar.xz
    if [[ -f $archive ]]; then
      echo "build-windows: unpacking the SDK from $archive"
      tar xf "$archive" -C "$work"
    else
      echo "build-windows: no SDK beside the checkout; building it from Debian's sources" \
           "(about an hour on two cores)"
      bash "$root/scripts/build-win-sdk.sh" "$work/src" "$sdk"
    fi
  fi
fi
[[ -f $sdk/mingw.cmake ]] || { echo "build-windows: no SDK at $sdk" >&2; exit 1; }

if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$root
fi
cmake -S "$root" -B "$dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$sdk/mingw.cmake" -DCMAKE_PREFIX_PATH="$sdk" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j "$(nproc)" --target cloudclient updater ${CLOUD_WIN_TARGETS:-core_tests threads_tests gui_tests}

# The program directory: the client (which carries update.exe and writes it out at
# start), the DLLs it loads, and the Qt plugins its windows need.
rm -rf "$dist" "$dist.zip"
mkdir -p "$dist/platforms" "$dist/imageformats" "$dist/styles"
cp "$dir/bin/cloudclient.exe" "$dist/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Concurrent libcurl libstdc++-6 libgcc_s_seh-1 \
           libwinpthread-1; do
  cp "$sdk/bin/$dll.dll" "$dist/"
done
cp "$sdk/plugins/platforms/qwindows.dll" "$dist/platforms/"
cp "$sdk/plugins/imageformats/"{qgif,qico,qjpeg}.dll "$dist/imageformats/"
cp "$sdk/plugins/styles/qwindowsvistastyle.dll" "$dist/styles/"
x86_64-w64-mingw32-strip --strip-unneeded "$dist"/*.exe "$dist"/*.dll "$dist"/*/*.dll
# The icon of the shortcuts and of the entry in Apps & features.
convert "$root"/resources/icons/cloudclient-{16,32,48,64,128,256}.png "$dist/cloudclient.ico"
(cd "$root/dist" && rm -f cloudclient-win64.zip && zip -qr -9 cloudclient-win64.zip cloudclient-win64)
echo "build-windows: $root/dist/cloudclient-win64.zip"

# The setup program installs that folder file by file, and its uninstaller removes
# exactly those files: both lists come from the folder itself.
files=$dir/installer-files.nsh
{
  echo '!macro InstallFiles'
  while read -r sub; do
    echo "  SetOutPath \"\$INSTDIR${sub:+\\${sub//\//\\}}\""
    find "$dist/$sub" -mindepth 1 -maxdepth 1 -type f | sort | sed 's/.*/  File "&"/'
  done < <(cd "$dist" && find . -type d | sed 's|^\./\{0,1\}||' | sort)
  echo '!macroend'
  echo '!macro RemoveFiles'
  (cd "$dist" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$dist" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
  echo '!macroend'
} >"$files"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
publisher=$(sed -n 's/^set(CLOUD_VENDOR "\([^"]*\)".*/\1/p' "$root/cmake/Package.cmake")
makensis -V2 -DVERSION="$version" -DPUBLISHER="$publisher" -DFILES="$files" \
  -DICON="$dist/cloudclient.ico" -DOUTFILE="$root/dist/cloudclient-setup.exe" \
  "$root/installer/cloudclient.nsi"
echo "build-windows: $root/dist/cloudclient-setup.exe"

#!/usr/bin/env bash
# Configures and builds one tree. Usage: build.sh [--sanitize|--fuzz] [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=normal
case "${1:-}" in --sanitize|--fuzz) mode=${1#--}; shift ;; esac
case $mode in
  normal)   dir=${1:-$root/build};      flags=() ;;
  sanitize) dir=${1:-$root/build-asan}; flags=(-DCLOUD_SANITIZE=ON -DCLOUD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
  fuzz)     dir=${1:-$root/build-fuzz}; flags=(-DCLOUD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++) ;;
esac
# A compiler cache, where there is one, makes the second and third builds of the same
# sources (plain, sanitized, packaged) cheap; paths are taken relative to the checkout.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$root
fi
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"

#!/usr/bin/env bash
# Runs the Windows core and GUI test programs under Wine, each on the offscreen
# platform under a virtual X display (Qt programs under Wine need one even then),
# in a throwaway Wine prefix. What tests/wine-skips.txt lists is left out, and the
# list is printed with its reasons. Usage: test-windows.sh [build-dir] (default build-win)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-win}
bin=$dir/bin
sdk=${CLOUD_WIN_SDK:-$dir/sdk/cloud-win-sdk}
[[ -f $sdk/mingw.cmake ]] || { echo "test-windows: no SDK at $sdk" >&2; exit 1; }

# The DLLs and the offscreen platform plugin next to the programs.
cp "$sdk"/bin/*.dll "$bin/"
mkdir -p "$bin/platforms"
cp "$sdk/plugins/platforms/qoffscreen.dll" "$bin/platforms/"

export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
rm -rf "$WINEPREFIX"
timeout 300 wineboot -i >/dev/null 2>&1

skips=$(sed -n 's/^test \([^ ]*\) -- .*/\1/p' "$root/tests/wine-skips.txt" | paste -sd: -)
echo "test-windows: left out under Wine (tests/wine-skips.txt):"
grep -E '^(file|test) ' "$root/tests/wine-skips.txt" | sed 's/^/  /'

status=0
for program in core_tests gui_tests; do
  echo "test-windows: $program.exe"
  if ! (cd "$bin" && timeout 1200 xvfb-run -a -s "-screen 0 1280x1024x24" \
          wine64 "./$program.exe" --gtest_filter="*${skips:+-$skips}" --gtest_brief=1); then
    echo "test-windows: $program.exe failed" >&2
    status=1
  fi
done
wineserver -k 2>/dev/null || true
exit $status

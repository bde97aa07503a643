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

# Debian keeps the 64-bit loader out of PATH.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# CLOUD_WINE_REUSE=1 keeps a prefix from an earlier run (for working on the tests).
if [[ ${CLOUD_WINE_REUSE:-0} != 1 || ! -d $WINEPREFIX ]]; then
  rm -rf "$WINEPREFIX"
  WINELOADER=$wine64 timeout 300 "$wine64" wineboot -i >/dev/null 2>&1
fi

skips=$(sed -n 's/^test \([^ ]*\) -- .*/\1/p' "$root/tests/wine-skips.txt" | paste -sd: -)
if [[ ${CLOUD_WINE_DISPLAY_UP:-0} != 1 ]]; then
  echo "test-windows: left out under Wine (tests/wine-skips.txt):"
  grep -E '^(file|test) ' "$root/tests/wine-skips.txt" | sed 's/^/  /'
fi

# Each test runs in a process of its own, as ctest runs them on Linux: the cookie
# store and other process-wide state start fresh for every test.
run_all() {
  local status=0 program name
  for program in core_tests threads_tests gui_tests; do
    local names=() suite=""
    while IFS= read -r line; do
      line=${line%%#*}
      line=${line%"${line##*[![:space:]]}"}
      if [[ $line == "  "* ]]; then
        names+=("$suite${line#  }")
      elif [[ $line == *. ]]; then
        suite=$line
      fi
    done < <("$wine64" "./$program.exe" --gtest_list_tests --gtest_filter="*${skips:+-$skips}" | tr -d '\r')
    echo "test-windows: $program.exe, ${#names[@]} tests"
    local failed=0
    for name in "${names[@]}"; do
      # A program that Wine failed to start at all (no test output) gets one more go;
      # a test that ran and failed does not.
      if ! timeout 300 "$wine64" "./$program.exe" --gtest_filter="$name" >"$log" 2>&1 &&
         { grep -q '^\[ RUN' "$log" ||
           ! timeout 300 "$wine64" "./$program.exe" --gtest_filter="$name" >"$log" 2>&1; }; then
        echo "test-windows: FAILED $program $name" >&2
        cat "$log" >&2
        failed=$((failed + 1))
      fi
    done
    echo "test-windows: $program.exe: $failed failed"
    [[ $failed == 0 ]] || status=1
  done
  return $status
}
if [[ ${CLOUD_WINE_DISPLAY_UP:-0} == 1 ]]; then
  log=$(mktemp)
  cd "$bin"
  status=0
  run_all || status=1
  rm -f "$log"
  exit $status
fi
status=0
CLOUD_WINE_DISPLAY_UP=1 CLOUD_WINE_REUSE=1 timeout 2400 \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$dir" || status=1
wineserver -k 2>/dev/null || true
exit $status

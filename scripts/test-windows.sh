#!/usr/bin/env bash
# Runs the Windows core and GUI test programs under Wine as a customer's Windows has
# them (scripts/wine-customer.sh: code page 936, a Chinese user name, the programs in
# "C:\云 客户端\"), each on the offscreen platform under a virtual X display (Qt
# programs under Wine need one even then), in a throwaway Wine prefix. What
# tests/wine-skips.txt lists is left out, and the list is printed with its reasons.
# Usage: test-windows.sh [build-dir] (default build-win)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-win}
bin=$dir/bin
sdk=${CLOUD_WIN_SDK:-$dir/sdk/cloud-win-sdk}
[[ -f $sdk/mingw.cmake ]] || { echo "test-windows: no SDK at $sdk" >&2; exit 1; }
source "$root/scripts/wine-customer.sh"
export WINEPREFIX=$dir/wineprefix QT_QPA_PLATFORM=offscreen
# CLOUD_WINE_PROGRAMS="core_tests" runs only those (for working on the tests).
read -ra programs <<<"${CLOUD_WINE_PROGRAMS:-core_tests threads_tests gui_tests}"
helpers=(stand_in)

# CLOUD_WINE_REUSE=1 keeps a prefix from an earlier run (for working on the tests).
if [[ ${CLOUD_WINE_REUSE:-0} != 1 || ! -d $WINEPREFIX ]]; then
  wine_customer_prefix "$WINEPREFIX"
fi
# The programs with their DLLs and the offscreen platform plugin, in the customer's folder.
programDir=$(wine_customer_program_dir)
mkdir -p "$programDir/platforms"
for program in "${programs[@]}"; do cp "$bin/$program.exe" "$programDir/"; done
for helper in "${helpers[@]}"; do [[ ! -f $bin/$helper.exe ]] || cp "$bin/$helper.exe" "$programDir/"; done
cp "$sdk"/bin/*.dll "$programDir/"
cp "$sdk/plugins/platforms/qoffscreen.dll" "$programDir/platforms/"

skips=$(sed -n 's/^test \([^ ]*\) -- .*/\1/p' "$root/tests/wine-skips.txt" | paste -sd: -)
if [[ ${CLOUD_WINE_DISPLAY_UP:-0} != 1 ]]; then
  echo "test-windows: left out under Wine (tests/wine-skips.txt):"
  grep -E '^(file|test) ' "$root/tests/wine-skips.txt" | sed 's/^/  /'
fi

# Starting Wine is what costs, so each program runs its tests in one process; every
# test leaves the process-wide state (cookies, the installed pacing, the settings
# folder) as it found it, so the order does not matter.
run_program() {
  local program=$1 log=$2 started=$SECONDS
  local command=("$wine64" "./$program.exe" "--gtest_filter=*${skips:+-$skips}")
  # A program that Wine failed to start at all (no test output) gets one more go.
  if ! timeout 1500 "${command[@]}" >"$log" 2>&1 && ! grep -q '^\[ RUN' "$log"; then
    timeout 1500 "${command[@]}" >"$log" 2>&1 || true
  fi
  tr -d '\r' <"$log" >"$log.text"
  local ran failed
  ran=$(grep -c '^\[       OK \]' "$log.text" || true)
  failed=$(grep -c '^\[  FAILED  \] .*(' "$log.text" || true)
  echo "test-windows: $program.exe: $ran passed, $failed failed, $((SECONDS - started)) s"
  # A program that ended early (a crash, a hang) has no summary line.
  if [[ $failed != 0 ]] || ! grep -q '^\[  PASSED  \]' "$log.text"; then
    echo "test-windows: FAILED $program" >&2
    grep -E '^\[  FAILED  \]|Failure|error' "$log.text" >&2 || true
    tail -n 40 "$log.text" >&2
    return 1
  fi
}

if [[ ${CLOUD_WINE_DISPLAY_UP:-0} == 1 ]]; then
  log=$(mktemp)
  cd "$programDir"
  status=0
  for program in "${programs[@]}"; do run_program "$program" "$log" || status=1; done
  rm -f "$log" "$log.text"
  exit $status
fi
status=0
started=$SECONDS
CLOUD_WINE_DISPLAY_UP=1 CLOUD_WINE_REUSE=1 timeout 2400 \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$dir" || status=1
wineserver -k 2>/dev/null || true
echo "test-windows: the Wine run took $((SECONDS - started)) s"
exit $status

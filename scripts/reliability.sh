#!/usr/bin/env bash
# The reliability checks of CI, after the ordinary and the ASan+UBSan test runs:
#   1. every libFuzzer target for FUZZ_SECONDS (60) on its seed corpus in fuzz/corpus/;
#      a crash fails the run and its input is copied to fuzz/regressions/<target>/, where
#      the ordinary tests replay it once it is committed;
#   2. the core tests and the threaded GUI-free tests under ThreadSanitizer.
# Usage: reliability.sh [fuzz|tsan|all]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-all}
seconds=${FUZZ_SECONDS:-60}
jobs=$(nproc)

run_fuzz() {
  bash "$root/scripts/build.sh" --fuzz
  local out=$root/build-fuzz/fuzz-run
  rm -rf "$out"
  mkdir -p "$out"
  local targets=()
  for f in "$root"/build-fuzz/fuzz/*; do
    [ -f "$f" ] && [ -x "$f" ] && targets+=("$(basename "$f")")
  done
  # One target per core at a time; each writes what it finds to a scratch corpus, never
  # into the tree, and its crash input under the crash prefix.
  printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c '
    name={}; out='"$out"'; root='"$root"'
    mkdir -p "$out/$name.corpus" "$out/$name.crash"
    if "$root/build-fuzz/fuzz/$name" -max_total_time='"$seconds"' -max_len=65536 -timeout=10 \
         -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/$name.crash/" \
         "$out/$name.corpus" "$root/fuzz/corpus/$name" >"$out/$name.log" 2>&1; then
      echo "fuzz: $name clean for '"$seconds"'s ($(grep -m1 -o "stat::number_of_executed_units: *[0-9]*" "$out/$name.log" | grep -o "[0-9]*$") runs)"
    else
      echo "fuzz: $name FAILED"; tail -n 60 "$out/$name.log"; exit 1
    fi' || failed=1
  local kept=0
  for dir in "$out"/*.crash; do
    local name
    name=$(basename "$dir" .crash)
    for input in "$dir"/*; do
      [ -f "$input" ] || continue
      mkdir -p "$root/fuzz/regressions/$name"
      cp "$input" "$root/fuzz/regressions/$name/"
      echo "fuzz: kept $(basename "$input") as fuzz/regressions/$name/$(basename "$input"):"
      base64 -w 0 "$input"; echo
      kept=1
    done
  done
  if [ "${failed:-0}" = 1 ] || [ "$kept" = 1 ]; then
    echo "fuzz: a target crashed; commit its input from fuzz/regressions/ with the fix" >&2
    return 1
  fi
}

run_tsan() {
  local dir=$root/build-tsan
  if command -v ccache >/dev/null 2>&1; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$root
  fi
  cmake -S "$root" -B "$dir" -G Ninja -DCLOUD_TSAN=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$dir" -j "$jobs"
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp"
  # The killed-writer runs and the patch tool's copies are about processes and files, not
  # threads, and take minutes under the sanitizer; the ordinary runs cover them.
  cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300 -E 'KilledWriter|PatchTool'
}

case $what in
  fuzz) run_fuzz ;;
  tsan) run_tsan ;;
  all) run_fuzz; run_tsan ;;
  *) echo "usage: reliability.sh [fuzz|tsan|all]" >&2; exit 2 ;;
esac

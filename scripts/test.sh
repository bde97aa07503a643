#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Usage: test.sh [--sanitize]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
mode=${1:-}
if [ "$mode" = "--sanitize" ]; then
  dir=$root/build-asan
  bash "$root/scripts/build.sh" --sanitize "$dir"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
else
  dir=$root/build
  bash "$root/scripts/build.sh" "$dir"
fi
export QT_QPA_PLATFORM=offscreen
cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 300

# Once more from a program directory whose name has Chinese characters and a blank, as
# an unpacked client's may be, with the scratch folders below it: the core (less the
# killed-writer and patch-tool runs, a minute and more each), and the GUI tests of the
# files kept beside the program.
[ "$mode" = "--sanitize" ] && exit 0
chinese="$dir/云 客户端"
rm -rf "$chinese"
mkdir -p "$chinese/tmp"
cp "$dir/tests/core_tests" "$dir/tests/gui_tests" "$chinese/"
cd "$chinese"
export TMPDIR="$chinese/tmp" LC_ALL=C.UTF-8
./core_tests --gtest_brief=1 --gtest_filter='-*KilledWriter*:PatchTool.*'
# The GUI tests each in a process of their own, as ctest runs them.
./gui_tests --gtest_list_tests \
  --gtest_filter='Remote*:Rdp*:Mstsc*:RememberedAccount*:ClientApp*:ClientOptions*:XfreerdpOnPath*' |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' |
  while read -r name; do ./gui_tests --gtest_brief=1 --gtest_filter="$name" >/dev/null ||
    { echo "test: $name failed from $chinese" >&2; ./gui_tests --gtest_filter="$name"; exit 1; }; done
rm -rf "$chinese"
echo "test: the core and the file tests passed from $chinese"

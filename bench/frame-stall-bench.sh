#!/usr/bin/env bash
# Frame benchmark: the longest time the GUI thread goes without serving its events, from
# the process start through the automatic sign-in and the main window's first loads, with
# every reply of the reference service held 1 s. The client measures it itself (a timer
# that asks to run every 2 ms; a late tick is a stall) and prints it. One 60 Hz frame is
# 16 ms: a longer stall is a frame the user sees missed.
#
# Usage: bench/frame-stall-bench.sh [--windows] [build-dir] [runs]
# QT_QPA_PLATFORM picks the window system (offscreen when unset; xcb runs under xvfb-run).
# --windows: the Windows client of dist/cloudclient-win64 (scripts/build-windows.sh) under
# Wine on a customer's Windows (scripts/wine-customer.sh), on Wine's own window system
# under xvfb-run; the service is still the Linux one of build-dir.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=0
if [ "${1:-}" = "--windows" ]; then windows=1; shift; fi
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
latency=1000
frame=16

work=$(mktemp -d)
service=
cleanup() {
  if [ -n "$service" ]; then kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; fi
  if [ $windows = 1 ]; then wineserver -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$build/bin/refservice" --listen "127.0.0.1:$port" --db "$work/refservice.db" \
  --latency "$latency" --quiet &
service=$!
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.05
done

# A copy of the client pointed at this service; it writes its files next to itself.
mkdir -p "$work/client" "$work/home"
[ $windows = 1 ] || python3 "$root/scripts/patch-slot.py" --host "127.0.0.1:$port" \
  "$build/bin/cloudclient" "$work/client/cloudclient"

platform=${QT_QPA_PLATFORM:-offscreen}
if [ $windows = 1 ]; then
  source "$root/scripts/wine-customer.sh"
  wine_customer_prefix "$work/wineprefix"
  programDir=$(wine_customer_program_dir)
  cp -r "$root/dist/cloudclient-win64" "$programDir"
  python3 "$root/scripts/patch-slot.py" --host "127.0.0.1:$port" \
    "$root/dist/cloudclient-win64/cloudclient.exe" "$programDir/cloudclient.exe"
  platform=windows
  run_client() {
    env -u QT_QPA_PLATFORM CLOUD_DEMO_PASSWORD=demo1234 "$wine64" "$programDir/cloudclient.exe" \
      --demo-sign-in 13800000000 --report-stalls </dev/null 2>/dev/null | tr -d '\r' |
      grep "^longest-stall-ms" || echo "longest-stall-ms failed"
  }
fi
[ $windows = 1 ] || run_client() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=$platform \
    CLOUD_DEMO_PASSWORD=demo1234 "$work/client/cloudclient" --demo-sign-in 13800000000 \
    --report-stalls </dev/null 2>/dev/null | grep "^longest-stall-ms" || echo "longest-stall-ms failed"
}
for _ in $(seq "$runs"); do
  if [ "$platform" = xcb ] || [ "$platform" = windows ]; then
    # xvfb-run is a POSIX shell script, which drops exported functions: pass its text.
    export work platform programDir wine64
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$(declare -f run_client); run_client"
  else
    run_client
  fi
done >"$work/results"

echo "longest GUI-thread stall through start-up, automatic sign-in and the main window's"
echo "first loads; ${latency} ms per reply; platform $platform; $runs runs"
python3 - "$work/results" "$frame" <<'PY'
import statistics, sys
values, failed = [], 0
for line in open(sys.argv[1]):
    value = line.split()[-1]
    if value.isdigit():
        values.append(int(value))
    else:
        failed += 1
frame = int(sys.argv[2])
if values:
    print(f"  longest stall: median {statistics.median(values)} ms, worst {max(values)} ms "
          f"(runs: {' '.join(map(str, values))})")
    print(f"  one frame is {frame} ms: {'kept' if max(values) < frame else 'MISSED'}")
if failed:
    print(f"  {failed} run(s) failed")
sys.exit(1 if failed or not values else 0)
PY

#!/usr/bin/env bash
# Frame benchmark: the longest time the GUI thread goes without serving its events, from
# the process start through the automatic sign-in and the main window's first loads, with
# every reply of the reference service held 1 s. The client measures it itself (a timer
# that asks to run every 2 ms; a late tick is a stall) and prints it. One 60 Hz frame is
# 16 ms: a longer stall is a frame the user sees missed. For the worst run, every stall over
# 100 ms is listed with the steps of the sign-in and of the main window's start around it
# (the client's --report-stalls marks), which names the step that held the thread.
#
# Usage: bench/frame-stall-bench.sh [--windows] [build-dir] [runs]
# QT_QPA_PLATFORM picks the window system (offscreen when unset; xcb runs under xvfb-run).
# --windows: the Windows client of dist/cloudclient-win64 (scripts/build-windows.sh) under
# Wine on a customer's Windows (scripts/wine-customer.sh), on Wine's own window system
# under xvfb-run; the service is still the Linux one of build-dir. Under xvfb-run a small
# window manager (twm) runs, as on a user's desktop: without one, Wine holds every hide of
# a window for two seconds, waiting for a window manager to take note of it.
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
      grep -E "^(longest-stall-ms|stall-ms|mark-ms) " || echo "longest-stall-ms failed"
  }
fi
[ $windows = 1 ] || run_client() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=$platform \
    CLOUD_DEMO_PASSWORD=demo1234 "$work/client/cloudclient" --demo-sign-in 13800000000 \
    --report-stalls </dev/null 2>/dev/null | grep -E "^(longest-stall-ms|stall-ms|mark-ms) " ||
    echo "longest-stall-ms failed"
}
# Windows placed where they ask to be, without a title bar or a click to place them; the
# server's built-in font, read in the C locale (Xvfb has no other core fonts).
printf 'RandomPlacement\nUsePPosition "on"\nNoTitle\n' >"$work/twmrc"
printf '%sFont "fixed"\n' Title Resize Menu Icon IconManager >>"$work/twmrc"
run_desktop() {
  LC_ALL=C twm -f "$work/twmrc" >/dev/null 2>&1 &
  local wm=$!
  sleep 0.5
  run_client
  kill "$wm" 2>/dev/null || true
}
for _ in $(seq "$runs"); do
  if [ "$platform" = xcb ] || [ "$platform" = windows ]; then
    # xvfb-run is a POSIX shell script, which drops exported functions: pass its text.
    export work platform programDir wine64
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$(declare -f run_client run_desktop); run_desktop"
  else
    run_client
  fi
done >"$work/results"

echo "longest GUI-thread stall through start-up, automatic sign-in and the main window's"
echo "first loads; ${latency} ms per reply; platform $platform; $runs runs"
python3 - "$work/results" "$frame" <<'PY'
import statistics, sys
values, failed, runs, lines = [], 0, [], []
for line in open(sys.argv[1]):
    if not line.startswith("longest-stall-ms"):
        lines.append(line.split())
        continue
    value = line.split()[-1]
    if value.isdigit():
        values.append(int(value))
        runs.append(lines)
    else:
        failed += 1
    lines = []
frame = int(sys.argv[2])
if runs:
    worst = runs[values.index(max(values))]
    marks = [(int(f[1]), " ".join(f[2:])) for f in worst if f[0] == "mark-ms"]
    for f in worst:
        if f[0] != "stall-ms":
            continue
        # The marks passed during the stall split it into steps; the longest step held it.
        start, end = int(f[3]), int(f[5])
        before = ([m for t, m in marks if t <= start] or ["(start)"])[-1]
        points = [(start, before)] + [(t, m) for t, m in marks if start < t < end]
        points.append((end, "the next turn of the event loop"))
        gap, a, b = max((points[i + 1][0] - points[i][0], points[i][1], points[i + 1][1])
                        for i in range(len(points) - 1))
        print(f"  worst run: {f[1]} ms stall from {start} ms; {gap} ms of it from "
              f"'{a}' to '{b}'")
if values:
    print(f"  longest stall: median {statistics.median(values)} ms, worst {max(values)} ms "
          f"(runs: {' '.join(map(str, values))})")
    print(f"  one frame is {frame} ms: {'kept' if max(values) < frame else 'MISSED'}")
if failed:
    print(f"  {failed} run(s) failed")
sys.exit(1 if failed or not values else 0)
PY

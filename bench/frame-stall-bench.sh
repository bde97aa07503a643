#!/usr/bin/env bash
# Frame benchmark: the longest time the GUI thread goes without serving its events, from
# the process start through the automatic sign-in and the main window's first loads, with
# every reply of the reference service held 1 s. The client measures it itself (a timer
# that asks to run every 2 ms; a late tick is a stall) and prints it. One 60 Hz frame is
# 16 ms: a longer stall is a frame the user sees missed.
#
# Two figures per run. The stall is what a user would see, whatever made it. The work is
# the processor time the GUI thread itself used within one stall: what the client can
# answer for, and what the frame is kept against. A stall the thread slept through came
# from the machine: on a virtual machine its host takes the processor away for about
# 20 ms now and then, on a desktop another busy program may. For the worst run, every
# stall over a frame is listed with its work and with the steps of the start-up around it
# (the client's --report-stalls marks), which names the step that held the thread.
#
# Usage: bench/frame-stall-bench.sh [--windows] [build-dir] [runs]
# QT_QPA_PLATFORM picks the window system (offscreen when unset; xcb runs under xvfb-run).
# --windows: the Windows client of dist/cloudclient-win64 (scripts/build-windows.sh) under
# Wine on a customer's Windows (scripts/wine-customer.sh), on Wine's own window system
# under xvfb-run; the service is still the Linux one of build-dir. Under xvfb-run a small
# window manager (twm) runs, as on a user's desktop: without one, Wine holds every hide of
# a window for two seconds, waiting for a window manager to take note of it. Windows counts
# a thread's processor time at its clock interrupt (about 15.6 ms), so there the work is
# a coarse figure.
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

source "$root/bench/bench-service.sh"
start_bench_service "$latency"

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
stalls, works, failed, runs, lines = [], [], 0, [], []
for line in open(sys.argv[1]):
    fields = line.split()
    if fields[0] != "longest-stall-ms":
        lines.append(fields)
        continue
    # "longest-stall-ms N working W", with a note after it when the run did not get through
    if len(fields) == 4 and fields[1].isdigit() and fields[3].lstrip("-").isdigit():
        stalls.append(int(fields[1]))
        works.append(int(fields[3]))
        runs.append(lines)
    else:
        failed += 1
    lines = []
frame = int(sys.argv[2])
def summary(values):
    return (f"median {statistics.median(values)} ms, worst {max(values)} ms "
            f"(runs: {' '.join(map(str, values))})")
if runs:
    worst = runs[works.index(max(works))]
    marks = [(int(f[1]), " ".join(f[2:])) for f in worst if f[0] == "mark-ms"]
    idle = 0
    for f in worst:
        if f[0] != "stall-ms":
            continue
        # The marks passed during the stall split it into steps; the longest step held it.
        start, end, work = int(f[3]), int(f[5]), int(f[7])
        if 0 <= work < frame // 2:
            idle += 1
            continue
        before = ([m for t, m in marks if t <= start] or ["(start)"])[-1]
        points = [(start, before)] + [(t, m) for t, m in marks if start < t < end]
        points.append((end, "the next turn of the event loop"))
        gap, a, b = max((points[i + 1][0] - points[i][0], points[i][1], points[i + 1][1])
                        for i in range(len(points) - 1))
        print(f"  worst run: {f[1]} ms stall from {start} ms, {work} ms of it work; "
              f"{gap} ms from '{a}' to '{b}'")
    if idle:
        print(f"  worst run: {idle} stall(s) over a frame with the GUI thread mostly idle "
              f"(the machine had the processor)")
if stalls:
    print(f"  longest stall:         {summary(stalls)}")
    if min(works) < 0:
        print("  the GUI thread's work: not told by this system")
    else:
        print(f"  the GUI thread's work: {summary(works)}")
        print(f"  one frame is {frame} ms: {'kept' if max(works) < frame else 'MISSED'} "
              f"by the client's work")
if failed:
    print(f"  {failed} run(s) failed")
sys.exit(1 if failed or not stalls else 0)
PY

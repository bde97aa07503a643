#!/usr/bin/env bash
# Peak resident memory of the client signed in against the reference service, once as it
# is and once behind limit-proxy.py, which answers every picture and list at the client's
# reply limit for its kind. Usage: reply-limit-bench.sh [build-dir] [seconds]
# Prints the peak (VmHWM) of each run and their difference; the aim is within 50 MB.
# LIMIT_PROXY_ARGS (picture bytes, list bytes, picture side) change what the proxy sends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-40}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

# Runs the client against 127.0.0.1:$1 for $seconds and prints its peak resident kB.
peak_of_client() {
  local port=$1 home=$work/home-$1
  mkdir -p "$home"
  python3 "$root/scripts/patch-slot.py" --host "127.0.0.1:$port" "$build/bin/cloudclient" \
    "$home/cloudclient"
  chmod +x "$home/cloudclient"
  HOME=$home CLOUD_DEMO_PASSWORD=demo1234 xvfb-run -a -s "-screen 0 1280x800x24" \
    "$home/cloudclient" --demo-sign-in 13800000000 >"$home/out.txt" 2>&1 &
  local runner=$! pid=
  pids+=("$runner")
  # xvfb-run's shells name the program too: the client is the process running its file.
  for _ in $(seq 50); do
    for candidate in $(pgrep -f "$home/cloudclient" || true); do
      [ "$(readlink "/proc/$candidate/exe" 2>/dev/null)" = "$home/cloudclient" ] && pid=$candidate
    done
    [ -n "$pid" ] && break
    sleep 0.2
  done
  sleep "$seconds"
  awk '/VmHWM/ {print $2}' "/proc/$pid/status"
  kill "$pid" "$runner" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
}

service_port=$(free_port)
"$build/bin/refservice" --listen "127.0.0.1:$service_port" --db "$work/service.db" --quiet &
pids+=($!)
proxy_port=$(free_port)
# shellcheck disable=SC2086 # the arguments are words on purpose
python3 "$root/bench/limit-proxy.py" "$proxy_port" "$service_port" ${LIMIT_PROXY_ARGS:-} &
pids+=($!)
for port in "$service_port" "$proxy_port"; do
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
  done
done

ordinary=$(peak_of_client "$service_port")
echo "reply-limit-bench: ordinary run, peak resident ${ordinary} kB"
limits=$(peak_of_client "$proxy_port")
echo "reply-limit-bench: every picture and list at its limit, peak resident ${limits} kB"
echo "reply-limit-bench: difference $(((limits - ordinary) / 1024)) MB (aim: within 50 MB)"

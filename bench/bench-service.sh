# Sourced by the benchmarks. start_bench_service LATENCY: starts the reference service of
# $build on a free local port, its database in $work, with LATENCY ms added to every
# request, and waits until it takes connections; sets `port` and `service` (its process).
start_bench_service() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "$build/bin/refservice" --listen "127.0.0.1:$port" --db "$work/refservice.db" \
    --latency "$1" --quiet &
  service=$!
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.05
  done
}

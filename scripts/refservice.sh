# Sourced by the scripts that try a client against the reference service on loopback.
# start_refservice PROGRAM DIR: starts PROGRAM on 127.0.0.1:8360 with the database
# DIR/refservice.db and the log DIR/refservice.log, sets $service to its process id,
# and returns once the port answers (or after five seconds; the client then shows why).
start_refservice() {
  "$1" --quiet --listen 127.0.0.1:8360 --db "$2/refservice.db" >"$2/refservice.log" 2>&1 &
  service=$!
  for _ in $(seq 50); do
    (exec 3<>/dev/tcp/127.0.0.1/8360) 2>/dev/null && break
    sleep 0.1
  done
}

#!/usr/bin/env bash
# Installs, builds, starts the reference service and the client against it.
# Without a display the client runs under Xvfb and a screenshot is saved.
# --windows: the Windows client from the zip's folder under Wine instead, on a
# customer's Windows (scripts/wine-customer.sh: code page 936, the user 张三, the
# program in "C:\云 客户端\"); without a display it also runs once at 150% scaling.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=0
if [ "${1:-}" = "--windows" ]; then windows=1; shift; fi
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build"
bin=$root/build/bin
state=${CLOUD_DEMO_DIR:-$root/build/demo}
mkdir -p "$state"
cp -f "$bin/cloudclient" "$state/cloudclient"
if [ $windows = 1 ]; then
  bash "$root/scripts/build-windows.sh"
  source "$root/scripts/wine-customer.sh"
  export WINEPREFIX=$state/wineprefix
  [ -d "$WINEPREFIX/drive_c/users/$USER" ] || wine_customer_prefix "$WINEPREFIX"
  wine_customer_scaling 100
  programDir=$(wine_customer_program_dir)
  rm -rf "$programDir"
  cp -r "$root/dist/cloudclient-win64" "$programDir"
fi

"$bin/refservice" --listen 127.0.0.1:8360 --db "$state/refservice.db" >"$state/refservice.log" 2>&1 &
service=$!
trap 'kill $service 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  (exec 3<>/dev/tcp/127.0.0.1/8360) 2>/dev/null && break
  sleep 0.1
done
echo "demo: reference service on http://127.0.0.1:8360 (log: $state/refservice.log)"
echo "demo: accounts 13800000000 / demo1234 (verified) and 13900000000 / demo1234 (not verified)"
# The client signs in with the demo account by key (no captcha to read); set
# CLOUD_DEMO_SIGN_IN=0 to sign in by hand instead. The password goes in the environment,
# which only its own user can read, never on the command line.
demo_sign_in=(--demo-sign-in 13800000000)
export CLOUD_DEMO_PASSWORD=demo1234
[ "${CLOUD_DEMO_SIGN_IN:-1}" = 0 ] && demo_sign_in=()

if [ $windows = 1 ]; then
  client=("$wine64" "$programDir/cloudclient.exe")
  if [ -n "${DISPLAY:-}" ]; then
    "${client[@]}" "${demo_sign_in[@]}" "$@"
  else
    echo "demo: no display; running the Windows client under Wine and Xvfb"
    for scale in 100 150; do
      shot=$root/build/demo-screenshot-windows.png
      [ $scale = 100 ] || shot=$root/build/demo-screenshot-windows-$scale.png
      wine_customer_scaling $scale
      # The screen grows with the scaling, as a 150% laptop screen has the room.
      xvfb-run -a -s "-screen 0 $((1280 * scale / 100))x$((800 * scale / 100))x24" "${client[@]}" \
        --demo-screenshot "$(winepath -w "$shot")" "${demo_sign_in[@]}" "$@"
      echo "demo: screenshot at ${scale}% saved to $shot"
    done
    wine_customer_scaling 100
  fi
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$state/cloudclient" "${demo_sign_in[@]}" "$@"
else
  shot=$root/build/demo-screenshot.png
  echo "demo: no display; running under Xvfb"
  xvfb-run -a -s "-screen 0 1280x800x24" "$state/cloudclient" --demo-screenshot "$shot" \
    "${demo_sign_in[@]}" "$@"
  echo "demo: screenshot saved to $shot"
fi

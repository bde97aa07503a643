#!/usr/bin/env bash
# Builds the Debian package and checks it as a user's machine would take it: the
# desktop entry and the AppStream metadata validate, lintian finds no error, and the
# package installs with dpkg and its client answers --version without a display.
# Then, under Xvfb against the packaged reference service, the installed client starts
# with a throw-away home and must keep its files there, not next to itself, and its
# window must carry the desktop entry's class.
# Run as root; the package is removed again at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=$(bash "$root/scripts/package.sh" | tail -n 1)
echo "check-package: $deb"
work=$(mktemp -d)
service=
cleanup() {
  [ -n "$service" ] && kill "$service" 2>/dev/null || true
  dpkg -r cloudclient >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

dpkg-deb -x "$deb" "$work/tree"
desktop-file-validate "$work/tree/usr/share/applications/cloudclient.desktop"
appstreamcli validate --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error "$deb"

dpkg -i "$deb"
[ "$(command -v cloudclient)" = /usr/bin/cloudclient ]
env -u DISPLAY -u WAYLAND_DISPLAY cloudclient --version
env -u DISPLAY -u WAYLAND_DISPLAY cloudclient --help >/dev/null

# The installed client against the packaged service, in a home of its own.
home=$work/home
mkdir -p "$home"
source "$root/scripts/refservice.sh"
start_refservice cloudclient-refservice "$work"
before=$(ls /usr/bin | sort)
HOME=$home XDG_CONFIG_HOME= XDG_DATA_HOME= timeout 60 \
  xvfb-run -a -s "-screen 0 1280x800x24" cloudclient --demo-screenshot "$work/shot.png"
[ -s "$work/shot.png" ]
data=$home/.local/share/cloudclient
for f in "$data/update.exe" "$data/更新配置.ini" "$data/History"; do
  [ -e "$f" ] || { echo "check-package: $f missing" >&2; exit 1; }
done
[ "$(stat -c %a "$data")" = 700 ] && [ "$(stat -c %a "$home/.config/cloudclient")" = 700 ]
[ "$(ls /usr/bin | sort)" = "$before" ] || { echo "check-package: wrote into /usr/bin" >&2; exit 1; }

# The window class is the desktop entry's name, so the desktop shows the entry's icon.
cat >"$work/wm-class.sh" <<'INNER'
cloudclient & client=$!
for _ in $(seq 100); do
  for w in $(xwininfo -root -tree | awk '/"/ {print $1}'); do
    xprop -id "$w" WM_CLASS 2>/dev/null | grep -F '= "cloudclient", "cloudclient"' && break 2
  done
  sleep 0.1
done
kill "$client"
INNER
class=$(HOME=$home timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/wm-class.sh" 2>/dev/null)
[ -n "$class" ] || { echo "check-package: no window of class cloudclient" >&2; exit 1; }
grep -qx 'StartupWMClass=cloudclient' "$work/tree/usr/share/applications/cloudclient.desktop"
echo "check-package: package $(basename "$deb") checked"

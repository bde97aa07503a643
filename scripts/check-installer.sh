#!/usr/bin/env bash
# Checks the Windows setup program, dist/cloudclient-setup.exe (bash scripts/build-windows.sh
# writes it), under Wine with a Chinese system locale, in a throwaway prefix: installs it
# silently for the current user and then for all users (Wine's user is an administrator),
# each time checks the files, the shortcuts and the Apps & features entry, starts the
# installed client against the reference service on loopback and checks that it signs in
# and where it wrote its files, checks that the updater it writes out starts there, then
# uninstalls silently and checks that only what the client wrote is left.
# Usage: check-installer.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
setup=$root/dist/cloudclient-setup.exe
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)

if [[ ${CLOUD_INSTALLER_DISPLAY_UP:-0} != 1 ]]; then
  [[ -f $setup ]] || { echo "check-installer: no $setup; run scripts/build-windows.sh" >&2; exit 1; }
  [[ -x $root/build/bin/refservice ]] || cmake --build "$root/build" --target refservice >/dev/null
  work=$(mktemp -d /tmp/check-installer.XXXXXX)
  # Wine links the user's Desktop and Documents to the home folder: a throwaway one.
  mkdir -p "$work/home"
  export HOME=$work/home WINEPREFIX=$work/wineprefix WINEDEBUG=-all
  # No menu entries for the shortcuts in the Linux desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LC_ALL=zh_CN.UTF-8 CLOUD_INSTALLER_WORK=$work
  WINELOADER=$wine64 timeout 300 "$wine64" wineboot -i >/dev/null 2>&1
  status=0
  CLOUD_INSTALLER_DISPLAY_UP=1 timeout 600 \
    xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" || status=1
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
  [[ $status == 0 ]] && echo "check-installer: passed"
  exit $status
fi

work=$CLOUD_INSTALLER_WORK
failures=0
fail() {
  echo "check-installer: FAILED: $*" >&2
  failures=$((failures + 1))
}
expect_file() { [[ -f $1 ]] || fail "$2: $1 is missing"; }
expect_gone() { [[ ! -e $1 ]] || fail "$2: $1 is still there"; }

# A folder of the prefix named by a Windows variable, as Windows names it and as a Linux
# path. Programs are started by their Windows path, as a shortcut starts them: Wine may
# give a program started by its Linux path a path on drive Z: instead.
windows_folder() { "$wine64" cmd /c "echo $1" 2>/dev/null | tr -d '\r'; }
folder() { winepath -u "$(windows_folder "$1")" 2>/dev/null; }
# One value of the uninstall entry (reg prints in the system's code page, 936);
# empty when there is none.
entry() {
  "$wine64" reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\cloudclient" \
    /v "$2" 2>/dev/null | iconv -f GBK -t UTF-8 | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# A key of a GBK settings file.
ini_value() { [[ -f $1 ]] && iconv -f GBK -t UTF-8 "$1" | tr -d '\r' | sed -n "s/^$2=//p"; }

source "$root/scripts/refservice.sh"
start_refservice "$root/build/bin/refservice" "$work"
trap 'kill $service 2>/dev/null || true' EXIT

local_data=$(windows_folder '%LOCALAPPDATA%')
name=云服务器客户端

# mode, the program directory, the registry root, the Start menu and Desktop folders,
# and the folder the client keeps its own files in (the first and the last as Windows
# names them).
check_mode() {
  local mode=$1 dir_win=$2 root_key=$3 menu=$4 desktop=$5 state_win=$6
  local dir state
  dir=$(winepath -u "$dir_win") state=$(winepath -u "$state_win")
  echo "check-installer: $mode"
  timeout 120 "$wine64" "$setup" /S "/$mode" || fail "$mode: the setup program failed"
  wineserver -w
  for file in cloudclient.exe uninstall.exe cloudclient.ico Qt6Core.dll libcurl.dll \
              platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
    expect_file "$dir/$file" "$mode: installed"
  done
  expect_file "$menu/$name.lnk" "$mode: Start menu shortcut"
  expect_file "$desktop/$name.lnk" "$mode: desktop shortcut"
  [[ $(entry "$root_key" DisplayName) == "$name" ]] || fail "$mode: no Apps & features entry"
  for value in DisplayVersion Publisher DisplayIcon EstimatedSize UninstallString \
               QuietUninstallString; do
    [[ -n $(entry "$root_key" $value) ]] || fail "$mode: the entry has no $value"
  done

  # Signed in: the sign-in succeeded and the picture taken afterwards is the main window's.
  local shot=$work/shot-$mode.png log=$work/client-$mode.log output
  output=$(cd "$work" && CLOUD_DEMO_PASSWORD=demo1234 timeout 120 "$wine64" \
             "$dir_win\\cloudclient.exe" --demo-screenshot "$(winepath -w "$shot")" \
             --demo-sign-in 13800000000 --log "$(winepath -w "$log")" </dev/null 2>/dev/null |
             tr -d '\r') || true
  grep -q '^.*sign-in outcome success' "$log" 2>/dev/null ||
    fail "$mode: the installed client did not sign in: $(cat "$log" 2>/dev/null)"
  [[ $output == *"screenshot of MainWindow saved: yes"* ]] ||
    fail "$mode: no picture of the main window (${output:-no output})"
  expect_file "$state/update.exe" "$mode: the client's updater"
  [[ $(ini_value "$state/更新配置.ini" 安装方式) == 安装程序 ]] ||
    fail "$mode: 更新配置.ini does not say the setup program installed the client"
  # The updater runs where the client wrote it, with the search path the client starts
  # it with (its own directory first, for the libraries and the Qt plugins): still
  # running after a few seconds means its window is up.
  local code=0
  WINEPATH=$dir_win QT_PLUGIN_PATH=$dir_win \
    timeout 8 "$wine64" "$state_win\\update.exe" >/dev/null 2>&1 || code=$?
  [[ $code == 124 ]] || fail "$mode: update.exe in $state did not start (exit $code)"
  wineserver -k 2>/dev/null || true

  timeout 120 "$wine64" "$dir_win\\uninstall.exe" /S || fail "$mode: the uninstaller failed"
  wineserver -w
  for file in cloudclient.exe uninstall.exe update.exe Qt6Core.dll platforms styles imageformats; do
    expect_gone "$dir/$file" "$mode: uninstalled"
  done
  expect_gone "$menu/$name.lnk" "$mode: uninstalled"
  expect_gone "$desktop/$name.lnk" "$mode: uninstalled"
  [[ -z $(entry "$root_key" DisplayName) ]] || fail "$mode: the Apps & features entry stayed"
  expect_file "$state/更新配置.ini" "$mode: what the client wrote stays"
  [[ -d $state/History ]] || fail "$mode: the connection files (History) went"
  # For all users the client wrote nothing beside itself: the folder goes as a whole.
  [[ $state == "$dir" ]] || expect_gone "$dir" "$mode: uninstalled"
}

check_mode CurrentUser "$local_data\\Programs\\$name" HKCU \
  "$(folder '%APPDATA%')/Microsoft/Windows/Start Menu/Programs" "$(folder '%USERPROFILE%')/Desktop" \
  "$local_data\\Programs\\$name"
check_mode AllUsers "$(windows_folder '%ProgramFiles%')\\$name" HKLM \
  "$(folder '%ProgramData%')/Microsoft/Windows/Start Menu/Programs" "$(folder '%PUBLIC%')/Desktop" \
  "$local_data\\cloudclient"

exit $((failures > 0))

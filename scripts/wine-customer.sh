# Sourced by the Wine runs (test-windows.sh, demo.sh --windows): the Windows the
# service's customers have. Chinese Windows (system locale zh_CN, so code page 936), a
# user whose name has Chinese characters (Wine takes it from USER, so Documents is
# C:\users\张三\Documents), and the program in a folder whose name has Chinese
# characters and a space, as a zip unpacked by hand leaves it.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  echo "wine-customer: the zh_CN.UTF-8 locale is missing; run scripts/install-deps.sh" >&2
  exit 1
fi
export LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 USER=张三 LOGNAME=张三
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Debian keeps the 64-bit loader out of PATH.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINELOADER=$wine64
customer_folder="云 客户端"

# wine_customer_prefix PREFIX: a fresh prefix at PREFIX (exported as WINEPREFIX).
wine_customer_prefix() {
  export WINEPREFIX=$1
  rm -rf "$WINEPREFIX"
  timeout 300 "$wine64" wineboot -i >/dev/null 2>&1
  wineserver -w
  # Wine links the user's folders to the Linux home; a customer's are folders of
  # their own, and nothing a test writes reaches the home of the machine.
  local folder
  for folder in "$WINEPREFIX/drive_c/users/$USER"/*; do
    if [[ -L $folder ]]; then rm "$folder" && mkdir "$folder"; fi
  done
}

# wine_customer_scaling PERCENT: the display scaling of the prefix (100 is 96 dpi).
wine_customer_scaling() {
  local dpi=$(($1 * 96 / 100))
  "$wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  "$wine64" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wineserver -w
}

# The program folder inside the prefix, as a Linux path.
wine_customer_program_dir() {
  echo "$WINEPREFIX/drive_c/$customer_folder"
}

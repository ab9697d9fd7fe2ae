#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows program (static .exe files
# in build-windows/) and runs every scenario file through rpc-drive.exe, headless
# and on the real Win32 window, under wine in a private prefix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" windows
build="$root/build-windows"
cd "$root"
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$(nproc)"

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# One virtual screen for the prefix set-up and the tests; wine's server ends with it.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
  fi
  # The dialog font: a metric-compatible face stands in for the one the template names.
  wine reg add "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes" \
    /v "Microsoft Sans Serif" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
  # One server for the whole run: left to itself it ends a few seconds after its last
  # program, and a program started while it ends may fail to reach it. Any server
  # running (the set-up one) ends first, as a running server cannot be made
  # persistent; this one ends with the run, whatever happens in it.
  wineserver -k || true
  wineserver -p
  trap "wineserver -k || true" EXIT
  # The services of wine start with the first program and live as long as the server:
  # started here, they hold the output of no test open (a test reading a pipe would wait).
  wine reg query "HKCU\\Environment" >/dev/null 2>&1 </dev/null || true
  # The tests run under a German user locale (comma decimals): no figure may change.
  cd "$0" && LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 ctest --output-on-failure --parallel 2
  # The page the print test drew, played onto paper for the eye.
  wine tests/win32/win32_probe.exe emf-shot win32-print/page.emf win32-print-page.bmp
' "$build"

"$root/scripts/bmp-to-png.py" "$build/win32-print-page.bmp" "$build/win32-print-page.png"

# The window's placement on a laptop screen at 96 DPI and on a screen at 144 DPI
# (150 %): the title bar stays on screen and CALCULATE can be scrolled to and pressed.
placement_test() { # screen dpi
  xvfb-run -a -s "-screen 0 $1x24" bash -c '
    wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$1" /f \
      >/dev/null 2>&1
    status=0
    wine "$0" place || status=$?
    wineserver -k || true
    exit "$status"
  ' "$build/tests/win32/win32_probe.exe" "$2"
}
placement_test 1366x768 96
placement_test 1280x1024 144
placement_test 1280x1024 96

# 96 and 144 DPI on a screen tall enough for the larger window.
xvfb-run -a -s "-screen 0 1600x1400x24" bash -c '
  "$0/../scripts/win32-dpi.sh" "$0"
  wineserver -k || true
' "$build"

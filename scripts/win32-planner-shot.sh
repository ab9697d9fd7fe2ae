#!/usr/bin/env bash
# docs/win32-planner.png anew: the Windows program under wine, after CALCULATE, with
# the disk planner (Ctrl+D, a target of 7 days) beside it, title bars and all; with
# a language code (win32-planner-shot.sh de), in that language: docs/win32-planner-de.png.
# win32-planner-shot.sh cameras [CODE]: the Cameras window (Ctrl+M) beside it instead,
# docs/win32-cameras.png. Wine draws the frames itself on a virtual desktop. Needs
# build-windows/ and its wine prefix (scripts/windows.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-windows"
window=planner
if [ "${1:-}" = cameras ]; then
  window=cameras
  shift
fi
lang="${1:-}"
name="win32-$window${lang:+-$lang}"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  wine explorer /desktop=shot,1920x1080 "$0/tests/win32/win32_probe.exe" \
    ${1:+--lang "$1"} "$3-shot" "$0/$2.bmp"
  wineserver -k || true
' "$build" "$lang" "$name" "$window"
"$root/scripts/bmp-to-png.py" "$build/$name.bmp" "$root/docs/$name.png"
echo "$root/docs/$name.png"

#!/usr/bin/env bash
# The Windows program at 96 and 144 DPI under wine: the client area must grow by
# about 1.5 with the DPI, and a screenshot of each is kept for the eye
# (build-windows/win32-96dpi.png, build-windows/win32-144dpi.png). Runs inside the
# virtual screen and wine prefix that scripts/windows.sh sets up.
set -euo pipefail
build="$1"
probe="$build/tests/win32/win32_probe.exe"
set_dpi() {
  wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}
declare -A size
for dpi in 96 144; do
  set_dpi "$dpi"
  line="$(wine "$probe" shot "$build/win32-${dpi}dpi.bmp" | tr -d '\r')"
  echo "$line"
  read -r _ got _ w _ h <<<"$line"
  if [ "$got" != "$dpi" ]; then
    echo "win32-dpi: the program saw $got DPI, not $dpi" >&2
    exit 1
  fi
  size[$dpi]="$w $h"
done
set_dpi 96
python3 - ${size[96]} ${size[144]} <<'PY'
import sys
w1, h1, w2, h2 = map(int, sys.argv[1:])
for name, a, b in (("width", w1, w2), ("height", h1, h2)):
    ratio = b / a
    print(f"{name}: {a} -> {b} px, x{ratio:.3f}")
    if not 1.4 <= ratio <= 1.6:
        sys.exit(f"win32-dpi: the {name} grew by {ratio:.3f}, not about 1.5")
PY
# The screenshots as PNG.
"$(dirname "$0")/bmp-to-png.py" "$build/win32-96dpi.bmp" "$build/win32-96dpi.png" \
  "$build/win32-144dpi.bmp" "$build/win32-144dpi.png"

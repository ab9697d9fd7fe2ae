#!/usr/bin/env bash
# The Linux window as a user sees it, into docs/: qt-1920x1080.png and qt-1366x768.png,
# the whole screen of that size with the dialog (its menu bar above it) after CALCULATE
# and the disk planner and the cameras opened beside it; and qt-planner.png, the
# planner's window alone with its top rows filled in.
# Needs build/ (scripts/build.sh); runs on a virtual display of each size.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" != on-display ]; then
  "$root/scripts/install-deps.sh" screenshot >&2
  for size in 1920x1080 1366x768; do
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${size}x24" "$0" on-display "$size"
  done
  exit 0
fi
size="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkfifo "$work/script"
"$root/build/tools/rpc-drive" --gui < "$work/script" > "$work/out" 2> "$work/err" &
exec 3> "$work/script"
shot() {
  # The screen once the last line's answer is in and the windows have drawn.
  for _ in $(seq 1 50); do
    [ "$(wc -l < "$work/out")" -ge "$1" ] && break
    sleep 0.2
  done
  sleep 1
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng -compression 9 > "$2"
}
printf 'click 2300\nkey ctrl+d\nkey ctrl+m\ndialog\n' >&3
shot 1 "$root/docs/qt-$size.png"
if [ "$size" = 1920x1080 ]; then
  # The planner's window alone, its top rows filled in, for two bays.
  printf 'site Hall B, north\nprepared Ana Ruiz\ncustomer Logistics South Ltd\nbays 2\ndialog\n' >&3
  for _ in $(seq 1 50); do
    [ "$(wc -l < "$work/out")" -ge 2 ] && break
    sleep 0.2
  done
  sleep 1
  xwd -name "Disk planner" -silent | xwdtopnm 2>/dev/null | pnmtopng -compression 9 \
    > "$root/docs/qt-planner.png"
fi
printf 'close\n' >&3
exec 3>&-
wait

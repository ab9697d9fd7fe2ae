#!/usr/bin/env bash
# The calculator's command line and its start without a usable display.
#   command_line_test.sh PROGRAM VERSION
set -uo pipefail
program="$1"
version="$2"
failures=0
# A desktop session's runtime folder; without one, libraries print their own warnings.
runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
check() { # name expected-status expected-stdout-pattern expected-stderr-lines [env...] -- args...
  local name="$1" want_rc="$2" want_out="$3" want_err_lines="$4"
  shift 4
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  local out err rc
  out="$(mktemp)"; err="$(mktemp)"
  timeout 60 env -u QT_QPA_PLATFORM "${envs[@]}" "$program" "$@" >"$out" 2>"$err"
  rc=$?
  local lines
  lines=$(wc -l <"$err")
  if [ "$rc" -ne "$want_rc" ] || ! grep -q -- "$want_out" "$out" "$err" ||
     { [ "$want_err_lines" != "any" ] && [ "$lines" -ne "$want_err_lines" ]; }; then
    echo "FAIL $name: status $rc (want $want_rc), stderr lines $lines (want $want_err_lines)"
    sed 's/^/  out: /' "$out"; sed 's/^/  err: /' "$err"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
  rm -f "$out" "$err"
}
check help            0 "^Usage: rpc-calculator"          0   DISPLAY= -- --help
check version         0 "^rpc-calculator $version\$"      0   DISPLAY= -- --version
check unknown-option  2 "unknown option '--frobnicate'"   any DISPLAY= -- --frobnicate
check two-plans       2 "one plan at a time: 'b.rpcplan' after 'a.rpcplan'" any DISPLAY= -- a.rpcplan b.rpcplan
check no-display      1 "xvfb-run"                        1   DISPLAY= WAYLAND_DISPLAY= --
check dead-x-display  1 "DISPLAY=':59'"                   1   DISPLAY=:59 WAYLAND_DISPLAY= XDG_RUNTIME_DIR="$runtime" --
check dead-wayland    1 "WAYLAND_DISPLAY='nowhere-7'"     1   DISPLAY= WAYLAND_DISPLAY=nowhere-7 XDG_RUNTIME_DIR="$runtime" --
# A plan named on the command line that is a FIFO is refused at once; the window shows.
fifo="$runtime/waiting.rpcplan"
mkfifo "$fifo"
check fifo-plan       0 "waiting.rpcplan: cannot be opened (not a regular file)" any \
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" -- --exit-after-show "$fifo"
echo "$((8 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

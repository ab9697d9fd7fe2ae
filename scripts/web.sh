#!/usr/bin/env bash
# The calculator as a web page (WebAssembly, built with Debian's emscripten).
#   web.sh build          install what is missing, build build-web/web/ and the
#                         web driver's script runner (build-web/tools/)
#   web.sh test           build, then run every scenario file (checked by
#                         tests/RunScenario.cmake), axe-core, a plan's link and
#                         dropped plans, the printed page, the command menu, the
#                         disk planner's keys, the wheel and the narrow-screen
#                         check in headless Chromium
#   web.sh serve [PORT]   build, then serve the page on 127.0.0.1 (port 8000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

command="${1:-build}"
case "$command" in
  build | test | serve) ;;
  *)
    echo "usage: $0 build|test|serve [PORT]" >&2
    exit 2
    ;;
esac

./scripts/install-deps.sh web
# Debian's emscripten needs Debian's acorn, which lives in Debian's Node module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake --preset web >/dev/null
cmake --build --preset web --parallel 2

case "$command" in
  test)
    # The driver's npm packages, exactly as package-lock.json pins them.
    (cd tools/web-drive && npm ci --no-audit --no-fund --loglevel=error)
    node tools/web-drive/run-tests.mjs --page build-web/web
    ;;
  serve)
    exec node tools/web-drive/serve.mjs build-web/web "${2:-8000}"
    ;;
esac

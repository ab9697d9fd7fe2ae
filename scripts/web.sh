#!/usr/bin/env bash
# The calculator as a web page (WebAssembly, built with Debian's emscripten).
#   web.sh build          install what is missing, build the page and the web
#                         driver's script runner (build-web/tools/), and install
#                         the page's files, and nothing else, into build-web/site/
#   web.sh test           build, then run every scenario file in a desktop window
#                         and on a phone (checked by tests/RunScenario.cmake),
#                         axe-core and the accessibility tree in both layouts,
#                         the phone layouts, the dialog written into the page
#                         before its program runs, a plan's link and dropped
#                         plans, the printed page, the command menu, the disk
#                         planner's keys, the wheel, the content security policy
#                         and the page offline, in headless Chromium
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
# The page's folder holds the page alone: what a server serves and the tests open.
site="$root/build-web/site"
rm -rf "$site"
cmake --install build-web --component web --prefix "$site" >/dev/null

case "$command" in
  test)
    # The driver's npm packages, exactly as package-lock.json pins them.
    (cd tools/web-drive && npm ci --no-audit --no-fund --loglevel=error)
    node tools/web-drive/run-tests.mjs --page build-web/site
    ;;
  serve)
    exec node tools/web-drive/serve.mjs build-web/site "${2:-8000}"
    ;;
esac

#!/usr/bin/env bash
# Configures and builds the project into build/ (preset linux: Release with debug
# info, warnings as errors).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset linux "$@" >/dev/null
cmake --build --preset linux --parallel "$(nproc)"

#!/usr/bin/env bash
# Builds the headless program with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the whole headless test suite on it, then
# runs the user-action fuzz target for a bounded time on the committed corpus.
#   FUZZ_SECONDS=60 (default) sets the fuzzing time; 0 skips fuzzing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build-sanitize"
cd "$root"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --parallel "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)")

seconds="${FUZZ_SECONDS:-60}"
if [ "$seconds" -gt 0 ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # Each target gets a copy of its committed corpus; both write into their current directory.
  fuzz() { # target corpus-folder seconds
    mkdir -p "$work/$1/corpus"
    cp "$root/tests/robustness/$2"/* "$work/$1/corpus/"
    (cd "$work/$1" && "$build/tests/$1" -max_total_time="$3" -timeout=10 -print_final_stats=1 \
       corpus 2>&1 | tail -n 8)
  }
  fuzz fuzz_user_actions corpus "$seconds"
  fuzz fuzz_script script-corpus "$(( (seconds + 1) / 2 ))"
fi

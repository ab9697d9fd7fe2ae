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
  # Each target starts from a copy of its seed files; both write into their current directory.
  fuzz() { # target seconds seed-file...
    local target="$1" secs="$2"
    shift 2
    mkdir -p "$work/$target/corpus"
    local i=0
    for seed in "$@"; do
      cp "$seed" "$work/$target/corpus/seed-$i"
      i=$((i + 1))
    done
    (cd "$work/$target" && "$build/tests/$target" -max_total_time="$secs" -timeout=10 \
       -print_final_stats=1 corpus 2>&1 | tail -n 8)
  }
  fuzz fuzz_user_actions "$seconds" "$root"/tests/robustness/corpus/*
  # The script fuzzer starts from the scenario scripts themselves.
  mapfile -t scripts < <(find "$root/tests/scenarios" -name '*.rpc' | sort)
  fuzz fuzz_script "$(( (seconds + 1) / 2 ))" "${scripts[@]}"
  # The plan reader starts from plans of its own test.
  fuzz fuzz_plan "$(( (seconds + 1) / 2 ))" "$root"/tests/robustness/plans/*
fi

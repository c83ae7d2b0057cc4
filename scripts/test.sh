#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the whole test suite:
# the release build and the AddressSanitizer + UndefinedBehaviorSanitizer build, a short
# benchmark smoke run and a few seconds of each fuzz target.
#   scripts/test.sh           everything (what CI runs)
#   scripts/test.sh --quick   the release build's tests only
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1

./scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

step() { printf '\n== %s\n' "$*"; }

step "release build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
step "release tests"
ctest --preset release -j "$jobs"

if [ "$quick" = 1 ]; then exit 0; fi

step "sanitizer build (ASan + UBSan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
step "sanitizer tests"
ctest --preset asan -j "$jobs"

step "benchmark smoke run"
./build/release/bench/nk_bench --benchmark_min_time=0.01 >/dev/null

step "fuzz smoke run (a few seconds of each target)"
fuzzlog=$(mktemp)
for src in fuzz/*_fuzz.cpp; do
  target=$(basename "$src" .cpp)
  if ! ./scripts/fuzz.sh "$target" 5 >"$fuzzlog" 2>&1; then
    tail -n 60 "$fuzzlog"
    echo "fuzz target $target failed"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$fuzzlog" | sed "s/^/$target: /" || true
done
rm -f "$fuzzlog"
echo
echo "all tests passed"

#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build, then a short run of every fuzz target.
# The include check is among the tests (ctest's include_check).
# FUZZ_SECONDS sets how long each fuzz target runs (0 skips fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-10}

for preset in default asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

if [ "$fuzz_seconds" != 0 ]; then
  echo "== fuzz targets (${fuzz_seconds}s each)"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  # The fuzz targets' includes too (the other presets' runs do the rest).
  bash scripts/check_includes.sh build/fuzz/include_graph.txt .
  scripts/fuzz.sh "$fuzz_seconds"
fi

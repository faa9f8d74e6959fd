#!/usr/bin/env bash
# Builds and runs every test: the normal build, the Debian package made from
# it and run from an unpacked root, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build, then a short run of every fuzz target.
# The include check and the manual pages' lint are among the tests (ctest's
# include_check, man_pages_lint).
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
  if [ "$preset" = default ]; then
    # The package of the normal build (installed under /usr like the release
    # preset's): the same install rules and data lookup, without a third build.
    echo "== Debian package"
    scripts/package_test.sh build/default
  fi
done

if [ "$fuzz_seconds" != 0 ]; then
  echo "== fuzz targets (${fuzz_seconds}s each)"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  # The fuzz targets' includes too (the other presets' runs do the rest).
  bash scripts/check_includes.sh build/fuzz/include_graph.txt .
  scripts/fuzz.sh "$fuzz_seconds"
fi

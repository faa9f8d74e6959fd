#!/usr/bin/env bash
# Runs every built fuzz target for SECONDS each over its corpus in
# fuzz/corpus/NAME (new inputs found go to a scratch directory, so the
# repository's corpus only grows by hand). A crash fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
build=build/fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
found=0
for target in $(find "$build" -type f -name '*_fuzzer' -perm -u+x | sort); do
  name=$(basename "$target")
  found=$((found + 1))
  mkdir -p "fuzz/corpus/$name" "$scratch/$name"
  echo "-- $name"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=0 \
      -artifact_prefix="$scratch/$name-" "$scratch/$name" "fuzz/corpus/$name" >"$scratch/$name.log" 2>&1; then
    tail -n 40 "$scratch/$name.log"
    mkdir -p fuzz/findings
    cp "$scratch/$name"-* fuzz/findings/ 2>/dev/null || true
    status=1
  fi
done
echo "fuzz targets run: $found"
exit $status

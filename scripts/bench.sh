#!/usr/bin/env bash
# Reproduces every figure of BENCHMARKS.md: builds the release preset (with
# the benchmarks) and runs them one after another. Each benchmark measures
# its figure beside its baseline in the same run and prints its figures
# beside their targets at the end; the machine's load average is printed
# before and after each one, since the machine is shared. BENCH_OUT names a
# directory for the JSON results (default build/release/bench-results).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${BENCH_JOBS:-4}
# Absolute: the end-to-end benchmarks work in directories of their own.
out=$(realpath -m "${BENCH_OUT:-build/release/bench-results}")
benchmarks=(charset_bench record_bench e2e_bench wait_bench memory_bench)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target "${benchmarks[@]}"
mkdir -p "$out"

echo "== machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
for bench in "${benchmarks[@]}"; do
  echo "== $bench (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  "build/release/bench/$bench" --benchmark_out="$out/$bench.json" --benchmark_out_format=json
  echo "== $bench done (load average $(cut -d' ' -f1-3 /proc/loadavg))"
done

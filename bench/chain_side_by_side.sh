#!/bin/sh
# Runs the chain-frame benchmark of this tree and of an older tree back to back, on one
# machine in one go. The older tree is a checkout of an earlier commit with this benchmark's
# source and its support header copied into its bench/ folder:
#   git archive <commit> | tar -x -C OLD && cp -r bench/chain_step_bench.cpp bench/support OLD/bench/
#   cmake -S OLD -B OLD/build -DMC_TESTS=OFF -DMC_BENCH=ON && cmake --build OLD/build --target chain_step_bench
# Usage: bench/chain_side_by_side.sh OLD/build/chain_step_bench build/chain_step_bench [repetitions]
set -e
OLD=$1
NEW=$2
REPS=${3:-5}
for bin in "$OLD" "$NEW"; do
  echo "== $bin"
  "$bin" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true --benchmark_min_time=0.5 2>/dev/null |
    grep -E "BM_|Benchmark"
done

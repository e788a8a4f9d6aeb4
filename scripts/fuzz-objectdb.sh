#!/usr/bin/env bash
# Builds the database-open fuzz harness with clang and the sanitizers and
# runs it for a short while (seconds as the first argument, 30 by default)
# over the kept fixtures. A find is left in build-fuzz/finds/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSKYLOOM_FUZZ=ON -DSKYLOOM_SANITIZE=ON -DSKYLOOM_BENCH=OFF >/dev/null
cmake --build build-fuzz --target objectdb_open_fuzz -j 4
mkdir -p build-fuzz/corpus build-fuzz/finds
cp -n tests/objectdb/fixtures/* build-fuzz/corpus/ 2>/dev/null || true
build-fuzz/fuzz/objectdb_open_fuzz build-fuzz/corpus -max_len=9000 -max_total_time="$seconds" \
  -artifact_prefix=build-fuzz/finds/ -print_final_stats=1

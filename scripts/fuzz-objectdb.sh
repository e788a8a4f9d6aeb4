#!/usr/bin/env bash
# Builds the database fuzz harnesses with clang and the sanitizers and runs
# each for a short while (seconds as the first argument, 30 by default, split
# between the two) from their kept seeds: the opener over the database
# fixtures, the directory walker over its corpus. A find is left in
# build-fuzz/finds/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
half=$(( (seconds + 1) / 2 ))
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSKYLOOM_FUZZ=ON -DSKYLOOM_SANITIZE=ON -DSKYLOOM_BENCH=OFF >/dev/null
cmake --build build-fuzz --target objectdb_open_fuzz classdir_fuzz -j "$(nproc)"
mkdir -p build-fuzz/corpus build-fuzz/classdir-corpus build-fuzz/finds
cp -n tests/objectdb/fixtures/* build-fuzz/corpus/ 2>/dev/null || true
cp -rn fuzz/corpus/classdir/. build-fuzz/classdir-corpus/ 2>/dev/null || true
build-fuzz/fuzz/objectdb_open_fuzz build-fuzz/corpus -max_len=9000 -max_total_time="$half" \
  -artifact_prefix=build-fuzz/finds/ -print_final_stats=1
build-fuzz/fuzz/classdir_fuzz build-fuzz/classdir-corpus -max_len=20000 -max_total_time="$half" \
  -artifact_prefix=build-fuzz/finds/ -print_final_stats=1

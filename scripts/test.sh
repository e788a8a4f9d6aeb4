#!/usr/bin/env bash
# Builds everything and runs the whole test suite. With --sanitize, builds in
# build-asan with the address and undefined-behaviour sanitizers instead, and
# runs every fuzz harness after the suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build
flags=()
# CI holds the build to zero warnings.
[ -n "${CI:-}" ] && flags+=(-DSKYLOOM_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags+=(-DSKYLOOM_SANITIZE=ON -DSKYLOOM_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir" -j "$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
# The sanitizer run goes on with three minutes of every fuzz harness.
if [ "${1:-}" = "--sanitize" ]; then
  bash scripts/fuzz.sh 180
fi

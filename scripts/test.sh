#!/usr/bin/env bash
# Builds everything and runs the whole test suite. With --sanitize, builds in
# build-asan with clang and the address and undefined-behaviour sanitizers
# instead (the "sanitize" preset of CMakePresets.json), and runs every fuzz
# harness, built from the same objects, after the suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build
flags=()
# CI holds the build to zero warnings, and compiles the sources in unity
# batches of eight: most of a unit's time goes to the project's headers,
# which a batch parses once.
if [ -n "${CI:-}" ]; then
  flags+=(-DSKYLOOM_WERROR=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8)
fi
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  cmake --preset sanitize "${flags[@]}"
else
  cmake -S . -B "$dir" -G Ninja "${flags[@]}"
fi
cmake --build "$dir" -j "$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
# The sanitizer run goes on with three minutes of every fuzz harness.
if [ "${1:-}" = "--sanitize" ]; then
  bash scripts/fuzz.sh 180
fi

#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and the sanitizers and runs all
# five at once, each for the given seconds (first argument, 180 by default)
# from its kept seeds, with a share of the processors: the database opener
# over the database fixtures, the class-directory walker (the deepest, so it
# gets the most processes) over its corpus and the walker's fixtures, the
# resource-library reader, the BMP reader and the palette-file reader over
# their corpora and fixtures. An input that crashes, runs longer
# than the timeout or grows past the memory limit fails the run; its file is
# kept in build-fuzz/finds/ and named in the output.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds="${1:-180}"
timeout=10   # seconds one input may take: far beyond any sound input
memory=2048  # megabytes one fuzzing process may hold, and the largest allocation
cores=$(nproc)
share=$(( cores / 5 > 0 ? cores / 5 : 1 ))
deep=$(( cores - 4 * share > share ? cores - 4 * share : share ))
export UBSAN_OPTIONS=print_stacktrace=1

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSKYLOOM_FUZZ=ON -DSKYLOOM_SANITIZE=ON -DSKYLOOM_BENCH=OFF >/dev/null
cmake --build build-fuzz --target objectdb_open_fuzz classdir_fuzz host_resource_library_fuzz \
  imaging_bmp_fuzz imaging_palette_fuzz -j "$cores"
rm -rf build-fuzz/finds
mkdir -p build-fuzz/finds

# fuzz HARNESS PROCESSES MAX_LEN SEED_FOLDER...: each job writes its log as
# fuzz-<job>.log into the working folder, so each harness has its own.
fuzz() {
  local name=$1 processes=$2 maxlen=$3
  shift 3
  local corpus="$root/build-fuzz/corpus/$name" work="$root/build-fuzz/run/$name"
  mkdir -p "$corpus" "$work"
  rm -f "$work"/fuzz-*.log
  for seeds in "$@"; do
    cp -n "$seeds"/* "$corpus"/
  done
  (cd "$work" && "$root/build-fuzz/fuzz/$name" "$corpus" -jobs="$processes" -workers="$processes" \
     -max_len="$maxlen" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$memory" \
     -artifact_prefix="$root/build-fuzz/finds/$name-" -print_final_stats=1 >"$work/run.log" 2>&1)
}

echo "Fuzzing for ${seconds}s each on $cores processors"
names=(objectdb_open_fuzz classdir_fuzz host_resource_library_fuzz imaging_bmp_fuzz imaging_palette_fuzz)
fuzz objectdb_open_fuzz "$share" 9000 tests/objectdb/fixtures &
pids=($!)
fuzz classdir_fuzz "$deep" 20000 fuzz/corpus/classdir tests/persist/fixtures &
pids+=($!)
fuzz host_resource_library_fuzz "$share" 16384 fuzz/corpus/resources &
pids+=($!)
fuzz imaging_bmp_fuzz "$share" 4096 fuzz/corpus/bmp tests/imaging/fixtures &
pids+=($!)
fuzz imaging_palette_fuzz "$share" 4096 fuzz/corpus/palette &
pids+=($!)

failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -h '^stat::number_of_executed_units' "build-fuzz/run/$name"/fuzz-*.log |
      awk '{ n += $2 } END { print n + 0 }') inputs, no find"
  else
    failed=1
    echo "$name: FAILED"
    for log in "build-fuzz/run/$name"/fuzz-*.log; do
      sed -n '/^==[0-9]*==\|runtime error/,/^SUMMARY/p' "$log" | head -40
    done
  fi
done
if [ -n "$(ls -A build-fuzz/finds)" ]; then
  echo "Finds (each becomes a fixture with a test that expects its clean error):"
  ls -d "$root"/build-fuzz/finds/*
  failed=1
fi
exit "$failed"

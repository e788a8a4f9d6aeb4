#!/usr/bin/env bash
# Builds the libFuzzer harnesses in the sanitizer build (build-asan, the
# "sanitize" preset: the test suite's objects) and runs them all at once,
# each for the given seconds (first argument, 180 by default) from its kept
# seeds, one process each, and the processors left over to the
# class-directory walker, the deepest. An input that crashes, runs longer
# than the timeout or grows past the memory limit fails the run; its file is
# kept in build-asan/fuzzing/finds/ and named in the output.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds="${1:-180}"
timeout=10   # seconds one input may take: far beyond any sound input
memory=2048  # megabytes one fuzzing process may hold, and the largest allocation
cores=$(nproc)
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/fuzz/leak-suppressions.txt"

# Harness, longest input, seed folders.
harnesses=(
  "objectdb_open_fuzz 9000 tests/objectdb/fixtures"
  "classdir_fuzz 20000 fuzz/corpus/classdir tests/persist/fixtures"
  "host_resource_library_fuzz 16384 fuzz/corpus/resources"
  "host_region_record_fuzz 4096 fuzz/corpus/region"
  "gamedata_world_fuzz 20000 fuzz/corpus/gameworld"
  "imaging_bmp_fuzz 4096 fuzz/corpus/bmp tests/imaging/fixtures"
  "imaging_palette_fuzz 4096 fuzz/corpus/palette"
  "imaging_pict_fuzz 8192 fuzz/corpus/pict"
  "movie_open_fuzz 16384 fuzz/corpus/movie"
  "movie_run_length_fuzz 4096"
  "imaging_pff_fuzz 8192 fuzz/corpus/pff"
  "platform_hot_fuzz 4096 fuzz/corpus/hot"
  "program_script_fuzz 4096 fuzz/corpus/script"
  "engine_title_fuzz 4096 fuzz/corpus/title"
)
names=()
for h in "${harnesses[@]}"; do
  names+=("${h%% *}")
done
deep=$(( cores > ${#names[@]} ? cores - ${#names[@]} + 1 : 1 ))

cmake --preset sanitize >/dev/null
cmake --build build-asan --target "${names[@]}" -j "$cores"
work=build-asan/fuzzing
rm -rf "$work/finds"
mkdir -p "$work/finds"

# fuzz HARNESS PROCESSES MAX_LEN SEED_FOLDER...: each job writes its log as
# fuzz-<job>.log into the working folder, so each harness has its own.
fuzz() {
  local name=$1 processes=$2 maxlen=$3
  shift 3
  local corpus="$root/$work/corpus/$name" run="$root/$work/run/$name"
  mkdir -p "$corpus" "$run"
  rm -f "$run"/fuzz-*.log
  for seeds in "$@"; do
    cp -n "$seeds"/* "$corpus"/
  done
  (cd "$run" && "$root/build-asan/fuzz/$name" "$corpus" -jobs="$processes" -workers="$processes" \
     -max_len="$maxlen" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$memory" \
     -artifact_prefix="$root/$work/finds/$name-" -print_final_stats=1 >"$run/run.log" 2>&1)
}

echo "Fuzzing for ${seconds}s each on $cores processors"
pids=()
for h in "${harnesses[@]}"; do
  read -r name maxlen seeds <<<"$h"
  processes=1
  [ "$name" = classdir_fuzz ] && processes=$deep
  # shellcheck disable=SC2086 # the seed folders are separate words
  fuzz "$name" "$processes" "$maxlen" $seeds &
  pids+=($!)
done

failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -h '^stat::number_of_executed_units' "$work/run/$name"/fuzz-*.log |
      awk '{ n += $2 } END { print n + 0 }') inputs, no find"
  else
    failed=1
    echo "$name: FAILED"
    for log in "$work/run/$name"/fuzz-*.log; do
      sed -n '/^==[0-9]*==\|runtime error/,/^SUMMARY/p' "$log" | head -40
    done
  fi
done
if [ -n "$(ls -A "$work/finds")" ]; then
  echo "Finds (each becomes a fixture with a test that expects its clean error):"
  ls -d "$root/$work"/finds/*
  failed=1
fi
exit "$failed"

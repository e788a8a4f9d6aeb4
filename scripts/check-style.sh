#!/usr/bin/env bash
# Fails when a C++ source strays from .clang-format or trips a check of
# .clang-tidy. Layout is checked on every source (lib/, host/, gamedata/,
# tests/, bench/, fuzz/); lint on the library sources (lib/, host/,
# gamedata/), each compiled as the build compiles it, with the headers it
# includes. With no arguments every file is checked (a superset of any
# change, and quick enough for CI); with files as arguments (paths from the
# repository root), only those.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh
# One version of the tools, as another version lays code out differently.
format=clang-format-14
tidy=clang-tidy-14
run_tidy=run-clang-tidy-14

if [ $# -gt 0 ]; then
  sources=()
  for file in "$@"; do
    case $file in
      *.h | *.cpp) [ -f "$file" ] && sources+=("$(realpath --relative-to="$root" "$file")") ;;
    esac
  done
else
  mapfile -t sources < <(find lib host gamedata tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -type f | sort)
fi
if [ ${#sources[@]} -eq 0 ]; then
  echo "style: no C++ sources to check"
  exit 0
fi

failed=0
if ! "$format" --dry-run --Werror "${sources[@]}"; then
  echo "style: layout differs from .clang-format; to mend: $format -i FILE..."
  failed=1
fi

# Lint needs the compile commands of a configured build; configuring again
# picks up files added since.
cmake -S . -B build-tidy -G Ninja -DSKYLOOM_BENCH=OFF >/dev/null
# The translation units of lib/ and host/ among the files asked for. A header
# is linted through the sources that include it, so a header asks for all.
units=()
for file in "${sources[@]}"; do
  case $file in
    lib/*.h | host/*.h | gamedata/*.h) units=("^$root/(lib|host|gamedata)/"); break ;;
    lib/*.cpp | host/*.cpp | gamedata/*.cpp) units+=("^$root/${file//./\\.}\$") ;;
  esac
done
if [ ${#units[@]} -gt 0 ]; then
  if ! "$run_tidy" -clang-tidy-binary "$(command -v "$tidy")" -p build-tidy -j "$(nproc)" -quiet "${units[@]}"; then
    echo "style: clang-tidy found faults (checks in .clang-tidy)"
    failed=1
  fi
fi

[ "$failed" -eq 0 ] && echo "style: layout and lint clean"
exit "$failed"

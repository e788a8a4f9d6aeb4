#!/usr/bin/env bash
# Fails when a C++ source strays from .clang-format or trips a check of
# .clang-tidy. Layout is checked on every source; lint on the library
# sources (lib/, host/, gamedata/, engine/, apps/, tools/titlewriter/), each compiled as the
# build compiles it, with the headers it includes.
#
#   check-style.sh            layout of everything; lint of what changed
#                             since the commit named in .ci/linted (all of
#                             it when that file is missing or the lint
#                             settings changed), with the files that include
#                             a changed header
#   check-style.sh --all      layout and lint of everything
#
# Either, when clean on a committed tree, records HEAD in .ci/linted: what
# did not change since a clean commit is as clean as it was, so the next run
# lints only what changed after HEAD.
#   check-style.sh FILE...    layout and lint of those files only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh
# One version of the tools, as another version lays code out differently.
format=clang-format-14
tidy=clang-tidy-14
run_tidy=run-clang-tidy-14
folders=(lib host gamedata engine apps tests bench fuzz tools)
library='^(lib|host|gamedata|engine|apps|tools/titlewriter)/'

existing_folders() {
  local f
  for f in "$@"; do [ -d "$f" ] && echo "$f"; done
}

mode=changed
if [ "${1:-}" = "--all" ]; then
  mode=all
  shift
elif [ $# -gt 0 ]; then
  mode=files
fi

# The sources whose layout is checked.
if [ "$mode" = files ]; then
  sources=()
  for file in "$@"; do
    case $file in
      *.h | *.cpp) [ -f "$file" ] && sources+=("$(realpath --relative-to="$root" "$file")") ;;
    esac
  done
else
  mapfile -t sources < <(find $(existing_folders "${folders[@]}") \( -name '*.h' -o -name '*.cpp' \) -type f | sort)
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

# The library files to lint: those asked for, or those changed since the
# last commit linted whole.
base=""
if [ "$mode" = changed ] && [ -f .ci/linted ]; then
  base=$(tr -d '[:space:]' <.ci/linted)
  if ! git cat-file -e "$base^{commit}" 2>/dev/null ||
     ! git diff --quiet "$base" -- .clang-tidy CMakeLists.txt; then
    base=""
  fi
fi
if [ "$mode" = files ]; then
  lint=("${sources[@]}")
elif [ -n "$base" ]; then
  mapfile -t lint < <({ git diff --name-only --diff-filter=d "$base" -- '*.h' '*.cpp'
                        git ls-files --others --exclude-standard -- '*.h' '*.cpp'; } | sort -u)
  echo "style: linting what changed since $(git rev-parse --short "$base") (.ci/linted)"
else
  lint=("${sources[@]}")
fi

units=()
headers=()
for file in "${lint[@]}"; do
  [[ $file =~ $library ]] || continue
  case $file in
    *.cpp) units+=("$file") ;;
    *.h) headers+=("$file") ;;
  esac
done
# A header is linted through the units that include it, through other
# headers too: each round adds the files that include the headers of the
# round before.
declare -A seen=()
while [ ${#headers[@]} -gt 0 ]; do
  for header in "${headers[@]}"; do seen[$header]=1; done
  mapfile -t including < <(printf '#include "%s"\n' "${headers[@]}" |
    grep -rlF -f - $(existing_folders lib host gamedata engine apps tools/titlewriter) --include='*.cpp' --include='*.h' || true)
  headers=()
  for file in "${including[@]}"; do
    case $file in
      *.cpp) units+=("$file") ;;
      *.h) [ -n "${seen[$file]:-}" ] || headers+=("$file") ;;
    esac
  done
done
mapfile -t units < <(printf '%s\n' "${units[@]}" | sed '/^$/d' | sort -u)

if [ ${#units[@]} -gt 0 ]; then
  # Lint needs the compile commands of a configured build; configuring again
  # picks up files added since.
  # One command per source file, never the unity batches.
  cmake -S . -B build-tidy -G Ninja -DSKYLOOM_BENCH=OFF -DCMAKE_UNITY_BUILD=OFF >/dev/null
  # The commands are GCC's; clang-tidy refuses the options only GCC knows.
  sed -i 's/ -fvect-cost-model=dynamic//g' build-tidy/compile_commands.json
  patterns=()
  for file in "${units[@]}"; do
    patterns+=("^$root/${file//./\\.}\$")
  done
  echo "style: linting ${#units[@]} translation unit(s)"
  if ! "$run_tidy" -clang-tidy-binary "$(command -v "$tidy")" -p build-tidy -j "$(nproc)" -quiet "${patterns[@]}" \
         >build-tidy/lint.log 2>&1; then
    grep -E 'warning:|error:' -A3 build-tidy/lint.log | head -200
    echo "style: clang-tidy found faults (checks in .clang-tidy; all of it in build-tidy/lint.log)"
    failed=1
  fi
fi

if [ "$failed" -eq 0 ]; then
  echo "style: layout and lint clean"
  if [ "$mode" != files ] && git diff --quiet HEAD && [ -z "$(git ls-files --others --exclude-standard)" ]; then
    git rev-parse HEAD >.ci/linted
    echo "style: recorded $(git rev-parse --short HEAD) in .ci/linted; commit it"
  fi
fi
exit "$failed"

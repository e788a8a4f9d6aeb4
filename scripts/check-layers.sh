#!/usr/bin/env bash
# Fails when a library file includes a header of a higher layer. The layers,
# lowest first, follow the order of building; a folder may include its own
# headers and those of any folder below it. Tests, benchmarks, fuzz harnesses
# and tools sit above every layer and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(
  host
  host/sdl
  lib/core
  lib/containers
  lib/platform
  lib/objectdb
  lib/persist
  gamedata
  engine/app
  lib/imaging
  lib/display
  lib/media
  engine/present
  engine/screens
  engine/functions
  apps/skyloom
)

# The layer number of a path: its longest matching folder, or -1.
layer_of() {
  local path=$1 best=-1 length=0 i
  for i in "${!layers[@]}"; do
    local folder=${layers[$i]}
    if [[ $path == "$folder"/* && ${#folder} -gt $length ]]; then
      best=$i
      length=${#folder}
    fi
  done
  echo "$best"
}

failures=0
for i in "${!layers[@]}"; do
  folder=${layers[$i]}
  [ -d "$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${hit#*:}")
    # The file's own layer is that of its nearest folder (host/sdl inside host).
    own=$(layer_of "$file")
    [ "$own" -eq "$i" ] || continue
    target=$(layer_of "$header")
    if [ "$target" -gt "$own" ]; then
      echo "$file includes $header: ${layers[$target]} is above ${layers[$own]}"
      failures=$((failures + 1))
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$folder" --include='*.h' --include='*.cpp' || true)
done

if [ "$failures" -gt 0 ]; then
  echo "layering: $failures include(s) reach up"
  exit 1
fi
echo "layering: every include reaches down"

#!/usr/bin/env bash
# Fails when a library file includes a header of a higher layer, or when a
# library links a library of a higher layer. The layers, lowest first, follow
# the order of building; a folder may include its own headers and those of
# any folder of its layer or below. The build enforces the rest: each library
# sees only the headers of itself and of what it links (cmake/
# SkyloomHeaders.cmake), so with its links checked here an include that
# reaches up fails to compile too; this script is the fast check before a
# build. Tests, benchmarks, fuzz harnesses and tools sit above every layer
# and are not checked. One grep and two awk passes.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder layer: folders that share a number form one layer.
layers='
host             0
host/text        1
host/raster      2
host/quickdraw   3
host/movie       4
host/sdl         5
lib/core         10
lib/containers   11
lib/platform     12
lib/objectdb     13
lib/persist      14
gamedata         15
tools/titlewriter 22
lib/imaging      16
lib/display      17
lib/media        18
engine/kernel    20
engine/app       21
engine/present   21
engine/interact  21
engine/screens   21
engine/functions 21
apps/skyloom     30
'

# Includes that reach up today, each with the issue that removes it.
allowed='
'

folders=()
while read -r folder _; do
  [ -n "$folder" ] && [ -d "$folder" ] && folders+=("$folder")
done <<<"$layers"

grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "${folders[@]}" --include='*.h' --include='*.cpp' |
  awk -v layers="$layers" -v allowed="$allowed" '
    BEGIN {
      n = split(layers, rows, "\n")
      for (i = 1; i <= n; i++) if (split(rows[i], f, " ") == 2) level[f[1]] = f[2]
      n = split(allowed, rows, "\n")
      for (i = 1; i <= n; i++) if (split(rows[i], f, " ") == 2) ok[f[1] " " f[2]] = 1
    }
    # The layer of a path: that of its longest matching folder, or -1; the
    # folder is kept in name[].
    function layer_of(path,    best, longest, folder) {
      best = -1; longest = 0
      for (folder in level)
        if (index(path, folder "/") == 1 && length(folder) > longest) {
          best = level[folder]; longest = length(folder); name[path] = folder
        }
      return best
    }
    {
      file = $0; sub(/:.*/, "", file)
      header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      own = layer_of(file); target = layer_of(header)
      if (target > own && !((file " " header) in ok)) {
        printf "%s includes %s: %s is above %s\n", file, header, name[header], name[file]
        failures++
      }
    }
    END {
      if (failures) { printf "layering: %d include(s) reach up\n", failures; exit 1 }
      print "layering: every include reaches down"
    }'

# Each folder's library (add_library) and what it links
# (target_link_libraries, up to its closing parenthesis); words that name no
# library of the table (PUBLIC, PRIVATE, outside packages) are passed over.
lists=()
for folder in "${folders[@]}"; do
  [ -f "$folder/CMakeLists.txt" ] && lists+=("$folder/CMakeLists.txt")
done
awk -v layers="$layers" '
  BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) if (split(rows[i], f, " ") == 2) level[f[1]] = f[2]
  }
  { line = $0; sub(/#.*/, "", line); file = FILENAME; sub(/\/CMakeLists\.txt$/, "", file); text[file] = text[file] " " line }
  END {
    for (folder in text) {
      rest = text[folder]
      while (match(rest, /add_library\([ ]*[A-Za-z0-9_]+/)) {
        name = substr(rest, RSTART + 12, RLENGTH - 12); gsub(/ /, "", name)
        home[name] = folder
        rest = substr(rest, RSTART + RLENGTH)
      }
    }
    for (folder in text) {
      rest = text[folder]
      while (match(rest, /target_link_libraries\([^)]*\)/)) {
        call = substr(rest, RSTART + 22, RLENGTH - 23)
        rest = substr(rest, RSTART + RLENGTH)
        n = split(call, word, " ")
        if (!(word[1] in home)) continue
        for (i = 2; i <= n; i++)
          if ((word[i] in home) && level[home[word[i]]] > level[home[word[1]]]) {
            printf "%s links %s: %s is above %s\n", word[1], word[i], home[word[i]], home[word[1]]
            failures++
          }
      }
    }
    if (failures) { printf "layering: %d link(s) reach up\n", failures; exit 1 }
    print "layering: every link reaches down"
  }' "${lists[@]}"

#!/usr/bin/env bash
# Installs what the program needs, builds it, makes the sample title (once;
# again only when its writer changes) and plays it: in a window when there
# is a display, else headless on the tour of scripts/sample-tour.txt,
# writing its frames to a folder it names.
#   --headless   play headless even with a display
#   --window     open a window even without $DISPLAY or $WAYLAND_DISPLAY
#                (without a display the program says so and exits 1)
#   --tour       in a window, play the tour too (it ends the run)
# SKYLOOM_FRAMES names the frames' folder (default build/sample-frames).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=auto
tour=0
for arg in "$@"; do
  case "$arg" in
    --headless) mode=headless ;;
    --window) mode=window ;;
    --tour) tour=1 ;;
    *) echo "run.sh: unknown option '$arg' (--headless, --window, --tour)" >&2; exit 2 ;;
  esac
done
if [ "$mode" = auto ]; then
  mode=headless
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then mode=window; fi
fi
bash scripts/install-deps.sh
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target skyloom sample_title
program=build/apps/skyloom/skyloom
game=build/sample-title
if [ "$mode" = headless ]; then
  frames=${SKYLOOM_FRAMES:-build/sample-frames}
  "$program" --headless --game "$game" --script scripts/sample-tour.txt --frames "$frames"
  echo "run.sh: played the sample title headless; its frames are in $frames:"
  ls "$frames"
elif [ "$tour" = 1 ]; then
  "$program" --game "$game" --script scripts/sample-tour.txt --frames "${SKYLOOM_FRAMES:-build/sample-frames}"
else
  "$program" --game "$game"
fi

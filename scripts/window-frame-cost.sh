#!/usr/bin/env bash
# What a frame costs in a window: plays the sample title's tour (its frame
# lines left out) in a window on a virtual X server (Xvfb, 1920x1080,
# without a window manager) through SDL's X11 driver, and a run that quits
# at once; the tour's CPU time (the whole process's, user and system)
# beyond that start and exit is divided by the frame passes (DoFrame) it
# ran beyond theirs. The CPU time and the passes are read from the program
# as it exits (under gdb, stopped at _exit). Then the frame pass of the
# typical scene alone is measured by its benchmark, and the ratio printed.
# Last, the window idle on a still view (the hall, after the start movie is
# skipped): the program's CPU over 10 s of it, as a share of one core.
# Each is run $1 times (default 3) and the medians are printed.
# Needs xvfb, xdotool, x11-utils and gdb; builds skyloom and skyloom_bench
# first unless SKYLOOM_NO_BUILD is set. SKYLOOM_XDISPLAY is the X display
# number used (default 95).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
[ -n "${SKYLOOM_NO_BUILD:-}" ] || cmake --build build -j "$(nproc)" --target skyloom sample_title skyloom_bench >/dev/null

program=$PWD/build/apps/skyloom/skyloom
game=$PWD/build/sample-title
out=$PWD/build/window-frame-cost
rm -rf "$out"
mkdir -p "$out"
grep -v ' frame ' scripts/sample-tour.txt >"$out/tour.txt"
echo "at 0 quit" >"$out/quit.txt"

display=${SKYLOOM_XDISPLAY:-95}
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
for ((i = 0; i < 100; i++)); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

# Clicks No in the start question's box (the right one of its two buttons).
click_no() {
  local i id w h
  for ((i = 0; i < 1500; i++)); do
    for id in $(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Skyloom 4.0":.*/\1/p'); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG || continue
      w=$(xwininfo -id "$id" | sed -n 's/^ *Width: //p')
      h=$(xwininfo -id "$id" | sed -n 's/^ *Height: //p')
      xdotool mousemove --window "$id" $((w - 65)) $((h - 42)) click 1
      return 0
    done
    sleep 0.02
  done
  return 1
}

# Plays the script $1 in a window; prints the process's CPU seconds and
# its frame passes.
play() {
  local data=$out/data-$RANDOM
  mkdir -p "$data/run"
  chmod 700 "$data/run"
  click_no &
  XDG_DATA_HOME=$data XDG_RUNTIME_DIR=$data/run SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout -k 5 180 \
    gdb -q -batch -ex 'set pagination off' -ex 'break _exit' -ex run \
    -ex 'python import gdb, os; f = open("/proc/%d/stat" % gdb.selected_inferior().pid).read().rsplit(")", 1)[1].split(); print("cpu %f" % ((int(f[11]) + int(f[12])) / os.sysconf("SC_CLK_TCK")))' \
    -ex 'printf "passes %llu\n", (unsigned long long) qfFramePassCount()' -ex kill \
    --args "$program" --game "$game" --script "$1" --seed 7 >"$out/gdb.log" 2>&1 || true
  wait
  local cpu passes
  cpu=$(sed -n 's/^cpu //p' "$out/gdb.log")
  passes=$(sed -n 's/^passes //p' "$out/gdb.log")
  if [ -z "$cpu" ] || [ -z "$passes" ]; then
    echo "window-frame-cost: the run of $1 did not end as expected (see $out/gdb.log)" >&2
    exit 1
  fi
  echo "$cpu $passes"
}

# The process $1's CPU seconds so far (user and system).
cpu_of() {
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); split($0, f, " "); printf "%f\n", (f[12] + f[13]) / tick }' "/proc/$1/stat"
}

# The share of a core the program takes over 10 s idle on a still view.
idle() {
  local data=$out/data-$RANDOM pid clicker before after
  mkdir -p "$data/run"
  chmod 700 "$data/run"
  printf 'at 300 click 320 240\nat 20000 key alt+x\n' >"$out/idle.txt"
  click_no &
  clicker=$!
  XDG_DATA_HOME=$data XDG_RUNTIME_DIR=$data/run SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$program" --game "$game" --script "$out/idle.txt" --seed 7 >"$out/idle.log" 2>&1 &
  pid=$!
  wait "$clicker" || true
  sleep 6
  before=$(cpu_of "$pid")
  sleep 10
  after=$(cpu_of "$pid")
  wait "$pid" || true
  awk -v a="$before" -v b="$after" 'BEGIN { printf "%.2f\n", (b - a) / 10 * 100 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$out/per-frame"
: >"$out/doframe"
for ((r = 0; r < runs; r++)); do
  read -r tour_cpu tour_passes < <(play "$out/tour.txt")
  read -r quit_cpu quit_passes < <(play "$out/quit.txt")
  awk -v c="$tour_cpu" -v q="$quit_cpu" -v n="$tour_passes" -v m="$quit_passes" \
    'BEGIN { printf "%.1f\n", (c - q) / (n - m) * 1e6 }' >>"$out/per-frame"
  echo "window-frame-cost: run $((r + 1)): tour ${tour_cpu}s CPU, $tour_passes passes; start and quit ${quit_cpu}s, $quit_passes passes"
  build/bench/skyloom_bench --benchmark_filter=BM_EngineGraphicsDoFrameTypicalScene --benchmark_format=json 2>/dev/null |
    sed -n 's/^ *"p50_us": \([0-9.e+-]*\).*/\1/p' | head -n 1 >>"$out/doframe"
done
per_frame=$(median <"$out/per-frame")
doframe=$(median <"$out/doframe")
echo "window-frame-cost: CPU per frame pass in a window ${per_frame} us (median of $runs);" \
  "DoFrame of the typical scene ${doframe} us; ratio $(awk -v a="$per_frame" -v b="$doframe" 'BEGIN { printf "%.2f", a / b }')"

: >"$out/idle"
for ((r = 0; r < runs; r++)); do
  idle >>"$out/idle"
done
echo "window-frame-cost: idle on a still view $(median <"$out/idle") % of a core (median of $runs)"

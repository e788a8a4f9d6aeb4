#!/usr/bin/env bash
# The real-window test: plays the sample title's tour in a window on a
# virtual X server (Xvfb) through SDL's X11 driver, at 800x600, 1280x1024
# and 1920x1080, each without a window manager and with openbox (the two of
# a size side by side, each on an X server of its own). At four
# still views of the tour it takes a picture of the whole X screen and
# checks that the 640x480 game screen is there, scaled to the desktop with
# its aspect kept and centred, with black around it, and that, scaled back
# to 640x480, it matches the frame the program wrote at that moment, which
# matches the headless run's frame of that name. Then it checks what a
# player meets, with and without a window manager: the screen around the
# start question is black; Return answers the start question; the cursor
# over a link differs from the one over the background; a still view
# changes nothing on the screen for 2 s; a game saved through the file
# chooser (a stand-in for zenity on PATH, scripts/standin-zenity.sh) loads
# back into its place; while a chooser is
# open, the game window resized is repainted at its new size, and SIGTERM
# ends the program at once. Yes to the start question plays too. Last, the
# program started without a display says to use --headless and exits 1, one
# given an unreachable display names it and exits 1, and a second windowed
# copy of the title says that the title is already running and exits 0.
# (scripts/window-probe.py reads the pointer's picture and the window's
# changes from the X server.)
# Its pictures stay in build/window-test; a failing check names its files.
# SKYLOOM_XDISPLAY is the first X display number tried (default 90).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target skyloom sample_title

program=$PWD/build/apps/skyloom/skyloom
game=$PWD/build/sample-title
tour=$PWD/scripts/sample-tour.txt
probe=$PWD/scripts/window-probe.py
out=$PWD/build/window-test
rm -rf "$out"
mkdir -p "$out/bin"
# The desktop's file chooser, answered from files (scripts/standin-zenity.sh).
ln -s "$PWD/scripts/standin-zenity.sh" "$out/bin/zenity"
# Yes, the start question's first button, stands this far left of No.
yes_offset=90

sizes=(800x600 1280x1024 1920x1080)
wms=(none openbox)
# The frames of the tour checked against the screen: the first hall view
# and later views whose picture stands still. The tour played waits this
# long before each of them, for the view to settle however busy the
# machine, and after each, for the picture of the screen.
checked=(01-hall 02-hall-east 11-window 12-hall-again)
hold_ms=1000
# An RMSE (0 to 1) at most this, and at most this share of the frame's
# own distance from black, which is at least min_own: scaling blurs edges a
# little, but a black, misplaced or unscaled screen is far off.
max_error=0.05
max_share=0.3
min_own=0.05
# The bars around the game screen may be this bright (0 to 1); a band this
# wide along the game screen's edges is left out for the scaling's blur.
max_bar=0.02
edge=2

failures=0
fail() {
  echo "window-test: FAIL: $*" >&2
  failures=$((failures + 1))
}

# Everything started is ended when the script ends, however it ends: asked
# first, then, with what it started, killed after 5 s.
pids=()
stop_all() {
  local pid i
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    for ((i = 0; i < 50; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    pkill -KILL -P "$pid" 2>/dev/null || true
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
trap stop_all EXIT

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  local i
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Starts Xvfb at the size $1 on the first free display from
# SKYLOOM_XDISPLAY, its log in the folder $2, and sets DISPLAY to it.
xvfb_pid=
start_xvfb() {
  local n
  for ((n = ${SKYLOOM_XDISPLAY:-90}; n < ${SKYLOOM_XDISPLAY:-90} + 100; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # Without -noreset the server starts anew whenever its last client
    # leaves, and refuses the next one meanwhile.
    Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp -noreset >"$2/xvfb.log" 2>&1 &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    export DISPLAY=":$n"
    if wait_for 50 xdotool getdisplaygeometry; then
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
  done
  echo "window-test: no free X display to start Xvfb on" >&2
  exit 1
}

# Starts openbox, its log in the folder $1, and waits until it manages the
# screen.
start_openbox() {
  openbox --sm-disable >"$1/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 50 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start"
}

# The rectangle "width height x y" of the 640x480 game screen on a desktop
# of width $1 and height $2: scaled to fit, aspect kept, centred.
game_rect() {
  awk -v W="$1" -v H="$2" 'BEGIN {
    s = W / 640; if (H / 480 < s) s = H / 480
    w = int(640 * s + 0.5); h = int(480 * s + 0.5)
    printf "%d %d %d %d\n", w, h, int((W - w) / 2), int((H - h) / 2)
  }'
}

# The RMSE (0 to 1) between two pictures of the same size; empty when they
# cannot be compared.
rmse() {
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/^[0-9.e+-]* (\([0-9.e+-]*\))$/\1/p' || true
}

# Whether the picture $1 is near the frame $2 (a bright enough one); sets
# error and own, the RMSE of $1 and of black from $2.
near() {
  local black=${1%.png}-black.png
  convert "$2" -evaluate set 0 "$black"
  error=$(rmse "$1" "$2")
  own=$(rmse "$black" "$2")
  [ -n "$error" ] && [ -n "$own" ] &&
    awk -v e="$error" -v o="$own" -v m="$max_error" -v s="$max_share" -v b="$min_own" \
      'BEGIN { exit !(o >= b && e <= m && e <= s * o) }'
}

# Checks the picture of the screen $1 against the frame $2 the program wrote
# at that moment and the headless run's frame $3 of the same name, on a
# desktop of width $4 and height $5; $6 names the moment.
check_screen() {
  local shot=$1 frame=$2 reference=$3 width=$4 height=$5 what=$6
  local error own size
  # The frame is the 640x480 game screen, as headless.
  size=$(identify -format '%wx%h' "$frame" 2>/dev/null || true)
  if [ "$size" != 640x480 ]; then
    fail "$what: the frame the program wrote is ${size:-unreadable}, not 640x480: $frame"
    return
  fi
  if ! near "$frame" "$reference"; then
    fail "$what: the frame the program wrote differs from the headless one" \
      "(RMSE ${error:-?}, the headless one's own ${own:-?}): $frame, $reference"
  fi
  local w h x y
  read -r w h x y < <(game_rect "$width" "$height")
  # Outside the game screen, black.
  local bar
  bar=$(convert "$shot" -fill black \
    -draw "rectangle $((x - edge)),$((y - edge)) $((x + w - 1 + edge)),$((y + h - 1 + edge))" \
    -format '%[fx:maxima]' info:)
  if awk -v b="$bar" -v m="$max_bar" 'BEGIN { exit !(b > m) }'; then
    fail "$what: the screen around the game's ${w}x${h} at $x,$y is not black (brightest $bar): $shot"
  fi
  # Inside it, the frame scaled.
  local game=${shot%.png}-game.png
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -resize '640x480!' "$game"
  if near "$game" "$frame"; then
    echo "window-test: $what: the game screen ${w}x${h} at $x,$y matches its frame (RMSE $error)"
  else
    fail "$what: the game's ${w}x${h} at $x,$y does not match the frame" \
      "(RMSE ${error:-?}, the frame's own ${own:-?}): $shot, $frame"
  fi
}

# A picture of the whole X screen as the PNG $1.
screenshot() {
  # One image of the root: windows that come and go do not disturb it.
  xwd -root -screen -silent -out "${1%.png}.xwd" && convert "xwd:${1%.png}.xwd" "$1" && rm -f "${1%.png}.xwd"
}

# The ids of the top-level windows, under a window manager's frames too,
# that are dialogs named $1.
dialogs_named() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\":.*/\1/p"); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
      echo "$id"
    fi
  done
}

# The id of the start question's box of the program $1, once it shows
# (up to 20 s); empty when none came while the program ran.
question_box() {
  local i box
  for ((i = 0; i < 1000; i++)); do
    kill -0 "$1" 2>/dev/null || return 0
    box=$(dialogs_named "Skyloom 4.0" | head -n 1)
    if [ -n "$box" ]; then
      echo "$box"
      return 0
    fi
    sleep 0.02
  done
}

# Answers the question the program asks at start as a player does: a click
# on No, the right one of the box's two buttons (its Escape key answers
# nothing). FALSE when no box came while the program $1 ran, or it stayed.
answer_no() {
  local try id w h
  for ((try = 0; try < 3; try++)); do
    id=$(question_box "$1")
    [ -n "$id" ] || return 1
    w=$(xwininfo -id "$id" | sed -n 's/^ *Width: //p')
    h=$(xwininfo -id "$id" | sed -n 's/^ *Height: //p')
    xdotool mousemove --window "$id" $((w - 65)) $((h - 42)) click 1
    # The pointer then leaves the game screen's middle.
    wait_for 20 sh -c "! xwininfo -id $id >/dev/null 2>&1 || ! xwininfo -id $id | grep -q IsViewable" &&
      return 0
  done
  return 1
}

# Waits up to 40 s for the file $1, while the program $2 runs.
wait_for_file() {
  local i
  for ((i = 0; i < 2000; i++)); do
    [ -f "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || { [ -f "$1" ]; return; }
    sleep 0.02
  done
  return 1
}

# Plays the tour in a window on a desktop of the size $1 ("800x600") with
# the window manager $2 (none or openbox).
play_tour() {
  local size=$1 wm=$2
  local dir=$out/$size-$wm
  mkdir -p "$dir/frames" "$dir/data" "$dir/run"
  chmod 700 "$dir/run"
  start_xvfb "$size" "$dir"
  [ "$wm" = openbox ] && start_openbox "$dir"
  local width height
  read -r width height < <(xdotool getdisplaygeometry)
  echo "window-test: the tour on a ${width}x${height} desktop, window manager: $wm"
  XDG_DATA_HOME=$dir/data XDG_RUNTIME_DIR=$dir/run SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout -k 5 120 \
    "$program" --game "$game" --script "$out/tour.txt" --frames "$dir/frames" --seed 7 >"$dir/out.log" 2>"$dir/err.log" &
  local pid=$!
  pids+=("$pid")
  if ! answer_no "$pid"; then
    fail "$size, $wm: the start question did not come, or a click on No did not answer it"
  fi
  local frame
  for frame in "${checked[@]}"; do
    if ! wait_for_file "$dir/frames/$frame.png" "$pid"; then
      fail "$size, $wm: the program wrote no frame $frame (see $dir/err.log)"
      break
    fi
    screenshot "$dir/$frame-screen.png" || fail "$size, $wm, $frame: no picture of the screen"
  done
  local code=0
  wait "$pid" || code=$?
  [ "$code" = 0 ] || fail "$size, $wm: the program ended with exit code $code (see $dir/err.log)"
  # The checks take time: they come after the run, not to miss a moment.
  for frame in "${checked[@]}"; do
    [ -f "$dir/$frame-screen.png" ] && [ -f "$dir/frames/$frame.png" ] &&
      check_screen "$dir/$frame-screen.png" "$dir/frames/$frame.png" "$out/headless/$frame.png" \
        "$width" "$height" "$size, $wm, $frame"
  done
  stop_all
}

# Without a display, the program says how to run headless and exits 1.
no_display() {
  local dir=$out/no-display code=0
  mkdir -p "$dir/data"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$dir/data" timeout -k 5 30 \
    "$program" --game "$game" >"$dir/out.log" 2>"$dir/err.log" || code=$?
  if [ "$code" = 1 ] && grep -q -e --headless "$dir/err.log"; then
    echo "window-test: without a display: exit code 1 and \"$(grep -e --headless "$dir/err.log" | head -n 1)\""
  else
    fail "without a display: exit code $code, and no line naming --headless on standard error ($dir/err.log)"
  fi
}

# A second windowed copy of the title while the first plays says that the
# title is already running and exits 0.
second_copy() {
  local dir=$out/second-copy code=0
  mkdir -p "$dir/data" "$dir/run"
  chmod 700 "$dir/run"
  start_xvfb 800x600 "$dir"
  XDG_DATA_HOME=$dir/data XDG_RUNTIME_DIR=$dir/run SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout -k 5 60 \
    "$program" --game "$game" >"$dir/first-out.log" 2>"$dir/first-err.log" &
  local first=$!
  pids+=("$first")
  answer_no "$first" || fail "second copy: the first copy's start question did not come or stayed"
  XDG_DATA_HOME=$dir/data XDG_RUNTIME_DIR=$dir/run SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout -k 5 15 \
    "$program" --game "$game" >"$dir/out.log" 2>"$dir/err.log" || code=$?
  if [ "$code" = 0 ] && grep -q "already running" "$dir/err.log"; then
    echo "window-test: a second copy: exit code 0 and \"$(grep "already running" "$dir/err.log" | head -n 1)\""
  else
    fail "a second copy: exit code $code, and no line saying \"already running\" on standard error ($dir/err.log)"
  fi
  kill -0 "$first" 2>/dev/null || fail "second copy: the first copy ended (see $dir/first-err.log)"
  stop_all
}

# The screen's point "x y" of the game screen's point $1,$2 on a desktop of
# width $3 and height $4, the game scaled to fit and centred as game_rect has it.
to_screen() {
  awk -v W="$3" -v H="$4" -v x="$1" -v y="$2" 'BEGIN {
    s = W / 640; if (H / 480 < s) s = H / 480
    w = int(640 * s + 0.5); h = int(480 * s + 0.5)
    printf "%d %d\n", int((W - w) / 2 + x * s), int((H - h) / 2 + y * s)
  }'
}

# The id of the game's own window (under a window manager's frame too).
game_window() {
  xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Skyloom 4.0": ("skyloom" "skyloom").*/\1/p' | head -n 1
}

# The game screen cut from the picture of the screen $1, scaled back to
# 640x480, into $2; the desktop is $3 wide and $4 high.
game_of() {
  local w h x y
  read -r w h x y < <(game_rect "$3" "$4")
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -resize '640x480!' "$2"
}

# Clicks the game screen's point $1,$2 on a desktop $3 wide and $4 high.
click_game() {
  local x y
  read -r x y < <(to_screen "$1" "$2" "$3" "$4")
  xdotool mousemove "$x" "$y" click 1
}

# Waits up to $1 tenths of a second until the game screen on the desktop
# $3 x $4 is near the frame $2; its pictures go to the folder $5.
wait_for_view() {
  local tenths=$1 frame=$2 width=$3 height=$4 dir=$5 i
  for ((i = 0; i < tenths; i += 5)); do
    screenshot "$dir/wait.png" && game_of "$dir/wait.png" "$dir/wait-game.png" "$width" "$height" &&
      near "$dir/wait-game.png" "$frame" && return 0
    sleep 0.5
  done
  return 1
}

# The pointer's picture where the game screen's point $1,$2 is: what the X
# server shows as the cursor, and the screen around the pointer (where the
# game draws its own cursors), into the file $5.
pointer_at() {
  local x y
  read -r x y < <(to_screen "$1" "$2" "$3" "$4")
  xdotool mousemove "$x" "$y"
  sleep 0.5
  screenshot "$5.png" && convert "$5.png" -crop "48x48+$((x - 16))+$((y - 16))" +repage "$5-around.png"
  /usr/bin/python3 "$probe" cursor
}

# Starts the program as a player would, in the folder $1 on a desktop of
# the size $2 with the window manager $3 (none or openbox), ended after $4
# seconds, the stand-in chooser on PATH; sets game_pid, game_width,
# game_height and game_box, the start question's box (empty when none came).
start_game() {
  local dir=$1 size=$2 wm=$3 limit=$4
  mkdir -p "$dir/data" "$dir/run" "$dir/standin"
  chmod 700 "$dir/run"
  start_xvfb "$size" "$dir"
  [ "$wm" = openbox ] && start_openbox "$dir"
  read -r game_width game_height < <(xdotool getdisplaygeometry)
  PATH=$out/bin:$PATH STANDIN_DIR=$dir/standin XDG_DATA_HOME=$dir/data XDG_RUNTIME_DIR=$dir/run \
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout -k 5 "$limit" "$program" --game "$game" --seed 7 \
    >"$dir/out.log" 2>"$dir/err.log" &
  game_pid=$!
  pids+=("$game_pid")
  game_box=$(question_box "$game_pid")
}

# Checks that, while the box $1 is up, the screen outside it (and outside
# its window manager's frame) is black: the game window is painted black
# from its first map. The picture goes to $2; $3 names the moment.
check_black_around() {
  local box=$1 shot=$2 what=$3
  # The box's frame: its outermost ancestor below the root.
  local frame=$box line
  while line=$(xwininfo -children -id "$frame" 2>/dev/null | grep 'Parent window id:'); do
    case $line in *"(the root window)"*) break ;; esac
    frame=$(sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$line")
  done
  local info w h x y
  info=$(xwininfo -id "$frame")
  w=$(sed -n 's/^ *Width: //p' <<<"$info")
  h=$(sed -n 's/^ *Height: //p' <<<"$info")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  screenshot "$shot" || { fail "$what: no picture of the screen under the question"; return; }
  local bright
  bright=$(convert "$shot" -fill black -draw "rectangle $((x - edge)),$((y - edge)) $((x + w - 1 + edge)),$((y + h - 1 + edge))" \
    -format '%[fx:maxima]' info:)
  if awk -v b="$bright" -v m="$max_bar" 'BEGIN { exit !(b > m) }'; then
    fail "$what: around the start question the screen is not black (brightest $bright): $shot"
  else
    echo "window-test: $what: the screen around the start question is black"
  fi
}

# What a player does in a window on a desktop of 1024x768 with the window
# manager $1: Return answers the start question; the cursor over a link is
# not the one over the background; a still view presents nothing; a game
# saved through the chooser is loaded back through it into its place; while
# a chooser is open the game window repaints at its new size when resized,
# and SIGTERM ends the program at once.
player() {
  local wm=$1
  local dir=$out/player-$wm
  start_game "$dir" 1024x768 "$wm" 180
  local pid=$game_pid box=$game_box width=$game_width height=$game_height
  echo "window-test: a player on a ${width}x${height} desktop, window manager: $wm"
  if [ -z "$box" ]; then
    fail "player, $wm: the start question did not come (see $dir/err.log)"
    stop_all
    return
  fi
  # From its first map the game window is black around the question.
  check_black_around "$box" "$dir/question.png" "player, $wm"
  # Return, pressed wherever the keyboard's focus is, answers the question.
  sleep 0.3
  xdotool key Return
  if ! wait_for 50 sh -c "! xwininfo -id $box >/dev/null 2>&1 || ! xwininfo -id $box | grep -q IsViewable"; then
    fail "player, $wm: Return did not answer the start question"
    xdotool mousemove --window "$box" $(($(xwininfo -id "$box" | sed -n 's/^ *Width: //p') - 65)) \
      $(($(xwininfo -id "$box" | sed -n 's/^ *Height: //p') - 42)) click 1
  fi
  kill -0 "$pid" 2>/dev/null || { fail "player, $wm: the program ended after the start question (see $dir/err.log)"; stop_all; return; }
  wait_for_view 100 "$out/headless/01-hall.png" "$width" "$height" "$dir" ||
    fail "player, $wm: the first view did not come after the start question (see $dir/wait-game.png)"
  local win
  win=$(game_window)

  # The cursor over a link is that link's, not the background's.
  local plain link
  plain=$(pointer_at 320 460 "$width" "$height" "$dir/cursor-background")
  link=$(pointer_at 560 200 "$width" "$height" "$dir/cursor-link")
  local around
  around=$(rmse "$dir/cursor-background-around.png" "$dir/cursor-link-around.png")
  if [ "$plain" = "$link" ] && awk -v e="${around:-0}" 'BEGIN { exit !(e < 0.02) }'; then
    fail "player, $wm: the cursor over a link ($link) looks as over the background ($plain): $dir/cursor-*"
  else
    echo "window-test: player, $wm: the cursor over a link differs from the background's"
  fi

  # A still view, the pointer resting on the background: nothing presented.
  local x y changes
  read -r x y < <(to_screen 320 460 "$width" "$height")
  xdotool mousemove "$x" "$y"
  sleep 1
  changes=$(/usr/bin/python3 "$probe" damage "$win" 2 || echo "? ?")
  if [ "${changes%% *}" = 0 ]; then
    echo "window-test: player, $wm: a still view presents nothing for 2 s"
  else
    fail "player, $wm: a still view changed the window ${changes%% *} times in 2 s (area ${changes#* })"
  fi

  # Saved on the stairs through the chooser, loaded back in the hall.
  # The chooser offers the data folder, which holds the saves.
  local save=$dir/data/skyloom/$(basename "$game")/game1.sl
  echo "$save" >"$dir/standin/save-path"
  echo "$save" >"$dir/standin/load-path"
  click_game 320 200 "$width" "$height"
  sleep 2.5
  screenshot "$dir/stairs.png" && game_of "$dir/stairs.png" "$dir/stairs-game.png" "$width" "$height"
  click_game 320 110 "$width" "$height"
  if wait_for 100 test -s "$save"; then
    click_game 320 310 "$width" "$height"
    sleep 2
    click_game 320 110 "$width" "$height"
    if wait_for_view 60 "$dir/stairs-game.png" "$width" "$height" "$dir"; then
      echo "window-test: player, $wm: a game saved through the chooser loads back onto the stairs"
    else
      fail "player, $wm: the game loaded through the chooser is not on the stairs: $dir/wait-game.png, $dir/stairs-game.png"
    fi
  else
    fail "player, $wm: Save through the chooser wrote no game (asked: $(tr '\n' ' ' <"$dir/standin/asked" 2>/dev/null))"
  fi

  # A chooser held open: the game window, resized meanwhile, is repainted
  # at its new size; SIGTERM then ends the program at once.
  rm -f "$dir/standin/load-path"
  touch "$dir/standin/hold"
  local asked
  asked=$(wc -l <"$dir/standin/asked" 2>/dev/null || echo 0)
  click_game 320 110 "$width" "$height"
  if wait_for 50 sh -c "[ \$(wc -l <'$dir/standin/asked') -gt $asked ]"; then
    xdotool windowsize "$win" 800 500
    sleep 1.5
    local gw gh gx gy
    gw=$(xwininfo -id "$win" | sed -n 's/^ *Width: //p')
    gh=$(xwininfo -id "$win" | sed -n 's/^ *Height: //p')
    gx=$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: *//p')
    gy=$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left Y: *//p')
    screenshot "$dir/resized.png" && convert "$dir/resized.png" -crop "${gw}x${gh}+${gx}+${gy}" +repage "$dir/resized-window.png"
    if [ "$gw" != "$width" ] || [ "$gh" != "$height" ]; then
      check_screen "$dir/resized-window.png" "$dir/stairs-game.png" "$dir/stairs-game.png" "$gw" "$gh" \
        "player, $wm, resized to ${gw}x${gh} under a chooser"
    else
      fail "player, $wm: the game window was not resized (still ${gw}x${gh})"
    fi
    # The signal goes to timeout, which hands it on to the program.
    local start code=0 ms
    start=$(date +%s%N)
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || code=$?
    ms=$((($(date +%s%N) - start) / 1000000))
    if [ "$ms" -le 3000 ]; then
      echo "window-test: player, $wm: SIGTERM under a chooser ended the program (status $code) in $ms ms"
    else
      fail "player, $wm: SIGTERM under a chooser took $ms ms to end the program (status $code)"
    fi
  else
    fail "player, $wm: no chooser opened from the top strip"
  fi
  rm -f "$dir/standin/hold"
  stop_all
}

# Yes to the start question plays too: the first view comes.
answer_yes() {
  local dir=$out/yes
  start_game "$dir" 800x600 none 60
  local pid=$game_pid box=$game_box width=$game_width height=$game_height
  if [ -z "$box" ]; then
    fail "yes: the start question did not come (see $dir/err.log)"
  else
    sleep 0.3
    # Yes is the box's first button, No its second (answer_no's).
    local w h
    w=$(xwininfo -id "$box" | sed -n 's/^ *Width: //p')
    h=$(xwininfo -id "$box" | sed -n 's/^ *Height: //p')
    xdotool mousemove --window "$box" $((w - 65 - yes_offset)) $((h - 42)) click 1
    if wait_for_view 100 "$out/headless/01-hall.png" "$width" "$height" "$dir"; then
      echo "window-test: Yes to the start question plays to the first view"
    else
      fail "yes: the first view did not come after Yes (see $dir/wait-game.png, $dir/err.log)"
    fi
    kill -0 "$pid" 2>/dev/null || fail "yes: the program ended after Yes (see $dir/err.log)"
  fi
  stop_all
}

# A display named that cannot be reached is named so, with exit code 1.
unreachable_display() {
  local dir=$out/unreachable code=0
  mkdir -p "$dir/data" "$dir/run"
  chmod 700 "$dir/run"
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:199 XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/run" timeout -k 5 30 \
    "$program" --game "$game" >"$dir/out.log" 2>"$dir/err.log" || code=$?
  if [ "$code" = 1 ] && grep -q -F ":199 cannot be reached" "$dir/err.log"; then
    echo "window-test: an unreachable display: exit code 1 and \"$(grep -F ":199" "$dir/err.log" | head -n 1)\""
  else
    fail "an unreachable display: exit code $code, and no line naming ':199' as unreachable ($dir/err.log)"
  fi
}

# The tour played: the sample tour, waiting hold_ms before and after each
# checked frame; and its frames played headless, to check the window's against.
awk -v hold="$hold_ms" -v names=" ${checked[*]} " '
  $1 != "at" { next }
  $3 == "frame" && index(names, " " $4 " ") { shift += hold; $2 += shift; print; shift += hold; next }
  { $2 += shift; print }
' "$tour" >"$out/tour.txt"
XDG_DATA_HOME=$out/headless-data timeout -k 5 120 "$program" --headless --game "$game" --script "$out/tour.txt" \
  --frames "$out/headless" --seed 7 >"$out/headless.log" 2>&1 ||
  { echo "window-test: the headless tour failed (see $out/headless.log)" >&2; exit 1; }

# The tours of one desktop size play side by side, each on an X server of
# its own (its display numbers apart from the other's), its lines kept
# until it ends.
for size in "${sizes[@]}"; do
  tours=()
  for ((k = 0; k < ${#wms[@]}; k++)); do
    wm=${wms[k]}
    (
      SKYLOOM_XDISPLAY=$((${SKYLOOM_XDISPLAY:-90} + 10 * k))
      failures=0
      pids=()  # its own: the other tour is not its to end
      play_tour "$size" "$wm"
      exit $((failures > 0))
    ) >"$out/tour-$size-$wm.log" 2>&1 &
    tours+=($!)
    pids+=($!)
  done
  for ((k = 0; k < ${#wms[@]}; k++)); do
    code=0
    wait "${tours[k]}" || code=$?
    cat "$out/tour-$size-${wms[k]}.log"
    [ "$code" = 0 ] || failures=$((failures + 1))
  done
  pids=()
done
no_display
unreachable_display
second_copy
for wm in "${wms[@]}"; do
  player "$wm"
done
answer_yes

if [ "$failures" -gt 0 ]; then
  echo "window-test: $failures check(s) failed; the pictures are in $out" >&2
  exit 1
fi
echo "window-test: all checks passed"

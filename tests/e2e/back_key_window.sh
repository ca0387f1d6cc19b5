#!/bin/sh
# Runs back_window.script in a small window on the current X display (run it under xvfb-run) and
# presses the real Escape key with xdotool each time the script shows, by a marker picture, that
# it waits for the next press. Exits with the program's exit code.
#   back_key_window.sh MODSHELF ASSETS SCRIPT WORK
# MODSHELF_EMULATOR, when set, runs the program (a cross build's) through that emulator.
set -eu
app=$1
assets=$2
script=$3
work=$4
mkdir -p "$work"
cd "$work"
rm -rf step_1.png step_2.png step_3.png step_4.png final.png data downloads game opened.txt
mkdir -p game
# Real key presses need the X11 window, whatever video driver the test environment names. In a
# sanitized build the X11 driver's libraries, loaded at run time and unnamed in the leak report,
# leak once per process; leaks of our own are checked by the headless runs of the same road.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 ${MODSHELF_EMULATOR:-} "$app" --size 270x600 --ads nofill --data-dir data --game-dir game \
  --downloads downloads --open-with "$(dirname "$script")/record_argument.sh" \
  --assets "$assets" --script "$script" --screenshot final.png &
pid=$!
for step in 1 2 3 4; do
  tries=0
  until [ -e "step_$step.png" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "back_key_window: the program ended before step $step" >&2
      wait "$pid" || exit $?
      exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then
      echo "back_key_window: no step $step within 60 s" >&2
      kill "$pid"
      exit 1
    fi
    sleep 0.1
  done
  window=$(xdotool search --name '^modshelf$' | head -n 1)
  if [ -z "$window" ]; then
    echo "back_key_window: no modshelf window on $DISPLAY" >&2
    kill "$pid"
    exit 1
  fi
  xdotool windowfocus --sync "$window"
  xdotool key Escape
done
wait "$pid"

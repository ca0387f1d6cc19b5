#!/usr/bin/env bash
# The CPU an idle window costs: starts a virtual X server (Xvfb, 60 Hz pacing comes from the
# programs themselves), runs the app windowed over the demo assets, over the app's own assets on
# a first run (the consent page over the loading page) and on a later run (the main menu), and,
# beside them, the minimal SDL2 + SDL_ttf program (its event loop alone, then drawing and
# presenting every frame), lets each settle, then reads its CPU time from /proc over SECONDS of
# idling.
#   bench/idle_window.sh [BUILD_DIR] [SECONDS]
# BASELINE_MODSHELF=path measures another modshelf binary on the consent page and the main menu
# the same way (an older build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
seconds=${2:-10}
app=$build/desktop/modshelf
minimal=$build/bench/reference/minimal_sdl
for b in "$app" "$minimal"; do
  [[ -x $b ]] || { echo "idle_window: $b is missing; build the benchmarks first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "idle_window: Xvfb is not installed (skipped)"; exit 0; }

display=
for n in $(seq 90 120); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
done
[[ -n $display ]] || { echo "idle_window: no free display number" >&2; exit 2; }
work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
# cpu_of PID: user + system time in clock ticks (fields 14 and 15 of /proc/PID/stat).
cpu_of() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# measure NAME COMMAND...: starts COMMAND on the virtual display, waits $settle seconds for it to
# settle, samples its CPU time over $seconds and stops it.
settle=3
measure() {
  local name=$1; shift
  DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/xdg "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "idle_window: $name exited early:" >&2; cat "$work/$name.log" >&2; return 1
  fi
  local before after
  before=$(cpu_of "$pid")
  sleep "$seconds"
  after=$(cpu_of "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v d=$((after - before)) -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "%-38s %6.1f %% of a core\n", n, 100 * d / t / s }'
}

echo "idle window on Xvfb, CPU over $seconds s after 3 s of settling (the app's own pages 10 s):"
# The demo scene's components live with the test fixtures, in modshelf-demo (a tree with tests).
demo=$build/desktop/modshelf-demo
if [[ -x $demo ]]; then
  measure "modshelf (demo scene)" "$demo" --assets "$root/tests/fixtures/demo" --data-dir "$work/data"
else
  echo "modshelf (demo scene): skipped, $demo is not built"
fi
# A first run waits on the consent page; a later one (consent stored) settles on the main menu
# once the loading page has ended (it waits up to several seconds for the app-open ad).
settle=10
measure "modshelf (first run, consent page)" "$app" --assets "$root/assets" \
  --data-dir "$work/data-first"
mkdir -p "$work/data-later"
printf '%s\n' '{"format": 1, "entries": {"IsAdmobNpa": {"string": "0"}, "IsUnityAdsConsent": {"string": "true"}, "locale": {"string": "en"}}}' \
  >"$work/data-later/preferences.json"
# The sandbox's app-open ad covers the main menu until closed; without a fill the menu shows bare.
measure "modshelf (later run, main menu)" "$app" --assets "$root/assets" --data-dir "$work/data-later"
measure "modshelf (main menu, no ad fills)" "$app" --assets "$root/assets" --ads nofill \
  --data-dir "$work/data-later"
if [[ -n ${BASELINE_MODSHELF:-} ]]; then
  measure "baseline modshelf (consent page)" "$BASELINE_MODSHELF" --assets "$root/assets" \
    --data-dir "$work/data-baseline-first"
  measure "baseline modshelf (main menu)" "$BASELINE_MODSHELF" --assets "$root/assets" \
    --data-dir "$work/data-later"
fi
settle=3
measure "minimal SDL, event loop only" "$minimal" poll $((seconds + 10))
measure "minimal SDL, drawing every frame" "$minimal" draw $((seconds + 10))

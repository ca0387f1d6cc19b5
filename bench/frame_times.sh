#!/usr/bin/env bash
# Frame times of the app headless (virtual time, 540 x 1200): the mods list dragged, a mod's page
# opened and swiped, and back, from the script's `frametimes` lines. The CPU time of each drawn
# frame is counted; a 120 Hz display leaves 8.3 ms a frame.
# Usage: bench/frame_times.sh [BUILD_DIR] [RUNS]   (an optimised build; scripts/bench makes one)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
runs=${2:-3}
app=$build/desktop/modshelf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
names=("list dragged" "description opening" "screenshots swiped" "back to the list")
for run in $(seq "$runs"); do
  mkdir -p "$work/data$run"
  printf '%s\n' '{"format": 1, "entries": {"IsAdmobNpa": {"string": "0"}, "IsUnityAdsConsent": {"string": "true"}, "locale": {"string": "en"}}}' \
    >"$work/data$run/preferences.json"
  "$app" --headless --assets "$root/assets" --data-dir "$work/data$run" \
    --script "$root/bench/frames/list_and_pages.script" >"$work/log$run" 2>&1
  # The first line covers the frames before the list; the next ones, the named stretches.
  mapfile -t lines < <(grep -o 'frametimes: .*' "$work/log$run")
  for i in "${!names[@]}"; do
    echo "run $run, ${names[$i]}: ${lines[$((i + 1))]#frametimes: }"
  done
done

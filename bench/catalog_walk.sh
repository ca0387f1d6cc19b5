#!/usr/bin/env bash
# The walk of a large catalog, headless: a synthetic catalog of N mods (scripts/synthetic-catalog),
# the mods list dragged from its top to its end and back, then 20 mods opened one after the other,
# their 5 screenshots swiped through and back to the list. Reports the frame times of each stretch
# (the script's `frametimes` lines: CPU time of each drawn frame), the longest frame of the page
# openings, and the peak resident memory of the whole run.
# Usage: bench/catalog_walk.sh [N] [BUILD_DIR] [CATALOG_DIR]   (N 300; an optimised build, as
# scripts/bench makes; CATALOG_DIR is kept and reused when given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-300}
build=${2:-$root/build-bench}
app=$build/desktop/modshelf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalog=${3:-$work/catalog}
export SDL_AUDIODRIVER=dummy

if [ ! -f "$catalog/data/mods.json" ] ||
  [ "$(grep -c '"fileName"' "$catalog/data/mods.json")" != "$count" ]; then
  "$root/scripts/synthetic-catalog" "$count" "$catalog" >/dev/null
fi

# Card pitch and the travel of the swipes, in reference units: a card and its gap are 398 high;
# a 120-unit swipe left to glide out moves the list about 490, and a 900-unit one followed by
# the next a third of a second later about 2,500.
pitch=398
step=490
{
  cat <<'EOF'
until inactive Pages/Loading 10
if active **/AdOverlay wait 4
if active **/AdOverlay/**/closeButton tap **/AdOverlay/**/closeButton
until inactive **/AdOverlay 2
tap **/MainMenu/**/modsButton
until active **/Mods 2
wait 1
frametimes
stats
EOF
  swipes=$(((count * pitch) / 2000 + 4))
  for _ in $(seq "$swipes"); do
    printf 'swipe **/Mods/**/list 0 -900\nframes 20\n'
  done
  printf 'wait 2\nframetimes\nstats\nexpect active **/Mods/**/mod_%d\n' $((count - 1))
  for _ in $(seq "$swipes"); do
    printf 'swipe **/Mods/**/list 0 900\nframes 20\n'
  done
  printf 'wait 2\nframetimes\nstats\nexpect active **/Mods/**/mod_0\n'
  # Twenty mods from the top: after k short swipes the card at the middle of the list is about
  # (k * step + 233) / pitch.
  for k in $(seq 1 20); do
    id=$(((k * step + 233 + pitch / 2) / pitch))
    [ "$id" -lt "$count" ] || break
    printf 'swipe **/Mods/**/list 0 -120\nframes 240\nframetimes\n'
    printf 'tap **/Mods/**/mod_%d/descriptionButton\nuntil active **/ModDescription 2\nwait 1\nframetimes\n' "$id"
    for _ in 1 2 3 4; do
      printf 'swipe **/ModDescription/**/scrollSnap -200 0\nwait 0.5\n'
    done
    # Going back may show an interstitial first: it is closed as a person would.
    printf 'frametimes\nback\nframes 2\n'
    printf 'if active **/AdOverlay until active **/AdOverlay/**/closeButton 10\n'
    printf 'if active **/AdOverlay/**/closeButton tap **/AdOverlay/**/closeButton\n'
    printf 'until active **/Mods 4\nwait 0.5\nstats\n'
  done
} >"$work/walk.script"

mkdir -p "$work/data"
printf '%s\n' '{"format": 1, "entries": {"IsAdmobNpa": {"string": "0"}, "IsUnityAdsConsent": {"string": "true"}, "locale": {"string": "en"}}}' \
  >"$work/data/preferences.json"
/usr/bin/time -f 'peak %M kB' -o "$work/time" "$app" --headless --assets "$catalog" \
  --data-dir "$work/data" --script "$work/walk.script" >"$work/log" 2>&1 || {
  tail -5 "$work/log" >&2
  exit 1
}

python3 - "$work/log" "$work/time" "$count" <<'EOF'
import re, sys
log, timing, count = open(sys.argv[1]).read(), open(sys.argv[2]).read(), sys.argv[3]
frames = [tuple(float(x) for x in m.groups()) for m in re.finditer(
    r"frametimes: drawn (\d+), p50 ([\d.]+) ms, p99 ([\d.]+) ms, max ([\d.]+) ms", log)]
rss = [int(m.group(1)) for m in re.finditer(r"rss (\d+) kB", log)]
peak = int(re.search(r"peak (\d+) kB", timing).group(1))
def line(name, f):
    print(f"{name}: {int(f[0])} drawn frames, p50 {f[1]:.2f} ms, p99 {f[2]:.2f} ms, "
          f"max {f[3]:.2f} ms")
print(f"catalog of {count} mods")
line("list dragged to the end", frames[1])
line("list dragged back to the top", frames[2])
opens = frames[3:]
scrolls, openings, swipes = opens[0::3], opens[1::3], opens[2::3]
print(f"{len(openings)} mods opened: longest frame of an opening "
      f"{max(f[3] for f in openings):.2f} ms, median of the openings' longest "
      f"{sorted(f[3] for f in openings)[len(openings) // 2]:.2f} ms")
print(f"screenshots swiped: worst p99 {max(f[2] for f in swipes):.2f} ms, "
      f"longest frame {max(f[3] for f in swipes):.2f} ms")
print(f"resident memory: after the list walk {rss[2] / 1024:.1f} MiB, after the last mod "
      f"{rss[-1] / 1024:.1f} MiB, peak of the run {peak / 1024:.1f} MiB")
EOF

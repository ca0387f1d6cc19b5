#!/bin/sh
# A synthetic catalog of 60 mods passes the asset checker, and the app runs over it: the list is
# swiped to its end, where the last card (built as the list scrolled, from reused rows) opens the
# last mod's page with its title and facts.
#   synthetic_catalog.sh PROGRAM WORK
# The generator runs on the system's Python (its first line), which has the picture library.
set -eu
app=$1
work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work/data"
mkdir -p "$work/data"
"$root/scripts/synthetic-catalog" 60 "$work/catalog" >/dev/null
"$app" --check-assets "$work/catalog" >"$work/check.log" || {
  grep -v '^ok' "$work/check.log" >&2
  exit 1
}
printf '%s\n' '{"format": 1, "entries": {"IsAdmobNpa": {"string": "0"}, "IsUnityAdsConsent": {"string": "true"}, "locale": {"string": "en"}}}' \
  >"$work/data/preferences.json"
cat >"$work/walk.script" <<'SCRIPT'
until inactive Pages/Loading 10
if active **/AdOverlay wait 4
if active **/AdOverlay/**/closeButton tap **/AdOverlay/**/closeButton
until inactive **/AdOverlay 2
tap **/MainMenu/**/modsButton
until active **/Mods 2
expect text **/Mods/**/mod_0/**/title "Sample mod 1"
SCRIPT
# 12 long swipes reach the list's end.
for _ in $(seq 11); do
  printf 'swipe **/Mods/**/list 0 -900\nframes 20\n'
done >>"$work/walk.script"
cat >>"$work/walk.script" <<'SCRIPT'
swipe **/Mods/**/list 0 -900
wait 3
expect inactive **/Mods/**/mod_0
tap **/Mods/**/mod_59/descriptionButton
until active **/ModDescription 2
expect text **/ModDescription/**/headerText "Sample mod 60"
expect text **/ModDescription/**/listing/firstRow/type/value "Behaviour pack"
SCRIPT
"$app" --headless --assets "$work/catalog" --data-dir "$work/data" --script "$work/walk.script"

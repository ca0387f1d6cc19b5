#!/bin/sh
# Installs the build into an empty folder (as a package would lay it out under /usr), checks the
# installed files, then runs the installed program headless from a working folder with no assets
# in it, so it must find its own under usr/share/modshelf, and saves the main menu's screenshot.
#   installed_tree.sh BUILD_DIR WORK
# MODSHELF_EMULATOR, when set, runs the program (a cross build's) through that emulator.
set -eu
build=$1
work=$2
root=$work/root
rm -rf "$root" "$work/data" "$work/main_menu.png" "$work/consent.script"
mkdir -p "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
id=com.modshelf.app
for file in usr/bin/modshelf usr/share/modshelf/scene.json usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/modshelf.1.gz \
  usr/share/icons/hicolor/48x48/apps/$id.png usr/share/icons/hicolor/512x512/apps/$id.png; do
  if [ ! -s "$root/$file" ]; then
    echo "installed_tree: $file is missing" >&2
    exit 1
  fi
done
# A first start asks for consent; accepting it lets the second start go to the main menu.
cat > "$work/consent.script" <<'SCRIPT'
until active **/Consent 5
tap **/Consent/**/acceptButton
until inactive **/Consent 2
SCRIPT
rm -rf "$work/cwd"
mkdir -p "$work/cwd"
cd "$work/cwd"
program="$root/usr/bin/modshelf"
${MODSHELF_EMULATOR:-} "$program" --headless --data-dir "$work/data" --browser /usr/bin/true \
  --script "$work/consent.script"
${MODSHELF_EMULATOR:-} "$program" --headless --data-dir "$work/data" --browser /usr/bin/true \
  --ads nofill --screenshot "$work/main_menu.png"

#!/usr/bin/env python3
"""Walks the install road again and again in one headless run and checks that nothing piles up.

soak.py MODSHELF ASSETS WORK [FRAMES]

Writes a script that starts the app, then repeats the road (mods list, a mod, its screenshots,
versions, the rewarded test ad, the wait, the manual install, the message, the result page, back
to the main menu, the language page opened and closed) with a `stats` line each time the main
menu is back. Runs it in WORK until at least FRAMES virtual frames (100000 by default) have passed,
then compares the counts of scene objects, listeners and routines and the resident memory after
the warm-up (the third walk) with those at the end: each must stay within 5 %. Prints the figures;
exits 1 when a count grew, 2 when the run failed. Standard library only.
"""
import os
import re
import subprocess
import sys

START = """until active **/Consent 5
tap **/Consent/**/acceptButton
until inactive Pages/Loading 10
if active **/AdOverlay wait 4
if active **/AdOverlay/**/closeButton tap **/AdOverlay/**/closeButton
until inactive **/AdOverlay 2
until active **/MainMenu 2
stats
"""

CLOSE_AD = """if active **/AdOverlay wait 4
if active **/AdOverlay/**/closeButton tap **/AdOverlay/**/closeButton
until inactive **/AdOverlay 2
"""

WALK = """tap **/MainMenu/**/modsButton
until active **/Mods 2
tap **/Mods/**/mod_{mod}/descriptionButton
until active **/ModDescription 2
swipe **/ModDescription/**/scrollSnap -300 0
frames 20
tap **/ModDescription/**/nextButton
until active **/Versions 2
tap **/Versions/**/installButton
{watch_ad}until active **/Install 6
tap **/Install/**/installModManuallyButton
until active **/Message 60
tap **/Message/**/yesButton
until active **/InstallResult 2
tap **/InstallResult/**/backToModsButton
{close_ad}until active **/MainMenu 5
tap **/MainMenu/**/settingsButton
until active **/Settings 2
frames 10
tap **/Settings/**/closeButton
{close_ad}until active **/MainMenu 5
stats
"""

# The rewarded ad unlocks a mod for the rest of the run: only each mod's first walk watches it.
WATCH_AD = """until active **/WatchAds 2
tap **/WatchAds/**/yesButton
until active **/AdOverlay 5
until active **/AdOverlay/**/closeButton 60
tap **/AdOverlay/**/closeButton
"""

STATS = re.compile(r"stats: time ([0-9.]+) s, objects (\d+), listeners (\d+), routines (\d+), rss (\d+) kB")


def main():
    program, assets, work = (os.path.abspath(a) for a in sys.argv[1:4])
    frames = int(sys.argv[4]) if len(sys.argv) > 4 else 100000
    os.makedirs(work, exist_ok=True)
    # A walk takes some 560 frames with its ad and under 200 without; write enough of them, then
    # read how far the run got.
    walks = frames // 150 + 4
    script = START + "".join(WALK.format(mod=i % 2, close_ad=CLOSE_AD, watch_ad=WATCH_AD if i < 2 else "") for i in range(walks))
    path = os.path.join(work, "soak.script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    for name in ("data", "downloads", "game"):
        subprocess.run(["rm", "-rf", os.path.join(work, name)], check=True)
    os.makedirs(os.path.join(work, "game"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=os.path.join(work, "xdg"))
    # Under AddressSanitizer freed memory waits in a quarantine of 256 MB before it is reused, so
    # the pictures a walk frees and makes again (the stills beneath the popups, a few MB each)
    # would read as growth until it fills. A small quarantine measures what the app keeps.
    asan = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "quarantine_size_mb=16"
    # A cross build's program runs through its emulator (qemu-user).
    emulator = [os.environ["MODSHELF_EMULATOR"]] if os.environ.get("MODSHELF_EMULATOR") else []
    run = subprocess.run(emulator + [program, "--headless", "--data-dir", os.path.join(work, "data"),
                          "--assets", assets, "--browser", "/usr/bin/true",
                          "--downloads", os.path.join(work, "downloads"),
                          "--game-dir", os.path.join(work, "game"), "--script", path],
                         cwd=work, env=env, capture_output=True, text=True)
    rows = [tuple(float(g) for g in m.groups()) for m in STATS.finditer(run.stdout + run.stderr)]
    if run.returncode != 0 or len(rows) < 5:
        sys.stderr.write(run.stderr[-3000:])
        print("soak: the run failed (exit %d, %d stats lines)" % (run.returncode, len(rows)))
        return 2
    end = rows[-1]
    total = end[0] * 60
    if total < frames:
        print("soak: only %d frames ran, %d asked" % (total, frames))
        return 2
    warm = rows[3]
    names = ("objects", "listeners", "routines", "rss kB")
    print("soak: %d walks, %d frames; after warm-up (frame %d) and at the end:"
          % (len(rows) - 1, total, warm[0] * 60))
    grew = False
    for i, name in enumerate(names, start=1):
        change = (end[i] - warm[i]) / warm[i] * 100 if warm[i] else (0 if end[i] == 0 else 100)
        flag = "" if abs(change) <= 5 else "  <-- more than 5 %"
        grew = grew or bool(flag)
        print("  %-9s %10d %10d  %+.1f %%%s" % (name, warm[i], end[i], change, flag))
    return 1 if grew else 0


if __name__ == "__main__":
    sys.exit(main())

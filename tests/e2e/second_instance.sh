#!/bin/sh
# A second instance on the data folder of one that runs is refused: it says so, exits non-zero
# and leaves the preferences as they were; once the first has ended, a start on the folder works.
# second_instance.sh MODSHELF ASSETS WORK
set -u
modshelf=$1 assets=$2 work=$3
rm -rf "$work" && mkdir -p "$work/data" || exit 1
cd "$work" || exit 1
# The preferences of an earlier run, which the refused start must not touch.
printf '{"format": 1, "entries": {"locale": {"string": "de"}, "soundLv": {"float": 0.5}}}\n' \
    > data/preferences.json
cp data/preferences.json before.json
# The first instance holds the folder until the file "release" appears.
printf 'until file release 3600\n' > hold.script
run() {
    "$modshelf" --headless --data-dir data --assets "$assets" --downloads downloads \
        --game-dir game "$@"
}
run --script hold.script > first.out 2> first.err &
first=$!
# It holds the lock from its start; its first log line comes after that.
for i in $(seq 1 200); do
    grep -q "modshelf: started headless" first.err first.out 2>/dev/null && break
    sleep 0.1
done
grep -q "modshelf: started headless" first.err first.out || { echo "the first instance did not start"; cat first.err; kill $first; exit 1; }

run > second.out 2> second.err
code=$?
cmp -s data/preferences.json before.json
untouched=$?
touch release
wait $first
firstCode=$?
status=0
if [ $code -eq 0 ]; then echo "the second instance exited 0"; status=1; fi
if ! grep -q "modshelf is already running with the data folder $work/data" second.err; then
    echo "the second instance did not say why:"; cat second.err; status=1
fi
if [ "$(cat second.out second.err | wc -l)" -ne 1 ]; then
    echo "the second instance did more than refuse:"; cat second.out second.err; status=1
fi
if [ $untouched -ne 0 ]; then echo "the second instance changed the preferences"; status=1; fi
if [ $firstCode -ne 0 ]; then echo "the first instance failed ($firstCode)"; cat first.err; status=1; fi
# The first instance flushed what it read: the earlier run's choices are still there.
grep -q '"string": *"de"' data/preferences.json || { echo "the preferences lost the locale:"; cat data/preferences.json; status=1; }
# With the first one gone, the folder is free again.
run --script hold.script > third.out 2> third.err || { echo "a start after the first ended failed"; cat third.err; status=1; }
exit $status

#!/bin/sh
# A browser or file opener for end-to-end runs: records each argument it is given, a line each,
# in opened.txt of the working folder, and opens nothing.
printf '%s\n' "$@" >> opened.txt

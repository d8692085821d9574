#!/bin/sh
# make-voice.sh OUT.wav WORDS...: speaks a comment of Zav the owl with
# espeak-ng (a bright, quick voice) and stores it as 22050 Hz, 16-bit stereo.
set -eu
out=$1
shift
tmp=$(mktemp "${TMPDIR:-/tmp}/zav-voice.XXXXXX")
trap 'rm -f "$tmp"' EXIT
espeak-ng -v en-us+f3 -p 62 -s 158 -a 160 -w "$tmp" "$*"
mkdir -p "$(dirname "$out")"
sox "$tmp" -r 22050 -b 16 -c 2 "$out" gain -n -2 pad 0.02 0.05

#!/bin/sh
# make-effects.sh OUTDIR: synthesises the card-table sound effects with sox,
# as 22050 Hz, 16-bit stereo WAV files (the mixer's own format).
set -eu
out=$1
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fmt="-r 22050 -b 16 -c 2"

# A pile is shuffled: two riffles of fluttering paper, then the cards squared.
sox -n $fmt "$tmp/riffle.wav" synth 0.55 pinknoise gain -9 tremolo 38 95 highpass 1200 lowpass 7000 fade q 0.03 0.55 0.12
sox -n $fmt "$tmp/square.wav" synth 0.06 brownnoise gain -4 highpass 300 lowpass 3000 fade q 0.003 0.06 0.05
sox -n $fmt "$tmp/gap.wav" trim 0 0.05
sox "$tmp/riffle.wav" "$tmp/gap.wav" "$tmp/riffle.wav" "$tmp/square.wav" "$out/shuffle.wav"

# A card is laid down: a short papery tap.
sox -n $fmt "$out/card-down.wav" synth 0.08 pinknoise gain -5 highpass 700 lowpass 6000 fade q 0.002 0.08 0.07

# A refused card slides back: a soft falling swish.
sox -n $fmt "$tmp/swish.wav" synth 0.28 pinknoise gain -10 highpass 500 lowpass 2500 fade p 0.05 0.28 0.2
sox -n $fmt "$tmp/tone.wav" synth 0.28 sine 420-220 gain -22 fade q 0.02 0.28 0.2
sox -m "$tmp/swish.wav" "$tmp/tone.wav" "$out/card-back.wav"

# A card flies: a quick whoosh that swells and fades; undo plays it backwards.
sox -n $fmt "$out/whoosh.wav" synth 0.22 pinknoise gain -8 highpass 900 lowpass 5000 fade p 0.14 0.22 0.08
sox "$out/whoosh.wav" "$out/whoosh-back.wav" reverse pitch -200

# A cheat worked: a sly two-note chime. A cheat found nothing: a dull buzz.
sox -n $fmt "$tmp/ding1.wav" synth 0.18 pluck E5 gain -6 fade q 0 0.18 0.1
sox -n $fmt "$tmp/ding2.wav" synth 0.5 pluck B5 gain -6 fade q 0 0.5 0.45
sox "$tmp/ding1.wav" "$tmp/ding2.wav" "$out/cheat-done.wav"
sox -n $fmt "$out/cheat-nothing.wav" synth 0.3 square 98 gain -16 lowpass 900 fade q 0.01 0.3 0.08

# Every effect peaks at the same level, a little below the spoken comments.
for f in shuffle card-down card-back whoosh whoosh-back cheat-done cheat-nothing; do
  sox "$out/$f.wav" "$tmp/level.wav" gain -n -5
  mv "$tmp/level.wav" "$out/$f.wav"
done

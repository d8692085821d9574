#!/usr/bin/env bash
# Start-up of ZAV side by side with the GNOME patience game (aisleriot, the
# Debian package `aisleriot`, program /usr/games/sol) on one virtual display:
# the time from exec to the first window mapped, to the table window mapped
# and to the table drawn and still, the peak resident memory, the CPU ticks
# used while idle, while a card of the first Klondike column is dragged for a
# second and in the second after it is dropped where it cannot go (it goes
# back), with the pieces of the table drawn in that second; as medians of
# alternating runs, with ZAV's share of aisleriot's figures and the machine's
# load before and after. Every run gets a fresh HOME; ZAV's holds the
# preferences of one player, made once by typing a name into a first start,
# so that ZAV starts as a returning player straight to the table. A figure
# is taken only when the window left is the table (titled Klondike, at least
# 640 x 480).
#
#   bench/side-by-side.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]
#
# BUILD_DIR defaults to build/test, RUNS to 5 per program, IDLE_SECONDS to 10.
# Build first: cmake --build BUILD_DIR --target zav zav_data table_watch
# This script installs nothing: without aisleriot it says so and measures
# ZAV alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
runs=${2:-5}
idle=${3:-10}
watch=$build/bench/table_watch
zav=$build/bin/zav
peer=/usr/games/sol

for need in "$watch" "$zav"; do
  [ -x "$need" ] || { echo "missing $need: build the targets zav, zav_data and table_watch first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "missing Xvfb (Debian package xvfb)" >&2; exit 1; }
programs=(zav)
if [ -x "$peer" ]; then
  programs+=(aisleriot)
else
  echo "aisleriot is not installed ($peer is missing; Debian package aisleriot): measuring ZAV alone" >&2
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
unset XAUTHORITY
export SDL_AUDIODRIVER=dummy

# ZAV's returning player: one first start, the name typed into its question.
mkdir -p "$work/player"
HOME="$work/player" "$watch" --idle 0 --type bench -- "$zav" >/dev/null 2>"$work/err" || true
[ -n "$(find "$work/player" -type f -size +0 -print -quit)" ] ||
  { echo "could not make a player for ZAV: $(tail -n 1 "$work/err")" >&2; exit 1; }

fresh_home() {  # program name; prints the new home
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  [ "$1" = zav ] && cp -a "$work/player/." "$home/"
  echo "$home"
}

# Window pixels of the first column's top card and of bare table below it.
drag_zav=390,300,700,700
drag_aisleriot=56,300,300,540

run_one() {  # program name
  local home drag
  home=$(fresh_home "$1")
  local cmd=("$zav")
  drag=$drag_zav
  [ "$1" = aisleriot ] && cmd=("$peer") && drag=$drag_aisleriot
  if HOME="$home" "$watch" --idle "$idle" --title Klondike --min-size 640x480 --drag "$drag" -- "${cmd[@]}" \
    >"$work/line" 2>"$work/err"; then
    # The figures are the watcher's last line; the program may print before it.
    local line
    line=$(tail -n 1 "$work/line")
    echo "$1 $line" >>"$work/results"
    echo "  $1 $line"
  else
    echo "  $1 failed: $(tail -n 1 "$work/err")" >&2
  fi
  rm -rf "$home"
}

# One unmeasured start of each warms the file cache.
for p in "${programs[@]}"; do
  home=$(fresh_home "$p")
  cmd=("$zav"); [ "$p" = aisleriot ] && cmd=("$peer")
  HOME="$home" "$watch" --idle 0 -- "${cmd[@]}" >/dev/null 2>&1 || true
done
: >"$work/results"
echo "$runs alternating runs of each on $DISPLAY (1600 x 1200):"
load_before=$(uptime)
for i in $(seq 1 "$runs"); do
  for p in "${programs[@]}"; do run_one "$p"; done
done
load_after=$(uptime)

median() {  # program field
  awk -v p="$1" -v f="$2" '$1 == p { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == f) print kv[2] } }' \
    "$work/results" | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
printf "%-28s %12s %12s %8s\n" "median" "zav" "aisleriot" "ratio"
for f in first_map_ms table_map_ms table_still_ms peak_rss_kib idle_ticks drag_ticks drop_ticks drop_copies; do
  z=$(median zav "$f")
  a=$(median aisleriot "$f")
  ratio=$(awk -v z="$z" -v a="$a" 'BEGIN { if (a == "-" || z == "-" || a + 0 == 0) print "-"; else printf "%.2f", z / a }')
  printf "%-28s %12s %12s %8s\n" "$f" "$z" "$a" "$ratio"
done
echo "table sizes: zav $(awk '$1 == "zav" { for (i = 2; i <= NF; i++) if ($i ~ /^table=/) print substr($i, 7) }' "$work/results" | sort -u | tr '\n' ' ')" \
  "aisleriot $(awk '$1 == "aisleriot" { for (i = 2; i <= NF; i++) if ($i ~ /^table=/) print substr($i, 7) }' "$work/results" | sort -u | tr '\n' ' ')"
echo "load before: $load_before"
echo "load after:  $load_after"

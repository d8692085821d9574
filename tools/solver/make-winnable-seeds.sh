#!/usr/bin/env bash
# Regenerates the default winnable-deal lists (strings 11000 to 11022 of
# data/ZAV.txt): for each game the solver tries the seeds from 1 up to the
# game's last seed and keeps the first 300 it proves. Each game's budget (the
# last seed, and the tables per seed, which decide a proof, so a rerun gives
# the same lists) is beside its search settings in search/GameSearches.cpp;
# the solver's time limit only stops a seed on a much slower machine.
# The games run niced, three at a time. The figures per game go to
# tools/solver/winnable-seeds.txt.
# Usage: tools/solver/make-winnable-seeds.sh [BUILD_DIR [GAME_ID...]]
# (default build/test and every game; given ids rerun only those games and keep
# the other games' results from the last run in BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/test}
shift || true
only=" $* "
jobs=${ZAV_SOLVER_JOBS:-3}
ZAV_SOLVER_LAST=${ZAV_SOLVER_LAST:-}

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice cmake --build "$build" -j"$jobs" --target zav_solver
solver=$PWD/$build/tools/solver/zav_solver
out=$PWD/$build/winnable-seeds
[ "$only" != "  " ] || rm -rf "$out"
mkdir -p "$out"

# Game id and menu name, with the budget the solver gives; the quickest
# first, so that a run cut short has finished the most games.
games=()
for entry in "8|Eight Off" "10|FreeCell" "19|Towers" "6|Carpet" "5|Canfield" "21|Whitehead" "7|Casino Klondike" \
  "12|Klondike" "22|Yukon" "1|Baker's Dozen" "4|Calculation" "18|Three Shuffles" "9|Forty Thieves" "3|Bristol" \
  "2|Black Hole" "17|Spiderette" "13|Montana" "15|Pyramid" "11|Golf" "20|Westcliff" "0|Alisa" "14|Poker Square" \
  "16|Spider"; do
  read -r tables last < <("$solver" --budget "${entry#*|}")
  games+=("$entry|$last|$tables")
done

run_game() {
  IFS='|' read -r id name last tables <<<"$1"
  last=${ZAV_SOLVER_LAST:-$last}  # a short trial run
  nice "$solver" --no-moves "$name" 1 "$last" >"$out/$id.out" 2>"$out/$id.err"
}
export -f run_game
export solver out ZAV_SOLVER_LAST

start=$SECONDS
for entry in "${games[@]}"; do
  if [ "$only" = "  " ] || [[ "$only" == *" ${entry%%|*} "* ]]; then printf '%s\0' "$entry"; fi
done | xargs -0 -P"$jobs" -I{} bash -c 'run_game "$1"' _ {} ||
  # A game whose solver failed or was stopped keeps its list (below); the
  # games that finished are still written.
  echo "make-winnable-seeds: not every game finished" >&2
echo "solved in $((SECONDS - start)) s"

# The lists into ZAV.txt, and the figures.
figures=tools/solver/winnable-seeds.txt
earlier=$(cat "$figures" 2>/dev/null || true)
{
  echo "# The last run of make-winnable-seeds.sh: per game, the seeds proven and tried,"
  echo "# the median and largest solve time of a proven seed, the time of the whole game on"
  echo "# one core, and the budget per seed: tables, and the last seed tried. 'timed out':"
  echo "# seeds stopped by the solver's safety time limit rather than the tables (a rerun"
  echo "# on a faster machine may prove them); 'quickest': the proven seeds of fewest tables."
  printf '%-16s %6s %6s %9s %10s %7s %7s %5s %9s %s\n' game proven tried median-ms largest-ms total-s tables \
    last timed-out quickest
} >"$figures"
zav=data/ZAV.txt
total=0
for entry in "${games[@]}"; do
  IFS='|' read -r id name last tables <<<"$entry"
  last=${ZAV_SOLVER_LAST:-$last}
  result=$out/$id.out
  list=$(sed -n 's/^list: //p' "$result" 2>/dev/null || true)
  if [ -z "$list" ]; then
    # Its list stays as it was.
    echo "make-winnable-seeds: $name did not finish (see $out/$id.err)" >&2
    # The line that starts with its name (not Casino Klondike's for Klondike).
    line=$(awk -v n="$name " 'index($0, n) == 1 { sub(/ \(earlier run\)$/, ""); print; exit }' <<<"$earlier")
    echo "${line:-$name} (earlier run)" >>"$figures"
    continue
  fi
  number=$((11000 + id))
  sed -i "s/^$number \"[^\"]*\"\$/$number \"$list\"/" "$zav"
  grep -q "^$number \"$list\"\$" "$zav" || { echo "make-winnable-seeds: no string $number in $zav" >&2; exit 1; }
  tried=$(grep -cE '^((un)?proven|stopped) ' "$result" || true)
  grep '^proven ' "$result" | awk '{ print $3 }' | sort -n >"$out/$id.times" || true
  proven=$(wc -l <"$out/$id.times")
  median=$(awk '{ t[NR] = $1 } END { print NR ? t[int((NR + 1) / 2)] : "-" }' "$out/$id.times")
  largest=$(awk 'END { print NR ? $1 : "-" }' "$out/$id.times")
  timedOut=$(grep -c '^stopped ' "$result" || true)
  quickest=$(awk '$1 == "proven" { print $5, $2 }' "$result" | sort -n | head -3 | awk '{ print $2 }' | paste -sd, -)
  spent=$(awk '$1 ~ /proven$|^stopped$/ { ms += $3 } END { printf "%.0f", ms / 1000 }' "$result")
  total=$((total + spent))
  printf '%-16s %6s %6s %9s %10s %7s %7s %5s %9s %s\n' "$name" "$proven" "$tried" "$median" "$largest" "$spent" \
    "$tables" "$last" "$timedOut" "${quickest:--}" >>"$figures"
done
echo "# all games: $total s on one core, about $((total / jobs / 60 + 1)) minutes with $jobs at a time" >>"$figures"
cat "$figures"

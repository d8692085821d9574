#!/usr/bin/env bash
# Regenerates the default winnable-deal lists (strings 11000 + game id of
# data/ZAV.txt): for each game the solver tries the seeds from 1 up to the
# game's last seed and keeps the first 300 it proves. Each game's budget (the
# last seed, and the tables per seed, which decide a proof, so a rerun gives
# the same lists) is beside its search settings in search/GameSearches.cpp;
# the solver's time limit only stops a seed on a much slower machine.
# The games run niced, three at a time, the quickest (by the last run) first.
# The figures per game go to tools/solver/winnable-seeds.txt.
# Each game's list and figures line are written as soon as it finishes, each
# file replaced whole, so a run stopped or failing part way keeps every game
# that finished; a game that did not finish keeps its list and its earlier
# figures line, marked "(earlier run)".
# One run at a time writes a list file and a figures file: a second run says
# that one is running and waits for it to end (see lock_folder). A stop (INT,
# TERM or HUP, to the script or its process group) ends the whole run, its
# solvers too; a file being replaced is finished first (see stop). So does the
# script's end however it came, also a kill -9 (see guard).
# Each run keeps its own files (the solvers' output) in a folder of its own in
# BUILD_DIR/winnable-seeds, removed at the end unless a game failed; the next
# run removes one that a run killed outright left.
# Usage: tools/solver/make-winnable-seeds.sh [BUILD_DIR [GAME_ID...]]
# (default build/test and every game; given ids rerun only those games).
# Environment: ZAV_SOLVER_JOBS (games at a time), ZAV_SOLVER_LAST (a short
# trial: the last seed of every game), ZAV_SOLVER (a built solver to use,
# nothing is built then), ZAV_TXT and ZAV_SOLVER_FIGURES (the files written).
set -euo pipefail
# Paths given in the environment are the caller's.
for var in ZAV_SOLVER ZAV_TXT ZAV_SOLVER_FIGURES; do
  [ -z "${!var:-}" ] || printf -v "$var" '%s' "$(realpath -m "${!var}")"
done
cd "$(dirname "$0")/../.."
build=${1:-build/test}
shift || true
jobs=${ZAV_SOLVER_JOBS:-3}
ZAV_SOLVER_LAST=${ZAV_SOLVER_LAST:-}
zav=$(realpath -m "${ZAV_TXT:-data/ZAV.txt}")
figures=$(realpath -m "${ZAV_SOLVER_FIGURES:-tools/solver/winnable-seeds.txt}")

[ -f "$zav" ] || { echo "make-winnable-seeds: no $zav" >&2; exit 1; }

# Each run holds a shared lock on its own folder, inherited by every process
# it starts, so that a folder no process holds is one a run killed outright
# left: it goes, unless a game failed. The folder is made and locked under a
# lock on the runs' folder, so that no run takes another's new folder for one
# left.
mkdir -p "$build/winnable-seeds"
exec {runs}<"$build/winnable-seeds"
flock "$runs"
for left in "$build/winnable-seeds"/run.*; do
  [ ! -d "$left" ] || [ -e "$left/failed" ] || flock -n "$left" rm -rf "$left" || true
done
out=$(realpath "$(mktemp -d "$build/winnable-seeds/run.XXXXXX")")
exec {hold}<"$out"
flock -s "$hold"
exec {runs}<&-
export out

# Ends the run's commands (see await) that still run when the script ends,
# however it ended: killed outright, it cannot end them itself. It runs in a
# session of its own, so that what kills the script or its process group
# leaves it, and reads the process group of each command as it starts
# ("+GROUP") and ends ("-GROUP") until the script's end closes the pipe. Then
# it stops those still running and waits until the last of their processes is
# gone (a game whose files are being written first finishes them: see
# finish_game), and removes the run's folder unless a game failed.
guard() {
  local line group
  local -A running=()
  while read -r line; do
    case $line in
    +*) running[${line#+}]=1 ;;
    -*) unset "running[${line#-}]" ;;
    esac
  done
  if [ ${#running[@]} != 0 ]; then
    for group in "${!running[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
    if ! flock -w 20 "$out" true; then
      echo "make-winnable-seeds: the run's solvers did not end; ending them" >&2
      for group in "${!running[@]}"; do kill -KILL -- "-$group" 2>/dev/null || true; done
    fi
  fi
  [ -e "$out/failed" ] || rm -rf "$out"
}
export -f guard
# The guard holds no lock of the run, so that it sees the run's processes end.
exec {guard_fd}> >(exec {hold}<&-; exec setsid -w bash -c guard)
guard_pid=$!
export guard_fd

# The script's end closes the pipe to the guard and waits for it.
end_run() {
  [ -n "$guard_pid" ] || return 0
  exec {guard_fd}>&- {hold}<&-
  wait "$guard_pid" || true
  guard_pid=
}
trap end_run EXIT

# Runs a command in a process group of its own, its process group told to the
# guard, and waits for it, so that a stop or the script's end reaches it
# however it came. Every process of it holds the run's lock (see hold) until
# it ends.
await() {
  local group status=0
  setsid bash -c 'echo "+$$" >&"$guard_fd" && exec "$@" {guard_fd}>&-' _ "$@" &
  group=$!
  wait "$group" || status=$?
  echo "-$group" >&"$guard_fd"
  return "$status"
}

# A stop ends what runs, through the guard, which waits until the last of its
# processes is gone. Then the script ends by the same signal.
stop() {
  trap '' INT TERM HUP
  end_run
  echo "make-winnable-seeds: stopped; the games that finished are written" >&2
  trap - "$1"
  kill -s "$1" $$
}
for signal in INT TERM HUP; do
  trap "stop $signal" "$signal"
done

if [ -n "${ZAV_SOLVER:-}" ]; then
  solver=$ZAV_SOLVER
else
  # Two runs in one build folder build in turn.
  mkdir -p "$build"
  [ -f "$build/CMakeCache.txt" ] || await flock "$build" cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  await flock "$build" nice cmake --build "$build" -j"$jobs" --target zav_solver
  solver=$(realpath "$build/tools/solver/zav_solver")
fi

# Every game from the solver, a line each: id, tables per seed, last seed, name.
"$solver" --games >"$out/games"
for id in "$@"; do
  grep -q "^$id " "$out/games" || { echo "make-winnable-seeds: no game has the id $id" >&2; exit 2; }
done

# Takes the lock of a folder written in, held to the end of the run: a lock on
# the folder itself, so that no lock file is left in it (the files written are
# replaced, a new file each time, so a lock on them would not hold). When
# another run holds it, says so and waits. The processes the run starts
# inherit it, so it holds until the last of them ends.
lock_folder() {
  local fd
  exec {fd}<"$1"
  flock -n "$fd" && return
  echo "make-winnable-seeds: another run is writing in $1; waiting for it to end" >&2
  await flock "$fd"
}
# The folders in the same order in every run, so that no two runs each hold a
# lock that the other waits for.
while IFS= read -r folder; do
  lock_folder "$folder"
done < <(printf '%s\n' "$(dirname "$zav")" "$(dirname "$figures")" | sort -u)

# Replaces `file` whole by what the command given after it prints: a new file
# in the same folder, renamed over it, so that a stop leaves the old or the
# new. Stops wait until the file is replaced (or the new one removed, when
# the command fails), so that no new file is left behind.
replace() (
  trap '' INT TERM HUP
  file=$1
  shift
  tmp=$(mktemp "$(dirname "$file")/.$(basename "$file").XXXXXX")
  if "$@" >"$tmp"; then
    chmod --reference="$file" "$tmp" 2>/dev/null || chmod 644 "$tmp"
    mv -f "$tmp" "$file"
  else
    rm -f "$tmp"
    exit 1
  fi
)

# Removes the new files that a run killed outright left beside `file`.
remove_leftovers() {
  rm -f "$(dirname "$1")/.$(basename "$1")."??????
}

# "1 game", "3 games".
count() {
  if [ "$1" = 1 ]; then echo "$1 $2"; else echo "$1 ${2}s"; fi
}

# Prints the file $1, then the line $2.
appended() {
  cat "$1"
  printf '%s\n' "$2"
}

remove_leftovers "$zav"
remove_leftovers "$figures"
[ -f "$figures" ] || replace "$figures" true

# The figures file from its current lines, one per game in id order: the game
# named `name` gets the line `new`; games whose names are in the file `marked`
# (one a line) get their line marked as from an earlier run.
figures_text() {
  local name=$1 new=$2 marked=$3
  echo "# The last run of make-winnable-seeds.sh: per game, the seeds proven and tried,"
  echo "# the median and largest solve time of a proven seed, the time of the whole game on"
  echo "# one core, and the budget per seed: tables, and the last seed tried. 'timed out':"
  echo "# seeds stopped by the solver's safety time limit rather than the tables (a rerun"
  echo "# on a faster machine may prove them); 'quickest': the proven seeds of fewest tables."
  printf '%-16s %6s %6s %9s %10s %7s %7s %5s %9s %s\n' game proven tried median-ms largest-ms total-s tables \
    last timed-out quickest
  LC_ALL=C awk -v name="$name" -v new="$new" -v markedFile="$marked" -v gamesFile="$out/games" '
    BEGIN {
      while ((getline l < markedFile) > 0) mark[l] = 1
      while ((getline l < gamesFile) > 0) { sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", l); games[++n] = l }
    }
    # The line that starts with a name (not Casino Klondike'"'"'s for Klondike).
    { for (i = 1; i <= n; i++) if (index($0 " ", games[i] " ") == 1 && !(games[i] in line)) line[games[i]] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        g = games[i]
        l = g == name ? new : (g in line ? line[g] : g)
        if (g in mark && l !~ / \(earlier run\)$/) l = l " (earlier run)"
        print l
        f = split(l, w, " ")
        if (w[f] == "run)") f -= 2
        if (f >= 10 && w[f - 4] ~ /^[0-9]+$/) total += w[f - 4]
      }
      printf "# all games: %d s on one core\n", total
    }' "$figures"
}

# The list file with string `number` set to `list`; fails when it has no such string.
zav_text() {
  LC_ALL=C awk -v number="$1" -v list="$2" '
    index($0, number " \"") == 1 { print number " \"" list "\""; found = 1; next }
    { print }
    END { exit !found }' "$zav"
}

# Writes one game's list and figures line from its solver output, under the
# lock (games finish in parallel) and with stops held off until both files
# are written. Returns non-zero when the game did not finish.
finish_game() {
  local id=$1 name=$2 tables=$3 last=$4 status=$5 list number line
  local result=$out/$id.out
  list=$(sed -n 's/^list: //p' "$result" 2>/dev/null || true)
  if [ "$status" != 0 ] || [ -z "$list" ]; then
    touch "$out/failed"
    echo "make-winnable-seeds: $name did not finish (exit $status, see $out/$id.err); it keeps its list" >&2
    return 1
  fi
  number=$((11000 + id))
  grep '^proven ' "$result" | awk '{ print $3 }' | sort -n >"$out/$id.times" || true
  line=$(printf '%-16s %6s %6s %9s %10s %7s %7s %5s %9s %s' "$name" "$(wc -l <"$out/$id.times")" \
    "$(grep -cE '^((un)?proven|stopped) ' "$result" || true)" \
    "$(awk '{ t[NR] = $1 } END { print NR ? t[int((NR + 1) / 2)] : "-" }' "$out/$id.times")" \
    "$(awk 'END { print NR ? $1 : "-" }' "$out/$id.times")" \
    "$(awk '$1 ~ /proven$|^stopped$/ { ms += $3 } END { printf "%.0f", ms / 1000 }' "$result")" \
    "$tables" "$last" "$(grep -c '^stopped ' "$result" || true)" \
    "$(awk '$1 == "proven" { print $5, $2 }' "$result" | sort -n | head -3 | awk '{ print $2 }' | paste -sd, -)")
  [[ "$line" =~ \ $ ]] && line="${line}-"
  (
    trap '' INT TERM HUP
    flock 9
    if ! replace "$zav" zav_text "$number" "$list"; then
      echo "make-winnable-seeds: $name: no string $number in $zav; its list is not written" >&2
      exit 1
    fi
    replace "$figures" figures_text "$name" "$line" /dev/null
  ) 9>"$out/lock"
}

run_game() {
  local id tables last name status=0
  read -r id tables last name <<<"$1"
  last=${ZAV_SOLVER_LAST:-$last} # a short trial run
  nice "$solver" --no-moves "$name" 1 "$last" >"$out/$id.out" 2>"$out/$id.err" || status=$?
  finish_game "$id" "$name" "$tables" "$last" "$status"
}
export -f replace figures_text zav_text finish_game run_game
export solver zav figures ZAV_SOLVER_LAST

# The games of this run, the quickest by their last figures first (a game
# without figures last), so that a run cut short has finished the most.
while read -r id tables last name; do
  [ $# = 0 ] || [[ " $* " == *" $id "* ]] || continue
  spent=$(figures_text "" "" /dev/null | awk -v n="$name " 'index($0, n) == 1 && NF >= 10 {
    f = NF; if ($f == "run)") f -= 2; if ($(f - 4) ~ /^[0-9]+$/) { print $(f - 4); exit } }')
  echo "${spent:-999999} $id $tables $last $name"
done <"$out/games" | sort -n -k1,1 -k2,2 | cut -d' ' -f2- >"$out/run"
cut -d' ' -f4- "$out/run" >"$out/marked"

# Until a game finishes its figures line is the earlier one, marked.
replace "$figures" figures_text "" "" "$out/marked"

start=$SECONDS
status=0
await xargs -d '\n' -a "$out/run" -P"$jobs" -I{} bash -c 'run_game "$1"' _ {} || status=$?
wall=$(((SECONDS - start + 59) / 60))
echo "solved in $((SECONDS - start)) s"
replace "$figures" appended "$figures" "# this run: about $(count "$wall" minute), $(count "$jobs" game) at a time"
cat "$figures"
if [ "$status" != 0 ]; then
  echo "make-winnable-seeds: not every game finished (see above); the others are written" >&2
  exit 1
fi

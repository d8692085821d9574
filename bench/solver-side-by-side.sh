#!/usr/bin/env bash
# The deal solver side by side with fc-solve (the Debian package
# `freecell-solver-bin`) on the same deals: FreeCell seeds 1..200, Eight Off
# and Towers 1..150 as ZAV deals them. For each game and solver it prints the
# deals solved, the median and largest time per deal, and the ratio of the
# medians (ours to fc-solve's). Each solver runs once per deal, timed in CPU
# time (user and system, process start included, so a loaded machine changes
# the figures less than it changes wall time): ours with the game's list budget, fc-solve with its
# defaults on the deal written in its board format from the opening deal our
# solver prints.
#
#   bench/solver-side-by-side.sh [BUILD_DIR] [LAST_FREECELL] [LAST_OTHERS]
#
# BUILD_DIR defaults to build/test. Build first: cmake --build BUILD_DIR
# --target zav_solver. This script installs nothing: without fc-solve it says
# so and measures ZAV alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
lastFreeCell=${2:-200}
lastOthers=${3:-150}
solver=$build/tools/solver/zav_solver
[ -x "$solver" ] || { echo "solver-side-by-side: build $solver first" >&2; exit 1; }
fcsolve=$(command -v fc-solve || true)
[ -n "$fcsolve" ] || echo "solver-side-by-side: fc-solve is not installed; ZAV alone" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median and largest of the numbers in a file, one a line.
stats() {
  sort -n "$1" | awk '{ t[NR] = $1 } END { if (NR) printf "%s %s\n", t[int((NR + 1) / 2)], t[NR]; else print "- -" }'
}

# Our opening deal (zav_solver --deal) as an fc-solve board: a line per
# column from its bottom card, the cells after "FC:", the foundations' top
# cards after "Founds:".
board() {
  awk '
    $1 == "column:" { $1 = ""; sub(/^ /, ""); columns[++nc] = $0 }
    $1 == "cell:" { cells = cells " " (NF > 1 ? $2 : "-") }
    $1 == "foundation:" && NF > 1 {
      top = $NF; v = substr(top, 1, 1)
      founds = founds " " substr(top, 2, 1) "-" (v == "T" ? 10 : v == "J" ? 11 : v == "Q" ? 12 : v == "K" ? 13 : v == "A" ? 1 : v)
    }
    END {
      print "FC:" cells
      if (founds != "") print "Founds:" founds
      for (i = 1; i <= nc; i++) print columns[i]
    }'
}

# Runs a command for at most 60 s, its output passed on, and writes the CPU
# time it and its children took (user and system, in ms to a tenth) to the
# file $1. Python's getrusage, since /usr/bin/time counts only whole
# hundredths of a second, and `timeout` would add its own start to a solver's.
cputime() {
  python3 -c 'import resource, subprocess, sys
def used():  # of the children waited for so far (a python launcher may have had some)
    use = resource.getrusage(resource.RUSAGE_CHILDREN)
    return use.ru_utime + use.ru_stime
before = used()
try:
    code = subprocess.call(sys.argv[2:], timeout=60)
except subprocess.TimeoutExpired:  # the child is ended and waited for
    code = 124
with open(sys.argv[1], "w") as out:
    out.write("%.1f\n" % (1000 * (used() - before)))
sys.exit(code)' "$@"
}

# Runs a solver on one deal, its CPU time added to the file $1 when the
# output shows the deal solved (the pattern $2). grep reads the whole output:
# stopping at the first match would end the solver by SIGPIPE while it still
# writes, and pipefail would count a solved deal as failed.
solve() {
  local times=$1 pattern=$2
  shift 2
  if cputime "$work/time" "$@" 2>/dev/null | grep "$pattern" >/dev/null; then
    cat "$work/time" >>"$times"
  fi
}

# What starting each program costs, in the times below: the median CPU time
# of nine runs that solve nothing (one run says little on a loaded machine).
startup() {
  : >"$work/startup"
  for _ in 1 2 3 4 5 6 7 8 9; do
    cputime "$work/time" "$@" >/dev/null 2>&1 || true
    cat "$work/time" >>"$work/startup"
  done
  stats "$work/startup" | cut -d' ' -f1
}
echo "start-up: zav $(startup "$solver" --budget FreeCell) ms"
[ -z "$fcsolve" ] || echo "start-up: fc-solve $(startup "$fcsolve" --version) ms"
printf '%-10s %-9s %7s %10s %11s\n' game solver solved median-ms largest-ms
for entry in "FreeCell|freecell|$lastFreeCell" "Eight Off|eight_off|$lastOthers" "Towers|seahaven|$lastOthers"; do
  IFS='|' read -r name preset last <<<"$entry"
  : >"$work/zav.ms"
  : >"$work/fc.ms"
  for seed in $(seq 1 "$last"); do
    solve "$work/zav.ms" '^proven' "$solver" --no-moves "$name" "$seed"
    if [ -n "$fcsolve" ]; then
      "$solver" --deal "$name" "$seed" 2>/dev/null | board >"$work/board"
      solve "$work/fc.ms" 'This game is solveable' "$fcsolve" -g "$preset" "$work/board"
    fi
  done
  read -r zavMedian zavLargest < <(stats "$work/zav.ms")
  printf '%-10s %-9s %3s/%-3s %10s %11s\n' "$name" zav "$(wc -l <"$work/zav.ms")" "$last" "$zavMedian" "$zavLargest"
  [ -n "$fcsolve" ] || continue
  read -r fcMedian fcLargest < <(stats "$work/fc.ms")
  printf '%-10s %-9s %3s/%-3s %10s %11s\n' "$name" fc-solve "$(wc -l <"$work/fc.ms")" "$last" "$fcMedian" "$fcLargest"
  awk -v a="$zavMedian" -v b="$fcMedian" \
    'BEGIN { if (b + 0 > 0 && a != "-") printf "%-10s median zav / fc-solve: %.2f\n", "", a / b }'
done

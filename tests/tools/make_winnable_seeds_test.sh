#!/usr/bin/env bash
# make-winnable-seeds.sh keeps every finished game's list and figures line, and
# every earlier line, when it is stopped or when one game fails, and leaves no
# temporary file, also when stopped while it replaces a file; a stop ends the
# whole run, its solvers too, and so does a kill -9 of the script, after which
# nothing more is written and the next run cleans up; a second run at once
# waits for the first. It runs on a copy of the repository's files with three
# seeds a game, through a solver wrapper that stalls, fails or waits for a
# chosen game. And zav_solver's help goes to the standard output and says
# what 0 means, and it refuses wrong options, seeds and games.
# Usage: make_winnable_seeds_test.sh SOURCE_DIR SOLVER
set -uo pipefail
source_dir=$1
real_solver=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zav-seeds-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# -h and --help print the usage on the standard output and succeed, to be
# read through a pager, in lines that fit 80 columns; a wrong option prints it
# on the error output and fails.
while IFS='|' read -r args want_status stream quiet; do
    read -r -a argv <<<"$args"
    "$real_solver" "${argv[@]}" >"$tmp/help.out" 2>"$tmp/help.err"
    status=$?
    [ "$status" = "$want_status" ] || fail "zav_solver $args: exit $status, not $want_status"
    grep -q '^usage: zav_solver' "$tmp/help.$stream" && [ ! -s "$tmp/help.$quiet" ] ||
        fail "zav_solver $args: the usage is not on the standard $stream alone"
    awk 'length > 80 { exit 1 }' "$tmp/help.$stream" || fail "zav_solver $args: the usage has lines over 80 columns"
done <<'EOF'
-h|0|out|err
--help|0|out|err
--no-such-option|2|err|out
-x 1|2|err|out
--tables|2|err|out
EOF

# A seed or an option's value that is not a plain decimal number in range, or
# a game name that no game has, is refused with a message naming it (status 2,
# nothing on the standard output), in every mode.
while IFS='|' read -r args named; do
    read -r -a argv <<<"$args"
    "$real_solver" "${argv[@]}" >"$tmp/wrong.out" 2>"$tmp/wrong.err"
    status=$?
    [ "$status" = 2 ] && [ ! -s "$tmp/wrong.out" ] && grep -qF -- "$named" "$tmp/wrong.err" ||
        fail "zav_solver $args: exit $status, '$(cat "$tmp/wrong.err" "$tmp/wrong.out")' does not name $named"
done <<'EOF'
Golf 9.5|"9.5"
Golf 0x10|"0x10"
Golf 1e1|"1e1"
Golf 4294967296|"4294967296"
Golf 1 +2|"+2"
Golf 9 8|below the first
--deal Golf 0x10|"0x10"
--tables 1e3 Golf 1|"1e3"
--want 2.0 Golf 1|"2.0"
--seconds 0x10 Golf 1|"0x10"
--seconds 99999999999999 Golf 1|"99999999999999"
--seconds 86400.5 Golf 1|"86400.5"
--budget Nosuch|no game is called "Nosuch"
--deal Nosuch 1|no game is called "Nosuch"
--autoplay 2 Golf 1|"2"
EOF
"$real_solver" --deal Golf 4294967295 | grep -q '^stock:' || fail "zav_solver: the last seed is not taken"
for seconds in 0 86400; do
    "$real_solver" --seconds "$seconds" --deal Golf 1 | grep -q '^stock:' || fail "zav_solver: --seconds $seconds is refused"
done
# The help says what 0 means where an option takes it.
for option in '--tables N' '--seconds S'; do
    "$real_solver" --help | grep -F -- "  $option " | grep -q ' 0: ' || fail "zav_solver: the help does not say what $option 0 is"
done

# A copy of the repository's layout, so that the script can never reach the real files.
repo=$tmp/repo
mkdir -p "$repo/tools/solver" "$repo/data" "$repo/build/test/tools/solver"
cp "$source_dir/tools/solver/make-winnable-seeds.sh" "$repo/tools/solver/"
solver=$repo/build/test/tools/solver/zav_solver
cat >"$solver" <<EOF
#!/bin/sh
# A run of one game (--no-moves NAME FIRST LAST) stalls (its process id in
# the file stalled), fails, or waits for the file go when asked to.
if [ "\$1" = --no-moves ]; then
    case "\$2" in
    "\${ZAV_TEST_STALL:-}") echo \$\$ >"$tmp/stalled"; exec sleep 60 ;;
    "\${ZAV_TEST_FAIL:-}") echo "zav_solver: made to fail" >&2; exit 3 ;;
    "\${ZAV_TEST_HOLD:-}") touch "$tmp/held"; while [ ! -e "$tmp/go" ]; do sleep 0.05; done ;;
    esac
fi
exec "$real_solver" "\$@"
EOF
chmod +x "$solver"
"$real_solver" --games | cut -d' ' -f4- >"$tmp/names"
zav=$repo/data/ZAV.txt
figures=$repo/tools/solver/winnable-seeds.txt
export ZAV_SOLVER=$solver ZAV_TXT=$zav ZAV_SOLVER_FIGURES=$figures ZAV_SOLVER_LAST=3

reset() {
    cp "$source_dir/data/ZAV.txt" "$zav"
    cp "$source_dir/tools/solver/winnable-seeds.txt" "$figures"
    rm -f "$tmp/stalled" "$tmp/held" "$tmp/go" "$repo/data/".ZAV.txt.* "$repo/tools/solver/".winnable-seeds.txt.*
    rm -rf "$repo/build/test/winnable-seeds"
}

# True as soon as the command given is, false if it is not within ten seconds
# (of the clock: a command may take long on a loaded machine).
soon() {
    local end=$((SECONDS + 10))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.05
    done
}

# Whether a process runs (a zombie does not).
alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}
gone() { ! alive "$1"; }

# A run ended by a stop: not 0, and it says so.
check_stopped() {
    [ "$2" != 0 ] && grep -q 'stopped' "$3" || fail "$1: exit $2, and no word that it was stopped"
}

# A run that ended, finished or stopped, keeps none of its own files.
check_no_run_left() {
    [ -z "$(ls -A "$repo/build/test/winnable-seeds" 2>/dev/null)" ] ||
        fail "$1: left in the build folder: $(ls -A "$repo/build/test/winnable-seeds")"
}

# The figures line of a game (not Casino Klondike's for Klondike).
line_of() { awk -v n="$1 " 'index($0, n) == 1 { print; exit }' "$2"; }

# A finished game: its list is the solver's for seeds 1 to 3, and its
# figures line is new (3 seeds tried, no mark).
check_finished() {
    local id=$1 name=$2 list line
    list=$("$real_solver" --no-moves "$name" 1 3 | sed -n 's/^list: //p')
    grep -qx "$((11000 + id)) \"$list\"" "$zav" || fail "$name: its list is not the new one"
    line=$(line_of "$name" "$figures")
    [[ "$line" != *"(earlier run)"* && "$line" =~ \ 3\ +0\ [0-9,]+$ ]] ||
        fail "$name: its figures line is not new: '$line'"
}

# A game that did not finish keeps its list and its figures line, marked.
check_kept() {
    local id=$1 name=$2 before
    grep -q "^$((11000 + id)) " "$zav" &&
        [ "$(grep "^$((11000 + id)) \"" "$zav")" = "$(grep "^$((11000 + id)) \"" "$source_dir/data/ZAV.txt")" ] ||
        fail "$name: its list changed"
    before=$(line_of "$name" "$source_dir/tools/solver/winnable-seeds.txt")
    [ "$(line_of "$name" "$figures")" = "${before% (earlier run)} (earlier run)" ] ||
        fail "$name: its figures line is not the earlier one, marked: '$(line_of "$name" "$figures")'"
}

# Every other game's line as it was, in both files, and nothing else left in their folders.
check_others() {
    local changed=$1 name
    # One awk for every game: the machine the tests run on is often loaded.
    while read -r name; do
        fail "$name: its figures line changed or went (or the source has none)"
    done < <(LC_ALL=C awk -v changed="$changed" -v source="$source_dir/tools/solver/winnable-seeds.txt" \
        -v now="$figures" '
        function line_of(name, file,   l, found) {
            found = ""
            while ((getline l < file) > 0)
                if (found == "" && index(l, name " ") == 1) found = l
            close(file)
            return found
        }
        !index(changed, "|" $0 "|") { before = line_of($0, source); if (before == "" || line_of($0, now) != before) print }
    ' "$tmp/names")
    local lines
    lines=$(diff <(grep -v '^110[0-2][0-9] "' "$source_dir/data/ZAV.txt") <(grep -v '^110[0-2][0-9] "' "$zav") | wc -l)
    [ "$lines" = 0 ] || fail "ZAV.txt changed outside the lists"
    [ "$(grep -c '^110[0-2][0-9] "' "$zav")" = "$(grep -c '^110[0-2][0-9] "' "$source_dir/data/ZAV.txt")" ] ||
        fail "ZAV.txt lost lists"
    [ "$(ls -A "$repo/data")" = ZAV.txt ] || fail "left in data/: $(ls -A "$repo/data")"
    [ "$(ls -A "$repo/tools/solver")" = "$(printf 'make-winnable-seeds.sh\nwinnable-seeds.txt')" ] ||
        fail "left in tools/solver/: $(ls -A "$repo/tools/solver")"
}

# (a) Stopped (SIGTERM to its process group, as a logout sends, or to its
# own process alone) while its second game runs, one at a time: the run ends
# at once, the stalled solver too; the first game is written, the second
# keeps its own.
while read -r case; do
    before=$failures
    reset
    ZAV_SOLVER_JOBS=1 ZAV_TEST_STALL=FreeCell setsid "$repo/tools/solver/make-winnable-seeds.sh" build/test 8 10 \
        >"$tmp/a.out" 2>&1 &
    script=$!
    soon [ -s "$tmp/stalled" ] || fail "(a) $case: FreeCell never started"
    if [ "$case" = group ]; then kill -TERM -- "-$script"; else kill -TERM "$script"; fi
    wait "$script"
    status=$?
    echo "(a) $case stopped: exit $status"
    check_stopped "(a) $case" "$status" "$tmp/a.out"
    solver_pid=$(cat "$tmp/stalled")
    soon gone "$solver_pid" || {
        fail "(a) $case: the stalled solver still runs"
        kill "$solver_pid"
    }
    check_finished 8 "Eight Off"
    check_kept 10 FreeCell
    check_others "|Eight Off| |FreeCell|"
    check_no_run_left "(a) $case"
    [ "$failures" = "$before" ] || cat "$tmp/a.out"
done <<'EOF'
group
own
EOF

# (b) One game's solver fails and another game's string is missing: the
# other games are still written, and the run ends in an error naming both.
before=$failures
reset
sed -i '/^11019 "/d' "$zav"
ZAV_SOLVER_JOBS=2 ZAV_TEST_FAIL=FreeCell "$repo/tools/solver/make-winnable-seeds.sh" build/test 8 10 19 5 \
    >"$tmp/b.out" 2>&1
status=$?
echo "(b) exit $status"
[ "$status" != 0 ] || fail "(b) the run ended without an error"
grep -q FreeCell "$tmp/b.out" && grep -q 11019 "$tmp/b.out" || fail "(b) no message names FreeCell and string 11019"
# The failed solver's messages are kept where the run says.
err=$(sed -n 's/^make-winnable-seeds: FreeCell .*see \(.*\.err\)).*/\1/p' "$tmp/b.out")
grep -qs 'made to fail' "$err" || fail "(b) the failed solver's messages are not in '$err'"
check_finished 8 "Eight Off"
check_finished 5 Canfield
check_kept 10 FreeCell
grep -q '^11019 "' "$zav" && fail "(b) string 11019 was made up"
sed -i "/^11018 \"/a $(grep '^11019 "' "$source_dir/data/ZAV.txt")" "$zav"
check_kept 19 Towers
check_others "|Eight Off| |FreeCell| |Towers| |Canfield|"
[ "$failures" = "$before" ] || cat "$tmp/b.out"

# (c) Stopped while a rewrite of the figures file is moved into place: the
# first (the games of the run marked) and the last (the "# this run" line),
# one game at a time, by SIGTERM or SIGINT (Ctrl-C) to its process group. The
# rewrite is finished and no temporary is left, and the run ends there; and
# the temporaries of a run killed outright before are gone, nothing else.
# A mv on the PATH stalls for the rewrite that holds the line asked for.
mkdir -p "$tmp/bin"
cat >"$tmp/bin/mv" <<EOF
#!/bin/sh
for arg; do source=\$target target=\$arg; done
if grep -qs -e "\$ZAV_TEST_STALL_MV" -- "\$source"; then
    touch "$tmp/stalled"
    sleep 1
    $(command -v mv) "\$@" && touch "$tmp/moved"
else
    exec $(command -v mv) "\$@"
fi
EOF
chmod +x "$tmp/bin/mv"
while IFS='|' read -r case signal pattern; do
    before=$failures
    reset
    rm -f "$tmp/moved"
    touch "$repo/data/.ZAV.txt.Xk3pQ9" "$repo/tools/solver/.winnable-seeds.txt.a0B1c2" "$repo/data/.ZAV.txt.old"
    # A command started in the background ignores SIGINT unless told not to.
    PATH=$tmp/bin:$PATH ZAV_SOLVER_JOBS=1 ZAV_TEST_STALL_MV=$pattern env --default-signal=INT setsid \
        "$repo/tools/solver/make-winnable-seeds.sh" build/test 8 >"$tmp/c.out" 2>&1 &
    script=$!
    soon [ -e "$tmp/stalled" ] || fail "(c) $case: the rewrite never came"
    kill "-$signal" -- "-$script"
    wait "$script"
    status=$?
    echo "(c) $case stopped: exit $status"
    check_stopped "(c) $case" "$status" "$tmp/c.out"
    [ -e "$tmp/moved" ] || fail "(c) $case: the rewrite was not finished"
    [ -e "$repo/data/.ZAV.txt.old" ] || fail "(c) $case: another file went"
    rm -f "$repo/data/.ZAV.txt.old"
    if [ "$case" != last ]; then
        check_kept 8 "Eight Off"
    else
        check_finished 8 "Eight Off"
        [[ "$(tail -1 "$figures")" =~ ^'# this run: about '(0 minutes|1 minute)', 1 game at a time'$ ]] ||
            fail "(c) $case: the last line is '$(tail -1 "$figures")'"
    fi
    check_others "|Eight Off|"
    check_no_run_left "(c) $case"
    [ "$failures" = "$before" ] || cat "$tmp/c.out"
done <<'EOF'
first|TERM|^Eight Off .*(earlier run)$
first by Ctrl-C|INT|^Eight Off .*(earlier run)$
last|TERM|^# this run
EOF

# (d) Two runs at once in one build folder: the second says that one is
# running and waits for it, so both finish whole. The first holds FreeCell
# while the second comes; the second reruns FreeCell, and Towers.
before=$failures
reset
ZAV_SOLVER_JOBS=2 ZAV_TEST_HOLD=FreeCell "$repo/tools/solver/make-winnable-seeds.sh" build/test 8 10 \
    >"$tmp/d1.out" 2>&1 &
first=$!
soon [ -e "$tmp/held" ] || fail "(d) FreeCell was never held"
"$repo/tools/solver/make-winnable-seeds.sh" build/test 10 19 >"$tmp/d2.out" 2>&1 &
second=$!
soon grep -q 'another run' "$tmp/d2.out" || fail "(d) the second run does not say that one is running"
touch "$tmp/go"
wait "$first"
status1=$?
wait "$second"
status2=$?
echo "(d) exit $status1 and $status2"
[ "$status1" = 0 ] && [ "$status2" = 0 ] || fail "(d) the runs ended $status1 and $status2"
check_finished 8 "Eight Off"
check_finished 10 FreeCell
check_finished 19 Towers
check_others "|Eight Off| |FreeCell| |Towers|"
[ "$(grep -c '^# this run' "$figures")" = 1 ] && [[ "$(tail -1 "$figures")" == "# this run: "* ]] ||
    fail "(d) the figures file does not end in one '# this run' line"
check_no_run_left "(d)"
[ "$failures" = "$before" ] || cat "$tmp/d1.out" "$tmp/d2.out"

# The processes of a run of the script: those with the run's folder in their
# environment.
run_processes() {
    grep -lszF -- "$repo/build/test/winnable-seeds/run." /proc/[0-9]*/environ | cut -d/ -f3
}
no_run_processes() { [ -z "$(run_processes)" ]; }

# (e) Killed outright (kill -9 of the script, or of its process group) while
# its games run, two at a time, one stalled and one held: within seconds no
# process of the run is left and nothing more is written (the held game, let
# go once the stalled one is gone, would write its list), and the files are
# whole. The next run starts at once, and removes the run folders that no
# process holds (those of runs killed outright), but not one where a game
# failed.
while read -r case; do
    before=$failures
    reset
    ZAV_SOLVER_JOBS=2 ZAV_TEST_STALL="Eight Off" ZAV_TEST_HOLD=FreeCell setsid \
        "$repo/tools/solver/make-winnable-seeds.sh" build/test 8 10 >"$tmp/e.out" 2>&1 &
    script=$!
    soon [ -e "$tmp/held" ] && soon [ -s "$tmp/stalled" ] || fail "(e) $case: the games never started"
    cp "$zav" "$tmp/zav.killed"
    cp "$figures" "$tmp/figures.killed"
    if [ "$case" = group ]; then kill -KILL -- "-$script"; else kill -KILL "$script"; fi
    wait "$script"
    soon gone "$(cat "$tmp/stalled")"
    touch "$tmp/go"
    soon no_run_processes || {
        fail "(e) $case: left running: $(ps -o pid=,args= -p "$(run_processes | paste -sd,)")"
        run_processes | xargs -r kill -KILL
    }
    cmp -s "$zav" "$tmp/zav.killed" && cmp -s "$figures" "$tmp/figures.killed" ||
        fail "(e) $case: the files changed after the kill"
    check_kept 8 "Eight Off"
    check_kept 10 FreeCell
    check_others "|Eight Off| |FreeCell|"
    mkdir -p "$repo/build/test/winnable-seeds/run.left01" "$repo/build/test/winnable-seeds/run.fail01"
    touch "$repo/build/test/winnable-seeds/run.left01/8.out" "$repo/build/test/winnable-seeds/run.fail01/failed"
    timeout 60 "$repo/tools/solver/make-winnable-seeds.sh" build/test 8 >"$tmp/e2.out" 2>&1
    status=$?
    [ "$status" = 0 ] && ! grep -q 'another run' "$tmp/e2.out" ||
        fail "(e) $case: the next run waited or failed (exit $status)"
    check_finished 8 "Eight Off"
    [ "$(ls -A "$repo/build/test/winnable-seeds")" = run.fail01 ] ||
        fail "(e) $case: after the next run, the build folder holds: $(ls -A "$repo/build/test/winnable-seeds")"
    [ "$failures" = "$before" ] || cat "$tmp/e.out" "$tmp/e2.out"
done <<'EOF'
own
group
EOF

[ "$failures" = 0 ] && echo "passed"
[ "$failures" = 0 ]

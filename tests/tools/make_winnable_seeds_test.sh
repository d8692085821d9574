#!/usr/bin/env bash
# make-winnable-seeds.sh keeps every finished game's list and figures line, and
# every earlier line, when it is stopped or when one game fails, and leaves no
# temporary file, also when stopped while it replaces a file. It runs on a
# copy of the repository's files with three seeds a game, through a solver
# wrapper that stalls or fails for a chosen game. And zav_solver's help goes
# to the standard output, and it refuses wrong options and seeds.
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

# A seed or an option's value that is not a plain decimal number in range is
# refused with a message naming it (status 2, nothing on the standard output).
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
--autoplay 2 Golf 1|"2"
EOF
"$real_solver" --deal Golf 4294967295 | grep -q '^stock:' || fail "zav_solver: the last seed is not taken"

# A copy of the repository's layout, so that the script can never reach the real files.
repo=$tmp/repo
mkdir -p "$repo/tools/solver" "$repo/data" "$repo/build/test/tools/solver"
cp "$source_dir/tools/solver/make-winnable-seeds.sh" "$repo/tools/solver/"
solver=$repo/build/test/tools/solver/zav_solver
cat >"$solver" <<EOF
#!/bin/sh
# A run of one game (--no-moves NAME FIRST LAST) stalls or fails when asked to.
if [ "\$1" = --no-moves ]; then
    case "\$2" in
    "\${ZAV_TEST_STALL:-}") touch "$tmp/stalled"; exec sleep 60 ;;
    "\${ZAV_TEST_FAIL:-}") echo "zav_solver: made to fail" >&2; exit 3 ;;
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
    rm -f "$tmp/stalled" "$repo/data/".ZAV.txt.* "$repo/tools/solver/".winnable-seeds.txt.*
}

# The figures line of a game (not Casino Klondike's for Klondike).
# Waits up to ten seconds for the file to exist; false if it never does.
appears() {
    for _ in $(seq 200); do
        [ -e "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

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

# (a) Stopped (its process group sent SIGTERM) while its second game runs,
# one at a time: the first game is written, the second keeps its own.
reset
ZAV_SOLVER_JOBS=1 ZAV_TEST_STALL=FreeCell setsid "$repo/tools/solver/make-winnable-seeds.sh" build/test 8 10 \
    >"$tmp/a.out" 2>&1 &
script=$!
appears "$tmp/stalled" || fail "(a) FreeCell never started"
kill -TERM -- "-$script"
wait "$script"
echo "(a) stopped: exit $?"
check_finished 8 "Eight Off"
check_kept 10 FreeCell
check_others "|Eight Off| |FreeCell|"
[ "$failures" = 0 ] || cat "$tmp/a.out"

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
# one game at a time. The rewrite is finished and no temporary is left; and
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
while IFS='|' read -r case pattern; do
    before=$failures
    reset
    rm -f "$tmp/moved"
    touch "$repo/data/.ZAV.txt.Xk3pQ9" "$repo/tools/solver/.winnable-seeds.txt.a0B1c2" "$repo/data/.ZAV.txt.old"
    PATH=$tmp/bin:$PATH ZAV_SOLVER_JOBS=1 ZAV_TEST_STALL_MV=$pattern setsid \
        "$repo/tools/solver/make-winnable-seeds.sh" build/test 8 >"$tmp/c.out" 2>&1 &
    script=$!
    appears "$tmp/stalled" || fail "(c) $case: the rewrite never came"
    kill -TERM -- "-$script"
    wait "$script"
    echo "(c) $case stopped: exit $?"
    appears "$tmp/moved" || fail "(c) $case: the rewrite was not finished"
    [ -e "$repo/data/.ZAV.txt.old" ] || fail "(c) $case: another file went"
    rm -f "$repo/data/.ZAV.txt.old"
    if [ "$case" = first ]; then
        check_kept 8 "Eight Off"
    else
        check_finished 8 "Eight Off"
        [[ "$(tail -1 "$figures")" =~ ^'# this run: about '(0 minutes|1 minute)', 1 game at a time'$ ]] ||
            fail "(c) $case: the last line is '$(tail -1 "$figures")'"
    fi
    check_others "|Eight Off|"
    [ "$failures" = "$before" ] || cat "$tmp/c.out"
done <<'EOF'
first|^Eight Off .*(earlier run)$
last|^# this run
EOF

[ "$failures" = 0 ] && echo "passed"
[ "$failures" = 0 ]

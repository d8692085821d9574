#!/usr/bin/env bash
# Test programs run by hand leave the home they are given alone: each works in
# a home of its own that it makes before its static objects are built and
# removes at its end. Every program lists its tests in an empty home (its
# static objects are built as in any run) and leaves it empty; the cases
# below, which store preferences, saved games and other files, start the
# program, or end forked children through exit() (DataDisc's, before cases
# that use the home), run in a player's home, leave it byte for byte as it
# was, and pass; so do two quick programs run whole, all their cases in one
# process (the key-file cases once found the files an earlier case had left).
# No program leaves anything in TMPDIR.
# Usage: home_left_alone_test.sh PREFERENCES_FILE PROGRAM...
set -u
fixture=$1
shift
programs=("$@")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zav-home-check.XXXXXX")
trap 'chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" | tee -a "$scratch/failures" >&2; }

# A home as a player leaves it: the preferences file in the per-user folder.
make_player_home() {
    mkdir -p "$1/.vantu/ZAV"
    cp "$fixture" "$1/.vantu/ZAV/preferences"
}

# Runs a program as a developer does, HOME pointing at the folder run/home
# (and the toolkit's cache, settings and data folders inside it, as some
# developers set them) and TMPDIR at run/tmp; fails it when the home differs
# from the folder want afterwards or anything is left in TMPDIR.
run_by_hand() {
    local run=$1 want=$2 name
    shift 2
    name="$(basename "$1") ${*:2}"
    mkdir -p "$run/home" "$run/tmp"
    HOME=$run/home XDG_CACHE_HOME=$run/home/.cache XDG_CONFIG_HOME=$run/home/.config \
        XDG_DATA_HOME=$run/home/.local/share XDG_STATE_HOME=$run/home/.local/state TMPDIR=$run/tmp \
        "$@" >"$run/out" 2>&1 || {
        fail "$name: exit $? run by hand"
        tail -20 "$run/out" >&2
    }
    diff -r "$want" "$run/home" >&2 || fail "$name: changed the home it was given"
    for left in "$run"/tmp/* "$run"/tmp/.[!.]*; do
        [ -e "$left" ] && fail "$name: left $left"
    done
}

mkdir "$scratch/empty"
for i in "${!programs[@]}"; do
    # Four at a time: a listing is quick, but starts the toolkit in some.
    [ "$i" -ge 4 ] && wait -n
    run_by_hand "$scratch/list$i" "$scratch/empty" "${programs[$i]}" --gtest_list_tests &
done
wait

make_player_home "$scratch/player"
program_named() {
    for program in "${programs[@]}"; do
        [ "$(basename "$program")" = "$1" ] && echo "$program" && return
    done
    echo "$1"
}
while read -r name filter; do
    run="$scratch/case-$name"
    make_player_home "$run/home"
    run_by_hand "$run" "$scratch/player" "$(program_named "$name")" --gtest_filter="$filter"
done <<'EOF'
shell_prefs_test PrefsFile.AFirstRunIsSavedAndFoundAgain
shell_prefs_recovery_test DamagedPlayers.OfTwoEntriesWithOneKeyTheIntactRecordIsTaken
shell_program_here_end_test ProgramHere.EndsWhenEveryTableTickOutlastsItsInterval
main_options_test ProgramStart.FirstStartMakesThePerUserFolders
engine_records_test *
shell_datadisc_test DataDisc.*
keyfile_format_test *
regular_file_test *
EOF

if [ -s "$scratch/failures" ]; then
    echo "$(wc -l <"$scratch/failures") failures" >&2
    exit 1
fi

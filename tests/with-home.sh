#!/usr/bin/env bash
# Runs one test process as ctest starts it. The process makes its own HOME
# (tests/support/TestHome.cpp), so that it works the same when run by hand.
# With ZAV_TEST_OWN_DISPLAY=1 it gets an X server of its own: tests that
# read pixels back from a window must not find another test's window on top.
# With ZAV_TEST_REQUIRE_DISPLAY=1 (test.sh) a server that does not start fails
# the test instead of letting it skip. GLib criticals end the process; leaks
# go unreported only in processes that load GTK (own display, or
# ZAV_TEST_LOADS_GTK=1), where GTK and fontconfig keep caches until exit.
set -u
# Where the X server reports its display.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zav-test-run.XXXXXX")
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

if [ "${ZAV_TEST_OWN_DISPLAY:-0}" = 1 ]; then
    if command -v Xvfb >/dev/null; then
        # -displayfd picks a free display number and reports it once the server
        # is ready; a minute without it is a fault, however loaded the machine.
        Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$scratch/.display" 2>/dev/null &
        xvfb_pid=$!
        for _ in $(seq 1 1200); do
            [ -s "$scratch/.display" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break  # the server has ended
            sleep 0.05
        done
    fi
    if [ -s "$scratch/.display" ]; then
        export DISPLAY=":$(tr -d '[:space:]' <"$scratch/.display")"
        unset XAUTHORITY
    elif [ "${ZAV_TEST_REQUIRE_DISPLAY:-0}" = 1 ]; then
        echo "with-home.sh: the test's own X server did not start" >&2
        exit 1
    fi
fi

if [ "${ZAV_TEST_OWN_DISPLAY:-0}" = 1 ] || [ "${ZAV_TEST_LOADS_GTK:-0}" = 1 ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
# Library leaks that are not ours (lsan.supp names each).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp"

G_DEBUG=${G_DEBUG:-fatal-criticals} "$@"

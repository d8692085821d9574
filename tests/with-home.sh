#!/usr/bin/env bash
# Runs one test process with a HOME of its own, so that nothing a test stores
# (the per-user folder is made before main) reaches the real home or another test.
# With ZAV_TEST_OWN_DISPLAY=1 it also gets an X server of its own: tests that
# read pixels back from a window must not find another test's window on top.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/zav-test-home.XXXXXX")
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT

if [ "${ZAV_TEST_OWN_DISPLAY:-0}" = 1 ] && command -v Xvfb >/dev/null; then
    # -displayfd picks a free display number and reports it once the server is ready.
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$home/.display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        [ -s "$home/.display" ] && break
        sleep 0.05
    done
    if [ -s "$home/.display" ]; then
        export DISPLAY=":$(tr -d '[:space:]' <"$home/.display")"
        unset XAUTHORITY
    fi
fi

HOME="$home" TZ=UTC SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$@"

#!/usr/bin/env bash
# Runs one test process with a HOME of its own, so that nothing a test stores
# (the per-user folder is made before main) reaches the real home or another test.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/zav-test-home.XXXXXX")
trap 'rm -rf "$home"' EXIT
HOME="$home" TZ=UTC SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$@"

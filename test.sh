#!/usr/bin/env bash
# Installs what is missing, builds ZAV twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test of both builds under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
jobs=$(nproc)

export SDL_AUDIODRIVER=dummy TZ=UTC
xvfb=(xvfb-run -a -s "-screen 0 1600x1200x24")

echo "== build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j"$jobs"
echo "== tests"
"${xvfb[@]}" ctest --test-dir build/test --output-on-failure -j"$jobs"

echo "== build with sanitizers"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DZAV_SANITIZE=ON -DZAV_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/asan -j"$jobs"
echo "== tests with sanitizers"
# GTK and fontconfig keep caches for the life of the process; leaks are
# checked only where the tests ask for it.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "${xvfb[@]}" ctest --test-dir build/asan --output-on-failure -j"$jobs"

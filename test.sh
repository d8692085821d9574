#!/usr/bin/env bash
# Installs what is missing (for building, running, the tests, the fuzzers and
# the benchmarks), checks the layers, builds ZAV and runs every test
# under Xvfb; then builds again with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the tests there (that build reuses the first build's data
# directory), and runs the fuzzers when they exist.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps test
jobs=$(nproc)
start=$SECONDS

# A test that needs its own X server fails when the server does not start.
export SDL_AUDIODRIVER=dummy TZ=UTC ZAV_TEST_REQUIRE_DISPLAY=1
xvfb=(xvfb-run -a -s "-screen 0 1600x1200x24")
# A test that fails is run once more before the run fails: the whole-program
# tests give the program a few seconds on a loaded machine, and one hang of a
# whole-program test under the sanitizers is still unexplained. ctest prints
# every failed first attempt, so a test that needed its second is seen.
retry=(--repeat until-pass:2)

echo "== layers and formatting"
scripts/check-layers
scripts/format --check
echo "== build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/test -j"$jobs"
echo "== tests"
"${xvfb[@]}" ctest --test-dir build/test --output-on-failure -j"$jobs" "${retry[@]}"

echo "== build with sanitizers"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DZAV_SANITIZE=ON -DZAV_BUILD_BENCHMARKS=OFF \
  -DZAV_BUILD_DATA=OFF -DZAV_TEST_DATA_DIR="$PWD/build/test/bin" >/dev/null
cmake --build build/asan -j"$jobs"
echo "== tests with sanitizers"
# Leaks are reported, except in the tests that load GTK (with-home.sh): GTK
# and fontconfig keep caches for the life of the process.
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "${xvfb[@]}" ctest --test-dir build/asan --output-on-failure -j"$jobs" "${retry[@]}"

if [ -x scripts/run-fuzzers ]; then
  echo "== fuzzers"
  scripts/run-fuzzers
fi
echo "== all passed in $((SECONDS - start)) s"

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
# A test that runs out of its time is run once more: a machine loaded by
# other work can hold a test past its limit. Any other failure fails the run
# at once, and so does a crash in any attempt (check_attempts below), even
# one that a test let pass.
retry=(--repeat after-timeout:2)
again=""  # the tests that needed their second attempt, one a line

# Reads what ctest logged of every attempt in build folder $1: notes each test
# that needed a second attempt, and fails on a crash or sanitizer report.
check_attempts() {
  local log="$1/Testing/Temporary/LastTest.log" found more crashes
  [ -f "$log" ] || return 0
  found=$(awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[^:]*: /, "", name); if (++runs[name] == 2) print "again " name }
    /^Output:$/ { output = 1; next }
    /^<end of output>$/ { output = 0 }
    output && !(name in crashed) && /BUG! |ERROR: [A-Za-z]*Sanitizer|runtime error: |Segmentation fault/ {
      print "crash " name ": " $0
      crashed[name] = 1
    }' "$log")
  more=$(sed -n "s|^again |  $1: |p" <<<"$found")
  [ -z "$more" ] || again+="$more"$'\n'
  crashes=$(sed -n 's/^crash /  /p' <<<"$found")
  if [ -n "$crashes" ]; then
    echo "== crashes in the tests of $1 (its Testing/Temporary/LastTest.log keeps every attempt):"
    echo "$crashes"
    return 1
  fi
}

# Names the tests that needed their second attempt, if any, as the run ends.
say_again() {
  if [ -n "$again" ]; then
    echo "== tests that ran out of time at their first attempt and were run again:"
    printf '%s' "$again"
  fi
}
trap say_again EXIT

# Runs the tests of build folder $1, with the environment settings that
# follow it, and checks every attempt.
run_tests() {
  local dir=$1 status=0
  shift
  env "$@" "${xvfb[@]}" ctest --test-dir "$dir" --output-on-failure -j"$jobs" "${retry[@]}" || status=$?
  check_attempts "$dir" || status=1
  return "$status"
}

echo "== layers and formatting"
scripts/check-layers
scripts/format --check
echo "== build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/test -j"$jobs"
echo "== tests"
run_tests build/test

echo "== build with sanitizers"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DZAV_SANITIZE=ON -DZAV_BUILD_BENCHMARKS=OFF \
  -DZAV_BUILD_DATA=OFF -DZAV_TEST_DATA_DIR="$PWD/build/test/bin" >/dev/null
cmake --build build/asan -j"$jobs"
echo "== tests with sanitizers"
# Leaks are reported, except in the tests that load GTK (with-home.sh): GTK
# and fontconfig keep caches for the life of the process.
run_tests build/asan UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ -x scripts/run-fuzzers ]; then
  echo "== fuzzers"
  scripts/run-fuzzers
fi
echo "== all passed in $((SECONDS - start)) s"

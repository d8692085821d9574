#!/usr/bin/env bash
# Starts ZAV (build/release/bin/zav) on the data directory the build produced;
# arguments go to the program. When a file of the source tree changed since
# the last build, or there is none yet, it first installs what building and
# running need and builds; otherwise it starts the program at once.
set -euo pipefail
cd "$(dirname "$0")"
build=build/release
mark=$build/built-from-sources

changed() {
  [ ! -x "$build/bin/zav" ] || [ ! -f "$mark" ] ||
    [ -n "$(find . \( -path ./build -o -path ./.git \) -prune -o -newer "$mark" -print -quit)" ]
}

if changed; then
  scripts/install-deps build
  # The mark is taken before the build, so that a file saved while it runs
  # counts as changed next time.
  mkdir -p "$build"
  touch "$mark.new"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZAV_BUILD_TESTS=OFF -DZAV_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)"
  mv "$mark.new" "$mark"
fi
exec "$build/bin/zav" "$@"

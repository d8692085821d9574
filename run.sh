#!/usr/bin/env bash
# Installs what is missing, builds ZAV and starts it on the data directory the
# build produced. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZAV_BUILD_TESTS=OFF -DZAV_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
exec build/release/bin/zav "$@"

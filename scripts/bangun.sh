#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). GAJI_ASAN=1 builds with
# the address and undefined-behaviour sanitizers. Without arguments it builds
# everything (program, tests, benchmarks); with arguments only those targets
# (scripts/bangun.sh gaji: the program alone).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
asan=OFF
[ "${GAJI_ASAN:-0}" = "1" ] && asan=ON
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_ASAN=$asan
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "${GAJI_JOBS:-$(nproc)}" "${targets[@]}"

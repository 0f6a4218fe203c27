#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite (offscreen).
# Prints how many tests were skipped; a skipped test fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/pasang.sh"
"$root/scripts/bangun.sh"
build=${BUILD_DIR:-$root/build}
QT_QPA_PLATFORM=offscreen exec bash "$root/scripts/uji-ctest.sh" "$build" -j "${GAJI_JOBS:-$(nproc)}"

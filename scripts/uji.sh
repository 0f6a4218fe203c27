#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite (offscreen).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/pasang.sh"
"$root/scripts/bangun.sh"
build=${BUILD_DIR:-$root/build}
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${GAJI_JOBS:-$(nproc)}"

#!/usr/bin/env bash
# Installs what is needed, builds, creates an empty Gaji.mdb beside the
# program when there is none, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/pasang.sh"
"$root/scripts/bangun.sh" gaji # the program only: tests and benchmarks are built by uji.sh
build=${BUILD_DIR:-$root/build}
"$root/db/buat-database.sh" "$build/bin/Gaji.mdb"
exec "$build/bin/gaji"

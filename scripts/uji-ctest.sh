#!/usr/bin/env bash
# Runs CTest in the build folder given first (further arguments go to ctest),
# then prints how many tests were skipped. Fails when a test failed, and when
# a test was skipped: scripts/pasang.sh installs what every test needs, so a
# skipped test is one that tested nothing and must not pass unseen.
set -uo pipefail
build=$1
shift
cd "$build" || exit 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --output-on-failure "$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
# CTest's line of each test: " 3/24 Test  #3: test_x ....***Skipped   0.05 sec"
lewati=$(grep -cE '^ *[0-9]+/[0-9]+ +Test +#[0-9]+: .*\*\*\*Skipped' "$log")
echo "Tes dilewati (skipped): $lewati"
if [ "$rc" -ne 0 ]; then
  exit "$rc"
fi
if [ "$lewati" -gt 0 ]; then
  echo "Ada tes yang dilewati: pasang yang diperlukannya (scripts/pasang.sh) dan jalankan lagi." >&2
  exit 1
fi
exit 0

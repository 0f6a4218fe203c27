#!/usr/bin/env bash
# Creates an empty Gaji.mdb from db/schema.sql.
#   db/buat-database.sh [path-to-Gaji.mdb]
# Without an argument the file goes beside the built program (build/bin).
# An existing file is never touched.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
target=${1:-$here/../build/bin/Gaji.mdb}
if [ -e "$target" ]; then
  echo "Gaji.mdb already exists, left as it is: $target"
  exit 0
fi
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed (apt-get install sqlite3)" >&2; exit 1; }
mkdir -p "$(dirname "$target")"
tmp="$target.baru.$$"
trap 'rm -f "$tmp"' EXIT
sqlite3 -bail "$tmp" < "$here/schema.sql" >/dev/null
mv "$tmp" "$target"
trap - EXIT
echo "Created $target"

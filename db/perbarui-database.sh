#!/usr/bin/env bash
# Brings an existing Gaji.mdb up to the structure of db/schema.sql (its keys,
# their letter-case rule and its indexes), keeping every row.
#   db/perbarui-database.sh [path-to-Gaji.mdb]
# Without an argument it works on the file beside the built program.
#
# The rows are copied into a new file made from schema.sql; only when every row
# has been taken does the new file replace the old one, which stays beside it
# as Gaji.mdb.sebelum-perbarui. Close the program first.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
target=${1:-$here/../build/bin/Gaji.mdb}
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed (apt-get install sqlite3)" >&2; exit 1; }
[ -f "$target" ] || { echo "No such file: $target" >&2; exit 1; }

backup="$target.sebelum-perbarui"
if [ -e "$backup" ]; then
  echo "$backup exists already; move it away first, nothing was changed." >&2
  exit 1
fi

# Fold the write-ahead log back into the file. A busy answer means another
# program still has the file open.
busy=$(sqlite3 -bail "$target" "PRAGMA busy_timeout=2000; PRAGMA wal_checkpoint(TRUNCATE);" | tail -n 1 | cut -d'|' -f1)
if [ "$busy" != "0" ] || ! sqlite3 -bail "$target" "PRAGMA busy_timeout=2000; BEGIN EXCLUSIVE; COMMIT;" >/dev/null 2>&1; then
  echo "$target is in use: close the program and try again. Nothing was changed." >&2
  exit 1
fi

tmp="$target.baru.$$"
trap 'rm -f "$tmp" "$tmp-journal" "$tmp-wal" "$tmp-shm"' EXIT
sqlite3 -bail "$tmp" < "$here/schema.sql" >/dev/null

quoted=${target//\'/\'\'}
{
  echo "ATTACH '$quoted' AS lama;"
  echo "BEGIN;"
  for t in DataPegawai Jabatan Tunjangan Wilayah Unit_Kerja Gaji_Pegawai login; do
    # The columns by name, so a file whose columns stand in another order is
    # copied right; a column the old file lacks is left empty.
    new=$(sqlite3 "$tmp" "select name from pragma_table_info('$t')")
    old=$(sqlite3 "$target" "select lower(name) from pragma_table_info('$t')")
    cols=()
    for c in $new; do
      if grep -qx "$(echo "$c" | tr '[:upper:]' '[:lower:]')" <<<"$old"; then
        cols+=("\"$c\"")
      fi
    done
    [ ${#cols[@]} -eq 0 ] && continue
    list=$(IFS=,; echo "${cols[*]}")
    echo "INSERT INTO main.\"$t\" ($list) SELECT $list FROM lama.\"$t\";"
  done
  echo "COMMIT;"
} > "$tmp.sql"
trap 'rm -f "$tmp" "$tmp.sql" "$tmp-journal" "$tmp-wal" "$tmp-shm"' EXIT

if ! err=$(sqlite3 -bail "$tmp" < "$tmp.sql" 2>&1); then
  echo "The rows could not be copied: $err" >&2
  echo "(Two keys that differ only in letter case, such as k01 and K01, are one key now: change or remove one of them, then run this again.)" >&2
  echo "Nothing was changed." >&2
  exit 1
fi
sqlite3 -bail "$tmp" "PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null

cp -p "$target" "$backup"
mv "$tmp" "$target"
rm -f "$target-wal" "$target-shm"
trap 'rm -f "$tmp.sql"' EXIT
echo "Updated $target (the old file is kept as $backup)"

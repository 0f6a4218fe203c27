#pragma once

#include <QString>

// The write-ahead log of Gaji.mdb is folded back into the file (a checkpoint)
// from a thread of its own. SQLite would otherwise do it inside the commit
// that fills the log, and that commit (a clerk's Simpan or Hapus) would wait a
// fifth of a second for the disk. The windows' connections leave checkpoints
// to this thread.
//
// The thread watches the log of every file the program has open, its own
// writes and another program's alike (the log file's size and time):
//  - once nothing has been written for a second, it folds the whole log back
//    and truncates it to nothing, so Gaji.mdb holds every saved row and the
//    log takes no room;
//  - while writes go on and the log passes kLogBesar, it folds the log back
//    between two writes, so that the next write starts it over from its
//    beginning instead of making it longer; every connection of the program
//    cuts a longer log back to kLogBesar when it starts over
//    (journal_size_limit).
// Each checkpoint first copies what it can while others read and write; only
// the last few pages, the disk's confirmation and the start over (or the
// truncation) keep a write waiting, for a moment, and that only during a long
// run of writes or after a second without any. It never waits for anyone: a
// log that someone is still writing or reading is left for the next look.
namespace data {

// The size a log may grow to before it is folded back during writes.
constexpr qint64 kLogBesar = 4 * 1024 * 1024;

// Notes that the database at `path` (in WAL mode) was written, so that the
// thread looks at its log now.
void catatTulisan(const QString &path);

// A connection to the database at `path` opens or closes: the thread watches
// a file's log while the program has a connection to it.
void awasiFile(const QString &path);
void lepasFile(const QString &path);

// Waits until every noted write has been checkpointed and the log truncated
// (for tests), at most `milliseconds`; true when the thread has caught up.
bool tungguTitikPeriksa(int milliseconds = 5000);

} // namespace data

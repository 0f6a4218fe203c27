#pragma once

#include <QString>

// The write-ahead log of Gaji.mdb is folded back into the file (a checkpoint)
// from a thread of its own, a moment after a window has written. SQLite would
// otherwise do it inside the commit that fills the log, and that commit (a
// clerk's Simpan or Hapus) would wait a fifth of a second for the disk. The
// windows' connections leave checkpoints to this thread; a passive checkpoint
// never makes a window's read or write wait.
namespace data {

// Notes that the database at `path` (in WAL mode) was written.
void catatTulisan(const QString &path);

// Waits until every noted write has been checkpointed (for tests), at most
// `milliseconds`; true when the thread has caught up.
bool tungguTitikPeriksa(int milliseconds = 5000);

} // namespace data

#pragma once

#include <QString>
#include <QtGlobal>

// Gaji.mdb runs with SQLite's write-ahead log, whose index (Gaji.mdb-shm) is
// shared memory: every program that opens the file must run on the computer
// that holds it. A file on a network file system could be opened from two
// computers at once, and neither would see the other's locks.
namespace data {

// The name of the network file system whose statfs type is `jenis` ("NFS",
// "SMB/CIFS", ...), or the empty text for any other file system.
QString namaSistemBerkasJaringan(qint64 jenis);

// The statfs type of the file system that holds `path`; -1 when it cannot be
// told.
qint64 jenisSistemBerkas(const QString &path);

// Where the file system's type is read from; nullptr restores statfs. For
// tests, which cannot mount a network file system.
using PembacaJenisSistemBerkas = qint64 (*)(const QString &path);
void setPembacaJenisSistemBerkas(PembacaJenisSistemBerkas pembaca);

} // namespace data

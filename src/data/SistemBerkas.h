#pragma once

#include <QString>
#include <QtGlobal>

// Gaji.mdb runs with SQLite's write-ahead log, whose index (Gaji.mdb-shm) is
// shared memory: every program that opens the file must run on the computer
// that holds it. A file on a network file system could be opened from two
// computers at once, and neither would see the other's locks.
namespace data {

// The name of the network file system whose statfs type is `jenis` ("NFS",
// "SMB/CIFS", ...), or the empty text for any other file system. FUSE is
// either (its subtype tells, namaJenisJaringan).
QString namaSistemBerkasJaringan(qint64 jenis);

// The same for a file system type as /proc/self/mountinfo names it ("nfs4",
// "cifs", "vboxsf", and for FUSE "fuse.sshfs", "fuse.gvfsd-fuse", ...): the
// name of the network file system, or the empty text for a local one
// ("ext4", "fuseblk" of ntfs-3g, "fuse.exfat", ...). A FUSE mount without a
// subtype is told by `sumber`, the program that mounted it.
QString namaJenisJaringan(const QString &jenis, const QString &sumber = QString());

// The type and source of the mount that holds `path` (absolute, links
// resolved), read from the text of /proc/self/mountinfo: the mount whose
// point is the longest beginning of the path, the last one mounted there.
// Empty when no line fits.
struct Tambatan {
    QString jenis;
    QString sumber;
};
Tambatan tambatanDari(const QString &mountinfo, const QString &path);

// The statfs type of the file system that holds `path`; -1 when it cannot be
// told.
qint64 jenisSistemBerkas(const QString &path);

// The name of the network file system that holds `path`, by its statfs type
// and by its mount's type; the empty text for a local one.
QString sistemBerkasJaringan(const QString &path);

// Where the file system's type and the mount table are read from; nullptr
// restores statfs and /proc/self/mountinfo. For tests, which cannot mount a
// network file system.
using PembacaJenisSistemBerkas = qint64 (*)(const QString &path);
void setPembacaJenisSistemBerkas(PembacaJenisSistemBerkas pembaca);
using PembacaMountinfo = QString (*)();
void setPembacaMountinfo(PembacaMountinfo pembaca);

} // namespace data

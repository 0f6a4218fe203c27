#pragma once

#include <QCoreApplication>
#include <QString>

namespace report {

// A file that stands at its name whole or not at all. It is written to a
// temporary file in the target's folder and takes the target's place by one
// rename only once it is complete and on the disk; until then a file that
// stood at the target stays as it was, whatever happens to the run.
//
// The temporary file has no name where the folder's file system can make
// one without (O_TMPFILE): a run that dies leaves nothing. Elsewhere (FUSE
// folders, some network shares) it is a hidden file named
// ".gaji-<process>-<number>.sementara", locked while it is written; each
// later save into that folder removes those an earlier run left when it died
// (no longer locked, and its process gone or the file a minute old). No other
// file is ever removed.
//
// Failures are told in Indonesian: what stands in the way, then the system's
// own reason in brackets. They never name the file: the caller names it once.
class BerkasKeluaran
{
    Q_DECLARE_TR_FUNCTIONS(report::BerkasKeluaran)

public:
    explicit BerkasKeluaran(const QString &target);
    // A file not put in place is removed.
    ~BerkasKeluaran();
    BerkasKeluaran(const BerkasKeluaran &) = delete;
    BerkasKeluaran &operator=(const BerkasKeluaran &) = delete;

    // Checks the target and creates the temporary file; false with galat().
    bool buka();
    // The temporary file's descriptor, to write to; -1 before buka().
    int handle() const { return m_fd; }
    // Puts what was written on the disk, then in the target's place.
    bool simpan();

    // The first failure: its cause and the system's reason; empty without one.
    QString galat() const { return m_galat; }
    // Whether the failure was for want of room on the disk (or of the quota).
    bool diskPenuh() const { return m_diskPenuh; }

    // A failed write, from its errno: the cause and the reason, as galat().
    static QString alasanTulis(int code);
    static bool diskPenuh(int code);
    static QString pesanDiskPenuh();

    // Seams for tests: the sync that puts the file on the disk before it
    // takes the target's place, and a file system without unnamed files.
    struct Kait {
        int (*sinkron)(int fd) = nullptr; // in place of fsync
        bool tanpaBerkasTanpaNama = false;
    };
    static void pasangKait(const Kait &kait);

private:
    bool gagal(const QString &sebab, int code);
    bool gagalMembuat(int code);
    void bersihkanSisa() const;
    bool bukaTanpaNama(int mode);
    bool bukaBernama(int mode);
    QString namaSementara() const;

    QString m_target; // absolute; a symbolic link's own target
    QString m_folder;
    QString m_sementara; // the temporary file's name, once it has one
    int m_fd = -1;
    bool m_tanpaNama = false;
    bool m_targetAda = false;
    bool m_dipasang = false;
    bool m_diskPenuh = false;
    QString m_galat;
};

} // namespace report

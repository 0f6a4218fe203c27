/*
 * Turns SQLite error text into Indonesian messages that keep the original text in brackets, and
 * classifies QSqlError values. The two-argument sebabIndonesia inspects the file system only for
 * write failures: the file, its folder and its -wal, -shm and -journal companions. It then passes
 * its findings to the five-argument form, which checks in order for a locked database, an
 * unwritable file or folder, an unwritable companion, and a table of known phrases, and otherwise
 * returns the text unchanged. DbError::pesan applies this to the program's database path.
 * DbError::from maps SQLite native codes to key violations.
 */
#include "data/DbError.h"

#include "data/Lokasi.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>

#include <unistd.h>

namespace data {

namespace {

const char *const kDikunci = "database is locked";

// Failures that come from the file system refusing a write: the file itself,
// or the log and journal files SQLite makes beside it.
bool gagalMenulis(const QString &sebab)
{
    // Matching is a case-insensitive substring test. "unable to open database file" counts too, so
    // an open failure in an unwritable folder is explained as a permission problem.
    for (const char *t : {"attempt to write a readonly database", "disk I/O error", "unable to open database file"})
        if (sebab.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}

QString denganAsli(const QString &indonesia, const QString &sebab)
{
    // Example: "Disk penuh: data tidak dapat disimpan. (database or disk is full)".
    return QStringLiteral("%1 (%2)").arg(indonesia, sebab);
}

} // namespace

QString sebabIndonesia(const QString &sebab, const QString &path, bool fileDapatDitulis, bool folderDapatDitulis,
                       const PendampingTerhalang &pendamping)
{
    const QFileInfo info(path);
    // An empty path falls back to kNamaDatabase for the name and also skips both file-system
    // branches below.
    const QString nama = path.isEmpty() ? QString::fromLatin1(kNamaDatabase) : info.fileName();

    // The lock check comes first, so it applies even when the path is empty or the file is
    // unwritable.
    if (sebab.contains(QLatin1String(kDikunci), Qt::CaseInsensitive))
        return denganAsli(QStringLiteral("%1 sedang dipakai oleh program lain. Tutup program lain yang memakai %1, "
                                         "lalu coba lagi.")
                              .arg(nama),
                          sebab);

    // Taken only when the file or the folder is unwritable; when both are, the two sentences are
    // joined by a newline.
    if (!path.isEmpty() && gagalMenulis(sebab) && !(fileDapatDitulis && folderDapatDitulis)) {
        QStringList bagian;
        if (!fileDapatDitulis)
            bagian << QStringLiteral("%1 hanya dapat dibaca: program tidak diizinkan menulis ke file ini, jadi "
                                     "perubahan tidak dapat disimpan.")
                          .arg(nama);
        if (!folderDapatDitulis)
            bagian << QStringLiteral("Folder %1 tidak dapat menampung file log database di samping %2 (%2-wal, "
                                     "%2-shm atau %2-journal): program tidak diizinkan menulis di folder itu. "
                                     "Izinkan program menulis di folder itu, atau pindahkan %2 ke folder yang "
                                     "dapat ditulisi.")
                          .arg(QDir::toNativeSeparators(info.absolutePath()), nama);
        return denganAsli(bagian.join(QLatin1Char('\n')), sebab);
    }

    // Reached only when the file and folder are both writable, which leaves a blocking companion
    // file as the explanation.
    if (!path.isEmpty() && gagalMenulis(sebab) && !pendamping.path.isEmpty()) {
        const QString namaPendamping = QFileInfo(pendamping.path).fileName();
        const QString lengkap = QDir::toNativeSeparators(pendamping.path);
        // A companion owned by another user gets the ownership message; otherwise the plain
        // read-only message is used.
        if (!pendamping.pemilikLain.isEmpty())
            return denganAsli(QStringLiteral("%1 milik pengguna lain (%3), jadi program tidak dapat menulis ke dalamnya "
                                             "dan perubahan tidak dapat disimpan. Tutup semua program yang memakai %2, "
                                             "lalu minta pengguna itu atau administrator komputer menjadikan file ini "
                                             "milik Anda:\n%4")
                                  .arg(namaPendamping, nama, pendamping.pemilikLain, lengkap),
                              sebab);
        return denganAsli(QStringLiteral("%1 hanya dapat dibaca, jadi perubahan tidak dapat disimpan, walaupun %2 sendiri "
                                         "dapat ditulisi (file itu biasanya tertinggal dari saat %2 hanya dapat dibaca). "
                                         "Tutup semua program yang memakai %2, lalu izinkan menulis ke file ini:\n%3")
                              .arg(namaPendamping, nama, lengkap),
                          sebab);
    }

    static const struct {
        const char *inggris;
        const char *indonesia;
    } kamus[] = {
        {"database table is locked", "Tabel sedang dikunci oleh program lain."},
        {"database or disk is full", "Disk penuh: data tidak dapat disimpan."},
        {"file is not a database", "File ini bukan database Gaji."},
        {"unable to open database file", "File tidak dapat dibuka."},
        {"disk I/O error", "Terjadi kesalahan baca/tulis disk."},
        {"database disk image is malformed", "File database rusak."},
        {"attempt to write a readonly database", "Database hanya dapat dibaca."},
        {"no such table", "Tabel tidak ada di database."},
        {"no such column", "Kolom tidak ada di database."},
        {"UNIQUE constraint failed", "Kunci data sudah ada."},
        {"NOT NULL constraint failed", "Data kunci tidak boleh kosong."},
    };
    // The first matching entry in table order wins. A text that matches nothing is returned
    // unchanged, with no Indonesian part.
    for (const auto &k : kamus)
        if (sebab.contains(QLatin1String(k.inggris), Qt::CaseInsensitive))
            return denganAsli(QString::fromUtf8(k.indonesia), sebab);
    return sebab;
}

QString sebabIndonesia(const QString &sebab, const QString &path)
{
    // Only a failure to write asks the file system why; a file that is not
    // there (moved away while a window was open) is left to the plain text.
    const QFileInfo info(path);
    if (path.isEmpty() || !gagalMenulis(sebab) || !info.exists())
        return sebabIndonesia(sebab, path, true, true);
    // The log's companion files: one the program may not write stands in the
    // way of every save.
    PendampingTerhalang pendamping;
    // Only the first existing, unwritable companion in this order is reported; any later ones are
    // ignored.
    for (const char *akhiran : {"-wal", "-shm", "-journal"}) {
        const QFileInfo p(path + QLatin1String(akhiran));
        if (p.exists() && !p.isWritable()) {
            pendamping.path = p.absoluteFilePath();
            // The owner is compared with the effective user id. When the owner has no name, the
            // numeric id is shown instead.
            if (p.ownerId() != ::geteuid())
                pendamping.pemilikLain = p.owner().isEmpty() ? QString::number(p.ownerId()) : p.owner();
            break;
        }
    }
    // The folder's writability is read from the file's absolute directory.
    return sebabIndonesia(sebab, path, info.isWritable(), QFileInfo(info.absolutePath()).isWritable(), pendamping);
}

QString DbError::pesan() const
{
    // Every window works on the one file in the program folder.
    return sebabIndonesia(description, databasePath());
}

DbError DbError::from(const QSqlError &e, const QString &cadangan)
{
    const DbError d = from(e);
    // When e carries no error, the result is still an Other error, using cadangan or, if that is
    // empty, e.text(). Otherwise it is the classified e.
    return d.ok() ? other(cadangan.isEmpty() ? e.text() : cadangan) : d;
}

DbError DbError::from(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return {};
    // The driver's own text is preferred, with the general text as a fallback.
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    // SQLite reports a taken primary key as 1555 and a taken unique value as
    // 2067 (extended codes of SQLITE_CONSTRAINT, 19).
    const QString code = e.nativeErrorCode();
    const bool keyCode = code == QLatin1String("1555") || code == QLatin1String("2067");
    // Plain code 19 counts as a key violation only when the text names a unique or primary-key
    // failure; a NOT NULL failure stays Other. This text match is case-sensitive.
    const bool keyText = code == QLatin1String("19")
                         && (text.contains(QLatin1String("UNIQUE constraint failed"))
                             || text.contains(QLatin1String("PRIMARY KEY")));
    return {(keyCode || keyText) ? Kind::KeyViolation : Kind::Other, text};
}

} // namespace data

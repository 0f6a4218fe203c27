#include "data/DbError.h"

#include <QSqlError>

namespace data {

QString sebabIndonesia(const QString &sebab)
{
    static const struct {
        const char *inggris;
        const char *indonesia;
    } kamus[] = {
        {"database is locked", "Database sedang dikunci oleh program lain."},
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
    for (const auto &k : kamus)
        if (sebab.contains(QLatin1String(k.inggris), Qt::CaseInsensitive))
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(k.indonesia), sebab);
    return sebab;
}

QString DbError::pesan() const
{
    return sebabIndonesia(description);
}

DbError DbError::from(const QSqlError &e, const QString &cadangan)
{
    const DbError d = from(e);
    return d.ok() ? other(cadangan.isEmpty() ? e.text() : cadangan) : d;
}

DbError DbError::from(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return {};
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    // SQLite reports a taken primary key as 1555 and a taken unique value as
    // 2067 (extended codes of SQLITE_CONSTRAINT, 19).
    const QString code = e.nativeErrorCode();
    const bool keyCode = code == QLatin1String("1555") || code == QLatin1String("2067");
    const bool keyText = code == QLatin1String("19")
                         && (text.contains(QLatin1String("UNIQUE constraint failed"))
                             || text.contains(QLatin1String("PRIMARY KEY")));
    return {(keyCode || keyText) ? Kind::KeyViolation : Kind::Other, text};
}

} // namespace data

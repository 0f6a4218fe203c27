#pragma once

#include <QString>

class QSqlError;

namespace data {

// What went wrong with a statement, told apart so that a window can report a
// taken key with its own words and anything else with the database's.
struct DbError {
    enum class Kind { None, KeyViolation, Other };

    Kind kind = Kind::None;
    QString description; // the database's own description

    bool ok() const { return kind == Kind::None; }
    // What a user is told: the description in the program's language where it
    // is one of the failures a user meets, the original beside it; a failure
    // to write to Gaji.mdb names what stands in the way (sebabIndonesia).
    QString pesan() const;
    bool isKeyViolation() const { return kind == Kind::KeyViolation; }

    static DbError from(const QSqlError &e);
    // The same for a statement that failed: when Qt gives no error, `cadangan`
    // (or Qt's own text) stands for it, so a failure never reads as success.
    static DbError from(const QSqlError &e, const QString &cadangan);
    static DbError other(const QString &description) { return {Kind::Other, description}; }
};

// SQLite's own words for the failures a user meets (a locked or full file, a
// file that is not a database, ...) told in the program's language, followed by
// the original in brackets; any other text as it is.
//
// Given `path`, the database file the failure concerns, a failure to write to
// it or to open it is told by what stands in the way: a file the program may
// read but not write (read-only, or made unchangeable), or a folder that
// cannot hold the log files SQLite keeps beside the file.
QString sebabIndonesia(const QString &sebab, const QString &path = QString());

// The same, told for a file and a folder whose permission to write is given
// (sebabIndonesia above looks at the file system).
QString sebabIndonesia(const QString &sebab, const QString &path, bool fileDapatDitulis, bool folderDapatDitulis);

} // namespace data

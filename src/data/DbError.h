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
// read but not write (read-only, or made unchangeable), a folder that cannot
// hold the log files SQLite keeps beside the file, or one of those files that
// the program may not write (left behind read-only, or another user's).
QString sebabIndonesia(const QString &sebab, const QString &path = QString());

// A companion file of the database (Gaji.mdb-wal, -shm or -journal) that the
// program may not write, though it may write the database and its folder: its
// full path, and its owner's name when it belongs to another user.
struct PendampingTerhalang {
    QString path;
    QString pemilikLain;
};

// The same, told for a file and a folder whose permission to write is given,
// and a companion file that stands in the way (sebabIndonesia above looks at
// the file system).
QString sebabIndonesia(const QString &sebab, const QString &path, bool fileDapatDitulis, bool folderDapatDitulis,
                       const PendampingTerhalang &pendamping = {});

} // namespace data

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
    // is one of the failures a user meets, the original beside it.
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
QString sebabIndonesia(const QString &sebab);

} // namespace data

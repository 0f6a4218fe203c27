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
    bool isKeyViolation() const { return kind == Kind::KeyViolation; }

    static DbError from(const QSqlError &e);
    static DbError other(const QString &description) { return {Kind::Other, description}; }
};

} // namespace data

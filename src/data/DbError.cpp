#include "data/DbError.h"

#include <QSqlError>

namespace data {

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

#pragma once

#include "data/DbError.h"
#include "data/Perintah.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace data {
class Koneksi;
struct TableLayout;
} // namespace data

namespace payroll {

// A current row over a whole table, in the order the database keeps the rows
// (rowid order, the order "select *" returns them in). Unlike a snapshot it
// holds one row only: moving and finding ask the database, each in a short
// read of its own that ends before the call returns, so a table of a million
// rows opens at once, costs no memory and holds nothing open meanwhile.
//
// Position: on a row, or after the last row (eof) when a find matched none.
// An empty table is at bof and eof at once. Fields are found by name without
// regard to case; a Null field reads as the empty text.
class TableCursor
{
public:
    // Opens `table` on `cn` (which must outlive the cursor) and stands on its
    // first row. On failure returns false and lastError says why.
    bool open(data::Koneksi &cn, const data::TableLayout &table);
    bool isOpen() const { return m_cn != nullptr; }
    const data::DbError &lastError() const { return m_error; }

    bool bof() const { return m_pos == Pos::Empty; }
    bool eof() const { return m_pos == Pos::Eof || m_pos == Pos::Empty; }
    bool hasCurrent() const { return m_pos == Pos::Row; }

    // Moving past either end stays on the first or last row; from eof either
    // step lands on the last row. Each returns false only when the database
    // fails (the position then stays).
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();

    // Find with a criterion "column='value'" (a quote inside the value
    // doubled), searching forward from the first row, skipping none. On a
    // match that row becomes current; when no row matches the cursor stands
    // at eof. A criterion that cannot be read or names no column of the table
    // fails: the position stays and lastError says why.
    bool findFromFirst(const QString &criterion);

    // The current row's field; "" without a current row.
    QString text(const QString &column) const;

    // The statement that lists one column of every row in this same order, a
    // batch at a time (for the lists that follow the table), or an empty one
    // for an unknown column.
    data::Perintah columnStatement(const QString &column) const;

private:
    enum class Pos { Empty, Row, Eof };
    bool step(const QString &where, const QVariantList &bind, const char *order);
    QString knownColumn(const QString &name) const;

    data::Koneksi *m_cn = nullptr;
    const data::TableLayout *m_table = nullptr;
    QString m_select; // "select rowid, [a], [b], ... from T"
    Pos m_pos = Pos::Empty;
    qint64 m_rowid = 0;
    QStringList m_row;
    data::DbError m_error;
};

} // namespace payroll

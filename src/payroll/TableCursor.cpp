/*
 * Keeps one current row of a table by asking the database afresh on every move. open builds a
 * select of rowid and every layout column; step runs it with an optional where, a rowid order and
 * limit 1, and copies the single row into m_row. Every move and findFromFirst goes through step
 * and then sets m_pos, while text and columnStatement only read the stored layout and row.
 */
#include "payroll/TableCursor.h"

#include "data/Koneksi.h"
#include "data/Recordset.h"
#include "data/Tabel.h"

#include <QSqlError>
#include <QSqlQuery>

namespace payroll {

bool TableCursor::open(data::Koneksi &cn, const data::TableLayout &table)
{
    // Set before moveFirst because step refuses to run without it; cleared on failure so isOpen
    // reports false.
    m_cn = &cn;
    m_table = &table;
    QStringList cols;
    for (const QString &c : table.kolom)
        cols << QLatin1Char('[') + c + QLatin1Char(']');
    // Rowid comes first, so column k of the layout is query value k + 1 in step.
    m_select = QStringLiteral("select rowid, %1 from %2").arg(cols.join(QLatin1Char(',')), table.nama);
    m_pos = Pos::Empty;
    m_row.clear();
    if (!moveFirst()) {
        m_cn = nullptr;
        return false;
    }
    return true;
}

// Returns the layout's own spelling of a case-insensitive match, so only names the layout lists
// are put into SQL text.
QString TableCursor::knownColumn(const QString &name) const
{
    if (!m_table)
        return QString();
    for (const QString &c : m_table->kolom)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return QString();
}

data::Perintah TableCursor::columnStatement(const QString &column) const
{
    const QString c = knownColumn(column);
    if (c.isEmpty())
        return data::Perintah();
    return data::daftarSemua(QLatin1Char('[') + c + QLatin1Char(']'), m_table->nama);
}

// Runs "<select> <where> order by rowid <order> limit 1" and stands on the row
// it returns; with no row returns true and leaves m_row empty (m_rowid 0).
bool TableCursor::step(const QString &where, const QVariantList &bind, const char *order)
{
    if (!m_cn) {
        m_error = data::DbError::other(QStringLiteral("Data belum dibuka"));
        return false;
    }
    // The query is local, so the read ends when step returns and nothing stays open between moves.
    QSqlQuery q;
    const QString sql = m_select + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where)
                        + QStringLiteral(" order by rowid ") + QLatin1String(order) + QStringLiteral(" limit 1");
    if (!m_cn->select(q, data::Perintah(sql, bind))) {
        m_error = m_cn->lastError();
        return false;
    }
    m_error = {};
    // A read error returns before m_row is touched, so the old row stays.
    if (!q.next()) {
        if (q.lastError().isValid()) {
            m_error = data::DbError::from(q.lastError());
            return false;
        }
        m_row.clear();
        m_rowid = 0;
        return true;
    }
    m_rowid = q.value(0).toLongLong();
    m_row.clear();
    for (int i = 1; i <= m_table->kolom.size(); ++i) {
        const QVariant v = q.value(i);
        m_row << (v.isNull() ? QString() : v.toString());
    }
    return true;
}

bool TableCursor::moveFirst()
{
    if (!step(QString(), {}, "asc"))
        return false;
    m_pos = m_row.isEmpty() ? Pos::Empty : Pos::Row;
    return true;
}

bool TableCursor::moveLast()
{
    if (!step(QString(), {}, "desc"))
        return false;
    m_pos = m_row.isEmpty() ? Pos::Empty : Pos::Row;
    return true;
}

bool TableCursor::moveNext()
{
    // From Empty or Eof there is no rowid to step from, so both moves fall back to the last row;
    // an empty table stays Empty.
    if (m_pos != Pos::Row)
        return moveLast();
    // Saved because step clears the row when nothing lies beyond. Example: rows 1, 5, 9 and
    // standing on 9: "rowid > 9" returns none, so the cursor stays on 9.
    const qint64 from = m_rowid;
    const QStringList here = m_row;
    if (!step(QStringLiteral("rowid > ?"), {from}, "asc"))
        return false;
    if (m_row.isEmpty()) { // past the last row: stay on it
        m_rowid = from;
        m_row = here;
    }
    return true;
}

bool TableCursor::movePrevious()
{
    if (m_pos != Pos::Row)
        return moveLast();
    const qint64 from = m_rowid;
    const QStringList here = m_row;
    if (!step(QStringLiteral("rowid < ?"), {from}, "desc"))
        return false;
    if (m_row.isEmpty()) {
        m_rowid = from;
        m_row = here;
    }
    return true;
}

bool TableCursor::findFromFirst(const QString &criterion)
{
    QString column;
    QString wanted;
    if (!data::parseCriterion(criterion, &column, &wanted)) {
        m_error = data::DbError::other(QStringLiteral("Kriteria tidak dikenal: %1").arg(criterion));
        return false;
    }
    const QString c = knownColumn(column);
    if (c.isEmpty()) {
        m_error = data::DbError::other(QStringLiteral("Kolom tidak ada: %1").arg(column));
        return false;
    }
    const qint64 before = m_rowid;
    const QStringList here = m_row;
    // The value is bound, not spliced; only the checked column name enters the SQL.
    if (!step(QStringLiteral("[%1] = ?").arg(c), {wanted}, "asc")) {
        m_rowid = before;
        m_row = here;
        return false;
    }
    // No match leaves m_row empty and m_rowid 0; an empty table stays Empty, which already counts
    // as bof and eof, any other goes to Eof.
    if (m_row.isEmpty()) {
        if (m_pos != Pos::Empty)
            m_pos = Pos::Eof;
        return false;
    }
    m_pos = Pos::Row;
    return true;
}

QString TableCursor::text(const QString &column) const
{
    if (m_pos != Pos::Row || !m_table)
        return QString();
    // Index i matches m_row because step filled it in layout order.
    for (int i = 0; i < m_table->kolom.size(); ++i)
        if (m_table->kolom.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_row.value(i);
    return QString();
}

} // namespace payroll

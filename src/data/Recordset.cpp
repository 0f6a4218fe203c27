/*
 * Keeps a query's rows in memory and writes changes to their table. load runs the Perintah through
 * the Koneksi and copies the field names, a lower-case name index and every row; moves and finds
 * only shift m_pos over that snapshot. setValue and addNew work on a copy in m_editing, which
 * value() reads first and which moves and reloads drop. update and deleteCurrent find the row in
 * m_tabel by its key columns, then change the snapshot the same way instead of reading it again.
 */
#include "data/Recordset.h"

#include "data/Koneksi.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace data {

bool parseCriterion(const QString &criterion, QString *column, QString *value)
{
    // The column is either bracketed (anything but "]", blanks allowed) or a bare identifier; the
    // value lies between single quotes, where a quote can only appear doubled. E.g. "[No Induk] =
    // 'A''1'" gives column "No Induk" and value "A'1", and "x=''" gives an empty value.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*))\s*=\s*'((?:[^']|'')*)'\s*$)"));
    const QRegularExpressionMatch m = re.match(criterion);
    if (!m.hasMatch())
        return false;
    *column = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    *value = m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'"));
    return true;
}

QString teksBerkutip(const QString &nilai)
{
    // Every quote is doubled, so parseCriterion reads the value back unchanged from "col="
    // followed by this text.
    return QLatin1Char('\'') + QString(nilai).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool Recordset::open(Koneksi &cn, const Perintah &perintah, const TableLayout *tabel)
{
    close();
    m_cn = &cn;
    m_perintah = perintah;
    m_tabel = tabel;
    if (!load()) {
        // close clears m_error, so the load error is kept aside and put back for lastError.
        const DbError e = m_error;
        close();
        m_error = e;
        return false;
    }
    return true;
}

void Recordset::close()
{
    m_cn = nullptr;
    m_perintah = {};
    m_tabel = nullptr;
    m_fields.clear();
    m_index.clear();
    m_rows.clear();
    m_pos = -1;
    m_editing.reset();
    m_error = {};
}

bool Recordset::load()
{
    m_editing.reset();
    QSqlQuery q;
    if (!m_cn->select(q, m_perintah)) {
        m_error = m_cn->lastError();
        return false;
    }
    const QSqlRecord rec = q.record();
    m_fields.clear();
    m_index.clear();
    for (int i = 0; i < rec.count(); ++i) {
        m_fields << rec.fieldName(i);
        // Names that differ only in case share one key; the later column wins, so fieldIndex then
        // finds the last of them.
        m_index.insert(rec.fieldName(i).toLower(), i);
    }
    // Rows go to a local vector and replace m_rows only once the read ends without error, so a
    // failed requery keeps the previous rows and position.
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.value(i);
        rows.append(std::move(row));
    }
    if (q.lastError().isValid()) {
        m_error = DbError::from(q.lastError());
        return false;
    }
    m_rows = std::move(rows);
    m_pos = m_rows.isEmpty() ? -1 : 0;
    m_error = {};
    return true;
}

bool Recordset::requery()
{
    if (!m_cn)
        return false;
    return load();
}

void Recordset::moveFirst()
{
    m_editing.reset();
    if (!m_rows.isEmpty())
        m_pos = 0;
}

void Recordset::movePrevious()
{
    m_editing.reset();
    if (m_rows.isEmpty())
        return;
    // From the first row this reaches -1 (bof), and from eof it reaches the last row; moveNext
    // likewise stops at recordCount() (eof).
    if (m_pos >= 0)
        --m_pos;
}

void Recordset::moveNext()
{
    m_editing.reset();
    if (m_rows.isEmpty())
        return;
    if (m_pos < m_rows.size())
        ++m_pos;
}

void Recordset::moveLast()
{
    m_editing.reset();
    if (!m_rows.isEmpty())
        m_pos = m_rows.size() - 1;
}

int Recordset::fieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

QVariant Recordset::value(int i) const
{
    if (i < 0 || i >= m_fields.size())
        return {};
    if (m_editing)
        return m_editing->values.at(i);
    if (!hasCurrent())
        return {};
    return m_rows.at(m_pos).at(i);
}

QString Recordset::text(int i) const
{
    const QVariant v = value(i);
    return v.isNull() ? QString() : v.toString();
}

bool Recordset::find(const QString &criterion)
{
    QString column;
    QString wanted;
    if (!parseCriterion(criterion, &column, &wanted)) {
        m_error = DbError::other(QStringLiteral("Kriteria tidak dikenal: %1").arg(criterion));
        return false;
    }
    return findValue(column, wanted);
}

bool Recordset::findValue(const QString &column, const QString &wanted)
{
    const int col = fieldIndex(column);
    if (col < 0) {
        m_error = DbError::other(QStringLiteral("Kolom tidak ada: %1").arg(column));
        return false;
    }
    m_editing.reset();
    m_error = {};
    // The search includes the current row and starts at row 0 from bof; from eof the loop does not
    // run. Values are compared as text with case counting, and Null never matches, not even an
    // empty wanted value.
    for (int r = qMax(m_pos, 0); r < m_rows.size(); ++r) {
        const QVariant &v = m_rows.at(r).at(col);
        if (!v.isNull() && v.toString() == wanted) {
            m_pos = r;
            return true;
        }
    }
    m_pos = m_rows.size();
    return false;
}

bool Recordset::needsTable()
{
    if (!m_cn || !m_tabel) {
        m_error = DbError::other(QStringLiteral("Recordset ini hanya untuk dibaca"));
        return false;
    }
    return true;
}

QString Recordset::keyWhere(QVariantList &bind, const QVector<QVariant> &row) const
{
    QStringList parts;
    // One "[k] = ?" per key column of the table layout, joined with "and". A key column the query
    // did not select has fieldIndex -1, and row.value(-1) binds Null.
    for (const QString &k : m_tabel->kunci) {
        parts << QStringLiteral("[%1] = ?").arg(k);
        bind << row.value(fieldIndex(k));
    }
    return parts.join(QStringLiteral(" and "));
}

void Recordset::addNew()
{
    Edit e;
    e.isNew = true;
    // A second addNew replaces the pending one but keeps its return position, so cancelUpdate
    // still goes back to the row current before any new row.
    e.returnPos = m_editing ? m_editing->returnPos : m_pos;
    e.values = QVector<QVariant>(m_fields.size());
    e.touched = QVector<bool>(m_fields.size(), false);
    m_editing = std::move(e);
}

bool Recordset::setValue(int i, const QVariant &v)
{
    if (i < 0 || i >= m_fields.size())
        return false;
    // The first change to an existing row copies the whole row, so untouched fields still read
    // back their stored values.
    if (!m_editing) {
        if (!hasCurrent())
            return false;
        Edit e;
        e.values = m_rows.at(m_pos);
        e.touched = QVector<bool>(m_fields.size(), false);
        m_editing = std::move(e);
    }
    m_editing->values[i] = v;
    m_editing->touched[i] = true;
    return true;
}

bool Recordset::update()
{
    if (!m_editing)
        return true;
    if (!needsTable())
        return false;
    QStringList cols;
    QVariantList vals;
    // Only touched fields are written, so columns never set keep the table's defaults or their
    // stored values.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_editing->touched.at(i)) {
            cols << m_fields.at(i);
            vals << m_editing->values.at(i);
        }
    }
    if (m_editing->isNew) {
        DbError e = cols.isEmpty()
                        ? m_cn->execute(Perintah(QStringLiteral("Insert Into %1 DEFAULT VALUES").arg(m_tabel->nama)))
                        : m_cn->execute(sisip(m_tabel->nama, cols, vals));
        if (!e.ok()) {
            m_error = e;
            return false;
        }
        // Read the stored row back, so that what the database filled in
        // itself (an automatic key) shows as well.
        QVector<QVariant> row = m_editing->values;
        // Read on the same connection right after the insert; if this read finds nothing, the row
        // keeps the values as set, untouched ones invalid.
        QSqlQuery last(m_cn->db());
        if (last.exec(QStringLiteral("select * from %1 where rowid = last_insert_rowid()").arg(m_tabel->nama))
            && last.next()) {
            const QSqlRecord rec = last.record();
            for (int i = 0; i < m_fields.size(); ++i) {
                const int c = rec.indexOf(m_fields.at(i));
                if (c >= 0)
                    row[i] = last.value(c);
            }
        }
        m_rows.append(row);
        m_pos = m_rows.size() - 1;
    } else {
        if (!cols.isEmpty()) {
            QStringList set;
            for (const QString &c : cols)
                set << QStringLiteral("[%1] = ?").arg(c);
            QVariantList bind = vals;
            // The key comes from the row as stored in the snapshot, not from the edit, so a
            // changed key column still finds the row by its old key.
            const QString where = keyWhere(bind, m_rows.at(m_pos));
            const DbError e = m_cn->execute(
                Perintah(QStringLiteral("Update %1 Set %2 Where %3").arg(m_tabel->nama, set.join(QStringLiteral(", ")), where),
                         bind));
            if (!e.ok()) {
                m_error = e;
                return false;
            }
            // Zero affected rows: no row has this key any more.
            if (m_cn->rowsAffected() == 0) {
                m_error = DbError::other(QStringLiteral("Baris ini sudah tidak ada di tabel %1").arg(m_tabel->nama));
                return false;
            }
        }
        m_rows[m_pos] = m_editing->values;
    }
    m_editing.reset();
    m_error = {};
    return true;
}

void Recordset::cancelUpdate()
{
    if (!m_editing)
        return;
    if (m_editing->isNew)
        m_pos = m_editing->returnPos;
    m_editing.reset();
}

bool Recordset::deleteCurrent()
{
    if (m_editing && m_editing->isNew) {
        cancelUpdate();
        return true;
    }
    m_editing.reset();
    if (!hasCurrent()) {
        m_error = DbError::other(QStringLiteral("Tidak ada baris yang aktif"));
        return false;
    }
    if (!needsTable())
        return false;
    QVariantList bind;
    const QString where = keyWhere(bind, m_rows.at(m_pos));
    // A Null key would bind "= Null", which matches no row, so the delete is refused before it
    // runs.
    for (const QVariant &k : bind) {
        if (k.isNull()) {
            m_error = DbError::other(QStringLiteral("Baris ini tidak dapat dihapus: kuncinya kosong"));
            return false;
        }
    }
    const DbError e = m_cn->execute(Perintah(QStringLiteral("Delete From %1 Where %2").arg(m_tabel->nama, where), bind));
    if (!e.ok()) {
        m_error = e;
        return false;
    }
    // A row that another window deleted first is gone from the table all the
    // same: it goes from the snapshot too.
    m_rows.removeAt(m_pos);
    m_error = {};
    return true;
}

} // namespace data

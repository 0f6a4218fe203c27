#pragma once

#include "data/DbError.h"
#include "data/Perintah.h"
#include "data/Tabel.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

namespace data {

class Koneksi;

// A client-side snapshot of a query's rows: the rows as they were when it was
// opened or last re-queried, scrollable both ways, counted exactly, searched
// with find(), and changed through addNew / setValue / update / cancelUpdate /
// deleteCurrent, each change written to the table at once by its key.
//
// Position: before the first row (bof), on a row, or after the last row (eof).
// An empty recordset is at bof and eof at once. Moving past either end stops
// there; moving on an empty recordset does nothing.
//
// Fields are found by name without regard to case, so "Nilai_Gaji" reads the
// column Nilai_gaji. A field that holds Null keeps it: value() gives a null
// QVariant (isNull() tells), and only text() reads it as the empty text.
class Recordset
{
public:
    Recordset() = default;

    // Opens the rows `perintah` returns on `cn`. Changes through the
    // recordset need `tabel`, the table the rows come from. On failure the
    // recordset is closed and lastError says why.
    bool open(Koneksi &cn, const Perintah &perintah, const TableLayout *tabel = nullptr);
    bool isOpen() const { return m_cn != nullptr; }
    void close();
    const DbError &lastError() const { return m_error; }

    int recordCount() const { return m_rows.size(); }
    bool bof() const { return !isAdding() && (m_pos < 0 || m_rows.isEmpty()); }
    bool eof() const { return !isAdding() && (m_rows.isEmpty() || m_pos >= m_rows.size()); }
    bool hasCurrent() const { return !bof() && !eof(); }
    int position() const { return m_pos; } // -1 before the first row, recordCount() after the last

    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    int fieldCount() const { return m_fields.size(); }
    QString fieldName(int i) const { return m_fields.value(i); }
    int fieldIndex(const QString &name) const; // -1 when there is no such field

    // The current row's value; an invalid QVariant without a current row or
    // field. A pending change (addNew / setValue) is what reads back.
    QVariant value(int i) const;
    QVariant value(const QString &name) const { return value(fieldIndex(name)); }
    bool isNull(const QString &name) const { return value(name).isNull(); }
    QString text(int i) const;
    QString text(const QString &name) const { return text(fieldIndex(name)); }

    // Find with a criterion "column='value'" (a quote inside the value
    // doubled), searching forward from the current row, skipping none. On a
    // match that row becomes current; otherwise the recordset stands at eof.
    // A criterion that cannot be read, or names no field, fails: the position
    // stays and lastError says why.
    bool find(const QString &criterion);
    bool findValue(const QString &column, const QString &value);

    // Reads the rows again with the same statement and stands on the first.
    bool requery();

    // Starts a new pending row; it becomes current until update or cancelUpdate.
    void addNew();
    // Changes a field of the pending new row, or of the current row (which
    // then becomes a pending change). Returns false without a current row.
    bool setValue(int i, const QVariant &v);
    bool setValue(const QString &name, const QVariant &v) { return setValue(fieldIndex(name), v); }
    bool isAdding() const { return m_editing.has_value() && m_editing->isNew; }
    // Writes the pending row to the table. On refusal the change stays pending.
    bool update();
    // Drops the pending change; a dropped new row gives the current row back.
    void cancelUpdate();
    // Deletes the current row from the table at once. The position then stands
    // where the row was: the next row, or eof after the last.
    bool deleteCurrent();

private:
    struct Edit {
        bool isNew = false;
        int returnPos = -1; // the position to go back to when a new row is dropped
        QVector<QVariant> values;
        QVector<bool> touched;
    };

    bool load();
    bool needsTable();
    QString keyWhere(QVariantList &bind, const QVector<QVariant> &row) const;

    Koneksi *m_cn = nullptr;
    Perintah m_perintah;
    const TableLayout *m_tabel = nullptr;
    QStringList m_fields;
    QHash<QString, int> m_index; // lower-case name -> column
    QVector<QVector<QVariant>> m_rows;
    int m_pos = -1;
    std::optional<Edit> m_editing;
    DbError m_error;
};

// Reads a criterion "column='value'" (a quote inside the value doubled, the
// column optionally in brackets). Returns false when it has another shape.
bool parseCriterion(const QString &criterion, QString *column, QString *value);

// A value written as a quoted text of a criterion or a formula: between single
// quotes, a quote inside doubled, so the value is always one literal ("A'1"
// gives 'A''1').
QString teksBerkutip(const QString &nilai);

} // namespace data

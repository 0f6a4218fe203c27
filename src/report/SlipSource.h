#pragma once

#include "data/DbError.h"
#include "report/SelectionFormula.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVector>

namespace data {
class Koneksi;
}

namespace report {

// The payroll rows a report prints: the rows of Gaji_Pegawai its selection
// formula selects, in order of NoInduk (as text) and, within one number, of
// Tanggal (by the day it names; see dateSortKey), each as its 25 column texts
// in table order (Null reads as ""). Rows are read one at a time, so a large
// selection never sits in memory as a whole.
class SlipSource
{
public:
    ~SlipSource();

    // Counts the selected rows and starts reading them, both inside one read
    // transaction, so the count and the rows agree even while other windows
    // write. The formula must be valid. On failure returns false and
    // lastError says why.
    bool open(data::Koneksi &cn, const SelectionFormula &formula);

    // The number of rows selected when reading last started.
    int count() const { return m_count; }

    // The next row, or false after the last one (or on a failure: lastError).
    // The read transaction ends with the last row.
    bool next(QStringList *row);

    // Counts and starts reading again from the first row (a new transaction).
    bool rewind();

    const data::DbError &lastError() const { return m_error; }

    // Whether a row dated `a` prints before one dated `b` of the same number:
    // by the day each date names; dates that cannot be read after those, by
    // their text; otherwise neither (the database's order stays).
    static bool printsBefore(const QString &a, const QString &b);

    // The statement that reads the rows (for tests: only fixed pieces).
    static QString selectStatement(const SelectionFormula &formula);
    static QString countStatement(const SelectionFormula &formula);

private:
    bool fetchRow(QStringList *row);
    bool fillGroup();
    void finish();

    data::Koneksi *m_cn = nullptr;
    SelectionFormula m_formula;
    QSqlQuery m_query;
    int m_count = 0;
    bool m_inTransaction = false;
    data::DbError m_error;

    // The rows of one NoInduk, sorted by date, handed out one by one.
    QVector<QStringList> m_group;
    int m_groupPos = 0;
    QStringList m_pending; // the first row of the next number, read ahead
    bool m_hasPending = false;
    bool m_done = false;
};

} // namespace report

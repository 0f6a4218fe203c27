#pragma once

#include "data/DbError.h"
#include "report/SelectionFormula.h"
#include "report/SlipIndex.h"

#include <QStringList>
#include <QVector>

namespace data {
class Koneksi;
}

namespace report {

// The payroll rows a report prints, read front to back: the rows of
// Gaji_Pegawai its selection formula selects, in printing order (that of
// SlipIndex, which identifies them), each as its 25 column texts in table
// order (Null reads as ""). Rows are fetched a batch at a time, so a large
// selection never sits in memory as a whole.
class SlipSource
{
public:
    SlipSource() = default;
    // The rows of an index opened elsewhere (the preview's), which must
    // outlive the source.
    explicit SlipSource(SlipIndex &index) : m_index(&index), m_open(index.isOpen()) {}
    SlipSource(const SlipSource &) = delete;
    SlipSource &operator=(const SlipSource &) = delete;

    // Identifies the selected rows and stands before the first. The formula
    // must be valid. On failure returns false and lastError says why.
    bool open(data::Koneksi &cn, const SelectionFormula &formula);

    // The number of rows selected.
    int count() const { return m_index->count(); }

    // The next row, or false after the last one (or on a failure: lastError).
    bool next(QStringList *row);

    // Stands before row `row` (0: the first) again (the same rows).
    bool rewind(int row = 0);

    const data::DbError &lastError() const { return m_error; }
    // Whether the last failure was a row of the report gone from the table
    // since the rows were identified (SlipIndex::berubah).
    bool berubah() const { return m_index->berubah(); }

private:
    SlipIndex m_own;
    SlipIndex *m_index = &m_own;
    bool m_open = false;
    int m_pos = 0;          // the row next() hands out next
    int m_batchFirst = 0;   // the row m_batch starts with
    QVector<QStringList> m_batch;
    data::DbError m_error;
};

} // namespace report

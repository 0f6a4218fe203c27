#pragma once

#include "data/DbError.h"
#include "report/SelectionFormula.h"

#include <QStringList>
#include <QVector>

namespace data {
class Koneksi;
}

namespace report {

// The payroll rows a report prints, identified once and read a few at a time,
// by the preview (only the pages it shows) and the direct output alike.
// Opening reads the rowids of the selected rows in printing order (NoInduk as
// text, then Tanggal by the day it names), streaming through the
// selection without holding its rows; afterwards any run of rows is fetched by
// rowid.
//
// In WAL mode it opens a read transaction on its connection and keeps it until
// it is closed, so every fetch sees the table as it was when the rows were
// identified, whatever other windows write meanwhile (a reader there blocks no
// writer). Outside WAL mode a held read would block every other window's
// writes, so each fetch reads the table as it is then.
class SlipIndex
{
public:
    SlipIndex() = default;
    ~SlipIndex();
    SlipIndex(const SlipIndex &) = delete;
    SlipIndex &operator=(const SlipIndex &) = delete;

    // `cn` must outlive the index (or its close()). The formula must be
    // valid. On failure returns false and lastError says why.
    bool open(data::Koneksi &cn, const SelectionFormula &formula);
    // Ends the read transaction and forgets the rows.
    void close();

    int count() const { return int(m_rowids.size()); }
    bool isOpen() const { return m_cn != nullptr; }

    // The rows `first` .. `first + n - 1` (in printing order, clipped to the
    // selection), each as its 25 column texts in table order (Null reads as
    // ""). On failure returns false and lastError says why.
    bool rows(int first, int n, QVector<QStringList> *out);

    const data::DbError &lastError() const { return m_error; }

    // The statement that identifies the rows (only fixed pieces).
    static QString idStatement(const SelectionFormula &formula);


private:
    data::Koneksi *m_cn = nullptr;
    bool m_inTransaction = false;
    QVector<qint64> m_rowids;
    data::DbError m_error;
};

} // namespace report

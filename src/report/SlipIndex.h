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
// It holds no read between two calls: opening is one read, each fetch another.
// Which rows the report holds, and in what order, is fixed when it opens; each
// fetch reads those rows as the table holds them then. A row deleted since
// (or whose rowid now holds another number and date) fails the fetch: the
// report no longer matches the table, lastError says so and berubah() is true.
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
    // Forgets the rows.
    void close();

    int count() const { return int(m_rowids.size()); }
    bool isOpen() const { return m_cn != nullptr; }

    // The rows `first` .. `first + n - 1` (in printing order, clipped to the
    // selection), each as its 25 column texts in table order (Null reads as
    // ""). On failure returns false and lastError says why.
    bool rows(int first, int n, QVector<QStringList> *out);

    const data::DbError &lastError() const { return m_error; }
    // Whether the last failure was a row of the report gone from the table.
    bool berubah() const { return m_berubah; }

    // The statement that identifies the rows (only fixed pieces).
    static QString idStatement(const SelectionFormula &formula);
    // What a fetch says when a row of the report is gone from the table.
    static QString pesanBerubah();


private:
    data::Koneksi *m_cn = nullptr;
    QVector<qint64> m_rowids;
    QVector<size_t> m_kunci; // each row's number and date, hashed: the row it was
    data::DbError m_error;
    bool m_berubah = false;
};

} // namespace report

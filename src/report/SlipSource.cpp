/*
 * Hands out the rows of an index opened here or elsewhere one at a time, fetching up to kBatch
 * rows into m_batch whenever the position leaves the rows held. rewind() empties the batch, so the
 * next call to next() fetches afresh from the new position.
 */
#include "report/SlipSource.h"

#include <algorithm>

namespace report {

namespace {
// Rows fetched at once: enough to keep the statements few, few enough to keep
// the memory flat.
constexpr int kBatch = 500;
} // namespace

bool SlipSource::open(data::Koneksi &cn, const SelectionFormula &formula)
{
    m_index = &m_own;
    m_open = m_own.open(cn, formula);
    m_error = m_own.lastError();
    rewind();
    return m_open;
}

bool SlipSource::rewind(int row)
{
    m_pos = std::max(0, row);
    m_batchFirst = 0;
    m_batch.clear();
    if (!m_open) {
        if (m_error.ok())
            m_error = data::DbError::other(QStringLiteral("SlipSource is not open"));
        return false;
    }
    return true;
}

bool SlipSource::next(QStringList *row)
{
    if (!m_open || m_pos >= m_index->count())
        return false;
    // A fetch happens only outside the held rows: with a batch starting at 500 holding 500 rows,
    // m_pos 999 reads from memory and m_pos 1000 fetches 1000 to 1499.
    if (m_pos < m_batchFirst || m_pos >= m_batchFirst + m_batch.size()) {
        if (!m_index->rows(m_pos, kBatch, &m_batch)) {
            m_error = m_index->lastError();
            m_batch.clear();
            return false;
        }
        m_batchFirst = m_pos;
        if (m_batch.isEmpty())
            return false;
    }
    *row = m_batch.at(m_pos - m_batchFirst);
    ++m_pos;
    return true;
}

} // namespace report

#include "report/SlipSource.h"

#include "data/Koneksi.h"
#include "data/Tabel.h"
#include "report/AmountFormat.h"

#include <QSqlError>

#include <algorithm>

namespace report {

namespace {
QString columnList()
{
    QStringList cols;
    for (const QString &c : data::tabel::GajiPegawai().kolom)
        cols << QLatin1Char('[') + c + QLatin1Char(']');
    return cols.join(QLatin1Char(','));
}

QString whereSuffix(const SelectionFormula &formula)
{
    return formula.whereClause().isEmpty() ? QString() : QStringLiteral(" where ") + formula.whereClause();
}
} // namespace

QString SlipSource::selectStatement(const SelectionFormula &formula)
{
    return QStringLiteral("select %1 from %2%3 order by [NoInduk]")
        .arg(columnList(), data::tabel::GajiPegawai().nama, whereSuffix(formula));
}

QString SlipSource::countStatement(const SelectionFormula &formula)
{
    return QStringLiteral("select count(*) from %1%2").arg(data::tabel::GajiPegawai().nama, whereSuffix(formula));
}

bool SlipSource::printsBefore(const QString &a, const QString &b)
{
    const qint64 ka = dateSortKey(a);
    const qint64 kb = dateSortKey(b);
    if ((ka == 0) != (kb == 0))
        return kb == 0;
    if (ka != kb)
        return ka < kb;
    return ka == 0 && a < b;
}

SlipSource::~SlipSource()
{
    finish();
}

void SlipSource::finish()
{
    m_query = QSqlQuery();
    if (m_inTransaction && m_cn)
        m_cn->db().commit();
    m_inTransaction = false;
}

bool SlipSource::open(data::Koneksi &cn, const SelectionFormula &formula)
{
    finish();
    m_cn = &cn;
    m_formula = formula;
    if (!formula.isValid()) {
        m_count = 0;
        m_error = data::DbError::other(formula.errorString());
        m_cn = nullptr;
        return false;
    }
    return rewind();
}

bool SlipSource::rewind()
{
    finish();
    m_group.clear();
    m_groupPos = 0;
    m_pending.clear();
    m_hasPending = false;
    m_done = true;
    m_count = 0;
    if (!m_cn) {
        m_error = data::DbError::other(QStringLiteral("SlipSource is not open"));
        return false;
    }
    m_inTransaction = m_cn->db().transaction();

    QSqlQuery q;
    if (!m_cn->prepare(q, data::Perintah(countStatement(m_formula), m_formula.values()))) {
        m_error = m_cn->lastError();
        finish();
        return false;
    }
    if (!q.exec() || !q.next()) {
        m_error = data::DbError::from(q.lastError());
        if (m_error.ok())
            m_error = data::DbError::other(QStringLiteral("no count"));
        finish();
        return false;
    }
    m_count = q.value(0).toInt();
    q = QSqlQuery();

    if (!m_cn->select(m_query, data::Perintah(selectStatement(m_formula), m_formula.values()))) {
        m_error = m_cn->lastError();
        finish();
        return false;
    }
    m_done = false;
    m_error = {};
    return true;
}

bool SlipSource::fetchRow(QStringList *row)
{
    if (!m_query.next()) {
        if (m_query.lastError().isValid())
            m_error = data::DbError::from(m_query.lastError());
        return false;
    }
    const int n = data::tabel::GajiPegawai().kolom.size();
    row->clear();
    row->reserve(n);
    for (int i = 0; i < n; ++i) {
        const QVariant v = m_query.value(i);
        *row << (v.isNull() ? QString() : v.toString());
    }
    return true;
}

bool SlipSource::fillGroup()
{
    m_group.clear();
    m_groupPos = 0;
    if (m_done)
        return false;
    if (!m_hasPending) {
        if (!fetchRow(&m_pending)) {
            m_done = true;
            finish();
            return false;
        }
    }
    m_hasPending = false;
    const QString number = m_pending.at(0);
    m_group << m_pending;
    QStringList row;
    while (fetchRow(&row)) {
        if (row.at(0) != number) {
            m_pending = row;
            m_hasPending = true;
            break;
        }
        m_group << row;
    }
    if (!m_hasPending) {
        m_done = true;
        finish();
    }
    if (m_group.size() > 1)
        std::stable_sort(m_group.begin(), m_group.end(),
                         [](const QStringList &a, const QStringList &b) { return printsBefore(a.at(1), b.at(1)); });
    return true;
}

bool SlipSource::next(QStringList *row)
{
    if (m_groupPos >= m_group.size() && !fillGroup())
        return false;
    *row = m_group.at(m_groupPos++);
    return true;
}

} // namespace report

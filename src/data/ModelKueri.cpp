#include "data/ModelKueri.h"

#include "data/Koneksi.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace data {

ModelKueri::ModelKueri(QObject *parent) : QSqlQueryModel(parent) {}

ModelKueri::~ModelKueri()
{
    clear(); // the statement goes before its connection
}

bool ModelKueri::setStatement(Koneksi &cn, const Perintah &perintah, bool bacaDiKoneksi)
{
    // The old statement ends first: on the same connection it would keep the
    // new one on its old snapshot.
    clear();
    Koneksi *baca = &cn;
    if (!bacaDiKoneksi) {
        if (!m_pembaca || m_pembaca->path() != cn.path())
            m_pembaca = cn.bukaPembaca();
        if (m_pembaca)
            baca = m_pembaca.get();
    }
    QSqlQuery q;
    if (!baca->prepare(q, perintah)) {
        m_error = baca->lastError();
        clear();
        return false;
    }
    if (!q.exec()) {
        m_error = DbError::from(q.lastError());
        clear();
        return false;
    }
    m_error = {};
    setQuery(std::move(q));
    if (QSqlQueryModel::lastError().isValid()) {
        m_error = DbError::from(QSqlQueryModel::lastError());
        return false;
    }
    if (!cn.modusWal()) {
        // Reading to the end finishes the statement, and its read with it.
        while (canFetchMore())
            fetchMore();
        if (QSqlQueryModel::lastError().isValid()) {
            m_error = DbError::from(QSqlQueryModel::lastError());
            return false;
        }
    }
    return true;
}

QVariant ModelKueri::data(const QModelIndex &index, int role) const
{
    QVariant v = QSqlQueryModel::data(index, role);
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && v.isNull())
        return QString();
    return v;
}

QString ModelKueri::text(int row, const QString &column) const
{
    const QSqlRecord rec = record();
    for (int c = 0; c < rec.count(); ++c) {
        if (rec.fieldName(c).compare(column, Qt::CaseInsensitive) == 0) {
            const QVariant v = QSqlQueryModel::data(index(row, c));
            return v.isNull() ? QString() : v.toString();
        }
    }
    return QString();
}

} // namespace data

#include "data/ModelKueri.h"

#include "data/Koneksi.h"

#include <QSqlError>
#include <QSqlField>

namespace data {

ModelKueri::ModelKueri(QObject *parent) : QAbstractTableModel(parent) {}

ModelKueri::~ModelKueri()
{
    akhiriBacaan();
}

void ModelKueri::setUkuranBaca(int awal, int berikut)
{
    m_awal = std::max(1, awal);
    m_berikut = std::max(1, berikut);
}

void ModelKueri::akhiriBacaan()
{
    // finish() resets the statement, which ends the read it held; the
    // statement itself stays prepared for the next search.
    if (m_aktif)
        m_aktif->finish();
    m_aktif = nullptr;
    m_habis = true;
}

void ModelKueri::clearRows()
{
    akhiriBacaan();
    hapusBaris();
}

void ModelKueri::hapusBaris()
{
    if (!m_baris.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, int(m_baris.size()) - 1);
        m_baris.clear();
        endRemoveRows();
    }
}

bool ModelKueri::siapkan(Koneksi &cn, const QString &sql, bool bacaDiKoneksi)
{
    Koneksi *baca = &cn;
    if (!bacaDiKoneksi) {
        if (!m_pembaca || m_pembaca->path() != cn.path()) {
            akhiriBacaan();
            m_siap.clear();
            m_pembaca = cn.bukaPembaca();
        }
        if (m_pembaca)
            baca = m_pembaca.get();
    }
    if (m_bacaDi != baca) {
        akhiriBacaan();
        m_siap.clear();
        m_bacaDi = baca;
    }
    if (m_siap.contains(sql))
        return true;
    QSqlQuery q(baca->db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        m_error = DbError::from(q.lastError(), QStringLiteral("Perintah tidak dapat disiapkan"));
        return false;
    }
    m_siap.insert(sql, std::move(q));
    m_error = {};
    return true;
}

bool ModelKueri::setStatement(Koneksi &cn, const Perintah &perintah, bool bacaDiKoneksi)
{
    // The old statement ends first: on the same connection it would keep the
    // new one on its old snapshot.
    akhiriBacaan();
    if (!siapkan(cn, perintah.sql, bacaDiKoneksi)) {
        clearRows();
        return false;
    }
    m_semua = !cn.modusWal();
    QSqlQuery *q = &m_siap[perintah.sql];
    Koneksi::ikat(*q, perintah.nilai);
    if (!q->exec()) {
        m_error = DbError::from(q->lastError(), QStringLiteral("Perintah gagal"));
        q->finish();
        clearRows();
        return false;
    }
    m_aktif = q;
    m_habis = false;
    const QSqlRecord kolom = q->record(); // before the reading ends the statement
    m_kolomAktif = kolom.count();

    QVector<QVector<QVariant>> baru;
    const int n = baca(m_semua ? -1 : m_awal, &baru);
    if (n < 0) {
        clearRows();
        return false;
    }

    bool samaKolom = kolom.count() == m_kolom.count();
    for (int c = 0; samaKolom && c < kolom.count(); ++c)
        samaKolom = kolom.fieldName(c) == m_kolom.fieldName(c);

    if (samaKolom) {
        // The view keeps its columns (and their widths); only the rows change.
        hapusBaris();
        if (!baru.isEmpty()) {
            beginInsertRows(QModelIndex(), 0, int(baru.size()) - 1);
            m_baris = std::move(baru);
            endInsertRows();
        }
    } else {
        beginResetModel();
        m_kolom = QSqlRecord();
        for (int c = 0; c < kolom.count(); ++c)
            m_kolom.append(QSqlField(kolom.fieldName(c), kolom.field(c).metaType()));
        m_baris = std::move(baru);
        endResetModel();
    }
    m_error = {};
    return true;
}

// Reads up to `n` further rows (every row when n < 0) of the running
// statement into `ke`; at its end the statement is reset, which ends its read.
// Returns the number read, or -1 on a failure (lastError says why).
int ModelKueri::baca(int n, QVector<QVector<QVariant>> *ke)
{
    if (!m_aktif || m_habis)
        return 0;
    int dibaca = 0;
    const int kolom = m_kolomAktif;
    while (n < 0 || dibaca < n) {
        if (!m_aktif->next()) {
            const QSqlError e = m_aktif->lastError();
            akhiriBacaan();
            if (e.isValid()) {
                m_error = DbError::from(e);
                return -1;
            }
            break;
        }
        QVector<QVariant> baris;
        baris.reserve(kolom);
        for (int c = 0; c < kolom; ++c)
            baris << m_aktif->value(c);
        *ke << std::move(baris);
        ++dibaca;
    }
    return dibaca;
}

void ModelKueri::tambahBaris(int n)
{
    QVector<QVector<QVariant>> baru;
    if (baca(n, &baru) <= 0)
        return;
    beginInsertRows(QModelIndex(), int(m_baris.size()), int(m_baris.size()) + int(baru.size()) - 1);
    for (auto &b : baru)
        m_baris << std::move(b);
    endInsertRows();
}

int ModelKueri::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_baris.size());
}

int ModelKueri::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_kolom.count();
}

QVariant ModelKueri::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const QVariant v = nilai(index.row(), index.column());
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

QVariant ModelKueri::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_kolom.count())
        return m_kolom.fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModelKueri::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_aktif && !m_habis;
}

void ModelKueri::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        tambahBaris(m_berikut);
}

QVariant ModelKueri::nilai(int row, int column) const
{
    if (row < 0 || row >= m_baris.size() || column < 0 || column >= m_kolom.count())
        return QVariant();
    return m_baris.at(row).at(column);
}

QSqlRecord ModelKueri::record(int row) const
{
    QSqlRecord r = m_kolom;
    for (int c = 0; c < r.count(); ++c)
        r.setValue(c, nilai(row, c));
    return r;
}

QString ModelKueri::text(int row, const QString &column) const
{
    for (int i = 0; i < m_kolom.count(); ++i) {
        if (m_kolom.fieldName(i).compare(column, Qt::CaseInsensitive) == 0) {
            const QVariant v = nilai(row, i);
            return v.isNull() ? QString() : v.toString();
        }
    }
    return QString();
}

} // namespace data

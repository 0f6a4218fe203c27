/*
 * Holds a grid's rows in memory and fills them in batches. setStatement prepares the statement
 * through siapkan and siap, which cache prepared statements per reading connection, then reads the
 * first batch with baca. fetchMore continues through tambahBaris from the last row's key via
 * Perintah::lanjutan. baca splits each row into shown columns and trailing key columns, keeps the
 * last row's key, and resets the statement. The m_habis flag set by baca decides whether
 * canFetchMore lets a view ask for more.
 */
#include "data/ModelKueri.h"

#include "data/Koneksi.h"

#include <QSqlError>
#include <QSqlField>

namespace data {

ModelKueri::ModelKueri(QObject *parent) : QAbstractTableModel(parent) {}

ModelKueri::~ModelKueri() = default;

void ModelKueri::setUkuranBaca(int awal, int berikut)
{
    // Clamped to at least one, so a zero or negative size still reads a row: setUkuranBaca(0, 10)
    // gives 1 and 10.
    m_awal = std::max(1, awal);
    m_berikut = std::max(1, berikut);
}

void ModelKueri::clearRows()
{
    // Marking the list done keeps canFetchMore false, so a view asks no rows of a statement that
    // is gone.
    m_habis = true;
    m_kunciAkhir.clear();
    hapusBaris();
}

void ModelKueri::gantiBaris(QVector<QVector<QVariant>> baru)
{
    const int lama = int(m_baris.size());
    const int n = int(baru.size());
    // Shrinking comes first so later indexes stay valid. With 5 old rows and 3 new, rows 3..4 are
    // removed, rows 0..2 take the new values under one dataChanged, and nothing is inserted.
    if (n < lama) {
        beginRemoveRows(QModelIndex(), n, lama - 1);
        m_baris.resize(n);
        endRemoveRows();
    }
    const int sama = std::min(lama, n);
    for (int r = 0; r < sama; ++r)
        m_baris[r] = std::move(baru[r]);
    // m_kolom is unchanged here, because setStatement calls this only when the columns match, so
    // its count bounds the changed range.
    if (sama > 0)
        emit dataChanged(index(0, 0), index(sama - 1, m_kolom.count() - 1), {Qt::DisplayRole, Qt::EditRole});
    if (n > lama) {
        beginInsertRows(QModelIndex(), lama, n - 1);
        for (int r = lama; r < n; ++r)
            m_baris << std::move(baru[r]);
        endInsertRows();
    }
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
        // The own reader is opened once and kept. For another file the cached statements are
        // cleared before the old reader is replaced, as anything built on a connection must go
        // first.
        if (!m_pembaca || m_pembaca->path() != cn.path()) {
            m_siap.clear();
            m_bacaDi = nullptr;
            m_pembaca = cn.bukaPembaca();
        }
        // When no reader can be opened, reading falls back to cn itself.
        if (m_pembaca)
            baca = m_pembaca.get();
    }
    // Statements prepared on one connection cannot run on another, so a change of reading
    // connection empties the cache.
    if (m_bacaDi != baca) {
        m_siap.clear();
        m_bacaDi = baca;
    }
    return siap(sql) != nullptr;
}

// The statement `sql` prepared on the reading connection (once).
QSqlQuery *ModelKueri::siap(const QString &sql)
{
    // The cache is keyed by SQL text alone, so any bound values never split an entry.
    auto it = m_siap.find(sql);
    if (it != m_siap.end())
        return &*it;
    if (!m_bacaDi) {
        m_error = DbError::other(QStringLiteral("Data belum dibuka"));
        return nullptr;
    }
    QSqlQuery q(m_bacaDi->db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        m_error = DbError::from(q.lastError(), QStringLiteral("Perintah tidak dapat disiapkan"));
        return nullptr;
    }
    m_error = {};
    // The pointer into the hash is used at once by the caller; the query itself stays cached for
    // the next search.
    return &*m_siap.insert(sql, std::move(q));
}

bool ModelKueri::setStatement(Koneksi &cn, const Perintah &perintah, bool bacaDiKoneksi)
{
    // Set before anything can fail, so a failure below leaves no fetchMore pending.
    m_habis = true;
    if (!siapkan(cn, perintah.sql, bacaDiKoneksi)) {
        clearRows();
        return false;
    }
    m_perintah = perintah;
    // The old statement's last key must not carry into the new statement's continuation.
    m_kunciAkhir.clear();

    QVector<QVector<QVariant>> baru;
    QSqlRecord kolom;
    // Only a statement with a continuation is read in batches; any other is read whole (n = -1).
    if (!baca(perintah.sql, perintah.nilai, perintah.bisaLanjut() ? m_awal : -1, &baru, &kolom)) {
        clearRows();
        return false;
    }

    // Columns match by count and names only; their types are not compared.
    bool samaKolom = kolom.count() == m_kolom.count();
    for (int c = 0; samaKolom && c < kolom.count(); ++c)
        samaKolom = kolom.fieldName(c) == m_kolom.fieldName(c);

    if (samaKolom && m_gantiDiTempat) {
        // The view keeps its columns (and their widths), and the rows it
        // shows take the new values in place.
        gantiBaris(std::move(baru));
        emit barisDiganti();
    } else if (samaKolom) {
        // The view keeps its columns (and their widths); only the rows change.
        hapusBaris();
        if (!baru.isEmpty()) {
            beginInsertRows(QModelIndex(), 0, int(baru.size()) - 1);
            m_baris = std::move(baru);
            endInsertRows();
        }
    } else {
        // New columns need a full reset so the view rebuilds its header.
        beginResetModel();
        m_kolom = kolom;
        m_baris = std::move(baru);
        endResetModel();
    }
    m_error = {};
    return true;
}

bool ModelKueri::baca(const QString &sql, const QVariantList &nilai, int n, QVector<QVector<QVariant>> *ke,
                      QSqlRecord *kolomTampil)
{
    QSqlQuery *q = siap(sql);
    if (!q)
        return false;
    Koneksi::ikat(*q, nilai);
    if (!q->exec()) {
        m_error = DbError::from(q->lastError(), QStringLiteral("Perintah gagal"));
        q->finish();
        return false;
    }
    // The columns shown: the statement's, but for the key at its end (read
    // from the statement with its first batch; the next ones have the same).
    int kunci = m_perintah.bisaLanjut() ? m_perintah.kolomKunci : 0;
    // Later batches pass no record, so the shown width comes from m_kolom, fixed by the first
    // batch.
    int tampil = m_kolom.count();
    if (kolomTampil) {
        const QSqlRecord r = q->record();
        // A record of 5 columns with kolomKunci 2 shows columns 0..2 and keeps 3..4 as the key.
        // Capping kunci keeps tampil from going negative.
        kunci = std::min(kunci, r.count());
        tampil = r.count() - kunci;
        for (int c = 0; c < tampil; ++c)
            kolomTampil->append(QSqlField(r.fieldName(c), r.field(c).metaType()));
    }
    const int kolom = tampil + kunci;
    int dibaca = 0;
    bool ada = false;
    // One row past the batch tells whether there is more; it is read again,
    // with whatever changed meanwhile, by the next batch.
    while ((ada = q->next()) && (n < 0 || dibaca < n)) {
        QVector<QVariant> baris;
        baris.reserve(tampil);
        for (int c = 0; c < tampil; ++c)
            baris << q->value(c);
        *ke << std::move(baris);
        ++dibaca;
        // Cleared and refilled for every row, so only the last row's key survives the loop.
        if (kunci > 0) {
            m_kunciAkhir.clear();
            for (int c = tampil; c < kolom; ++c)
                m_kunciAkhir << q->value(c);
        }
    }
    // A false next() means either the end or an error, and lastError tells which. Stopping at the
    // limit with a row in hand means no error.
    const QSqlError e = ada ? QSqlError() : q->lastError();
    // Reset: the read ends here, whatever comes next.
    q->finish();
    if (e.isValid()) {
        m_error = DbError::from(e);
        return false;
    }
    // More remains only when a row past the batch was seen and a key exists to continue from. With
    // n = 32 and 33 rows, m_habis becomes false.
    m_habis = !ada || kunci == 0;
    return true;
}

void ModelKueri::tambahBaris(int n)
{
    if (m_habis)
        return;
    // Left done unless baca finds more, so a failed batch ends the list.
    m_habis = true;
    QVector<QVector<QVariant>> baru;
    const Perintah lanjut = m_perintah.lanjutan(m_kunciAkhir);
    const bool ok = baca(lanjut.sql, lanjut.nilai, n, &baru);
    // The rows read before a failure stay with the others.
    if (!baru.isEmpty()) {
        // New rows are appended after those already shown.
        beginInsertRows(QModelIndex(), int(m_baris.size()), int(m_baris.size()) + int(baru.size()) - 1);
        for (auto &b : baru)
            m_baris << std::move(b);
        endInsertRows();
    }
    if (!ok) {
        m_habis = true;
        emit gagalBaca(m_error);
    }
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
    // Every value is shown as text in both roles, and Null becomes the empty text.
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

QVariant ModelKueri::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers come from the column names; every other request goes to the
    // base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_kolom.count())
        return m_kolom.fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModelKueri::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_habis;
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
    // The column record is copied and filled, so a Null stays Null here, unlike in data().
    QSqlRecord r = m_kolom;
    for (int c = 0; c < r.count(); ++c)
        r.setValue(c, nilai(row, c));
    return r;
}

QString ModelKueri::text(int row, const QString &column) const
{
    // The first column whose name matches, ignoring case, wins.
    for (int i = 0; i < m_kolom.count(); ++i) {
        if (m_kolom.fieldName(i).compare(column, Qt::CaseInsensitive) == 0) {
            const QVariant v = nilai(row, i);
            return v.isNull() ? QString() : v.toString();
        }
    }
    return QString();
}

} // namespace data

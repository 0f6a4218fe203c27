#pragma once

#include "data/DbError.h"
#include "data/Perintah.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

#include <memory>

namespace data {

class Koneksi;

// The model behind a search grid or a list: it runs a statement and reads its
// rows a few at a time, as many as the view shows and then more as it
// scrolls, so a grid over a large table answers a key at once. A new
// statement with the same columns replaces the rows without resetting the
// view (its column widths stay). The statements a model has run stay prepared,
// so a search by the next key only binds and steps.
//
// No read stays open between two batches: each batch is a statement of its
// own, stepped as far as the batch goes and then reset, and the next one
// starts after the key of the last row read, as the file stores it (a
// statement made by daftarSemua or daftarLike, see Perintah). Rows saved
// meanwhile after that key appear further down; rows before it, on the next
// search. A statement that carries
// no such continuation is read whole at once.
//
// A batch that fails after the first one ends the list where it is: the rows
// read stay, lastError says why and gagalBaca tells whoever shows the list.
// A Null column shows as the empty text.
//
// It reads over a connection of its own to the file of `cn`, opened with its
// first statement. Given `bacaDiKoneksi`, it reads over `cn` itself; it then
// must go before `cn`.
class ModelKueri : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModelKueri(QObject *parent = nullptr);
    ~ModelKueri() override;

    bool setStatement(Koneksi &cn, const Perintah &perintah, bool bacaDiKoneksi = false);
    // Opens the reading connection and prepares `sql` without running it, so
    // the first search does not pay for either.
    bool siapkan(Koneksi &cn, const QString &sql, bool bacaDiKoneksi = false);
    const DbError &lastError() const { return m_error; }
    // Empties the model; nothing more is read until the next statement.
    void clearRows();

    // Rows read when a statement runs (at least one) and with each later
    // fetchMore.
    void setUkuranBaca(int awal, int berikut);

    // For a grid: a new statement with the same columns puts its rows in
    // place of the old ones (dataChanged for the rows both have; only the rows
    // past either end are removed or inserted), so that the view lays out and
    // paints only what changed, and then says so (barisDiganti). Otherwise
    // the old rows are removed and the new ones inserted.
    void setGantiDiTempat(bool ya) { m_gantiDiTempat = ya; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

    // The columns of the current statement (names only).
    QSqlRecord record() const { return m_kolom; }
    // One row's values as read (a Null stays Null).
    QSqlRecord record(int row) const;
    // A value as read; an invalid QVariant outside the rows.
    QVariant nilai(int row, int column) const;

    // The text of a column of one row, by column name without regard to case;
    // the empty text for Null or an unknown column.
    QString text(int row, const QString &column) const;

signals:
    // Reading further rows failed (`e` says why); the list keeps what it read.
    void gagalBaca(const data::DbError &e);
    // A new statement's rows stand in place of the old ones (setGantiDiTempat):
    // what a view showed of the old rows (its current row, its selection,
    // its scrolling) no longer applies.
    void barisDiganti();

private:
    QSqlQuery *siap(const QString &sql);
    // Runs `sql` with `nilai` and reads up to `n` rows (every row when n < 0)
    // into `ke` (and the columns shown into `kolomTampil`), then ends the
    // statement. Returns false on a failure (m_error says why).
    bool baca(const QString &sql, const QVariantList &nilai, int n, QVector<QVector<QVariant>> *ke,
              QSqlRecord *kolomTampil = nullptr);
    void hapusBaris();
    // Puts `baru` in place of the rows (the columns stay).
    void gantiBaris(QVector<QVector<QVariant>> baru);
    void tambahBaris(int n);

    DbError m_error;
    // The rows read (the shown columns only), the statement they come from and
    // the key of the last of them, after which the next batch starts.
    QSqlRecord m_kolom;
    QVector<QVector<QVariant>> m_baris;
    Perintah m_perintah;
    QVariantList m_kunciAkhir;
    bool m_habis = true;
    bool m_gantiDiTempat = false;
    int m_awal = 32;
    int m_berikut = 64;

    // Declared last, gone first: the prepared statements, then the
    // connection they were prepared on.
    std::unique_ptr<Koneksi> m_pembaca;
    Koneksi *m_bacaDi = nullptr; // the connection the prepared statements belong to
    QHash<QString, QSqlQuery> m_siap;
};

} // namespace data

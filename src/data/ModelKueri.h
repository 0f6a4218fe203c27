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
// On a file outside WAL mode it reads every row at once instead, since a
// statement left open would hold back every other window's writes.
// A Null column shows as the empty text.
//
// It reads over a connection of its own to the file of `cn`, opened with its
// first statement: its open statement then keeps neither the window's other
// reads on an old snapshot nor the window's writes waiting. Given
// `bacaDiKoneksi`, it reads over `cn` itself (inside a transaction the caller
// keeps open, for one snapshot shared with the caller's other reads); it then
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
    // Empties the model and ends its statement (and the read it holds).
    void clearRows();

    // Rows read when a statement runs (at least one) and with each later
    // fetchMore.
    void setUkuranBaca(int awal, int berikut);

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

private:
    void akhiriBacaan();
    void hapusBaris();
    int baca(int n, QVector<QVector<QVariant>> *ke);
    void tambahBaris(int n);

    DbError m_error;
    // The rows read, and the statement that goes on reading them.
    QSqlRecord m_kolom;
    QVector<QVector<QVariant>> m_baris;
    QSqlQuery *m_aktif = nullptr;
    int m_kolomAktif = 0;
    bool m_habis = true;
    bool m_semua = false; // outside WAL mode: every row at once
    int m_awal = 32;
    int m_berikut = 64;

    // Declared last, gone first: the prepared statements, then the
    // connection they were prepared on.
    std::unique_ptr<Koneksi> m_pembaca;
    Koneksi *m_bacaDi = nullptr; // the connection the prepared statements belong to
    QHash<QString, QSqlQuery> m_siap;
};

} // namespace data

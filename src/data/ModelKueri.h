#pragma once

#include "data/DbError.h"
#include "data/Perintah.h"

#include <QSqlQueryModel>

#include <memory>

namespace data {

class Koneksi;

// The model behind a search grid: it runs a statement and fetches its rows in
// batches as the grid scrolls, so a grid over a large table opens at once.
// On a file outside WAL mode it reads every row at once instead, since a
// statement left open would hold back every other window's writes.
// A Null column shows as the empty text. It must go before its connection.
//
// It reads over a connection of its own to the file of `cn`, opened with its
// first statement: its open statement then keeps neither the window's other
// reads on an old snapshot nor the window's writes waiting. Given
// `bacaDiKoneksi`, it reads over `cn` itself (inside a transaction the caller
// keeps open, for one snapshot shared with the caller's other reads).
class ModelKueri : public QSqlQueryModel
{
    Q_OBJECT
public:
    explicit ModelKueri(QObject *parent = nullptr);
    ~ModelKueri() override;

    bool setStatement(Koneksi &cn, const Perintah &perintah, bool bacaDiKoneksi = false);
    const DbError &lastError() const { return m_error; }
    void clearRows() { clear(); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The text of a column of one row, by column name without regard to case;
    // the empty text for Null or an unknown column.
    QString text(int row, const QString &column) const;

private:
    DbError m_error;
    std::unique_ptr<Koneksi> m_pembaca; // before the model's query goes: cleared in the destructor
};

} // namespace data

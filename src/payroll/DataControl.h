#pragma once

#include "payroll/TableCursor.h"

#include <QFrame>
#include <QHash>
#include <QString>

#include <memory>

class QAbstractItemModel;
class QLabel;
class QToolButton;

namespace data {
class Koneksi;
class ModelKueri;
struct TableLayout;
} // namespace data

namespace payroll {

// A data control: a bar with a caption and four arrow buttons (first,
// previous, next, last) over one table. It holds its own connection and a
// current row (a TableCursor), and gives lists of one column of every row, in
// the table's order, for combos to show. The lists fetch their rows in
// batches as they are scrolled, so a large table opens at once.
//
// It holds no read open while the window waits: every move, find and batch of
// a list is a short read of the table as it is then. A list goes on after the
// last row it holds (rows saved meanwhile come further down; rows deleted
// meanwhile stay listed until the window opens again); a find or a move sees
// the table as it is at that moment. A list that fails to read further is
// told (ui::laporGagalBacaLanjut) and keeps its rows.
class DataControl : public QFrame
{
    Q_OBJECT
public:
    explicit DataControl(QWidget *parent = nullptr);
    ~DataControl() override;

    QString caption() const;
    void setCaption(const QString &caption);

    // Takes `cn` and opens `table` on it, standing on its first row. On
    // failure returns false with the database's reason in `why`.
    bool open(std::unique_ptr<data::Koneksi> cn, const data::TableLayout &table, QString *why = nullptr);

    // The current row and the moves and finds on it.
    TableCursor &recordset() { return m_cursor; }

    // The values of `column` of every row, in the table's order (one model
    // per column, shared by whoever shows it); nullptr before open or for a
    // column the table lacks.
    QAbstractItemModel *listModel(const QString &column);

    QToolButton *firstButton() const { return m_first; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *lastButton() const { return m_last; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void close();

    // The connection goes last: the lists and the cursor read through it.
    std::unique_ptr<data::Koneksi> m_cn;
    TableCursor m_cursor;
    QHash<QString, data::ModelKueri *> m_lists;

    QLabel *m_caption;
    QToolButton *m_first;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_last;
};

} // namespace payroll

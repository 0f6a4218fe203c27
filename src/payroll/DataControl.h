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
// Like every result set of the program it is a snapshot: its lists, its
// finds and its rows show the table as it was when it opened, until it is
// closed, whatever other windows write meanwhile. Its connection holds one
// read transaction from the opening on (in WAL mode a reader blocks no
// writer) and every list and move reads through it. A database file not in
// WAL mode gets no such transaction, since a reader there would hold back
// every other window's writes: the data control then reads the live table.
class DataControl : public QFrame
{
    Q_OBJECT
public:
    explicit DataControl(QWidget *parent = nullptr);
    ~DataControl() override;

    QString caption() const;
    void setCaption(const QString &caption);

    // Takes `cn` and opens `table` on it, standing on its first row; from
    // here on it reads the table as it is now. On failure returns false with
    // the database's reason in `why`.
    bool open(std::unique_ptr<data::Koneksi> cn, const data::TableLayout &table, QString *why = nullptr);
    // Whether the lists and rows are the table as it was at opening (false
    // before open and on a database file not in WAL mode).
    bool isSnapshot() const { return m_snapshot; }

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
    bool m_snapshot = false; // a read transaction is open on m_cn

    QLabel *m_caption;
    QToolButton *m_first;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_last;
};

} // namespace payroll

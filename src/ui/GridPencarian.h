#pragma once

#include <QTableView>

class QLabel;

namespace ui {

// The caption above a search grid: centred, boxed, bold, on the colour of a
// button.
QLabel *buatJudulGrid(const QString &teks, const QString &nama, QWidget *parent);

// The grid of a search: read-only, one whole row selected at a time, rows of
// one fixed height, no row headers. A click on a row is the pick; the window
// gives it the model of its own search result.
class GridPencarian : public QTableView
{
    Q_OBJECT
public:
    explicit GridPencarian(QWidget *parent = nullptr);

    // Widths of the first columns, in twips; the last column takes what the
    // others leave.
    void setLebarKolom(const QList<double> &twips);

    void setModel(QAbstractItemModel *model) override;

protected:
    void resizeEvent(QResizeEvent *event) override;


private:
    // A search reads as many rows as the grid shows, and more as it scrolls.
    void aturUkuranBaca();
    // A new search's rows stand in place of the old ones.
    void barisDiganti();
};

} // namespace ui

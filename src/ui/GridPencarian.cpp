#include "ui/GridPencarian.h"

#include "data/ModelKueri.h"
#include "ui/Form.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QLabel>

namespace ui {

GridPencarian::GridPencarian(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(tw(270));
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultSectionSize(tw(900));
    horizontalHeader()->setStretchLastSection(true);
}

QLabel *buatJudulGrid(const QString &teks, const QString &nama, QWidget *parent)
{
    auto *l = new QLabel(teks, parent);
    l->setObjectName(nama);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    l->setPalette(pal);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void GridPencarian::setLebarKolom(const QList<double> &twips)
{
    QHeaderView *h = horizontalHeader();
    for (int i = 0; i < twips.size() && i < h->count(); ++i)
        h->resizeSection(i, tw(twips.at(i)));
}

void GridPencarian::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    // A failure while the grid reads further rows is told; it keeps its rows.
    // A new search puts its rows in place of the old ones.
    if (auto *m = qobject_cast<data::ModelKueri *>(model)) {
        awasiBacaan(this, m);
        m->setGantiDiTempat(true);
        connect(m, &data::ModelKueri::barisDiganti, this, &GridPencarian::barisDiganti, Qt::UniqueConnection);
    }
    aturUkuranBaca();
}

void GridPencarian::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    aturUkuranBaca();
}

void GridPencarian::barisDiganti()
{
    // As after the rows of the last search had gone: no current row, nothing
    // selected, the list from its top.
    if (selectionModel())
        selectionModel()->clear();
    scrollToTop();
    // As the view does after rows came: more rows while the last one is in
    // sight. (Nothing else is laid out again: the scroll bars and the header
    // keep their state and are not painted again.)
    QAbstractItemModel *m = model();
    if (!m || !m->canFetchMore(rootIndex()))
        return;
    const int akhir = m->rowCount(rootIndex()) - 1;
    if (akhir < 0 || viewport()->rect().intersects(visualRect(m->index(akhir, 0, rootIndex()))))
        m->fetchMore(rootIndex());
}

void GridPencarian::aturUkuranBaca()
{
    auto *m = qobject_cast<data::ModelKueri *>(model());
    if (!m)
        return;
    const int tinggi = std::max(1, verticalHeader()->defaultSectionSize());
    const int terlihat = std::max(height(), viewport()->height()) / tinggi + 1;
    // One screen and a row or two: the scroll bar then shows there is more.
    m->setUkuranBaca(terlihat + 2, std::max(32, 2 * terlihat));
}

} // namespace ui

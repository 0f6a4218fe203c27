#include "ui/GridPencarian.h"

#include "ui/Twips.h"

#include <QHeaderView>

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

void GridPencarian::setLebarKolom(const QList<double> &twips)
{
    QHeaderView *h = horizontalHeader();
    for (int i = 0; i < twips.size() && i < h->count(); ++i)
        h->resizeSection(i, tw(twips.at(i)));
}

} // namespace ui

/*
 * Shows the preview window's pages one below the other on a scrolled desk, asking the window for
 * each page's rectangle and image. The scroll ranges follow the window's content size. Painting
 * first lets the window check for changes. It then draws only the pages in sight, each with a
 * shadow and a border, and hands that list to the window's trimCache. A resize refits the zoom
 * unless it is fixed, Ctrl with the wheel zooms, and Home and End jump to the first and last page.
 */
#include "report/PageView.h"

#include "report/PreviewWindow.h"

#include <QColor>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace report {

namespace {
const QColor kDesk(0x6e, 0x73, 0x7a);
}

PageView::PageView(PreviewWindow *w) : QAbstractScrollArea(w), m_w(w)
{
    setObjectName(QStringLiteral("Halaman"));
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

void PageView::relayout()
{
    const QSize content = m_w->contentSize();
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
    viewport()->update();
}

QList<int> PageView::pagesInSight() const
{
    QList<int> pages;
    if (m_w->m_pages <= 0)
        return pages;
    const int step = m_w->pageSize().height() + kGap;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // First guess from page height plus gap, skipping pages wholly above the view: step 1000,
    // margin 16, top 2500 give 2484 / 1000 + 1 = page 3; a top within the margin gives page 1.
    int first = std::max(1, (top - kMargin) / std::max(1, step) + 1);
    for (int page = first; page <= m_w->m_pages; ++page) {
        const QRect r = m_w->pageRect(page);
        // Pages lie in order downwards, so the first one starting below the view ends the search.
        if (r.top() >= bottom)
            break;
        if (r.bottom() >= top)
            pages << page;
    }
    return pages;
}

int PageView::currentPage() const
{
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    int best = 1;
    int bestHeight = -1;
    for (const int page : pagesInSight()) {
        const QRect r = m_w->pageRect(page);
        // The page's height clipped to the view; the earliest page with the largest share wins,
        // and page 1 is returned when none is in sight.
        const int h = std::min(r.bottom() + 1, bottom) - std::max(r.top(), top);
        if (h > bestHeight) {
            best = page;
            bestHeight = h;
        }
    }
    return best;
}

void PageView::paintEvent(QPaintEvent *)
{
    m_w->periksaPerubahan();
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), kDesk);
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const qreal dpr = viewport()->devicePixelRatioF();
    const QList<int> pages = pagesInSight();
    for (const int page : pages) {
        const QRect r = m_w->pageRect(page).translated(-offset);
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 70)); // shadow
        p.drawImage(r, m_w->pageImage(page, dpr));
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    m_w->trimCache(pages);
}

void PageView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // A fit mode's zoom depends on the viewport's size, so it is worked out again; a fixed zoom
    // needs only new scroll ranges.
    if (m_w->m_mode != PreviewWindow::ZoomMode::Fixed)
        m_w->applyZoom(m_w->fitZoom(m_w->m_mode), m_w->m_mode);
    else
        relayout();
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    m_w->updateControls();
}

void PageView::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Home: m_w->firstPage(); return;
    case Qt::Key_End: m_w->lastPage(); return;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void PageView::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->angleDelta().y() > 0)
            m_w->zoomIn();
        else if (e->angleDelta().y() < 0)
            m_w->zoomOut();
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

} // namespace report

#pragma once

#include <QAbstractScrollArea>
#include <QList>

namespace report {

class PreviewWindow;

// The preview's pages one below the other on a grey desk, scrolled as one
// long sheet. It draws only the pages in sight, as the window gives them.
class PageView : public QAbstractScrollArea
{
public:
    // Space around the pages and between two pages, in screen pixels.
    static constexpr int kMargin = 16;
    static constexpr int kGap = 14;

    explicit PageView(PreviewWindow *w);

    // Sets the scroll ranges from the pages' size at the current zoom.
    void relayout();
    // The pages in sight, in order.
    QList<int> pagesInSight() const;
    // The page that takes up most of the view.
    int currentPage() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int, int) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    PreviewWindow *m_w;
};

} // namespace report

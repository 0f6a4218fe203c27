#pragma once

#include "report/ReportTemplate.h"
#include "report/SlipIndex.h"
#include "report/SlipRenderer.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QRectF>

#include <memory>

class QAbstractScrollArea;
class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QStatusBar;
class QToolBar;

namespace data {
class Koneksi;
}

namespace report {

class PageView;

// The report's print preview: the pages of a run, one below the other, drawn
// only when they come into sight and forgotten again soon after (a few stay
// kept), so a report of thousands of slips opens at once and costs little
// memory. The rows are identified once when the window opens, in printing
// order, over the window's own connection; no read stays open after that. A
// page reads its rows when it is drawn, as the table holds them then, and the
// pages are drawn afresh once the table has changed. A row of the report
// deleted since it opened is told on its page, and printing or saving then
// refuses (SlipIndex::pesanBerubah): the report no longer matches the table.
//
// It pages (first, previous, next, last, a page number to type), zooms (in,
// out, to the page's width, the whole page), prints (the print dialog, then
// the pages chosen there) and saves as PDF (a file dialog, then every page).
// printTo() and saveAsPdf(fileName) do the same without their dialogs.
class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    enum class ZoomMode { Fixed, FitWidth, WholePage };

    explicit PreviewWindow(QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // Takes a run: the template (read from `templatePath`), a connection of
    // the window's own and a valid formula. Lays the page out and identifies
    // the rows. On failure returns false with the message to show in `error`
    // (and, when the rows could not be read, why in `gagalBaca`); the window
    // is then of no use.
    bool open(const ReportTemplate &t, const QString &templatePath, std::unique_ptr<data::Koneksi> cn,
              const SelectionFormula &formula, QString *error, data::DbError *gagalBaca = nullptr);

    int rowCount() const { return m_index.count(); }
    int pageCount() const { return m_pages; }
    // The page that takes most of the view (1-based).
    int currentPage() const;
    void showPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    ZoomMode zoomMode() const { return m_mode; }
    // 1 shows the page at its real size.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void setZoomMode(ZoomMode mode);
    void zoomIn();
    void zoomOut();

    // The print dialog, then printTo() with the printer chosen there.
    void print();
    // Streams the pages to `printer` (its page range or current page when it
    // asks for one, otherwise every page), laid out for its paper. On failure
    // tells the user and returns false.
    bool printTo(QPrinter *printer);
    // A file dialog, then saveAsPdf() with the file chosen there.
    void saveAsPdf();
    // Writes every page into the PDF file `fileName`. On failure tells the
    // user and returns false.
    bool saveAsPdf(const QString &fileName);

    // The scrolled view of the pages, and where a page stands in its viewport.
    QAbstractScrollArea *pageView() const;
    QRect pageGeometry(int page) const;

    // The pages drawn and kept for the view, the most recently used first,
    // and how many times a page has been drawn for it.
    QList<int> cachedPages() const;
    int pagesDrawn() const { return m_pagesDrawn; }

    // The most pages kept drawn beyond those in sight.
    static constexpr int kCachedPages = 6;

signals:
    // A page was drawn for the view (the first one: the preview is up).
    void pageDrawn(int page);

protected:
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;

private:
    friend class PageView;

    struct Cached {
        int page;
        double zoom;
        QImage image;
    };

    void buildToolBar();
    void updateControls();
    void applyZoom(double zoom, ZoomMode mode);
    double fitZoom(ZoomMode mode) const;
    // The page's size on screen and its place in the view's content.
    double screenScale() const;
    QSize pageSize() const;
    QRect pageRect(int page) const;
    QSize contentSize() const;
    // The page drawn at the current zoom (from the cache, or drawn now).
    const QImage &pageImage(int page, qreal dpr);
    QImage drawPageImage(int page, qreal dpr);
    void trimCache(const QList<int> &inSight);
    // Draws the pages `from`..`to` of the run onto a printer, or with
    // `pdfFile` into that file through the program's own PDF writer (laid
    // out for `printer`'s paper). `error` is the whole message: a misfit
    // names the template, a PDF its file.
    bool streamPages(QPrinter *printer, int from, int to, QString *error, const QString &pdfFile = QString());
    void readFailed(const data::DbError &why);
    // Forgets the pages drawn when the table has changed since they were.
    bool periksaPerubahan();

    // Members go in reverse order: the index before the connection it reads.
    ReportTemplate m_templ;
    QString m_templatePath;
    std::unique_ptr<data::Koneksi> m_cn;
    SlipIndex m_index;
    SlipRenderer m_renderer{m_templ};
    std::unique_ptr<QPrinter> m_layoutDevice; // the page the view lays out
    QRectF m_paper;                           // in its pixels
    QRectF m_printable;                       // within m_paper
    int m_pages = 0;

    ZoomMode m_mode = ZoomMode::FitWidth;
    double m_zoom = 1;
    QList<Cached> m_cache;
    int m_pagesDrawn = 0;
    bool m_readErrorShown = false;
    qint64 m_versiData = -1; // the table's change count the cached pages show
    data::DbError m_streamRead; // why the last printing or saving could not read its rows

    PageView *m_view = nullptr;
    QToolBar *m_toolBar = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_summary = nullptr;
    QAction *m_print = nullptr;
    QAction *m_save = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_fitWidth = nullptr;
    QAction *m_wholePage = nullptr;
    QAction *m_close = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageOf = nullptr;
    QComboBox *m_zoomBox = nullptr;
};

// The message for a template whose slips do not fit the page: the file and
// what SlipRenderer::prepare() said to change.
QString misfitMessage(const QString &templatePath, const QString &why);

} // namespace report

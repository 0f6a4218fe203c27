/*
 * Shows report pages in a dialog, stacked one above another as pageRect places them in a PageView.
 * open() sets up a layout printer, opens m_index over the connection in m_cn and counts pages from
 * its rows. Sizes follow from m_zoom and the paper in layout-device pixels, and pages drawn by
 * m_renderer are kept in m_cache, keyed by page, zoom and device pixel ratio, which trimCache
 * bounds. A zoom change keeps the same part of the current page at the top. Printing and saving a
 * PDF go through streamPages, with a fresh SlipRenderer over the same rows. When the window is
 * activated, a change to the data made elsewhere empties the cache, so pages are drawn again.
 */
#include "report/PreviewWindow.h"

#include "data/Koneksi.h"
#include "report/PageView.h"
#include "report/SlipSource.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Twips.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace report {

namespace {
constexpr int kMargin = PageView::kMargin;
constexpr int kGap = PageView::kGap;
// Pages drawn and kept may take this much memory beyond those in sight.
constexpr qint64 kCacheBytes = 64ll * 1024 * 1024;
// zoomIn and zoomOut step through these values, and setZoom clamps to the first and last, 0.25 and
// 4.0.
constexpr double kZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

const QColor kIconInk(0x2b, 0x3a, 0x4a);
const QColor kIconPaper(0xfb, 0xfb, 0xf8);
const QColor kIconAccent(0xc0, 0x39, 0x2b);

enum class Icon { First, Previous, Next, Last, ZoomIn, ZoomOut, FitWidth, WholePage, Print, Pdf };

// Every coordinate is a fraction of s, so one drawing serves each pixmap size. The pen is at least
// one pixel wide, for example 16/14 ≈ 1.14 at 16 pixels and 48/14 ≈ 3.43 at 48.
void drawIcon(QPainter &p, Icon icon, double s)
{
    const QPen ink(kIconInk, std::max(1.0, s / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(Qt::NoPen);
    p.setBrush(kIconInk);
    // A triangle half of s tall, centred vertically; `right` points it rightwards. At s = 24 it is
    // 12 high and 7.68 wide, starting 6 from the top.
    auto triangle = [&](double x, bool right) {
        const double h = s * 0.5, w = s * 0.32, top = (s - h) / 2;
        QPainterPath t;
        if (right) {
            t.moveTo(x, top);
            t.lineTo(x + w, s / 2);
            t.lineTo(x, top + h);
        } else {
            t.moveTo(x + w, top);
            t.lineTo(x, s / 2);
            t.lineTo(x + w, top + h);
        }
        t.closeSubpath();
        p.drawPath(t);
    };
    auto bar = [&](double x) { p.drawRect(QRectF(x, s * 0.25, s * 0.11, s * 0.5)); };
    // Leaves the pen as ink and the brush as paper, which the callers change afterwards as they
    // need.
    auto page = [&](const QRectF &r) {
        p.setPen(ink);
        p.setBrush(kIconPaper);
        p.drawRect(r);
    };
    switch (icon) {
    case Icon::First:
        bar(s * 0.22);
        triangle(s * 0.38, false);
        break;
    case Icon::Previous: triangle(s * 0.33, false); break;
    case Icon::Next: triangle(s * 0.35, true); break;
    case Icon::Last:
        triangle(s * 0.30, true);
        bar(s * 0.67);
        break;
    case Icon::ZoomIn:
    case Icon::ZoomOut: {
        const QRectF lens(s * 0.12, s * 0.12, s * 0.56, s * 0.56);
        p.setPen(ink);
        p.setBrush(kIconPaper);
        p.drawEllipse(lens);
        // A thick, round-capped stroke is the lens's handle.
        p.setPen(QPen(kIconInk, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.64, s * 0.64), QPointF(s * 0.86, s * 0.86));
        p.setPen(QPen(kIconInk, std::max(1.0, s / 12), Qt::SolidLine, Qt::FlatCap));
        const QPointF c = lens.center();
        p.drawLine(QPointF(c.x() - s * 0.15, c.y()), QPointF(c.x() + s * 0.15, c.y()));
        if (icon == Icon::ZoomIn)
            p.drawLine(QPointF(c.x(), c.y() - s * 0.15), QPointF(c.x(), c.y() + s * 0.15));
        break;
    }
    case Icon::FitWidth: {
        page(QRectF(s * 0.1, s * 0.2, s * 0.8, s * 0.6));
        p.setPen(QPen(kIconInk, std::max(1.0, s / 14)));
        const double y = s * 0.5;
        p.drawLine(QPointF(s * 0.24, y), QPointF(s * 0.76, y));
        p.setPen(Qt::NoPen);
        p.setBrush(kIconInk);
        QPainterPath a;
        a.moveTo(s * 0.2, y);
        a.lineTo(s * 0.34, y - s * 0.1);
        a.lineTo(s * 0.34, y + s * 0.1);
        a.closeSubpath();
        a.moveTo(s * 0.8, y);
        a.lineTo(s * 0.66, y - s * 0.1);
        a.lineTo(s * 0.66, y + s * 0.1);
        a.closeSubpath();
        p.drawPath(a);
        break;
    }
    case Icon::WholePage: {
        page(QRectF(s * 0.24, s * 0.1, s * 0.52, s * 0.8));
        p.setPen(QPen(kIconInk, std::max(1.0, s / 18)));
        for (int i = 0; i < 4; ++i) {
            const double y = s * (0.26 + i * 0.15);
            p.drawLine(QPointF(s * 0.33, y), QPointF(s * (i == 3 ? 0.55 : 0.67), y));
        }
        break;
    }
    case Icon::Print: {
        page(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.32)); // the sheet going in
        p.setPen(ink);
        p.setBrush(kIconInk);
        p.drawRoundedRect(QRectF(s * 0.1, s * 0.36, s * 0.8, s * 0.34), s * 0.06, s * 0.06);
        page(QRectF(s * 0.26, s * 0.58, s * 0.48, s * 0.32)); // the sheet coming out
        p.setPen(QPen(kIconInk, std::max(1.0, s / 20)));
        p.drawLine(QPointF(s * 0.34, s * 0.7), QPointF(s * 0.66, s * 0.7));
        p.drawLine(QPointF(s * 0.34, s * 0.8), QPointF(s * 0.58, s * 0.8));
        p.setPen(Qt::NoPen);
        // A small green light on the printer's body.
        p.setBrush(QColor(0x7c, 0xd3, 0x6b));
        p.drawEllipse(QPointF(s * 0.78, s * 0.46), s * 0.04, s * 0.04);
        break;
    }
    case Icon::Pdf: {
        QPainterPath sheet;
        const double l = s * 0.18, r = s * 0.82, t = s * 0.06, b = s * 0.94, fold = s * 0.2;
        sheet.moveTo(l, t);
        sheet.lineTo(r - fold, t);
        sheet.lineTo(r, t + fold);
        sheet.lineTo(r, b);
        sheet.lineTo(l, b);
        sheet.closeSubpath();
        p.setPen(ink);
        p.setBrush(kIconPaper);
        p.drawPath(sheet);
        p.drawLine(QPointF(r - fold, t), QPointF(r - fold, t + fold));
        p.drawLine(QPointF(r - fold, t + fold), QPointF(r, t + fold));
        p.setPen(Qt::NoPen);
        p.setBrush(kIconAccent);
        p.drawRect(QRectF(s * 0.1, s * 0.5, s * 0.62, s * 0.3));
        QFont f;
        // The pixel size is at least 5; at s = 16, int(3.84) = 3 would be too small to read.
        f.setPixelSize(std::max(5, int(s * 0.24)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(s * 0.1, s * 0.5, s * 0.62, s * 0.3), Qt::AlignCenter, QStringLiteral("PDF"));
        break;
    }
    }
}

// One pixmap for each of five sizes, so QIcon can pick the nearest one for the toolbar's 22 pixels
// or any other size. Each is filled transparent before drawing, and the painter ends before the
// pixmap is added.
QIcon makeIcon(Icon icon)
{
    QIcon result;
    for (const int size : {16, 22, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        drawIcon(p, icon, size);
        p.end();
        result.addPixmap(pm);
    }
    return result;
}

QString percent(double zoom)
{
    // For example, 0.75 gives "75%"; the zoom box uses these labels.
    return QStringLiteral("%1%").arg(qRound(zoom * 100));
}
} // namespace

QString misfitMessage(const QString &templatePath, const QString &why)
{
    // Puts the template path, with native separators, above the reason, under the "Report"
    // translation context.
    return QCoreApplication::translate("Report", "Template laporan tidak dapat dipakai:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(templatePath), why);
}

// ---- the window ------------------------------------------------------------------

PreviewWindow::PreviewWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PratinjauLaporan"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    // The dialog is deleted when closed, and its destructor then releases the index and the
    // connection.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Built before m_view exists; the actions and the page box reach the view only when triggered.
    buildToolBar();
    layout->addWidget(m_toolBar);
    m_view = new PageView(this);
    layout->addWidget(m_view, 1);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("Status"));
    m_statusBar->setSizeGripEnabled(true);
    m_summary = new QLabel(m_statusBar);
    m_summary->setObjectName(QStringLiteral("Ringkasan"));
    m_statusBar->addPermanentWidget(m_summary);
    layout->addWidget(m_statusBar);

    resize(ui::tw(12000), ui::tw(9600));
}

PreviewWindow::~PreviewWindow()
{
    m_cache.clear();
    m_index.close(); // before the connection goes
}

void PreviewWindow::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("Alat"));
    m_toolBar->setIconSize(QSize(22, 22));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Each action is also added to the dialog itself, so its shortcut works wherever the focus is
    // in the window. The tooltip shows the shortcut in the platform's own notation.
    auto action = [&](const char *name, const QString &text, Icon icon, const QKeySequence &key,
                      std::function<void()> run) {
        auto *a = new QAction(makeIcon(icon), text, this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        }
        addAction(a);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    // Print and Save show their text beside the icon; every other button shows its icon only.
    auto textBeside = [&](QAction *a) {
        m_toolBar->addAction(a);
        if (auto *b = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    };

    m_print = action("aksiCetak", tr("Cetak..."), Icon::Print, QKeySequence::Print, [this] { print(); });
    m_save = action("aksiSimpanPdf", tr("Simpan PDF..."), Icon::Pdf, QKeySequence::Save, [this] { saveAsPdf(); });
    textBeside(m_print);
    textBeside(m_save);
    m_toolBar->addSeparator();

    m_first = action("aksiPertama", tr("Halaman pertama"), Icon::First, QKeySequence(), [this] { firstPage(); });
    m_previous = action("aksiSebelumnya", tr("Halaman sebelumnya"), Icon::Previous, QKeySequence(),
                        [this] { previousPage(); });
    m_next = action("aksiBerikutnya", tr("Halaman berikutnya"), Icon::Next, QKeySequence(), [this] { nextPage(); });
    m_last = action("aksiTerakhir", tr("Halaman terakhir"), Icon::Last, QKeySequence(), [this] { lastPage(); });
    m_toolBar->addAction(m_first);
    m_toolBar->addAction(m_previous);

    auto *pageLabel = new QLabel(tr("Halaman"), m_toolBar);
    pageLabel->setContentsMargins(6, 0, 4, 0);
    m_toolBar->addWidget(pageLabel);
    m_pageBox = new QSpinBox(m_toolBar);
    m_pageBox->setObjectName(QStringLiteral("NomorHalaman"));
    m_pageBox->setRange(1, 1);
    m_pageBox->setAlignment(Qt::AlignRight);
    m_pageBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Without keyboard tracking, valueChanged comes only on Enter or when focus leaves, so typing
    // "12" does not jump to page 1 first.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setToolTip(tr("Ketik nomor halaman, lalu Enter"));
    m_toolBar->addWidget(m_pageBox);
    m_pageOf = new QLabel(m_toolBar);
    m_pageOf->setObjectName(QStringLiteral("DariHalaman"));
    m_pageOf->setContentsMargins(4, 0, 6, 0);
    m_toolBar->addWidget(m_pageOf);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        // Entering the page already shown does nothing; updateControls sets the value with signals
        // blocked, so it never gets here.
        if (page != currentPage())
            showPage(page);
    });

    m_toolBar->addAction(m_next);
    m_toolBar->addAction(m_last);
    m_toolBar->addSeparator();

    m_zoomOut = action("aksiPerkecil", tr("Perkecil"), Icon::ZoomOut, QKeySequence::ZoomOut, [this] { zoomOut(); });
    m_zoomIn = action("aksiPerbesar", tr("Perbesar"), Icon::ZoomIn, QKeySequence::ZoomIn, [this] { zoomIn(); });
    m_fitWidth = action("aksiSesuaiLebar", tr("Sesuai lebar halaman"), Icon::FitWidth, QKeySequence(),
                        [this] { setZoomMode(ZoomMode::FitWidth); });
    m_wholePage = action("aksiSatuHalaman", tr("Satu halaman penuh"), Icon::WholePage, QKeySequence(),
                         [this] { setZoomMode(ZoomMode::WholePage); });
    m_fitWidth->setCheckable(true);
    m_wholePage->setCheckable(true);

    m_zoomBox = new QComboBox(m_toolBar);
    m_zoomBox->setObjectName(QStringLiteral("Zoom"));
    m_zoomBox->setToolTip(tr("Ukuran tampilan"));
    // Indexes 0 and 1 are the two fit modes, and the fixed steps follow from index 2, each with
    // its zoom as item data. The activated handler and updateControls both depend on this order.
    m_zoomBox->addItem(tr("Sesuai lebar"));
    m_zoomBox->addItem(tr("Satu halaman"));
    for (const double z : kZoomSteps)
        m_zoomBox->addItem(percent(z), z);
    m_zoomBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated comes only from the user's choice, not from setCurrentIndex in updateControls.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            setZoomMode(ZoomMode::FitWidth);
        else if (index == 1)
            setZoomMode(ZoomMode::WholePage);
        else
            setZoom(m_zoomBox->itemData(index).toDouble());
    });
    m_toolBar->addAction(m_zoomOut);
    m_toolBar->addWidget(m_zoomBox);
    m_toolBar->addAction(m_zoomIn);
    m_toolBar->addAction(m_fitWidth);
    m_toolBar->addAction(m_wholePage);

    auto *spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // An expanding spacer pushes Close to the right end of the toolbar.
    m_toolBar->addWidget(spacer);
    m_close = new QAction(tr("Tutup"), this);
    m_close->setObjectName(QStringLiteral("aksiTutup"));
    connect(m_close, &QAction::triggered, this, &QWidget::close);
    m_toolBar->addAction(m_close);
    // The keyboard goes to the pages, the page number and the zoom; the
    // buttons have their shortcuts.
    for (QToolButton *b : m_toolBar->findChildren<QToolButton *>())
        b->setFocusPolicy(Qt::NoFocus);
}

void PreviewWindow::showEvent(QShowEvent *e)
{
    // Narrower, the tool bar would hide its last buttons (its size is known
    // once it has its style and fonts).
    setMinimumSize(m_toolBar->sizeHint().width(), 360);
    if (width() < minimumWidth())
        resize(minimumWidth(), height());
    QDialog::showEvent(e);
    // The view takes focus, so the keyboard scrolls the pages at once.
    m_view->setFocus(Qt::OtherFocusReason);
}

bool PreviewWindow::event(QEvent *e)
{
    // Back from another window, which may have changed the table.
    if (e->type() == QEvent::WindowActivate && periksaPerubahan())
        m_view->viewport()->update();
    return QDialog::event(e);
}

bool PreviewWindow::periksaPerubahan()
{
    // Without a connection or an open index there is nothing to compare.
    if (!m_cn || !m_index.isOpen())
        return false;
    // SQLite's count of the changes other connections have made to the file:
    // a short read of its own.
    QSqlQuery q;
    if (!m_cn->select(q, data::Perintah(QStringLiteral("PRAGMA data_version"))) || !q.next())
        return false;
    const qint64 versi = q.value(0).toLongLong();
    if (versi == m_versiData)
        return false;
    // m_versiData is -1 right after open(), so the first reading only records the version. For
    // example, a reading of 5 is stored without clearing; a later 7 empties the cache and returns
    // true.
    const bool berubah = m_versiData >= 0;
    m_versiData = versi;
    if (berubah)
        m_cache.clear();
    return berubah;
}

bool PreviewWindow::open(const ReportTemplate &t, const QString &templatePath, std::unique_ptr<data::Koneksi> cn,
                         const SelectionFormula &formula, QString *error, data::DbError *gagalBaca)
{
    m_cache.clear();
    // The old index is closed before m_cn takes the new connection, the same order the destructor
    // keeps.
    m_index.close();
    m_templ = t;
    m_templatePath = templatePath;
    m_cn = std::move(cn);
    const QString docName = QFileInfo(templatePath).completeBaseName();
    setWindowTitle(tr("Pratinjau Laporan - %1").arg(QFileInfo(templatePath).fileName()));

    // Page geometry comes from this HighResolution PDF printer, so m_paper and m_printable are in
    // its device pixels, not in screen pixels.
    m_layoutDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_layoutDevice->setOutputFormat(QPrinter::PdfFormat);
    m_renderer.setUpPage(m_layoutDevice.get());
    m_layoutDevice->setDocName(docName);
    QString why;
    if (!m_renderer.prepare(m_layoutDevice.get(), &why)) {
        if (error)
            *error = misfitMessage(templatePath, why);
        return false;
    }
    const int dpi = m_layoutDevice->resolution();
    m_paper = m_layoutDevice->pageLayout().fullRectPixels(dpi);
    m_printable = m_layoutDevice->pageLayout().paintRectPixels(dpi);

    // -1 marks the version as unknown, so the periksaPerubahan() call below only records it.
    m_versiData = -1;
    if (!m_cn || !m_index.open(*m_cn, formula)) {
        if (error)
            *error = tr("Data gaji tidak dapat dibaca:\n%1").arg(m_index.lastError().pesan());
        if (gagalBaca)
            *gagalBaca = m_index.lastError();
        return false;
    }
    periksaPerubahan(); // the table as the rows were identified
    // The page count follows from the number of rows the index identified.
    m_pages = m_renderer.pageCount(m_index.count());
    m_pageBox->setRange(1, m_pages);
    m_pageOf->setText(tr("dari %1").arg(m_pages));
    // Counts in the summary are grouped as in Indonesian.
    const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    m_summary->setText(tr("%1 slip gaji, %2 halaman").arg(id.toString(m_index.count()), id.toString(m_pages)));

    // A fit mode is computed again for the current viewport; a fixed zoom stays as it was.
    if (m_mode != ZoomMode::Fixed)
        m_zoom = fitZoom(m_mode);
    m_view->relayout();
    updateControls();
    return true;
}

// ---- geometry ------------------------------------------------------------------

double PreviewWindow::screenScale() const
{
    if (!m_layoutDevice || m_paper.isEmpty())
        return 1;
    // Screen pixels per layout-device pixel, for example 1 × 96 / 1200 = 0.08. Before open() it is
    // 1.
    return m_zoom * ui::logicalDpi() / m_layoutDevice->resolution();
}

QSize PreviewWindow::pageSize() const
{
    const double s = screenScale();
    // For example, paper of 9921×14031 pixels at 0.08 gives 794×1122. Each side is at least 1.
    return QSize(std::max(1, qRound(m_paper.width() * s)), std::max(1, qRound(m_paper.height() * s)));
}

QSize PreviewWindow::contentSize() const
{
    if (m_pages <= 0)
        return QSize();
    const QSize page = pageSize();
    // Pages one above another, kGap apart, with kMargin around the whole column. For 3 pages 1122
    // high, the height is 3 × (1122 + kGap) - kGap + 2 × kMargin.
    return QSize(page.width() + 2 * kMargin, m_pages * (page.height() + kGap) - kGap + 2 * kMargin);
}

QRect PreviewWindow::pageRect(int page) const
{
    const QSize size = pageSize();
    const int width = std::max(contentSize().width(), m_view->viewport()->width());
    // Page numbers count from 1. The page is centred across the wider of content and viewport, in
    // content coordinates before scrolling.
    return QRect(QPoint((width - size.width()) / 2, kMargin + (page - 1) * (size.height() + kGap)), size);
}

QAbstractScrollArea *PreviewWindow::pageView() const
{
    return m_view;
}

QRect PreviewWindow::pageGeometry(int page) const
{
    // Content coordinates moved by the scroll bars' values, giving the page's place in the
    // viewport.
    return pageRect(page).translated(-m_view->horizontalScrollBar()->value(), -m_view->verticalScrollBar()->value());
}

double PreviewWindow::fitZoom(ZoomMode mode) const
{
    if (!m_layoutDevice || m_paper.isEmpty())
        return 1;
    const QSize vp = m_view->viewport()->size();
    // With the vertical scroll bar taken into account when it will show.
    const int sb = m_view->verticalScrollBar()->isVisible() ? 0 : m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const double perPixel = m_layoutDevice->resolution() / ui::logicalDpi(); // device pixels per screen pixel
    // The inverse of screenScale(): the zoom at which the paper's width fills the space, at least
    // 40 pixels. For example, 880 free pixels × (1200 / 96 = 12.5) / 9921 ≈ 1.11.
    const double width = std::max(40, vp.width() - sb - 2 * kMargin) * perPixel / m_paper.width();
    if (mode == ZoomMode::FitWidth)
        return width;
    const double height = std::max(40, vp.height() - 2 * kMargin) * perPixel / m_paper.height();
    // The smaller of the width and height fits keeps the whole page in sight.
    return std::min(width, height);
}

int PreviewWindow::currentPage() const
{
    // 0 when there are no pages; otherwise the view decides which page counts as current.
    return m_pages > 0 ? m_view->currentPage() : 0;
}

// ---- paging ------------------------------------------------------------------

void PreviewWindow::showPage(int page)
{
    if (m_pages <= 0)
        return;
    // Out-of-range pages are clamped, so previousPage() on page 1 asks for page 0 and stays on
    // page 1.
    page = std::clamp(page, 1, m_pages);
    // The page's top lands kMargin below the viewport's top; for page 1 the scroll value is 0.
    m_view->verticalScrollBar()->setValue(pageRect(page).top() - kMargin);
    updateControls();
}

void PreviewWindow::firstPage()
{
    showPage(1);
}

void PreviewWindow::previousPage()
{
    showPage(currentPage() - 1);
}

void PreviewWindow::nextPage()
{
    showPage(currentPage() + 1);
}

void PreviewWindow::lastPage()
{
    showPage(m_pages);
}

// ---- zoom ------------------------------------------------------------------

void PreviewWindow::setZoom(double zoom)
{
    // A chosen zoom always switches to the fixed mode.
    applyZoom(std::clamp(zoom, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]), ZoomMode::Fixed);
}

void PreviewWindow::setZoomMode(ZoomMode mode)
{
    // Choosing Fixed keeps the present zoom and only changes the mode.
    applyZoom(mode == ZoomMode::Fixed ? m_zoom : fitZoom(mode), mode);
}

void PreviewWindow::zoomIn()
{
    // The first step more than 0.1% above the current zoom, so a zoom equal to a step after
    // rounding does not pick that same step. For example, fit-width at 0.87 goes to 1.0; at 4.0
    // nothing happens.
    for (const double z : kZoomSteps)
        if (z > m_zoom * 1.001) {
            setZoom(z);
            return;
        }
}

void PreviewWindow::zoomOut()
{
    // The mirror of zoomIn: the largest step more than 0.1% below the current zoom.
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < m_zoom * 0.999) {
            setZoom(*it);
            return;
        }
}

void PreviewWindow::applyZoom(double zoom, ZoomMode mode)
{
    // The page in sight stays where it was: the same part of it at the top.
    const int page = currentPage();
    double into = 0;
    if (page > 0) {
        const QRect r = pageRect(page);
        // The fraction of the page above the viewport's top; for example, scroll value 1500 with
        // the page's top at 1000 and height 1000 gives 0.5.
        into = double(m_view->verticalScrollBar()->value() - r.top()) / r.height();
    }
    m_mode = mode;
    // The pages of a very long report must still fit the scroll range.
    if (m_pages > 0 && m_layoutDevice) {
        const double perZoom = m_paper.height() * ui::logicalDpi() / m_layoutDevice->resolution();
        // The column's height must stay under half of INT_MAX. With perZoom 1122.48 and a million
        // pages, zoom is capped near (1073.7 - kGap) / 1122.48, a little under 0.96; short reports
        // never reach the cap.
        zoom = std::min(zoom, (std::numeric_limits<int>::max() / 2.0 / m_pages - kGap) / perZoom);
    }
    // The cache is emptied only when the zoom really changes, so calls that only lay out again
    // keep the drawn pages.
    if (std::abs(zoom - m_zoom) > 1e-9) {
        m_zoom = zoom;
        m_cache.clear();
    }
    // The layout is redone first, so the scroll range covers the new sizes before setValue, which
    // clamps to that range.
    m_view->relayout();
    if (page > 0) {
        const QRect r = pageRect(page);
        m_view->verticalScrollBar()->setValue(r.top() + qRound(into * r.height()));
    }
    updateControls();
}

// ---- controls ------------------------------------------------------------------

void PreviewWindow::updateControls()
{
    const int page = currentPage();
    const bool any = m_pages > 0;
    m_first->setEnabled(any && page > 1);
    m_previous->setEnabled(any && page > 1);
    m_next->setEnabled(any && page < m_pages);
    m_last->setEnabled(any && page < m_pages);
    m_print->setEnabled(any);
    m_save->setEnabled(any);
    // Signals are blocked, so setting the box does not call showPage back.
    if (any && m_pageBox->value() != page) {
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setValue(page);
    }
    // The same 0.1% tolerance as zoomIn and zoomOut, so the buttons are disabled exactly when they
    // would do nothing.
    m_zoomIn->setEnabled(m_zoom < kZoomSteps[std::size(kZoomSteps) - 1] * 0.999);
    m_zoomOut->setEnabled(m_zoom > kZoomSteps[0] * 1.001);
    m_fitWidth->setChecked(m_mode == ZoomMode::FitWidth);
    m_wholePage->setChecked(m_mode == ZoomMode::WholePage);
    const QSignalBlocker block(m_zoomBox);
    if (m_mode == ZoomMode::FitWidth) {
        m_zoomBox->setCurrentIndex(0);
    } else if (m_mode == ZoomMode::WholePage) {
        m_zoomBox->setCurrentIndex(1);
    } else {
        // The entry whose value matches within 1e-6 is selected; a zoom that matches none leaves
        // the selection as it was.
        for (int i = 2; i < m_zoomBox->count(); ++i)
            if (std::abs(m_zoomBox->itemData(i).toDouble() - m_zoom) < 1e-6)
                m_zoomBox->setCurrentIndex(i);
    }
}

// ---- drawing ------------------------------------------------------------------

const QImage &PreviewWindow::pageImage(int page, qreal dpr)
{
    // A linear search on page, zoom and device pixel ratio. A hit moves to the front, so the list
    // runs from most to least recently used, the order trimCache keeps by.
    for (int i = 0; i < m_cache.size(); ++i) {
        if (m_cache.at(i).page == page && m_cache.at(i).zoom == m_zoom && m_cache.at(i).image.devicePixelRatio() == dpr) {
            if (i > 0)
                m_cache.move(i, 0);
            return m_cache.first().image;
        }
    }
    // A miss is drawn and put in front. The returned reference stays valid only until m_cache
    // changes again.
    m_cache.prepend(Cached{page, m_zoom, drawPageImage(page, dpr)});
    return m_cache.first().image;
}

QImage PreviewWindow::drawPageImage(int page, qreal dpr)
{
    // Image pixels are screen pixels times dpr; for example, 794×1122 at dpr 2 gives 1588×2244.
    const QSize size = pageSize() * dpr;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Fonts given in points take their pixel size from the layout's resolution.
    const int dpm = qRound(m_layoutDevice->resolution() / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);

    QVector<QStringList> rows;
    const int per = m_renderer.slipsPerPage();
    // Rows for this page only. For example, with 3 slips per page, page 4 asks for 3 rows from row
    // 9.
    const bool read = m_index.rows((page - 1) * per, per, &rows);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(size.width() / m_paper.width(), size.height() / m_paper.height());
    // The origin moves to the printable area's corner, m_printable.topLeft() in layout pixels, as
    // it is on the printer.
    p.translate(m_printable.topLeft());
    if (read) {
        m_renderer.drawPage(p, rows, page, m_pages);
    } else {
        // A page whose rows are gone from the table, or could not be read,
        // says so in place of its slips.
        QFont f;
        f.setPointSizeF(10);
        p.setFont(f);
        p.setPen(Qt::darkRed);
        p.drawText(QRectF(QPointF(0, 0), m_printable.size()), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   m_index.berubah() ? m_index.lastError().description
                                     : tr("Halaman ini tidak dapat dibaca:\n%1").arg(m_index.lastError().pesan()));
    }
    p.end();
    image.setDevicePixelRatio(dpr);
    ++m_pagesDrawn;
    // Reported only after the painter has ended, and then once per window through readFailed().
    if (!read)
        readFailed(m_index.lastError());
    emit pageDrawn(page);
    return image;
}

void PreviewWindow::trimCache(const QList<int> &inSight)
{
    qint64 bytes = 0;
    int kept = 0;
    for (int i = 0; i < m_cache.size();) {
        const Cached &c = m_cache.at(i);
        const bool sight = inSight.contains(c.page) && c.zoom == m_zoom;
        // Pages in sight at the current zoom are always kept. Others are kept in cache order, most
        // recent first, while there are fewer than kCachedPages of them and the total stays within
        // kCacheBytes; pages at another zoom go. A 1588×2244 RGB32 image takes 14253888 bytes, so
        // 4 of them fit beside those in sight.
        if (!sight && (kept >= kCachedPages || bytes + c.image.sizeInBytes() > kCacheBytes || c.zoom != m_zoom)) {
            m_cache.removeAt(i);
            continue;
        }
        if (!sight) {
            ++kept;
            bytes += c.image.sizeInBytes();
        }
        ++i;
    }
}

QList<int> PreviewWindow::cachedPages() const
{
    QList<int> pages;
    // In cache order, most recent first; one page may appear more than once, at different zooms or
    // pixel ratios.
    for (const Cached &c : m_cache)
        pages << c.page;
    return pages;
}

void PreviewWindow::readFailed(const data::DbError &why)
{
    // After the first call, later ones do nothing, so a run of unreadable pages brings one
    // message.
    if (m_readErrorShown)
        return;
    m_readErrorShown = true;
    // Not from inside a paint: the message box waits for the event loop.
    const bool berubah = m_index.berubah();
    QTimer::singleShot(0, this, [this, why, berubah] {
        if (berubah)
            ui::message(this, why.description, QString(), ui::Icon::Exclamation);
        else
            ui::laporGagalBacaLanjut(this, m_cn ? m_cn->path() : QString(), why);
    });
}

// ---- printing ------------------------------------------------------------------

bool PreviewWindow::streamPages(QPrinter *printer, int from, int to, QString *error, const QString &pdfFile)
{
    // A renderer of its own, prepared for the target printer, whose page settings may differ from
    // the preview's layout printer.
    SlipRenderer renderer(m_templ);
    QString why;
    if (!renderer.prepare(printer, &why)) {
        *error = misfitMessage(m_templatePath, why);
        return false;
    }
    // The rows the preview identified, as it shows them.
    SlipSource source(m_index);
    // Cleared, so m_streamRead holds only a read failure of this run.
    m_streamRead = {};
    const int pages = pdfFile.isEmpty() ? renderer.render(printer, source, &why, from, to)
                                        : renderer.savePdf(pdfFile, *printer, source, &why, from, to);
    if (pages < 0) {
        // Rows gone from the table since the preview opened, or rows that
        // could not be read (told as every failed read is).
        if (!source.lastError().ok()) {
            // A read failure with unchanged rows is kept in m_streamRead for the caller's
            // read-failure report. Changed rows instead get the changed-rows message, which for a
            // PDF also names the file.
            if (!m_index.berubah())
                m_streamRead = source.lastError();
            else if (pdfFile.isEmpty())
                why = SlipIndex::pesanBerubah();
            else
                why = tr("Laporan tidak dapat disimpan:\n%1\n\n%2")
                          .arg(QDir::toNativeSeparators(pdfFile), SlipIndex::pesanBerubah());
        }
        *error = pdfFile.isEmpty() ? tr("Laporan tidak dapat dicetak:\n%1").arg(why) : why;
        return false;
    }
    return true;
}

bool PreviewWindow::printTo(QPrinter *printer)
{
    // All pages are passed as from 1 and to 0, unchanged; a page range or the current page
    // replaces them.
    int from = 1, to = 0;
    switch (printer->printRange()) {
    case QPrinter::PageRange:
        from = printer->fromPage();
        to = printer->toPage();
        break;
    case QPrinter::CurrentPage:
        from = to = currentPage();
        break;
    default: break;
    }
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // When SlipRenderer::writesPdfFile says the printer writes a PDF file, its output name is
    // passed on, so streamPages takes the savePdf path.
    const bool ok = streamPages(printer, from, to, &error,
                                SlipRenderer::writesPdfFile(*printer) ? printer->outputFileName() : QString());
    // The cursor is restored before any message box appears.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A read failure goes to the read-failure report with the database path; any other failure
        // is shown as a plain message.
        if (!m_streamRead.ok())
            ui::laporGagalBacaLanjut(this, m_cn->path(), m_streamRead);
        else
            ui::message(this, error, QString(), ui::Icon::Exclamation);
        return false;
    }
    m_statusBar->showMessage(tr("Laporan dikirim ke printer."), 8000);
    return true;
}

void PreviewWindow::print()
{
    if (m_pages <= 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    m_renderer.setUpPage(&printer);
    printer.setDocName(QFileInfo(m_templatePath).completeBaseName());
    printer.setCreator(QCoreApplication::applicationName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Cetak Laporan"));
    // The dialog offers the current page and a range limited to 1 through m_pages.
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, m_pages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printTo(&printer);
}

bool PreviewWindow::saveAsPdf(const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    m_renderer.setUpPage(&printer);
    printer.setDocName(QFileInfo(m_templatePath).completeBaseName());
    printer.setCreator(QCoreApplication::applicationName());
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Always every page: from 1 and to 0.
    const bool ok = streamPages(&printer, 1, 0, &error, fileName);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        if (!m_streamRead.ok())
            ui::laporGagalBacaLanjut(this, m_cn->path(), m_streamRead);
        else
            ui::message(this, error, QString(), ui::Icon::Exclamation);
        return false;
    }
    m_statusBar->showMessage(tr("Laporan disimpan ke %1").arg(QDir::toNativeSeparators(fileName)), 10000);
    return true;
}

void PreviewWindow::saveAsPdf()
{
    if (m_pages <= 0)
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Documents if that folder exists, otherwise the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(QFileInfo(m_templatePath).completeBaseName() + QStringLiteral(".pdf"));
    // The question before replacing a file is asked here, of the name that
    // is written (".pdf" added), in a box whose title shows whole; No opens
    // the dialog again.
    const QString title = tr("Simpan Laporan sebagai PDF");
    QString name = suggested;
    for (;;) {
        // The dialog's own overwrite question is turned off, because ".pdf" may be added
        // afterwards and the dialog would have asked about a different name.
        name = QFileDialog::getSaveFileName(this, title, name, tr("File PDF (*.pdf)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
        if (name.isEmpty())
            return;
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".pdf");
        // Only an existing regular file brings the question. No opens the dialog again at the same
        // name.
        if (!QFileInfo(name).isFile()
            || ui::message(this, tr("%1 sudah ada.\nApakah Anda ingin menggantinya?").arg(QDir::toNativeSeparators(name)),
                           title, ui::Icon::Exclamation, ui::Buttons::YesNoDefaultNo)
                   == ui::Answer::Yes)
            break;
    }
    saveAsPdf(name);
}

} // namespace report

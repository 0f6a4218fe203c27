#include "report/SlipRenderer.h"

#include "report/AmountFormat.h"
#include "report/SlipSource.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace report {

namespace {
const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kRule(0x80, 0x80, 0x80);
const QColor kBand(0xe6, 0xe6, 0xe6);
const QColor kTotalBand(0xd0, 0xd0, 0xd0);

QPageSize pageSizeFor(const ReportTemplate &t)
{
    if (t.paperName == QLatin1String("A4"))
        return QPageSize(QPageSize::A4);
    if (t.paperName == QLatin1String("A5"))
        return QPageSize(QPageSize::A5);
    if (t.paperName == QLatin1String("B5"))
        return QPageSize(QPageSize::B5);
    if (t.paperName == QLatin1String("Letter"))
        return QPageSize(QPageSize::Letter);
    if (t.paperName == QLatin1String("Legal"))
        return QPageSize(QPageSize::Legal);
    return QPageSize(t.paperMm, QPageSize::Millimeter, t.paperName, QPageSize::ExactMatch);
}

Qt::Alignment align(ReportTemplate::Align a)
{
    switch (a) {
    case ReportTemplate::Align::Centre: return Qt::AlignHCenter;
    case ReportTemplate::Align::Right: return Qt::AlignRight;
    case ReportTemplate::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// The lines of one column of the slip body, and their height in rows.
double sectionRows(const Section &s)
{
    return (s.title.isEmpty() ? 0 : 1.15) + s.rows.size() + (s.hasSum ? 1.25 : 0);
}
} // namespace

void SlipRenderer::setUpPage(QPrinter *printer) const
{
    printer->setPageSize(pageSizeFor(m_t));
    printer->setPageOrientation(m_t.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(m_t.marginMm, m_t.marginMm, m_t.marginMm, m_t.marginMm), QPageLayout::Millimeter);
}

void SlipRenderer::measure(QPaintDevice *device)
{
    m_mm = device->logicalDpiY() / 25.4;
    m_width = device->width();
    m_height = device->height();

    m_font = QFont(m_t.fontFamily);
    m_font.setPointSizeF(m_t.fontPt);
    m_font.setStyleHint(QFont::SansSerif);
    m_bold = m_font;
    m_bold.setBold(true);
    m_title = m_bold;
    m_title.setPointSizeF(m_t.fontPt * 1.45);
    m_totalFont = m_bold;
    m_totalFont.setPointSizeF(m_t.fontPt * 1.1);
    m_small = m_font;
    m_small.setPointSizeF(m_t.fontPt * 0.85);

    const QFontMetricsF fm(m_font, device);
    m_row = fm.height() * 1.25;
    m_titleRow = QFontMetricsF(m_title, device).height() * 1.2;
    m_pad = 2.5 * m_mm;
    m_footer = m_t.footer.isEmpty() ? 0 : QFontMetricsF(m_small, device).height() * 1.8;

    m_fieldLabel = 0;
    for (const HeaderItem &h : m_t.header)
        if (h.kind == HeaderItem::Field)
            m_fieldLabel = std::max(m_fieldLabel, fm.horizontalAdvance(h.field.label));
}

double SlipRenderer::slipHeight() const
{
    double h = 2 * m_pad;
    int fieldsInRow = 0;
    for (const HeaderItem &item : m_t.header) {
        if (item.kind == HeaderItem::Field) {
            if (fieldsInRow == 0)
                h += m_row;
            fieldsInRow = (fieldsInRow + 1) % m_t.fieldColumns;
            continue;
        }
        fieldsInRow = 0;
        h += item.kind == HeaderItem::Title ? m_titleRow : m_row;
    }
    if (!m_t.header.isEmpty())
        h += 2 * m_mm; // the rule under the header, with room around it

    double body = 0;
    for (int c = 1; c <= m_t.columnCount(); ++c) {
        double rows = 0;
        int n = 0;
        for (const Section &s : m_t.sections)
            if (s.column == c) {
                rows += sectionRows(s);
                ++n;
            }
        body = std::max(body, rows * m_row + std::max(0, n - 1) * 2 * m_mm);
    }
    h += body;
    if (!m_t.totals.isEmpty())
        h += 2 * m_mm + m_t.totals.size() * m_row * 1.45;
    return h;
}

int SlipRenderer::slipsPerPage(QPaintDevice *device)
{
    measure(device);
    const double room = m_height - m_footer;
    const double gap = m_t.gapMm * m_mm;
    return std::max(1, int(std::floor((room + gap) / (slipHeight() + gap))));
}

int SlipRenderer::pageCount(QPaintDevice *device, int rows)
{
    const int per = slipsPerPage(device);
    return std::max(1, (rows + per - 1) / per);
}

void SlipRenderer::drawFooter(QPainter &p, int page, int pages)
{
    if (m_t.footer.isEmpty())
        return;
    p.setFont(m_small);
    p.setPen(kRule);
    const QRectF r(0, m_height - m_footer, m_width, m_footer);
    p.drawText(r, Qt::AlignRight | Qt::AlignBottom, expandLine(m_t.footer, {}, page, pages));
}

void SlipRenderer::drawEmpty(QPainter &p)
{
    p.setFont(m_font);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, m_width, m_row * 2), Qt::AlignLeft | Qt::AlignVCenter, m_t.emptyText);
}

void SlipRenderer::drawSlip(QPainter &p, double top, const QStringList &row)
{
    const double h = slipHeight();
    const QRectF slip(0, top, m_width, h);
    if (m_t.frame) {
        p.setPen(QPen(kInk, 0.25 * m_mm));
        p.setBrush(Qt::NoBrush);
        p.drawRect(slip);
    }
    const double left = m_pad;
    const double inner = m_width - 2 * m_pad;
    double y = top + m_pad;
    const Qt::Alignment headAlign = align(m_t.headerAlign) | Qt::AlignVCenter;

    // Header: titles and texts, and the labelled fields in a grid.
    const double fieldWidth = inner / m_t.fieldColumns;
    int fieldsInRow = 0;
    for (const HeaderItem &item : m_t.header) {
        if (item.kind == HeaderItem::Field) {
            if (fieldsInRow == 0)
                y += m_row;
            const double x = left + fieldsInRow * fieldWidth;
            const QRectF cell(x, y - m_row, fieldWidth - m_mm, m_row);
            p.setPen(kInk);
            p.setFont(m_font);
            p.drawText(QRectF(cell.left(), cell.top(), m_fieldLabel, m_row), Qt::AlignLeft | Qt::AlignVCenter,
                       item.field.label);
            p.drawText(QRectF(cell.left() + m_fieldLabel + 0.8 * m_mm, cell.top(), 1.5 * m_mm, m_row),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(":"));
            const double vx = cell.left() + m_fieldLabel + 2.6 * m_mm;
            p.setFont(m_bold);
            const QRectF value(vx, cell.top(), cell.right() - vx, m_row);
            const QString text = row.value(item.field.column);
            const QFontMetricsF fm(m_bold, p.device());
            p.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                       fm.horizontalAdvance(text) > value.width() ? fm.elidedText(text, Qt::ElideRight, value.width()) : text);
            fieldsInRow = (fieldsInRow + 1) % m_t.fieldColumns;
            continue;
        }
        fieldsInRow = 0;
        const double lh = item.kind == HeaderItem::Title ? m_titleRow : m_row;
        p.setFont(item.kind == HeaderItem::Title ? m_title : item.kind == HeaderItem::Subtitle ? m_bold : m_font);
        p.setPen(kInk);
        p.drawText(QRectF(left, y, inner, lh), headAlign, expandLine(item.text, row));
        y += lh;
    }
    if (!m_t.header.isEmpty()) {
        y += m_mm;
        p.setPen(QPen(kInk, 0.2 * m_mm));
        p.drawLine(QPointF(left, y), QPointF(left + inner, y));
        y += m_mm;
    }

    // Body: the sections, column by column.
    const int columns = m_t.columnCount();
    const double gutter = 4 * m_mm;
    const double colWidth = (inner - (columns - 1) * gutter) / columns;
    double bodyBottom = y;
    for (int c = 1; c <= columns; ++c) {
        const double x = left + (c - 1) * (colWidth + gutter);
        double cy = y;
        bool first = true;
        for (const Section &s : m_t.sections) {
            if (s.column != c)
                continue;
            if (!first)
                cy += 2 * m_mm;
            first = false;
            if (!s.title.isEmpty()) {
                const QRectF band(x, cy + 0.1 * m_row, colWidth, m_row);
                p.fillRect(band, kBand);
                p.setFont(m_bold);
                p.setPen(kInk);
                p.drawText(band.adjusted(m_mm, 0, -m_mm, 0), Qt::AlignLeft | Qt::AlignVCenter, s.title);
                cy += 1.15 * m_row;
            }
            p.setFont(m_font);
            p.setPen(kInk);
            for (const LabelledColumn &r : s.rows) {
                const QRectF line(x + m_mm, cy, colWidth - 2 * m_mm, m_row);
                p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, r.label);
                p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, formatAmount(row.value(r.column)));
                cy += m_row;
            }
            if (s.hasSum) {
                cy += 0.25 * m_row;
                p.setPen(QPen(kRule, 0.15 * m_mm));
                p.drawLine(QPointF(x + colWidth * 0.55, cy), QPointF(x + colWidth - m_mm, cy));
                p.setPen(kInk);
                p.setFont(m_bold);
                const QRectF line(x + m_mm, cy, colWidth - 2 * m_mm, m_row);
                p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, s.sum.label);
                p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, formatAmount(row.value(s.sum.column)));
                p.setFont(m_font);
                cy += m_row;
            }
        }
        bodyBottom = std::max(bodyBottom, cy);
    }
    if (columns > 1) {
        p.setPen(QPen(kRule, 0.12 * m_mm));
        const double bottom = top + h - m_pad - (m_t.totals.isEmpty() ? 0 : 2 * m_mm + m_t.totals.size() * m_row * 1.45);
        for (int c = 1; c < columns; ++c) {
            const double gx = left + c * colWidth + (c - 0.5) * gutter;
            p.drawLine(QPointF(gx, y + 0.1 * m_row), QPointF(gx, bottom));
        }
    }

    // Totals: a shaded band each, across the slip.
    if (!m_t.totals.isEmpty()) {
        double ty = top + h - m_pad - m_t.totals.size() * m_row * 1.45;
        p.setFont(m_totalFont);
        for (const LabelledColumn &t : m_t.totals) {
            const QRectF band(left, ty, inner, m_row * 1.35);
            p.fillRect(band, kTotalBand);
            p.setPen(kInk);
            p.drawText(band.adjusted(2 * m_mm, 0, -2 * m_mm, 0), Qt::AlignLeft | Qt::AlignVCenter, t.label);
            p.drawText(band.adjusted(2 * m_mm, 0, -2 * m_mm, 0), Qt::AlignRight | Qt::AlignVCenter,
                       formatAmount(row.value(t.column)));
            ty += m_row * 1.45;
        }
    }
}

int SlipRenderer::render(QPagedPaintDevice *device, SlipSource &source, QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return -1;
    };
    if (!source.rewind())
        return failed(source.lastError().description);

    QPainter p;
    if (!p.begin(device))
        return failed(QCoreApplication::translate("SlipRenderer", "Halaman tidak dapat digambar (printer atau file PDF tidak dapat dibuka)."));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    const int per = slipsPerPage(device);
    const int pages = std::max(1, (source.count() + per - 1) / per);
    const double gap = m_t.gapMm * m_mm;
    const double step = slipHeight() + gap;

    int page = 1;
    int onPage = 0;
    int printed = 0;
    QStringList row;
    while (source.next(&row)) {
        if (onPage == per) {
            drawFooter(p, page, std::max(pages, page));
            device->newPage();
            ++page;
            onPage = 0;
        }
        drawSlip(p, onPage * step, row);
        ++onPage;
        ++printed;
    }
    if (!source.lastError().ok()) {
        p.end();
        return failed(source.lastError().description);
    }
    if (printed == 0)
        drawEmpty(p);
    drawFooter(p, page, std::max(pages, page));
    p.end();
    return page;
}

} // namespace report

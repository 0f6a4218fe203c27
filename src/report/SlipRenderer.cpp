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
#include <QTextLayout>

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
    m_device = device;
    m_mm = device->logicalDpiY() / 25.4;
    m_width = device->width();
    m_height = device->height();

    QFont base(m_t.fontFamily);
    base.setPointSizeF(m_t.fontPt);
    base.setStyleHint(QFont::SansSerif);
    m_fonts[Normal] = base;
    m_fonts[Bold] = base;
    m_fonts[Bold].setBold(true);
    m_fonts[Title] = m_fonts[Bold];
    m_fonts[Title].setPointSizeF(m_t.fontPt * 1.45);
    m_fonts[Total] = m_fonts[Bold];
    m_fonts[Total].setPointSizeF(m_t.fontPt * 1.1);
    m_fonts[Small] = base;
    m_fonts[Small].setPointSizeF(m_t.fontPt * 0.85);
    for (int r = 0; r < RoleCount; ++r) {
        m_shaped[r].clear();
        m_digits[r] = Digits();
    }

    const QFontMetricsF fm(m_fonts[Normal], device);
    m_row = fm.height() * 1.25;
    m_titleRow = QFontMetricsF(m_fonts[Title], device).height() * 1.2;
    m_pad = 2.5 * m_mm;
    m_footer = m_t.footer.isEmpty() ? 0 : QFontMetricsF(m_fonts[Small], device).height() * 1.8;

    m_fieldLabel = 0;
    for (const HeaderItem &h : m_t.header)
        if (h.kind == HeaderItem::Field)
            m_fieldLabel = std::max(m_fieldLabel, fm.horizontalAdvance(h.field.label));

    // The amount characters, each shaped on its own: digits carry no
    // kerning, so an amount is these glyphs side by side.
    static const QString chars = QStringLiteral("0123456789.,-");
    for (const Role r : {Normal, Bold, Total}) {
        Digits &d = m_digits[r];
        d.ok = true;
        for (const QChar c : chars) {
            const Shaped &one = shaped(r, QString(c));
            if (one.runs.size() != 1 || one.runs.first().glyphIndexes().size() != 1) {
                d.ok = false;
                break;
            }
            const QGlyphRun &run = one.runs.first();
            d.font = run.rawFont();
            d.glyph[c.unicode()] = run.glyphIndexes().first();
            d.advance[c.unicode()] = one.width;
            d.baseline = run.positions().first().y();
        }
    }
}

const SlipRenderer::Shaped &SlipRenderer::shaped(Role role, const QString &text)
{
    auto it = m_shaped[role].find(text);
    if (it != m_shaped[role].end())
        return *it;
    QTextLayout layout(text, m_fonts[role], m_device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    Shaped s;
    s.runs = layout.glyphRuns();
    s.width = line.naturalTextWidth();
    s.height = line.height();
    return *m_shaped[role].insert(text, s);
}

void SlipRenderer::text(QPainter &p, Role role, const QRectF &r, Qt::Alignment align, const QString &text, bool repeated)
{
    if (text.isEmpty())
        return;
    if (!repeated) {
        p.setFont(m_fonts[role]);
        p.drawText(r, align | Qt::AlignVCenter, text);
        return;
    }
    const Shaped &s = shaped(role, text);
    double x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() - s.width;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - s.width) / 2;
    const QPointF at(x, r.top() + (r.height() - s.height) / 2);
    for (const QGlyphRun &run : s.runs)
        p.drawGlyphRun(at, run);
}

void SlipRenderer::amount(QPainter &p, Role role, const QRectF &r, const QString &stored)
{
    const QString s = formatAmount(stored);
    const Digits &d = m_digits[role];
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    glyphs.reserve(s.size());
    positions.reserve(s.size());
    double x = 0;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (!d.ok || u >= 128 || !d.glyph[u]) { // not an amount this renderer knows
            text(p, role, r, Qt::AlignRight, s, false);
            return;
        }
        glyphs << d.glyph[u];
        positions << QPointF(x, d.baseline);
        x += d.advance[u];
    }
    QGlyphRun run;
    run.setRawFont(d.font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    const double lineHeight = shaped(role, QStringLiteral("0")).height;
    p.drawGlyphRun(QPointF(r.right() - x, r.top() + (r.height() - lineHeight) / 2), run);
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
    p.setPen(kRule);
    const QString footer = expandLine(m_t.footer, {}, page, pages);
    const double h = shaped(Small, QStringLiteral("0")).height;
    text(p, Small, QRectF(0, m_height - h, m_width, h), Qt::AlignRight, footer, false);
}

void SlipRenderer::drawEmpty(QPainter &p)
{
    p.setPen(kInk);
    text(p, Normal, QRectF(0, 0, m_width, m_row * 2), Qt::AlignLeft, m_t.emptyText, false);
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
    const Qt::Alignment headAlign = align(m_t.headerAlign);
    p.setPen(kInk);

    // Header: titles and texts, and the labelled fields in a grid.
    const double fieldWidth = inner / m_t.fieldColumns;
    int fieldsInRow = 0;
    for (const HeaderItem &item : m_t.header) {
        if (item.kind == HeaderItem::Field) {
            if (fieldsInRow == 0)
                y += m_row;
            const double x = left + fieldsInRow * fieldWidth;
            const QRectF cell(x, y - m_row, fieldWidth - m_mm, m_row);
            text(p, Normal, QRectF(cell.left(), cell.top(), m_fieldLabel, m_row), Qt::AlignLeft, item.field.label, true);
            text(p, Normal, QRectF(cell.left() + m_fieldLabel + 0.8 * m_mm, cell.top(), 1.5 * m_mm, m_row), Qt::AlignLeft,
                 QStringLiteral(":"), true);
            const double vx = cell.left() + m_fieldLabel + 2.6 * m_mm;
            const QRectF value(vx, cell.top(), cell.right() - vx, m_row);
            const QString v = row.value(item.field.column);
            const QFontMetricsF fm(m_fonts[Bold], m_device);
            text(p, Bold, value, Qt::AlignLeft,
                 fm.horizontalAdvance(v) > value.width() ? fm.elidedText(v, Qt::ElideRight, value.width()) : v, false);
            fieldsInRow = (fieldsInRow + 1) % m_t.fieldColumns;
            continue;
        }
        fieldsInRow = 0;
        const double lh = item.kind == HeaderItem::Title ? m_titleRow : m_row;
        const Role role = item.kind == HeaderItem::Title ? Title : item.kind == HeaderItem::Subtitle ? Bold : Normal;
        const bool fixed = std::all_of(item.text.begin(), item.text.end(),
                                       [](const TextPiece &t) { return t.kind == TextPiece::Literal; });
        text(p, role, QRectF(left, y, inner, lh), headAlign, expandLine(item.text, row), fixed);
        y += lh;
    }
    if (!m_t.header.isEmpty()) {
        y += m_mm;
        p.setPen(QPen(kInk, 0.2 * m_mm));
        p.drawLine(QPointF(left, y), QPointF(left + inner, y));
        p.setPen(kInk);
        y += m_mm;
    }

    // Body: the sections, column by column.
    const int columns = m_t.columnCount();
    const double gutter = 4 * m_mm;
    const double colWidth = (inner - (columns - 1) * gutter) / columns;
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
                text(p, Bold, band.adjusted(m_mm, 0, -m_mm, 0), Qt::AlignLeft, s.title, true);
                cy += 1.15 * m_row;
            }
            for (const LabelledColumn &r : s.rows) {
                const QRectF line(x + m_mm, cy, colWidth - 2 * m_mm, m_row);
                text(p, Normal, line, Qt::AlignLeft, r.label, true);
                amount(p, Normal, line, row.value(r.column));
                cy += m_row;
            }
            if (s.hasSum) {
                cy += 0.25 * m_row;
                p.setPen(QPen(kRule, 0.15 * m_mm));
                p.drawLine(QPointF(x + colWidth * 0.55, cy), QPointF(x + colWidth - m_mm, cy));
                p.setPen(kInk);
                const QRectF line(x + m_mm, cy, colWidth - 2 * m_mm, m_row);
                text(p, Bold, line, Qt::AlignLeft, s.sum.label, true);
                amount(p, Bold, line, row.value(s.sum.column));
                cy += m_row;
            }
        }
    }
    if (columns > 1) {
        p.setPen(QPen(kRule, 0.12 * m_mm));
        const double bottom = top + h - m_pad - (m_t.totals.isEmpty() ? 0 : 2 * m_mm + m_t.totals.size() * m_row * 1.45);
        for (int c = 1; c < columns; ++c) {
            const double gx = left + c * colWidth + (c - 0.5) * gutter;
            p.drawLine(QPointF(gx, y + 0.1 * m_row), QPointF(gx, bottom));
        }
        p.setPen(kInk);
    }

    // Totals: a shaded band each, across the slip.
    if (!m_t.totals.isEmpty()) {
        double ty = top + h - m_pad - m_t.totals.size() * m_row * 1.45;
        for (const LabelledColumn &t : m_t.totals) {
            const QRectF band(left, ty, inner, m_row * 1.35);
            p.fillRect(band, kTotalBand);
            text(p, Total, band.adjusted(2 * m_mm, 0, -2 * m_mm, 0), Qt::AlignLeft, t.label, true);
            amount(p, Total, band.adjusted(2 * m_mm, 0, -2 * m_mm, 0), row.value(t.column));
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

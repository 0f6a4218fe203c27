/*
 * Lays out and draws salary slips from a report template and payroll rows, several slips to a
 * page, onto a Kanvas that wraps either a QPainter or a PDF writer. prepare() measures the device
 * (fonts, row heights, the glyphs of amount characters) and checks that one slip and the widest
 * expected amount fit. It then lays out the parts every slip shares once, into a background; each
 * slip later lays out only its own row's values. Text is shaped through QTextLayout, cached per
 * role, and placed into per-font glyph batches that carry their text and clusters, so that the
 * output knows which characters each glyph stands for. drawPages pulls rows from a SlipSource page
 * by page and asks for a new page between pages; render and savePdf wrap it for a paged device or
 * a PDF file, and they rely on the page counts prepare() sets.
 */
#include "report/SlipRenderer.h"

#include "data/Tabel.h"
#include "report/AmountFormat.h"
#include "report/GlyphClusters.h"
#include "report/Kanvas.h"
#include "report/KanvasPdf.h"
#include "report/PdfWriter.h"
#include "report/SlipSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QTextLayout>

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace report {

namespace {
const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kRule(0x80, 0x80, 0x80);
const QColor kBand(0xe6, 0xe6, 0xe6);
const QColor kTotalBand(0xd0, 0xd0, 0xd0);
// Where the payroll date stands in a row (table order).
const int kKolomTanggal = int(data::tabel::GajiPegawai().kolom.indexOf(QStringLiteral("Tanggal")));

QPageSize pageSizeFor(const ReportTemplate &t)
{
    // The five names map to Qt's standard sizes; any other name becomes a custom size of paperMm
    // millimetres under that name, and ExactMatch keeps Qt from replacing it with a nearby
    // standard size.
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
    // Left, and any value the switch does not list, falls through to AlignLeft after the switch.
    switch (a) {
    case ReportTemplate::Align::Centre: return Qt::AlignHCenter;
    case ReportTemplate::Align::Right: return Qt::AlignRight;
    case ReportTemplate::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// The height of a section, in lines of amounts.
double sectionRows(const Section &s)
{
    // The 1.15 and 1.25 match what layOut moves down for a title band (1.15 rows) and a sum (0.25
    // rows of gap plus its line), so slipHeight and layOut agree; for example, a titled section of
    // 4 rows with a sum is 1.15 + 4 + 1.25 = 6.4 lines.
    return (s.title.isEmpty() ? 0 : 1.15) + s.rows.size() + (s.hasSum ? 1.25 : 0);
}

bool isFixed(const TextLine &line)
{
    // A line of only literal pieces reads the same on every slip, so layOut draws it once into the
    // background; an empty line also counts as fixed, since all_of over nothing is true.
    return std::all_of(line.begin(), line.end(), [](const TextPiece &t) { return t.kind == TextPiece::Literal; });
}
// `text` with its characters in the reverse order (a character beyond the
// basic plane stays whole).
QString reversedText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // Walks backwards one code point at a time: a low surrogate with a high surrogate before it is
    // taken as a pair, so a letter, then a character outside the basic plane, comes out as that
    // pair followed by the letter.
    for (qsizetype i = text.size(); i > 0;) {
        const qsizetype units = i >= 2 && text.at(i - 1).isLowSurrogate() && text.at(i - 2).isHighSurrogate() ? 2 : 1;
        i -= units;
        out += text.mid(i, units);
    }
    return out;
}
} // namespace

// ---- glyph batches ---------------------------------------------------------

int SlipRenderer::Batches::batch(const QRawFont &font)
{
    // Only batches flagged shared are reused for a font; the batches next(font, false) makes for
    // texts of several fonts never are, so their glyphs stay in the order add() put them.
    for (int i = 0; i < used; ++i)
        if (list.at(i).shared && list.at(i).font == font)
            return i;
    return next(font, true);
}

int SlipRenderer::Batches::next(const QRawFont &font, bool shared)
{
    // Entries past `used` are left over from earlier clears and keep their memory; one is reused
    // before a new one is appended, and its font and flag are overwritten here.
    if (used == list.size())
        list.append(GlyphBatch());
    GlyphBatch &b = list[used];
    b.font = font;
    b.shared = shared;
    return used++;
}

void SlipRenderer::Batches::add(const Shaped &s, const QPointF &at)
{
    // The stretches of glyphs of one font: a run, or, for a text of several
    // fonts, the glyphs in the order they stand on the line.
    struct Stretch {
        int run;
        QVector<int> glyphs;
    };
    QVarLengthArray<Stretch, 4> stretches;
    // A text of one run goes whole into one shared batch of its font; a text of several runs is
    // cut into stretches along the line, each stretch getting a batch of its own.
    if (s.runs.size() == 1) {
        stretches.append(Stretch{0, {}}); // every glyph of the run, in order
    } else {
        struct Ref {
            int run, glyph;
            double x;
        };
        QVector<Ref> refs;
        for (int r = 0; r < s.runs.size(); ++r) {
            const QVector<QPointF> positions = s.runs.at(r).positions();
            // Positions and glyph indexes are paired only up to the shorter of the two lists.
            for (int j = 0; j < std::min(positions.size(), s.runs.at(r).glyphIndexes().size()); ++j)
                refs.append(Ref{r, j, positions.at(j).x()});
        }
        // The stable sort keeps glyphs at the same x in run order, and within a run in glyph
        // order.
        std::stable_sort(refs.begin(), refs.end(), [](const Ref &a, const Ref &b) { return a.x < b.x; });
        for (const Ref &ref : refs) {
            // A new stretch starts whenever the run changes along the line, so a run broken by
            // another run yields two stretches.
            if (stretches.isEmpty() || stretches.last().run != ref.run)
                stretches.append(Stretch{ref.run, {}});
            stretches.last().glyphs.append(ref.glyph);
        }
    }

    // Each batch a stretch goes into takes the text once, however many of
    // the text's stretches it takes.
    QVarLengthArray<QPair<int, int>, 4> told; // batch, where the text starts in it
    // A cluster whose glyphs stand in several stretches (a mark of another
    // font drawn apart from its letter) is told by the first of them; its
    // glyphs in the others stand for nothing.
    QVarLengthArray<qint32, 8> clustersTold, clustersOfStretch; // where each starts in the text
    for (const Stretch &stretch : stretches) {
        // The clusters the previous stretch told become known as told before this stretch looks at
        // its own glyphs.
        clustersTold.append(clustersOfStretch.constData(), clustersOfStretch.size());
        clustersOfStretch.clear();
        const QGlyphRun &run = s.runs.at(stretch.run);
        // For a single run the batch is shared by font; for several runs each stretch takes a
        // fresh unshared batch.
        const int i = s.runs.size() == 1 ? batch(run.rawFont()) : next(run.rawFont(), false);
        GlyphBatch &b = list[i];
        int from = -1;
        for (const auto &t : told)
            if (t.first == i)
                from = t.second;
        // The text is appended to the batch, and `from` is where it starts there, so every cluster
        // below is an offset into b.text counted from that point.
        if (from < 0) {
            from = int(b.text.size());
            b.text += s.text;
            told.append({i, from});
        }
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        // Without cluster data (null `known`) glyph j is taken to stand for character j, as in the
        // last branch below.
        const GlyphCluster *known = s.clusters.isEmpty() ? nullptr : s.clusters.at(stretch.run).constData();
        // Readers lay a right-to-left line out left to right and reverse
        // it: the text of a cluster of several characters (lam-alef) is
        // told reversed, so that it reads in its order after theirs.
        const bool reversed = (run.flags() & QGlyphRun::RightToLeft) && known;
        // A start of -1 matches no real cluster, so the first multi-character cluster of a
        // right-to-left run always has its text appended.
        GlyphCluster lastCluster{-1, 0};
        qint32 lastFrom = 0;
        const bool whole = s.runs.size() == 1;
        // A whole run takes as many glyphs as it has both indexes and positions for; a stretch
        // takes the glyph indexes it listed.
        const qsizetype was = b.glyphs.size(),
                        n = whole ? std::min(glyphs.size(), positions.size()) : stretch.glyphs.size();
        b.glyphs.resize(was + n);
        b.positions.resize(was + n);
        b.clusters.resize(was + n);
        for (qsizetype k = 0; k < n; ++k) {
            const int j = whole ? int(k) : stretch.glyphs.at(k);
            b.glyphs[was + k] = glyphs.at(j);
            b.positions[was + k] = positions.at(j) + at;
            // Consecutive glyphs of one multi-character cluster share a single reversed copy of
            // its text; for example, a cluster {from 3, length 2} appends characters 3 and 4
            // reversed at the end of b.text, and each of its glyphs points there with length 2.
            if (reversed && known[j].length > 1) {
                if (known[j] != lastCluster) {
                    lastCluster = known[j];
                    lastFrom = qint32(b.text.size());
                    b.text += reversedText(QStringView(s.text).mid(known[j].from, known[j].length));
                }
                b.clusters[was + k] = GlyphCluster{lastFrom, known[j].length};
            } else if (known) {
                const GlyphCluster c = known[j];
                // A cluster whose start an earlier stretch already told gets length 0 here, so its
                // glyphs in this stretch stand for no text.
                const bool toldBefore =
                    c.length > 0 && std::find(clustersTold.begin(), clustersTold.end(), c.from) != clustersTold.end();
                if (c.length > 0 && !toldBefore)
                    clustersOfStretch.append(c.from);
                b.clusters[was + k] = GlyphCluster{c.from + from, toldBefore ? 0 : c.length};
            } else {
                b.clusters[was + k] = GlyphCluster{qint32(from + j), 1};
            }
        }
    }
}

// Qt gives a character no installed font has the template font's glyph for
// characters it lacks (glyph 0) where it finds no font for the character's
// script at all (unassigned and private-use characters). Some fonts (the
// URW fonts "Helvetica" and "Times" name) leave that glyph empty: a box is
// drawn where it stands, as for Qt's own boxes, so that the character is
// never blank.
static void boxEmptyMissingGlyphs(Kanvas &k, const QRawFont &font, const QVector<quint32> &glyphs,
                                  const QVector<QPointF> &positions, const QColor &colour)
{
    // Nothing is boxed for a font isMissingGlyphFont reports, when no glyph is 0, or when glyph 0
    // has an outline of its own.
    if (isMissingGlyphFont(font) || !glyphs.contains(0) || !font.pathForGlyph(0).isEmpty())
        return;
    // All sizes follow the font's pixel size: at 16 px the border is max(1, 0.5) = 1 px, and a
    // glyph-0 advance of 10 px gives a box max(9, 3) = 9 px wide.
    const double em = font.pixelSize();
    const double border = std::max(em / 16.0, 0.5);
    const double advance = font.advancesForGlyphIndexes(QVector<quint32>{0}).value(0).x();
    const double width = std::max(advance - border, 3 * border); // boxes side by side stand apart
    // The box stands on the baseline (its top is the position's y minus the height) and is 80% of
    // the ascent tall.
    const double height = font.ascent() * 0.8;
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        if (glyphs.at(i) != 0)
            continue;
        const QRectF box(positions.at(i).x() + border / 2, positions.at(i).y() - height, width, height);
        // Four thin fills, for the top, bottom, left and right edges, make the outline.
        k.isi(QRectF(box.topLeft(), QSizeF(width, border)), colour);
        k.isi(QRectF(box.left(), box.bottom() - border, width, border), colour);
        k.isi(QRectF(box.topLeft(), QSizeF(border, height)), colour);
        k.isi(QRectF(box.right() - border, box.top(), border, height), colour);
    }
}

void SlipRenderer::Batches::draw(Kanvas &k, const QColor &colour) const
{
    // Batches draw in the order they were made, skipping empty ones; a batch's boxes come after
    // its glyphs.
    for (int i = 0; i < used; ++i) {
        const GlyphBatch &b = list.at(i);
        if (b.glyphs.isEmpty())
            continue;
        k.glyph(b.font, b.glyphs, b.positions, colour, b.text, b.clusters);
        boxEmptyMissingGlyphs(k, b.font, b.glyphs, b.positions, colour);
    }
}

void SlipRenderer::Batches::clear()
{
    // Only the first `used` batches can hold anything; the rest were emptied by an earlier clear.
    for (int i = 0; i < used; ++i) { // emptied, their memory kept
        GlyphBatch &b = list[i];
        b.glyphs.clear();
        b.positions.clear();
        b.text.resize(0);
        b.clusters.clear();
    }
    used = 0;
}

// ---- measuring ---------------------------------------------------------------

void SlipRenderer::setUpPage(QPrinter *printer) const
{
    printer->setPageSize(pageSizeFor(m_t));
    printer->setPageOrientation(m_t.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The one template margin is used on all four sides.
    printer->setPageMargins(QMarginsF(m_t.marginMm, m_t.marginMm, m_t.marginMm, m_t.marginMm), QPageLayout::Millimeter);
}

void SlipRenderer::measure(QPaintDevice *device)
{
    m_device = device;
    // Device pixels per millimetre, from the vertical logical resolution: at 300 dpi that is about
    // 11.81.
    m_mm = device->logicalDpiY() / 25.4;
    m_width = device->width();
    m_height = device->height();

    // Every role derives from the template font: Bold, Title at 1.45 times, Total bold at 1.1
    // times, Small at 0.85 times; for a 10 pt template that is 14.5, 11 and 8.5 pt.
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
    // Shapes, widths, label pointers and digit tables depend on the device and fonts just set, so
    // all caches start over.
    for (int r = 0; r < RoleCount; ++r) {
        m_shaped[r].clear();
        m_rowShaped[r].clear();
        m_labelShaped[r].clear();
        m_fitted[r].clear();
        m_digits[r] = Digits();
    }
    m_payrollDate.clear();

    const QFontMetricsF fm(m_fonts[Normal], device);
    m_row = fm.height() * 1.25;
    m_titleRow = QFontMetricsF(m_fonts[Title], device).height() * 1.2;
    m_pad = 2.5 * m_mm;
    // The footer takes 1.8 small lines at the foot of the page only when the template has a
    // footer.
    m_footer = m_t.footer.isEmpty() ? 0 : QFontMetricsF(m_fonts[Small], device).height() * 1.8;

    // The labels of the header fields take the width of the longest one, but
    // never more than a little under half of a field's cell.
    m_fieldLabel = 0;
    for (const HeaderItem &h : m_t.header)
        if (h.kind == HeaderItem::Field)
            m_fieldLabel = std::max(m_fieldLabel, fm.horizontalAdvance(h.field.label));
    // One field cell is its share of the inner width less 1 mm; with 180 mm inside and 3 columns
    // that is 59 mm, so labels are held to about 26.6 mm.
    const double fieldCell = (m_width - 2 * m_pad) / m_t.fieldColumns - m_mm;
    m_fieldLabel = std::min(m_fieldLabel, 0.45 * fieldCell);
    m_colon = shaped(Normal, QStringLiteral(":")).width;

    // The amount characters, each shaped on its own: digits carry no
    // kerning, so an amount is these glyphs side by side.
    static const QString chars = QStringLiteral("0123456789.,-");
    for (const Role r : {Normal, Bold, Total}) {
        Digits &d = m_digits[r];
        d.ok = true;
        for (const QChar c : chars) {
            const Shaped &one = shaped(r, QString(c));
            if (one.runs.size() != 1 || one.runs.first().glyphIndexes().size() != 1
                || (d.font.isValid() && !(one.runs.first().rawFont() == d.font))) {
                d.ok = false;
                break;
            }
            const QGlyphRun &run = one.runs.first();
            d.font = run.rawFont();
            // The tables are indexed by the character's code, which here is always below 128; a
            // glyph of 0 is read later as no glyph.
            d.glyph[c.unicode()] = run.glyphIndexes().first();
            d.advance[c.unicode()] = one.width;
            d.baseline = run.positions().first().y();
            d.height = one.height;
        }
    }
}

double SlipRenderer::slipHeight() const
{
    // Padding above and below; fields fill a line fieldColumns at a time, and any other header
    // item ends the current field line, so with 2 columns a title then three fields costs one
    // title line plus two lines.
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
    // The body is as tall as its tallest column: the column's section lines times the row height,
    // plus 2 mm between consecutive sections; two sections of 6.4 and 3 lines take 9.4 rows and 2
    // mm.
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

namespace {
QString tr(const char *text)
{
    // Texts are looked up under the context "SlipRenderer".
    return QCoreApplication::translate("SlipRenderer", text);
}

// An amount as wide as the amounts of a salary slip come (a wider one still
// prints, over the room of its label): every cell must hold it.
const QString kWideAmount = QStringLiteral("999.999.999");
} // namespace

double SlipRenderer::amountWidth(Role role, const QString &formatted)
{
    // The width is the sum of the digit advances when every character has a digit glyph; otherwise
    // the whole text is shaped through the row cache.
    const Digits &d = m_digits[role];
    double width = 0;
    for (const QChar c : formatted) {
        const ushort u = c.unicode();
        if (!d.ok || u >= 128 || !d.glyph[u])
            return shaped(role, formatted, true).width;
        width += d.advance[u];
    }
    return width;
}

bool SlipRenderer::checkFit(QString *why)
{
    // Pixel lengths are reported to the user as whole millimetres.
    auto mm = [&](double px) { return QString::number(px / m_mm, 'f', 0); };
    const double room = m_height - m_footer;
    const double h = slipHeight();
    if (h > room) {
        if (why)
            *why = tr("Satu slip setinggi %1 mm tidak muat pada halaman: tinggi yang tersedia untuk slip hanya %2 mm.\n"
                      "Ubah template: perkecil ukuran huruf (ukuran), pilih kertas yang lebih tinggi (kertas) "
                      "atau arah = tegak, perkecil tepi (tepi), atau kurangi baris di [kepala], [bagian] dan [total].")
                       .arg(mm(h), mm(room));
        return false;
    }
    // Every cell an amount stands in must hold an amount as wide as they come.
    const int columns = m_t.columnCount();
    const double inner = m_width - 2 * m_pad;
    // The width an amount line gets in a section column: the column less the 1 mm layOut leaves on
    // each side; with 190 mm inside and 2 columns, (190 - 4) / 2 - 2 = 91 mm.
    const double sectionCell = (inner - (columns - 1) * 4 * m_mm) / columns - 2 * m_mm;
    double cell = 0;
    double need = 0;
    auto check = [&](Role role, double width) {
        const double w = amountWidth(role, kWideAmount);
        // Only the first cell that is too narrow is kept, and that is the one the message names.
        if (need == 0 && w > width) {
            cell = width;
            need = w;
        }
    };
    for (const Section &sec : m_t.sections) {
        if (!sec.rows.isEmpty())
            check(Normal, sectionCell);
        if (sec.hasSum)
            check(Bold, sectionCell);
    }
    if (!m_t.totals.isEmpty())
        check(Total, inner - 4 * m_mm);
    if (need > 0) {
        if (why)
            *why = tr("Angka jumlah tidak muat pada kolomnya: kolom selebar %1 mm, sedangkan angka seperti %2 "
                      "memerlukan %3 mm.\n"
                      "Ubah template: perkecil ukuran huruf (ukuran), kurangi kolom bagian (kolom), pilih kertas "
                      "yang lebih lebar (kertas) atau arah = mendatar, atau perkecil tepi (tepi).")
                       .arg(mm(cell), kWideAmount, mm(need));
        return false;
    }
    return true;
}

bool SlipRenderer::prepare(QPaintDevice *device, QString *why)
{
    // Measuring comes first because both the fit check and the layout use its sizes and fonts.
    measure(device);
    if (!checkFit(why))
        return false;
    const double room = m_height - m_footer;
    const double gap = m_t.gapMm * m_mm;
    m_step = slipHeight() + gap;
    // A page holds as many slips as fit with a gap between slips but none after the last:
    // floor((room + gap) / (slip + gap)), so 270 mm of room, 80 mm slips and 10 mm gaps give
    // floor(280 / 90) = 3.
    m_perPage = std::max(1, int(std::floor((room + gap) / m_step)));
    m_background = Background();
    m_values = Batches();
    m_footerText = Batches();
    // With no row, layOut fills the background with what every slip shares.
    layOut(nullptr);
    return true;
}

int SlipRenderer::pageCount(int rows) const
{
    // Rounds up, and a selection with no rows still has one page for the empty text; 7 rows at 3
    // per page make 3 pages.
    return std::max(1, (rows + m_perPage - 1) / m_perPage);
}

// ---- text ------------------------------------------------------------------

SlipRenderer::Shaped SlipRenderer::shape(Role role, const QString &text)
{
    QTextLayout layout(text, m_fonts[role], m_device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // One line of practically unlimited width, so a text never wraps.
    line.setLineWidth(1e9);
    layout.endLayout();
    Shaped s;
    s.runs = layout.glyphRuns();
    // A letter whose marks (or joiner) Qt took from another font than the
    // letter: the whole of it from the marks' font, as one glyph or with
    // the marks placed on it, instead of marks standing apart.
    const QList<QPair<int, QRawFont>> split = fontsOfSplitGraphemes(layout, s.runs, text);
    // Consecutive positions with the same family join into one range, so split characters at 4 and
    // 5 in one font become a range starting at 4 of length 2.
    if (!split.isEmpty()) {
        QList<QTextLayout::FormatRange> formats;
        for (const auto &[at, font] : split) {
            if (!formats.isEmpty() && formats.last().start + formats.last().length == at
                && formats.last().format.font().families().value(0) == font.familyName()) {
                ++formats.last().length;
                continue;
            }
            QFont f = m_fonts[role];
            f.setFamilies({font.familyName()});
            QTextLayout::FormatRange range;
            range.start = at;
            range.length = 1;
            range.format.setFont(f);
            formats << range;
        }
        // The text is laid out again with those fonts, and its runs are read anew.
        layout.setFormats(formats);
        layout.beginLayout();
        line = layout.createLine();
        line.setLineWidth(1e9);
        layout.endLayout();
        s.runs = layout.glyphRuns();
    }
    s.clusters = clustersOf(layout, s.runs, text);
    s.text = text;
    s.width = line.naturalTextWidth();
    s.height = line.height();
    // Closing up comes last because it rewrites the runs, clusters and width found above.
    closeUpBoxes(s, role);
    return s;
}

// Qt draws a box a full em wide for every character of a stretch no font
// has, a blank included, and a mark's box (or two) over its letter's. The
// blanks are left out and what stands after them closes up (the words then
// stand a blank apart, as the template font sets them), and a box drawn
// over another is one box that tells both characters, so that readers see
// the words of one name on one line, each character once.
void SlipRenderer::closeUpBoxes(Shaped &s, Role role)
{
    bool any = false;
    for (const QGlyphRun &run : s.runs)
        any = any || (isMissingGlyphFont(run.rawFont()) && !(run.flags() & QGlyphRun::RightToLeft));
    if (!any)
        return;
    // Without cluster data there is one run, and glyph i is taken to stand for character i.
    if (s.clusters.isEmpty()) { // one run, glyph i for character i
        QVector<GlyphCluster> one;
        for (int i = 0; i < s.runs.first().glyphIndexes().size(); ++i)
            one << GlyphCluster{i, 1};
        s.clusters << one;
    }
    // Closed-up words stand one blank of the template font apart.
    const double blank = QFontMetricsF(m_fonts[role], m_device).horizontalAdvance(QLatin1Char(' '));
    QVector<QPair<double, double>> closed; // where a blank was left out, and by how much what follows moves
    for (int r = 0; r < s.runs.size(); ++r) {
        QGlyphRun &run = s.runs[r];
        if (!isMissingGlyphFont(run.rawFont()) || (run.flags() & QGlyphRun::RightToLeft))
            continue;
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        const QVector<GlyphCluster> &clusters = s.clusters.at(r);
        QVector<quint32> keptGlyphs;
        QVector<QPointF> keptPositions;
        QVector<GlyphCluster> keptClusters;
        for (int j = 0; j < glyphs.size() && j < positions.size() && j < clusters.size(); ++j) {
            const GlyphCluster c = clusters.at(j);
            // A box for a blank is dropped, and what follows moves left by how much wider the box
            // was than a blank: a 12 px box where a blank is 3 px moves the rest 9 px.
            if (c.length > 0 && QStringView(s.text).mid(c.from, c.length).trimmed().isEmpty()) {
                const QVector<QPointF> advance = run.rawFont().advancesForGlyphIndexes(QVector<quint32>{glyphs.at(j)});
                closed << QPair<double, double>(positions.at(j).x(), std::max(0.0, (advance.isEmpty() ? 0 : advance.first().x()) - blank));
                continue;
            }
            // A glyph at the same position as the last kept one is a box drawn over it: a repeated
            // or empty cluster is dropped, and an adjoining one extends the kept cluster, so {5,
            // 1} then {6, 1} become {5, 2}.
            if (!keptGlyphs.isEmpty() && keptPositions.last() == positions.at(j)) {
                GlyphCluster &last = keptClusters.last();
                if (c == last || c.length == 0)
                    continue;
                if (last.from + last.length == c.from) {
                    last.length += c.length;
                    continue;
                }
            }
            keptGlyphs << glyphs.at(j);
            keptPositions << positions.at(j);
            keptClusters << c;
        }
        run.setGlyphIndexes(keptGlyphs);
        run.setPositions(keptPositions);
        s.clusters[r] = keptClusters;
    }
    if (closed.isEmpty())
        return;
    // Every run moves, including those of other fonts, by each closure to the left of the glyph,
    // and the width shrinks by the sum of all closures.
    for (QGlyphRun &run : s.runs) {
        QVector<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            for (const auto &[x, by] : closed)
                if (p.x() > x)
                    p.rx() -= by;
        run.setPositions(positions);
    }
    for (const auto &c : closed)
        s.width -= c.second;
}

const SlipRenderer::Shaped &SlipRenderer::shaped(Role role, const QString &text, bool sekali)
{
    // Template texts are cached until measure() clears them, so placeAmountLine can keep pointers
    // to their shapes; values go to the bounded row cache, whose clearing drops every earlier
    // entry.
    if (!sekali) {
        auto it = m_shaped[role].find(text);
        if (it != m_shaped[role].end())
            return it->second;
        return m_shaped[role].emplace(text, shape(role, text)).first->second;
    }
    // The values of rows: names and numbers come again on the slips of one
    // employee, dates on many; the cache is emptied before it grows large.
    QHash<QString, Shaped> &rows = m_rowShaped[role];
    auto r = rows.find(text);
    if (r != rows.end())
        return *r;
    if (rows.size() >= 4096)
        rows.clear();
    return *rows.insert(text, shape(role, text));
}

QString SlipRenderer::fitted(Role role, const QString &text, double width)
{
    if (text.isEmpty() || shaped(role, text).width <= width)
        return text;
    if (width <= 0)
        return QString();
    // Shortened texts are cached by the width in whole pixels and the text, as in a key "120|"
    // followed by the text.
    const QString key = QString::number(qRound(width)) + QLatin1Char('|') + text;
    auto it = m_fitted[role].constFind(key);
    if (it != m_fitted[role].constEnd())
        return *it;
    const QString shortened = QFontMetricsF(m_fonts[role], m_device).elidedText(text, Qt::ElideRight, width);
    return *m_fitted[role].insert(key, shortened);
}

void SlipRenderer::placeText(Batches &into, Role role, const QRectF &r, Qt::Alignment align, const QString &text,
                             bool sekali)
{
    if (text.isEmpty())
        return;
    placeShaped(into, shaped(role, text, sekali), r, align);
}

void SlipRenderer::placeValue(Batches &into, Role role, const QRectF &r, Qt::Alignment align, const QString &text)
{
    if (text.isEmpty())
        return;
    const Shaped &s = shaped(role, text, true);
    // A value that fits is placed as shaped; a place of zero or negative width takes nothing.
    if (s.width <= r.width() || r.width() <= 0) {
        if (r.width() > 0)
            placeShaped(into, s, r, align);
        return;
    }
    // Rare: a value too long for its place, shortened (and not kept).
    const QString shortened = QFontMetricsF(m_fonts[role], m_device).elidedText(text, Qt::ElideRight, r.width());
    placeText(into, role, r, align, shortened, true);
}

void SlipRenderer::placeShaped(Batches &into, const Shaped &s, const QRectF &r, Qt::Alignment align)
{
    // Right alignment is checked before centring; the text is always centred vertically in the
    // rectangle.
    double x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() - s.width;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - s.width) / 2;
    into.add(s, QPointF(x, r.top() + (r.height() - s.height) / 2));
}

void SlipRenderer::placeAmountLine(Role labelRole, Role amountRole, const QRectF &r, const LabelledColumn &lc,
                                   const QString &stored)
{
    // The amount stands right-aligned, and the label gets the rest less 1.5 mm: in a 90 mm cell
    // with a 20 mm amount the label may take 68.5 mm before it is shortened.
    const QString s = formatAmount(stored);
    const double room = r.width() - amountWidth(amountRole, s) - 1.5 * m_mm;
    // Keyed by the template entry's address, and pointing into the template-text cache, which
    // keeps its entries until measure() clears both.
    const Shaped *&label = m_labelShaped[labelRole][&lc];
    if (!label)
        label = &shaped(labelRole, lc.label);
    if (label->width <= room)
        placeShaped(m_values, *label, r, Qt::AlignLeft);
    else
        placeText(m_values, labelRole, r, Qt::AlignLeft, fitted(labelRole, lc.label, room));
    placeAmount(amountRole, r, s);
}

void SlipRenderer::placeAmount(Role role, const QRectF &r, const QString &s)
{
    // Same test as amountWidth: any character without a digit glyph sends the whole amount through
    // ordinary shaping.
    const Digits &d = m_digits[role];
    double width = 0;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (!d.ok || u >= 128 || !d.glyph[u]) { // not an amount written with digits
            placeText(m_values, role, r, Qt::AlignRight, s, true);
            return;
        }
        width += d.advance[u];
    }
    GlyphBatch &b = m_values.list[m_values.batch(d.font)];
    double x = r.right() - width;
    // The digit glyphs are centred as one line: the row's centre less half the digit height, down
    // to the baseline found when measuring.
    const double y = r.top() + (r.height() - d.height) / 2 + d.baseline;
    const int from = int(b.text.size());
    b.text += s;
    const qsizetype was = b.glyphs.size();
    b.glyphs.resize(was + s.size());
    b.positions.resize(was + s.size());
    b.clusters.resize(was + s.size());
    for (int i = 0; i < s.size(); ++i) {
        const ushort u = s.at(i).unicode();
        b.glyphs[was + i] = d.glyph[u];
        b.positions[was + i] = QPointF(x, y);
        b.clusters[was + i] = GlyphCluster{from + i, 1};
        x += d.advance[u];
    }
}

// ---- layout ----------------------------------------------------------------

void SlipRenderer::layOut(const QStringList *row)
{
    // One walk of the template serves both passes: with no row only fills, lines and fixed labels
    // go into the background; with a row only values go into m_values, through the gating lambdas
    // below.
    const bool shared = row == nullptr;
    Background &bg = m_background;
    auto fill = [&](const QRectF &r, const QColor &c) {
        if (shared)
            bg.fills << Background::Fill{r, c};
    };
    auto line = [&](const QLineF &l, const QPen &pen) {
        if (shared)
            bg.lines << Background::Line{l, pen};
    };
    auto label = [&](Role role, const QRectF &r, Qt::Alignment a, const QString &text) {
        if (shared)
            placeText(bg.text, role, r, a, fitted(role, text, r.width()));
    };
    auto amountLine = [&](Role labelRole, Role amountRole, const QRectF &r, const LabelledColumn &lc) {
        if (!shared)
            placeAmountLine(labelRole, amountRole, r, lc, row->value(lc.column));
    };

    // The slip's own coordinates start at 0, 0; drawSlip moves the origin to each slip's top.
    const double h = slipHeight();
    if (m_t.frame) {
        const QRectF f(0, 0, m_width, h);
        const QPen pen(kInk, 0.25 * m_mm);
        line(QLineF(f.topLeft(), f.topRight()), pen);
        line(QLineF(f.topRight(), f.bottomRight()), pen);
        line(QLineF(f.bottomRight(), f.bottomLeft()), pen);
        line(QLineF(f.bottomLeft(), f.topLeft()), pen);
    }
    const double left = m_pad;
    const double inner = m_width - 2 * m_pad;
    double y = m_pad;

    // Header: titles and texts, and the labelled fields in a grid.
    const double fieldWidth = inner / m_t.fieldColumns;
    int fieldsInRow = 0;
    for (const HeaderItem &item : m_t.header) {
        if (item.kind == HeaderItem::Field) {
            if (fieldsInRow == 0)
                y += m_row;
            // y has already moved past the new line, so the cell is the line just added, 1 mm
            // narrower than its share.
            const QRectF cell(left + fieldsInRow * fieldWidth, y - m_row, fieldWidth - m_mm, m_row);
            label(Normal, QRectF(cell.left(), cell.top(), m_fieldLabel, m_row), Qt::AlignLeft, item.field.label);
            label(Normal, QRectF(cell.left() + m_fieldLabel + 0.8 * m_mm, cell.top(), m_colon, m_row), Qt::AlignLeft,
                  QStringLiteral(":"));
            if (!shared) {
                // The value starts after the label, 0.8 mm, the colon and another 0.8 mm.
                const double vx = cell.left() + m_fieldLabel + 1.6 * m_mm + m_colon;
                const QRectF value(vx, cell.top(), cell.right() - vx, m_row);
                const QString v = row->value(item.field.column);
                placeValue(m_values, Bold, value, Qt::AlignLeft, v);
            }
            fieldsInRow = (fieldsInRow + 1) % m_t.fieldColumns;
            continue;
        }
        fieldsInRow = 0;
        const double lh = item.kind == HeaderItem::Title ? m_titleRow : m_row;
        const Role role = item.kind == HeaderItem::Title ? Title : item.kind == HeaderItem::Subtitle ? Bold : Normal;
        const QRectF r(left, y, inner, lh);
        // A fixed line goes into the background once; any other is expanded from each slip's row.
        if (isFixed(item.text))
            label(role, r, align(m_t.headerAlign), expandLine(item.text, {}));
        else if (!shared)
            placeValue(m_values, role, r, align(m_t.headerAlign), expandLine(item.text, *row));
        y += lh;
    }
    // The rule stands in the middle of the 2 mm slipHeight keeps under the header.
    if (!m_t.header.isEmpty()) {
        y += m_mm;
        line(QLineF(left, y, left + inner, y), QPen(kInk, 0.2 * m_mm));
        y += m_mm;
    }

    // Body: the sections, column by column.
    const int columns = m_t.columnCount();
    const double gutter = 4 * m_mm;
    // With 190 mm inside and 2 columns each column is (190 - 4) / 2 = 93 mm wide.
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
                fill(band, kBand);
                label(Bold, band.adjusted(m_mm, 0, -m_mm, 0), Qt::AlignLeft, s.title);
                cy += 1.15 * m_row;
            }
            for (const LabelledColumn &r : s.rows) {
                amountLine(Normal, Normal, QRectF(x + m_mm, cy, colWidth - 2 * m_mm, m_row), r);
                cy += m_row;
            }
            if (s.hasSum) {
                // The sum sits 0.25 rows below the last line, under a rule across the right 45% of
                // the column.
                cy += 0.25 * m_row;
                line(QLineF(x + colWidth * 0.55, cy, x + colWidth - m_mm, cy), QPen(kRule, 0.15 * m_mm));
                amountLine(Bold, Bold, QRectF(x + m_mm, cy, colWidth - 2 * m_mm, m_row), s.sum);
                cy += m_row;
            }
        }
    }
    // Totals stand at the foot of the slip whatever the body's height: two totals start 2.9 rows
    // above the bottom padding.
    const double totalsTop = h - m_pad - (m_t.totals.isEmpty() ? 0 : m_t.totals.size() * m_row * 1.45);
    for (int c = 1; c < columns; ++c) {
        // Each divider runs down the middle of the gutter after column c, stopping 2 mm above the
        // totals when there are any.
        const double gx = left + c * colWidth + (c - 0.5) * gutter;
        line(QLineF(gx, y + 0.1 * m_row, gx, totalsTop - (m_t.totals.isEmpty() ? 0 : 2 * m_mm)), QPen(kRule, 0.12 * m_mm));
    }

    // Totals: a shaded band each, across the slip.
    double ty = totalsTop;
    for (const LabelledColumn &t : m_t.totals) {
        // A band is 1.35 rows tall on a step of 1.45 rows, leaving a tenth of a row between bands.
        const QRectF band(left, ty, inner, m_row * 1.35);
        fill(band, kTotalBand);
        amountLine(Total, Total, band.adjusted(2 * m_mm, 0, -2 * m_mm, 0), t);
        ty += m_row * 1.45;
    }
}

void SlipRenderer::drawSlip(Kanvas &k, double top, const QStringList &row)
{
    // The shared background is drawn first, then the values, which layOut appends afresh for each
    // slip after m_values is emptied.
    k.setAsal(QPointF(0, top));
    for (const Background::Fill &f : m_background.fills)
        k.isi(f.rect, f.colour);
    for (const Background::Line &l : m_background.lines)
        k.garis(l.line, l.pen);
    m_background.text.draw(k, kInk);
    m_values.clear();
    // The payroll date prints unambiguously ("5 Januari 2027"); what is
    // stored stays as it is.
    QStringList shown = row;
    // The date is replaced only in a copy; its formatted text is cached, the cache emptied when it
    // reaches 4096 dates.
    if (shown.size() > kKolomTanggal) {
        QString &tanggal = shown[kKolomTanggal];
        auto it = m_payrollDate.constFind(tanggal);
        if (it == m_payrollDate.constEnd()) {
            if (m_payrollDate.size() >= 4096)
                m_payrollDate.clear();
            it = m_payrollDate.insert(tanggal, formatPayrollDate(tanggal));
        }
        tanggal = *it;
    }
    layOut(&shown);
    m_values.draw(k, kInk);
}

void SlipRenderer::drawFooter(Kanvas &k, int page, int pages)
{
    if (m_t.footer.isEmpty())
        return;
    // The footer is placed against the page top left, not a slip's, at the page's foot, aligned
    // right and drawn in the rule colour.
    k.setAsal(QPointF(0, 0));
    m_footerText.clear();
    const double h = QFontMetricsF(m_fonts[Small], m_device).height();
    const QRectF r(0, m_height - h, m_width, h);
    placeValue(m_footerText, Small, r, Qt::AlignRight, expandLine(m_t.footer, {}, page, pages));
    m_footerText.draw(k, kRule);
}

void SlipRenderer::drawEmpty(Kanvas &k)
{
    // The empty text stands at the top of the page, in a place two rows tall.
    k.setAsal(QPointF(0, 0));
    m_values.clear();
    const QRectF r(0, 0, m_width, m_row * 2);
    placeValue(m_values, Normal, r, Qt::AlignLeft, m_t.emptyText);
    m_values.draw(k, kInk);
}

void SlipRenderer::drawPage(Kanvas &k, const QVector<QStringList> &rows, int page, int pages)
{
    // At most m_perPage slips, each m_step below the last.
    const int n = std::min<int>(rows.size(), m_perPage);
    for (int i = 0; i < n; ++i)
        drawSlip(k, i * m_step, rows.at(i));
    // The empty text goes on the first page only, and only when there are no rows at all.
    if (rows.isEmpty() && page == 1)
        drawEmpty(k);
    drawFooter(k, page, pages);
}

void SlipRenderer::drawPage(QPainter &p, const QVector<QStringList> &rows, int page, int pages)
{
    KanvasPainter k(p);
    drawPage(k, rows, page, pages);
}

int SlipRenderer::drawPages(Kanvas &k, SlipSource &source, const std::function<bool()> &halamanBaru, QString *error,
                            int from, int to)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return -1;
    };
    const int pages = pageCount(source.count());
    // Pages out of range are clamped, and `to` of zero or less means the last page: with 10 pages,
    // 0 to 0 draws 1 to 10 and 12 to 0 draws only page 10.
    from = std::clamp(from, 1, pages);
    to = std::clamp(to <= 0 ? pages : to, from, pages);
    // The source starts at the first row of the first page drawn.
    if (!source.rewind((from - 1) * m_perPage))
        return failed(tr("Data gaji tidak dapat dibaca:\n%1").arg(source.lastError().pesan()));
    QVector<QStringList> rows;
    rows.reserve(m_perPage);
    QStringList row;
    for (int page = from; page <= to; ++page) {
        rows.clear();
        while (rows.size() < m_perPage && source.next(&row))
            rows << row;
        // A read error ends the run; a page that simply runs out of rows is drawn short.
        if (!source.lastError().ok())
            return failed(tr("Data gaji tidak dapat dibaca:\n%1").arg(source.lastError().pesan()));
        // The device already stands on a page, so a new one is asked for before every page but the
        // first.
        if (page > from && !halamanBaru())
            return failed(tr("Halaman baru tidak dapat dimulai."));
        drawPage(k, rows, page, pages);
    }
    // The count of pages drawn; failures return -1 and set the error text.
    return to - from + 1;
}

int SlipRenderer::render(QPagedPaintDevice *device, SlipSource &source, QString *error, int from, int to)
{
    QPainter p;
    if (!p.begin(device)) {
        if (error)
            *error = tr("Halaman tidak dapat digambar (printer atau file PDF tidak dapat dibuka).");
        return -1;
    }
    int pages = 0;
    {
        // The KanvasPainter is scoped so that its restore runs before the painter ends.
        KanvasPainter k(p);
        pages = drawPages(k, source, [device] { return device->newPage(); }, error, from, to);
    }
    // A failed end counts only when drawing succeeded, so an earlier error text is kept.
    if (!p.end() && pages >= 0) {
        if (error)
            *error = tr("Halaman tidak dapat diselesaikan.");
        return -1;
    }
    return pages;
}

int SlipRenderer::savePdf(const QString &fileName, QPrinter &setup, SlipSource &source, QString *error, int from,
                          int to)
{
    const QString file = QDir::toNativeSeparators(fileName);
    auto failed = [&](const QString &why, bool diskFull) {
        if (error)
            *error = diskFull ? QStringLiteral("%1\n%2").arg(why, file)
                              : tr("Laporan tidak dapat disimpan:\n%1\n\n%2").arg(file, why);
        return -1;
    };
    // The PDF takes its page layout, resolution, title and creator from the printer setup.
    PdfWriter w(fileName, setup.pageLayout(), setup.resolution());
    w.setTitle(setup.docName());
    w.setCreator(setup.creator());
    QString why;
    if (!w.begin(&why))
        return failed(why, w.diskFull());
    KanvasPdf k(w);
    // A writer that failed (a full disk) stops the run at the next page.
    const int pages = drawPages(k, source, [&] {
        w.newPage();
        return w.isWriting();
    }, &why, from, to);
    // A run that failed while the writer still writes returns without end(); if the writer
    // stopped, end() below gives its reason.
    if (pages < 0 && w.isWriting())
        return failed(why, false); // the writer, ended without end(), leaves nothing behind
    if (!w.end(&why))
        return failed(why, w.diskFull());
    return pages;
}

bool SlipRenderer::writesPdfFile(const QPrinter &printer)
{
    // A PDF output with no file name does not count as writing a file.
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// ---- drawing with a QPainter --------------------------------------------------

KanvasPainter::KanvasPainter(QPainter &p) : m_p(p)
{
    // save() here and restore() in the destructor keep the translations and pens set while drawing
    // from reaching the painter's other users.
    m_p.save();
    m_p.setRenderHint(QPainter::TextAntialiasing, true);
}

KanvasPainter::~KanvasPainter()
{
    m_p.restore();
}

void KanvasPainter::setAsal(const QPointF &asal)
{
    // The origin is absolute: moving from (0, 100) to (0, 200) translates by 100.
    m_p.translate(asal - m_asal);
    m_asal = asal;
}

void KanvasPainter::isi(const QRectF &r, const QColor &warna)
{
    m_p.fillRect(r, warna);
}

void KanvasPainter::garis(const QLineF &l, const QPen &pena)
{
    m_p.setPen(pena);
    m_p.drawLine(l);
}

void KanvasPainter::glyph(const QRawFont &font, const QVector<quint32> &glyph, const QVector<QPointF> &posisi,
                          const QColor &warna, const QString &, const QVector<GlyphCluster> &)
{
    // Glyphs of the font isMissingGlyphFont reports are drawn as filled box paths, and the text
    // and clusters are not used here.
    if (isMissingGlyphFont(font)) {
        // A glyph run of Qt's boxes for characters no font has paints
        // nothing: the boxes are filled as the PDF draws them.
        QPainterPath boxes;
        for (int i = 0; i < glyph.size() && i < posisi.size(); ++i)
            boxes.addPath(missingGlyphBox(font, glyph.at(i)).translated(posisi.at(i)));
        m_p.fillPath(boxes, warna);
        return;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyph);
    run.setPositions(posisi);
    // The glyph run takes its colour from the pen.
    m_p.setPen(warna);
    m_p.drawGlyphRun(QPointF(0, 0), run);
}

} // namespace report

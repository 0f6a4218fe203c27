#include "report/PdfContent.h"

#include "report/PdfDocument.h"
#include "report/PdfGlyphText.h"

#include <algorithm>
#include <cmath>

namespace report::pdf {

namespace {
// Glyphs whose baselines differ by less than this (device pixels) stand on
// one baseline.
constexpr double kSameBaseline = 1e-3;
// A TJ array is ended after this many strings and numbers, well within what
// readers take.
constexpr int kMaxTjItems = 1000;

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Glyphs on one baseline written as one TJ array of strings of codes, with
// the differences between where the reader would place each glyph (one
// advance after the one before) and where it stands given in thousandths of
// the font size. `x` follows where the reader will place the next glyph, so
// the rounding of those numbers never adds up; every glyph stands where it
// was placed within half a thousandth of an em.
class GlyphLine
{
public:
    GlyphLine(Bytes &b, double unit) : m_b(b), m_unit(unit) {}

    // Places the next glyph at `p`, `advance` thousandths of an em wide.
    void place(const QPointF &p, int advance)
    {
        const double move = (m_x - p.x()) / m_unit;
        if (m_open && std::abs(p.y() - m_y) <= kSameBaseline && std::abs(move) < 1e7 && m_items < kMaxTjItems) {
            const long long adjust = roundToInt(move);
            if (adjust != 0) {
                m_b.put(')');
                m_b.num(adjust);
                m_b.put('(');
                m_x -= adjust * m_unit;
                m_items += 2;
            }
        } else {
            end();
            m_b.lit("1 0 0 -1 ");
            m_b.real(p.x());
            m_b.sp();
            m_b.real(p.y());
            m_b.lit(" Tm[(");
            m_x = p.x();
            m_y = p.y();
            m_open = true;
            m_items = 1;
        }
        m_x += advance * m_unit;
    }
    // The code of the glyph just placed: one byte or two.
    void code(int code, int bytes)
    {
        if (bytes == 2)
            m_b.stringByte(static_cast<unsigned char>(code >> 8));
        m_b.stringByte(static_cast<unsigned char>(code));
    }
    // Ends the array (before anything else is written).
    void end()
    {
        if (m_open)
            m_b.lit(")]TJ\n");
        m_open = false;
    }

private:
    Bytes &m_b;
    const double m_unit; // device pixels per thousandth of an em
    bool m_open = false;
    int m_items = 0;
    double m_x = 0, m_y = 0;
};

// The end of the cluster that starts at glyph `i`: neighbouring glyphs with
// the same range of the text.
qsizetype clusterEnd(const QVector<GlyphCluster> &clusters, qsizetype i, qsizetype n)
{
    qsizetype j = i + 1;
    while (j < n && clusters.at(j) == clusters.at(i))
        ++j;
    return j;
}

// The characters of `text` that cluster `c` names, within the text.
QStringView clusterText(const QString &text, const GlyphCluster &c)
{
    const qsizetype from = std::clamp<qsizetype>(c.from, 0, text.size());
    return QStringView(text).mid(from, std::clamp<qsizetype>(c.length, 0, text.size() - from));
}
} // namespace

void Content::reset()
{
    m_fillAlphas.assign(256, false);
    m_strokeAlphas.assign(256, false);
}

void Content::newPage()
{
    m_pages.start();
    m_fillSet = m_strokeSet = false;
    m_lineWidth = -1;
    m_cap = -1;
    m_tfFace = -1;
}

Bytes &Content::page()
{
    if (!m_pages.inPage())
        newPage();
    return m_pages.content();
}

// Colour and opacity: each operator only when it changes.
void Content::setColour(QRgb c, QRgb &current, bool &isSet, std::vector<bool> &alphas, const char *colourOp,
                        const char *state)
{
    if (isSet && c == current)
        return;
    Bytes &b = page();
    if (!isSet || (c & 0xffffff) != (current & 0xffffff)) {
        b.real(qRed(c) / 255.0, 3);
        b.sp();
        b.real(qGreen(c) / 255.0, 3);
        b.sp();
        b.real(qBlue(c) / 255.0, 3);
        b.put(colourOp, std::strlen(colourOp));
    }
    if (isSet ? qAlpha(c) != qAlpha(current) : qAlpha(c) != 255) {
        alphas[size_t(qAlpha(c))] = true;
        b.put(state, std::strlen(state));
        b.num(qAlpha(c));
        b.lit(" gs\n");
    }
    current = c;
    isSet = true;
}

void Content::setFill(QRgb c)
{
    setColour(c, m_fill, m_fillSet, m_fillAlphas, " rg\n", "/f");
}

void Content::setStroke(QRgb c)
{
    setColour(c, m_stroke, m_strokeSet, m_strokeAlphas, " RG\n", "/s");
}

void Content::fillRect(const QRectF &rect, const QColor &c)
{
    const QRectF r = rect.normalized();
    if (!(r.width() > 0 && r.height() > 0) || !finite(r.topLeft()) || !finite(r.bottomRight()))
        return;
    Bytes &b = page();
    setFill(c.rgba());
    b.real(r.x());
    b.sp();
    b.real(r.y());
    b.sp();
    b.real(r.width());
    b.sp();
    b.real(r.height());
    b.lit(" re f\n");
}

void Content::drawLine(const QLineF &l, const QPen &pen)
{
    if (pen.style() == Qt::NoPen || !finite(l.p1()) || !finite(l.p2()))
        return;
    Bytes &b = page();
    setStroke(pen.color().rgba());
    const double width = std::max(0.0, pen.widthF()); // 0: the thinnest line the device draws
    if (width != m_lineWidth) {
        b.real(width, 3);
        b.lit(" w\n");
        m_lineWidth = width;
    }
    const int cap = pen.capStyle() == Qt::FlatCap ? 0 : pen.capStyle() == Qt::RoundCap ? 1 : 2;
    if (cap != m_cap) {
        b.num(cap);
        b.lit(" J\n");
        m_cap = cap;
    }
    b.real(l.x1());
    b.sp();
    b.real(l.y1());
    b.lit(" m ");
    b.real(l.x2());
    b.sp();
    b.real(l.y2());
    b.lit(" l S\n");
}

// Tf when the font to draw with is not the one set: the face's font, or one
// of its Type 3 fonts.
void Content::useFont(Bytes &b, const Fonts::Sized &s, int type3Font)
{
    if (m_tfFace == s.face && m_tfType3 == type3Font && m_tfSize == s.size)
        return;
    b.lit("/F");
    b.num(s.face);
    if (type3Font >= 0) {
        b.put('.');
        b.num(type3Font);
    }
    b.sp();
    b.real(s.size);
    b.lit(" Tf\n");
    m_tfFace = s.face;
    m_tfType3 = type3Font;
    m_tfSize = s.size;
}

// The cluster that starts at glyph `i` (of `n` drawn): the piece of its text each of its
// glyphs tells, into m_pieces; its end into `end`. True when it must be
// marked with its text as well.
bool Content::divideCluster(const Face &f, const QVector<quint32> &glyphs, const QString &text,
                            const QVector<GlyphCluster> &clusters, qsizetype i, qsizetype n, qsizetype *end)
{
    const GlyphCluster &c = clusters.at(i);
    *end = clusterEnd(clusters, i, n);
    return divideText(f, glyphs.constData() + i, int(*end - i), clusterText(text, c), m_pieces.data() + i);
}

// Cluster by cluster, each glyph drawn with the code of its face that tells
// its piece of the cluster's text; a cluster whose pieces do not read as
// its text is marked with that text as well.
void Content::drawGlyphs(const Fonts::Sized &s, const QVector<quint32> &glyphs, const QVector<QPointF> &positions,
                         const QString &text, const QVector<GlyphCluster> &clusters)
{
    const qsizetype n = std::min(glyphs.size(), positions.size());
    if (n == 0 || !(s.size > 0))
        return;
    Face &f = m_fonts.face(s.face);
    f.setReferenced();
    Bytes &b = page();
    setFill(m_textColor);
    b.lit("BT\n");
    const bool type3 = f.isType3();
    if (!type3)
        useFont(b, s, -1);

    GlyphLine line(b, s.size / 1000.0);
    const bool told = clusters.size() >= n;
    if (m_pieces.size() < size_t(n))
        m_pieces.resize(size_t(n));
    qsizetype end = 0;   // of the cluster being drawn
    bool marked = false; // it is marked with its text
    for (qsizetype i = 0; i < n; ++i) {
        if (told && i >= end) {
            const GlyphCluster &c = clusters.at(i);
            if (c.length == 1 && (i + 1 == n || clusters.at(i + 1) != c) && quint64(c.from) < quint64(text.size())) {
                // Mostly one glyph for one character.
                end = i + 1;
                m_pieces[size_t(i)] = QStringView(text).mid(c.from, 1);
            } else if ((marked = divideCluster(f, glyphs, text, clusters, i, n, &end))) {
                line.end();
                beginActualText(b, clusterText(text, c));
            }
        }
        const QPointF &p = positions.at(i);
        if (finite(p)) {
            const quint32 g = glyphs.at(i);
            const QStringView piece = m_pieces[size_t(i)];
            // The font's own glyph for the character it stands for: its own code.
            const bool own = !told || (piece.size() == 1 && piece.at(0).unicode() == f.unicodeOf(g) && piece.at(0).unicode() != 0);
            const int code = own ? f.ownCode(g) : f.code(g, piece);
            if (!f.at(code).blank) { // a glyph that draws and tells nothing is left out
                if (type3 && (m_tfFace != s.face || m_tfType3 != code / kType3Glyphs || m_tfSize != s.size)) {
                    line.end();
                    useFont(b, s, code / kType3Glyphs);
                }
                line.place(p, f.at(code).width);
                line.code(type3 ? code % kType3Glyphs : code, type3 ? 1 : 2);
            }
        }
        if (marked && i + 1 == end) {
            line.end();
            endActualText(b);
            marked = false;
        }
    }
    line.end();
    b.lit("ET\n");
}

} // namespace report::pdf

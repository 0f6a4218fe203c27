#pragma once

#include <QColor>
#include <QLineF>
#include <QPageLayout>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QVector>

#include <algorithm>
#include <memory>

namespace report {

// Which characters of a text a glyph stands for: those from `from`, `length`
// of them. Neighbouring glyphs with the same range stand for those characters
// together, once (a cluster: a ligature, a letter and its marks, a character
// made of several glyphs). A glyph of length 0 stands for nothing of its own:
// its characters are told with other glyphs (a mark drawn from another font
// than its letter).
struct GlyphCluster {
    qint32 from = 0;
    qint32 length = 0;
    bool operator==(const GlyphCluster &o) const { return from == o.from && length == o.length; }
    bool operator!=(const GlyphCluster &o) const { return !(*this == o); }
};

// A font Qt draws boxes with for characters no installed font has: it
// tells neither family nor pixel size, and its glyphs' outlines are boxes.
inline bool isMissingGlyphFont(const QRawFont &font)
{
    return font.isValid() && !(font.pixelSize() > 0);
}

// The box drawn for `glyph` of such a font: where Qt draws its box, with a
// border a sixteenth of an em wide (Qt's is a pixel wide, which a printer
// hardly shows).
inline QPainterPath missingGlyphBox(const QRawFont &font, quint32 glyph)
{
    const QRectF outer = font.pathForGlyph(glyph).boundingRect();
    const double border = std::max(font.ascent() / 16.0, 1.0);
    QPainterPath box;
    box.setFillRule(Qt::OddEvenFill);
    if (outer.width() <= 2 * border || outer.height() <= 2 * border)
        return box;
    box.addRect(outer);
    box.addRect(outer.adjusted(border, border, -border, -border));
    return box;
}

// Writes a PDF 1.4 file of text, filled rectangles and lines, page by page,
// without going through QPainter: each page's content goes to the file
// compressed as soon as the page ends, so thousands of pages take little
// memory and little time.
//
// Text is drawn from glyphs: every font face becomes one embedded font,
// shared by all its sizes: a subset of a TrueType font program, or Type 3
// fonts whose glyphs are the face's other outlines (CFF, Type 1), the boxes
// Qt draws for characters no font has, or pictures of colour glyphs (colour
// emoji). Glyphs on one baseline are written as one string, with the
// differences between their positions and the font's advances given in
// thousandths of an em, so every glyph stands where it was placed (within
// half a thousandth of an em).
//
// The text a reader extracts is exactly the text drawn. A glyph has a code
// of its own for each text it stands for (a ligature, a letter's contextual
// form, .notdef for a character the font lacks), mapped to that text
// (ToUnicode), so readers that read only the codes get it too; a cluster
// whose glyphs cannot each tell their part of its text in order carries its
// text as /ActualText marked content where it is drawn.
//
// Pens are drawn solid, whatever their style; colours may be translucent.
//
// Everything goes to a temporary file in the target's folder (BerkasKeluaran:
// a file without a name where the file system allows, a hidden one otherwise)
// that replaces the target only when end() succeeds; on a failure, or
// without end(), it is removed and a file that stood at the target stays as
// it was.
class PdfWriter
{
public:
    // Pages have the size, orientation and margins of `layout`. Drawing
    // coordinates are device pixels at `resolution` dots per inch, origin at
    // the top-left corner of the printable area (page corner plus margins),
    // y downwards: exactly the coordinates a QPainter gets on a QPrinter
    // (QPrinter::HighResolution, PdfFormat) or QPdfWriter set up with that
    // layout and resolution.
    PdfWriter(const QString &fileName, const QPageLayout &layout, int resolution);
    ~PdfWriter();
    PdfWriter(const PdfWriter &) = delete;
    PdfWriter &operator=(const PdfWriter &) = delete;

    void setTitle(const QString &title);
    void setCreator(const QString &creator);

    // Opens the file; false with the reason when it cannot be written.
    // Reasons never name the file: the caller knows which one it is.
    bool begin(QString *error = nullptr);
    // Starts the next page (the first call starts page 1). Drawing before
    // the first call draws on page 1.
    void newPage();
    void fillRect(const QRectF &r, const QColor &c);
    // Solid pens: width (device pixels; 0 = cosmetic hairline), colour, cap
    // style. Qt::NoPen draws nothing.
    void drawLine(const QLineF &l, const QPen &pen);
    // The colour glyphs are drawn in from now on (black at first), as the
    // pen a QPainter draws text with.
    void setTextColor(const QColor &c);
    // Glyphs of one font at their baseline positions (device pixels), as
    // QGlyphRun::glyphIndexes()/positions() give them after translation, and
    // what they stand for: glyph i for the characters of `text` that
    // clusters[i] names. Without clusters each glyph stands for the character
    // the font maps to it. A font whose outlines cannot be read makes end()
    // fail.
    void drawGlyphs(const QRawFont &font, const QVector<quint32> &glyphs, const QVector<QPointF> &positions,
                    const QString &text = QString(), const QVector<GlyphCluster> &clusters = {});
    // Writes the fonts, the page tree, xref and trailer, and puts the file in
    // place; false (and no file left) on a write failure or a font that
    // could not be embedded.
    bool end(QString *error = nullptr);
    // After begin(), and until end(): nothing has failed so far.
    bool isWriting() const;
    // After begin() or end() failed: whether it was for want of room on the
    // disk (or of the user's quota).
    bool diskFull() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace report

#pragma once

#include <QColor>
#include <QLineF>
#include <QPageLayout>
#include <QPen>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

namespace report {

// Writes a PDF 1.4 file of text, filled rectangles and lines, page by page,
// without going through QPainter: each page's content goes to the file
// compressed as soon as the page ends, so thousands of pages take little
// memory and little time.
//
// Text is drawn from glyphs of TrueType fonts: every font face becomes one
// embedded font, a subset of its glyphs, shared by all its sizes. Glyphs on
// one baseline are written as one string, with the differences between their
// positions and the font's advances given in thousandths of an em, so every
// glyph stands where it was placed (within half a thousandth of an em).
//
// Pens are drawn solid, whatever their style; colours may be translucent.
//
// Everything goes to a temporary file in the target's folder that becomes the
// target only when end() succeeds; on a failure, or without end(), it is
// removed.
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

    // Whether `font` can be embedded (TrueType outlines: the font has a
    // 'glyf' table, with the tables that go with it). For other fonts the
    // caller uses QPdfWriter instead.
    static bool canEmbed(const QRawFont &font);

    // Opens the file; false with a reason (naming the file) when it cannot
    // be written.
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
    // QGlyphRun::glyphIndexes()/positions() give them after translation.
    // A font that cannot be embedded makes end() fail.
    void drawGlyphs(const QRawFont &font, const QVector<quint32> &glyphs, const QVector<QPointF> &positions);
    // The text a glyph stands for, so that the PDF's text can be extracted and
    // searched (ToUnicode). One glyph may stand for several characters (a ligature).
    void setGlyphText(const QRawFont &font, quint32 glyph, const QString &text);
    // Writes the fonts, the page tree, xref and trailer, and puts the file in
    // place; false (and no file left) on a write failure or a font that
    // could not be embedded.
    bool end(QString *error = nullptr);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace report

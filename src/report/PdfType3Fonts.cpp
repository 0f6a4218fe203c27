#include "report/PdfFonts.h"

#include "report/PdfDocument.h"
#include "report/PdfGlyphText.h"
#include "report/PdfWriter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <unordered_map>

namespace report::pdf {

namespace {
// The outline of a glyph as a glyph procedure's path, from `path` in pixels
// (y downwards) scaled by `scale` to thousandths of an em (y upwards).
void putPath(Bytes &g, const QPainterPath &path, double scale)
{
    for (int e = 0; e < path.elementCount(); ++e) {
        const QPainterPath::Element el = path.elementAt(e);
        const int points = el.isCurveTo() && e + 2 < path.elementCount() ? 3 : 1;
        for (int p = 0; p < points; ++p) {
            const QPainterPath::Element pt = path.elementAt(e + p);
            g.real(pt.x * scale, 2);
            g.sp();
            g.real(-pt.y * scale, 2);
            g.sp();
        }
        g.put(el.isMoveTo() ? 'm' : points == 3 ? 'c' : 'l');
        g.put('\n');
        e += points - 1;
    }
    if (!path.isEmpty()) // a space has nothing to fill
        g.put(path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n", path.fillRule() == Qt::OddEvenFill ? 3 : 2);
}

// A colour glyph pictured: its pixels and where they stand (pixels from the
// glyph's origin, y downwards).
struct Picture {
    QImage image;
    QRect box;
};
Picture picture(const QRawFont &font, quint32 glyph)
{
    QRectF bounds = font.boundingRect(glyph);
    if (bounds.isEmpty()) {
        const QVector<QPointF> advance = font.advancesForGlyphIndexes(QVector<quint32>{glyph});
        bounds = QRectF(0, -font.ascent(), advance.isEmpty() ? font.ascent() : advance.first().x(),
                        font.ascent() + font.descent());
    }
    Picture p;
    p.box = bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    p.image = QImage(p.box.size(), QImage::Format_ARGB32_Premultiplied);
    p.image.fill(Qt::transparent);
    QPainter painter(&p.image);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(-p.box.x(), -p.box.y())});
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.end();
    p.image = p.image.convertToFormat(QImage::Format_ARGB32);
    return p;
}

// An image XObject of `p`'s colours, its coverage as a soft mask.
int writePicture(Objects &objects, const Picture &p)
{
    const int w = p.image.width(), h = p.image.height();
    QByteArray rgb, alpha;
    rgb.reserve(qsizetype(w) * h * 3);
    alpha.reserve(qsizetype(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(p.image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            rgb.append(char(qRed(row[x]))).append(char(qGreen(row[x]))).append(char(qBlue(row[x])));
            alpha.append(char(qAlpha(row[x])));
        }
    }
    Bytes dict;
    dict.lit("/Type /XObject /Subtype /Image /Width ");
    dict.num(w);
    dict.lit(" /Height ");
    dict.num(h);
    dict.lit(" /BitsPerComponent 8 /ColorSpace /DeviceGray");
    const int mask = objects.create();
    objects.writeCompressed(mask, alpha, kFontCompression, dict.toByteArray());
    dict.clear();
    dict.lit("/Type /XObject /Subtype /Image /Width ");
    dict.num(w);
    dict.lit(" /Height ");
    dict.num(h);
    dict.lit(" /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask ");
    dict.ref(mask);
    const int image = objects.create();
    objects.writeCompressed(image, rgb, kFontCompression, dict.toByteArray());
    return image;
}
} // namespace

// The procedure of a Type 3 glyph that draws `c`'s glyph: its outline, or
// its picture (whose image object goes to `image`). Its box, in
// thousandths of an em, y upwards, goes to `box`.
int Face::writeGlyph(Objects &objects, const Code &c, QRectF *box, int *image) const
{
    Bytes g;
    g.num(c.width);
    g.lit(" 0 d0\n");
    if (m_kind == Images) {
        const Picture p = picture(m_source, c.glyph);
        const double s = m_unitsPerPixel;
        *box = QRectF(p.box.x() * s, -(p.box.y() + p.box.height()) * s, p.box.width() * s, p.box.height() * s);
        *image = writePicture(objects, p);
        g.lit("q ");
        g.real(box->width());
        g.lit(" 0 0 ");
        g.real(box->height());
        g.sp();
        g.real(box->x());
        g.sp();
        g.real(box->y());
        g.lit(" cm /I");
        g.num(c.glyph);
        g.lit(" Do Q\n");
    } else {
        const QPainterPath path = m_kind == Boxes ? missingGlyphBox(m_source, c.glyph) : m_source.pathForGlyph(c.glyph);
        const QRectF pr = path.boundingRect();
        *box = QRectF(QPointF(pr.left(), -pr.bottom()) * m_unitsPerPixel, QPointF(pr.right(), -pr.top()) * m_unitsPerPixel);
        putPath(g, path, m_unitsPerPixel);
    }
    const int object = objects.create();
    objects.writeCompressed(object, g.toByteArray(), kFontCompression);
    return object;
}

// The Type 3 fonts of a face: up to kType3Glyphs codes each, every glyph the
// outline of the face's glyph filled in the colour of the text, or the
// picture of a colour glyph. The glyphs are described with d0 (as glyphs
// that might set their colour, which only pictures do): readers then fill
// each outline where it stands, as they do TrueType glyphs, instead of
// keeping it as a mask placed at whole pixels.
void Face::writeType3(Objects &objects, int index, Bytes &entries) const
{
    std::unordered_map<quint32, int> procOf;  // glyph -> its procedure, shared by its codes
    std::unordered_map<quint32, int> imageOf; // glyph -> its picture
    std::unordered_map<quint32, QRectF> boxOf; // glyph -> its box, thousandths of an em, y upwards
    const size_t count = m_codes.size();
    for (size_t first = 0, font = 0; first < count; first += kType3Glyphs, ++font) {
        const size_t last = std::min(count, first + kType3Glyphs);
        Bytes procs, widths, differences, images;
        QRectF box;
        for (size_t k = first; k < last; ++k) {
            const Code &c = m_codes[k];
            auto proc = procOf.find(c.glyph);
            if (proc == procOf.end()) {
                int image = -1;
                QRectF r;
                proc = procOf.emplace(c.glyph, writeGlyph(objects, c, &r, &image)).first;
                boxOf[c.glyph] = r;
                if (image >= 0)
                    imageOf[c.glyph] = image;
            }
            box = box.united(boxOf[c.glyph]);
            procs.lit(" /g");
            procs.num((long long)(k - first));
            procs.sp();
            procs.ref(proc->second);
            widths.sp();
            widths.num(c.width);
            differences.lit(" /g");
            differences.num((long long)(k - first));
            if (m_kind == Images) {
                images.lit(" /I");
                images.num(c.glyph);
                images.sp();
                images.ref(imageOf[c.glyph]);
            }
        }
        {
            const int proc = objects.create();
            Bytes m;
            m.lit("600 0 d0\n");
            objects.writeCompressed(proc, m.toByteArray(), kFontCompression);
            procs.lit(" /m ");
            procs.ref(proc);
            widths.lit(" 600");
        }
        std::vector<std::pair<unsigned, QStringView>> texts;
        for (size_t k = first; k < last; ++k)
            texts.emplace_back(unsigned(k - first), m_codes[k].text);
        const int toUnicode = objects.create();
        writeToUnicode(objects, toUnicode, texts, 1);

        const int object = objects.create();
        Bytes b;
        b.lit("<< /Type /Font /Subtype /Type3 /FontBBox [");
        for (const double v : {box.left(), box.top(), box.right(), box.bottom()}) {
            b.num(std::lround(v));
            b.sp();
        }
        b.lit("] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs <<");
        b.put(procs);
        b.lit(" >> /Encoding << /Type /Encoding /Differences [0");
        b.put(differences);
        b.lit(" /m] >> /FirstChar 0 /LastChar ");
        b.num((long long)(last - first));
        b.lit(" /Widths [");
        b.put(widths);
        b.lit(" ] /Resources <<");
        if (!images.isEmpty()) {
            b.lit(" /XObject <<");
            b.put(images);
            b.lit(" >>");
        }
        b.lit(" >> /ToUnicode ");
        b.ref(toUnicode);
        b.lit(" >>");
        objects.write(object, b);
        entries.lit(" /F");
        entries.num(index);
        entries.put('.');
        entries.num((long long)font);
        entries.sp();
        entries.ref(object);
    }
}

} // namespace report::pdf

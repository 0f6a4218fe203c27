#include "report/PdfFonts.h"

#include "report/PdfDocument.h"
#include "report/PdfGlyphText.h"
#include "report/PdfWriter.h"

#include <cmath>

namespace report::pdf {

namespace {
// Outlines of Type 3 glyphs are read at this size: a pixel is then a
// thousandth of an em.
constexpr int kDesignSize = 1000;
// Colour glyphs are pictured at this size (pixels per em): as sharp as the
// bitmaps of colour emoji fonts come.
constexpr int kPictureSize = 136;
// Codes a TrueType face may have: two-byte codes.
constexpr int kMaxCodes = 0x10000;

bool hasColourGlyphs(const QRawFont &font)
{
    for (const char *table : {"CBDT", "sbix", "COLR"})
        if (!font.fontTable(table).isEmpty())
            return true;
    return false;
}

// The key a code is found by besides its glyph's own one: the glyph as two
// UTF-16 units, then the text.
QString codeKey(quint32 glyph, QStringView text)
{
    QString key;
    key.reserve(2 + text.size());
    key.append(QChar(char16_t(glyph >> 16))).append(QChar(char16_t(glyph & 0xffff))).append(text);
    return key;
}

QString textOf(char32_t c)
{
    if (c == 0)
        return QString();
    return QString::fromUcs4(&c, 1);
}
} // namespace

// ---- a face and its codes --------------------------------------------------------

Face::Face(const QRawFont &font, const QByteArray &key) : m_key(key), m_font(font)
{
    if (isMissingGlyphFont(font)) {
        // Qt's boxes for characters no font has: its family is unknown, its
        // outlines are boxes at its own size.
        m_kind = Boxes;
        m_source = font;
        m_unitsPerPixel = 1000.0 / textSize(font);
        m_readable = true;
        return;
    }
    m_family = font.familyName();
    m_tt = TrueTypeFont(font);
    m_unicode = characterOfGlyphs(font);
    if (m_tt.isValid()) {
        m_kind = TrueType;
        const int n = m_tt.glyphCount();
        m_widths.resize(size_t(n));
        for (int g = 0; g < n; ++g)
            m_widths[size_t(g)] = int(std::lround(m_tt.advance(quint32(g)) * 1000.0 / m_tt.unitsPerEm()));
        m_used.assign(size_t(n), false);
        m_readable = true;
        reset();
        return;
    }
    m_kind = hasColourGlyphs(font) ? Images : Outlines;
    m_source = font;
    m_source.setPixelSize(m_kind == Images ? kPictureSize : kDesignSize);
    m_unitsPerPixel = 1000.0 / m_source.pixelSize();
    m_readable = m_source.isValid();
}

double Face::textSize(const QRawFont &font) const
{
    // A box font tells no pixel size; its ascent is its size.
    const double px = isMissingGlyphFont(font) ? font.ascent() : font.pixelSize();
    return std::round(px * 100) / 100;
}

int Face::widthOf(quint32 glyph) const
{
    if (m_kind == TrueType)
        return m_widths[glyph];
    const QVector<QPointF> advance = m_source.advancesForGlyphIndexes(QVector<quint32>{glyph}, QRawFont::UseDesignMetrics);
    return advance.isEmpty() ? 0 : int(std::lround(advance.first().x() * m_unitsPerPixel));
}

int Face::add(quint32 glyph, QStringView text)
{
    if (m_kind == TrueType && m_codes.size() >= size_t(kMaxCodes)) {
        // No code left for another text: an earlier code of the glyph (its
        // text then is that code's), or the first code.
        return glyph < m_firstCode.size() && m_firstCode[glyph] >= 0 ? m_firstCode[glyph] : 0;
    }
    m_codes.push_back(Code{glyph, text.toString(), widthOf(glyph),
                           text.isEmpty() && m_kind != Boxes && m_font.pathForGlyph(glyph).isEmpty()});
    const int c = int(m_codes.size() - 1);
    if (m_kind == TrueType)
        m_used[glyph] = true;
    if (m_firstCode.size() <= glyph)
        m_firstCode.resize(size_t(glyph) + 1, -1);
    if (m_firstCode[glyph] < 0)
        m_firstCode[glyph] = c;
    return c;
}

int Face::newOwnCode(quint32 glyph)
{
    glyph = drawable(glyph);
    if (glyph < m_ownCode.size() && m_ownCode[glyph] >= 0)
        return m_ownCode[glyph];
    const QString own = textOf(unicodeOf(glyph));
    const auto other = m_otherCodes.find(codeKey(glyph, own));
    const int c = other != m_otherCodes.end() ? other->second : add(glyph, own);
    if (m_ownCode.size() <= glyph)
        m_ownCode.resize(size_t(glyph) + 1, -1);
    m_ownCode[glyph] = c;
    return c;
}

int Face::code(quint32 glyph, QStringView text)
{
    glyph = drawable(glyph);
    const char32_t own = unicodeOf(glyph);
    const bool isOwn = own == 0 ? text.isEmpty()
                                : (own > 0xffff ? text.size() == 2 && QChar::surrogateToUcs4(text.at(0), text.at(1)) == own
                                                : text.size() == 1 && text.at(0).unicode() == own);
    if (isOwn)
        return ownCode(glyph);
    const QString key = codeKey(glyph, text);
    auto it = m_otherCodes.find(key);
    if (it != m_otherCodes.end())
        return it->second;
    const int c = add(glyph, text);
    m_otherCodes.emplace(key, c);
    return c;
}

void Face::reset()
{
    m_codes.clear();
    m_ownCode.clear();
    m_firstCode.clear();
    m_otherCodes.clear();
    m_used.assign(m_used.size(), false);
    m_referenced = false;
    // CID 0 stays .notdef, never drawn, as readers may take it to be.
    if (m_kind == TrueType)
        m_codes.push_back(Code{0, QString(), m_widths.empty() ? 0 : m_widths[0], true});
}

bool Face::write(Objects &objects, int index, Bytes &entries) const
{
    if (m_kind == TrueType)
        return writeTrueType(objects, index, entries);
    writeType3(objects, index, entries);
    return true;
}

// ---- TrueType ----------------------------------------------------------------------

// The name of a subset of the face: six capitals that tell it from other
// subsets of the face, "+", and the font's PostScript name.
QByteArray Face::subsetName() const
{
    quint64 h = 14695981039346656037ULL;
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ULL;
    };
    for (const char c : m_key)
        mix(uchar(c));
    for (const Code &c : m_codes) {
        mix(uchar(c.glyph));
        mix(uchar(c.glyph >> 8));
    }
    QByteArray name;
    for (int i = 0; i < 6; ++i, h /= 26)
        name.append(char('A' + h % 26));
    return name + '+' + m_tt.postScriptName();
}

// The descriptor of the subset `name` whose font program is `program`.
int Face::writeDescriptor(Objects &objects, const QByteArray &name, int program) const
{
    const TrueTypeFont &tt = m_tt;
    const double em = 1000.0 / tt.unitsPerEm();
    auto scaled = [em](int v) { return (long long)std::lround(v * em); };
    int flags = 4; // symbolic: glyphs are reached by id, not by a standard encoding
    if (tt.isFixedPitch())
        flags |= 1;
    if (tt.isItalic() || tt.italicAngle() != 0)
        flags |= 64;
    // The width of vertical stems, estimated from the weight.
    const double stemV = 50 + std::pow(tt.weightClass() / 65.0, 2);
    Bytes b;
    b.lit("<< /Type /FontDescriptor /FontName /");
    b.put(name);
    b.lit(" /Flags ");
    b.num(flags);
    b.lit(" /FontBBox [");
    b.num(scaled(tt.xMin()));
    b.sp();
    b.num(scaled(tt.yMin()));
    b.sp();
    b.num(scaled(tt.xMax()));
    b.sp();
    b.num(scaled(tt.yMax()));
    b.lit("] /ItalicAngle ");
    b.real(tt.italicAngle());
    b.lit(" /Ascent ");
    b.num(scaled(tt.ascent()));
    b.lit(" /Descent ");
    b.num(scaled(tt.descent()));
    b.lit(" /CapHeight ");
    b.num(scaled(tt.capHeight()));
    b.lit(" /StemV ");
    b.num(std::lround(stemV));
    b.lit(" /FontFile2 ");
    b.ref(program);
    b.lit(" >>");
    const int descriptor = objects.create();
    objects.write(descriptor, b);
    return descriptor;
}

// The CIDFont of the subset: the widths of its codes (CIDs) and the glyph
// each draws (/CIDToGIDMap, two bytes a code).
int Face::writeCidFont(Objects &objects, const QByteArray &name, int descriptor) const
{
    const int cidToGid = objects.create();
    QByteArray map(qsizetype(m_codes.size()) * 2, '\0');
    for (size_t c = 0; c < m_codes.size(); ++c) {
        map[qsizetype(2 * c)] = char(m_codes[c].glyph >> 8);
        map[qsizetype(2 * c + 1)] = char(m_codes[c].glyph);
    }
    objects.writeCompressed(cidToGid, map, kFontCompression);

    Bytes b;
    b.lit("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /");
    b.put(name);
    b.lit(" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ");
    b.ref(descriptor);
    b.lit(" /CIDToGIDMap ");
    b.ref(cidToGid);
    b.lit(" /W [0 [");
    for (size_t c = 0; c < m_codes.size(); ++c) {
        b.put(c % 16 ? ' ' : '\n');
        b.num(m_codes[c].width);
    }
    b.lit("]\n] >>");
    const int cidFont = objects.create();
    objects.write(cidFont, b);
    return cidFont;
}

// The embedded font of a TrueType face: the subset of its font program, its
// descriptor, the CIDFont, the map back to text, and the Type0 font the
// pages use.
bool Face::writeTrueType(Objects &objects, int index, Bytes &entries) const
{
    const QByteArray program = m_tt.subset(m_used);
    if (program.isEmpty())
        return false;
    const QByteArray name = subsetName();
    const int programObject = objects.create();
    Bytes len1;
    len1.lit("/Length1 ");
    len1.num(program.size());
    objects.writeCompressed(programObject, program, kFontCompression, len1.toByteArray());
    const int cidFont = writeCidFont(objects, name, writeDescriptor(objects, name, programObject));

    std::vector<std::pair<unsigned, QStringView>> texts;
    texts.reserve(m_codes.size());
    for (size_t c = 0; c < m_codes.size(); ++c)
        texts.emplace_back(unsigned(c), m_codes[c].text);
    const int toUnicode = objects.create();
    writeToUnicode(objects, toUnicode, texts, 2);

    Bytes b;
    b.lit("<< /Type /Font /Subtype /Type0 /BaseFont /");
    b.put(name);
    b.lit(" /Encoding /Identity-H /DescendantFonts [");
    b.ref(cidFont);
    b.lit("] /ToUnicode ");
    b.ref(toUnicode);
    b.lit(" >>");
    const int type0 = objects.create();
    objects.write(type0, b);
    entries.lit(" /F");
    entries.num(index);
    entries.sp();
    entries.ref(type0);
    return true;
}

// ---- the faces of a document -------------------------------------------------------

int Fonts::faceFor(const QRawFont &font)
{
    if (!font.isValid())
        return -1;
    QByteArray key;
    if (isMissingGlyphFont(font)) // boxes drawn at its own size
        key = QByteArray("\0boxes\0", 7) + QByteArray::number(font.ascent());
    else
        key = font.familyName().toUtf8() + '\0' + font.styleName().toUtf8() + '\0' + font.fontTable("head");
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i]->key() == key)
            return int(i);
    m_faces.push_back(std::make_unique<Face>(font, key));
    return int(m_faces.size() - 1);
}

const Fonts::Sized &Fonts::sized(const QRawFont &font)
{
    if (m_last >= 0 && m_sized[size_t(m_last)].font == font)
        return m_sized[size_t(m_last)];
    for (size_t i = 0; i < m_sized.size(); ++i)
        if (m_sized[i].font == font) {
            m_last = int(i);
            return m_sized[i];
        }
    Sized s;
    s.font = font;
    s.face = faceFor(font);
    s.size = s.face < 0 ? 0 : face(s.face).textSize(font);
    m_sized.push_back(s);
    m_last = int(m_sized.size() - 1);
    return m_sized.back();
}

void Fonts::reset()
{
    for (auto &f : m_faces)
        f->reset();
}

bool Fonts::write(Objects &objects, Bytes &entries, QString *family) const
{
    for (size_t i = 0; i < m_faces.size(); ++i) {
        const Face &f = *m_faces[i];
        if (f.referenced() && !f.write(objects, int(i), entries)) {
            if (family)
                *family = f.family();
            return false;
        }
    }
    return true;
}

} // namespace report::pdf

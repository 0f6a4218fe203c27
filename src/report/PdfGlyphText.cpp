#include "report/PdfGlyphText.h"

#include "report/PdfDocument.h"
#include "report/PdfFonts.h"

#include <algorithm>

namespace report::pdf {

namespace {
// The code point at `p` of `text`, and how many UTF-16 units it takes.
char32_t codePointAt(QStringView text, qsizetype p, int *units)
{
    const QChar c = text.at(p);
    if (c.isHighSurrogate() && p + 1 < text.size() && text.at(p + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text.at(p + 1));
    }
    *units = 1;
    return c.unicode();
}
// Whether the glyphs are each the font's own glyph of a character of
// `text`, all of them, in another order than the text's.
bool ownInAnotherOrder(const Face &face, const quint32 *glyphs, int count, QStringView text)
{
    std::vector<bool> taken(size_t(text.size()), false);
    for (int i = 0; i < count; ++i) {
        bool found = false;
        for (qsizetype q = 0; q < text.size() && !found;) {
            int units = 1;
            const char32_t c = codePointAt(text, q, &units);
            if (!taken[size_t(q)] && c != 0 && c == face.unicodeOf(glyphs[i]))
                taken[size_t(q)] = found = true;
            q += units;
        }
        if (!found)
            return false;
    }
    return true;
}
} // namespace

bool divideText(const Face &face, const quint32 *glyphs, int count, QStringView text, QStringView *pieces)
{
    if (count <= 0)
        return false;
    if (count == 1 || text.isEmpty()) {
        pieces[0] = text;
        for (int i = 1; i < count; ++i)
            pieces[i] = QStringView();
        return false;
    }
    // Each glyph the font's own for the next character: each tells it.
    qsizetype p = 0;
    int i = 0;
    for (; i < count && p < text.size(); ++i) {
        int units = 1;
        const char32_t u = face.unicodeOf(glyphs[i]);
        if (u == 0 || u != codePointAt(text, p, &units))
            break;
        pieces[i] = text.mid(p, units);
        p += units;
    }
    if (i == count && p == text.size())
        return false;

    // As many glyphs as characters: each tells one, in order (a letter and
    // a joiner drawn as a blank, a vowel drawn before its consonant), so
    // that readers of the codes alone read the text in its order. Where the
    // glyphs are the font's own for the characters in another order, the
    // marked text says which glyph is which character.
    qsizetype points = 0;
    for (qsizetype q = 0; q < text.size(); ++points) {
        int units = 1;
        codePointAt(text, q, &units);
        q += units;
    }
    if (points == count) {
        p = 0;
        for (i = 0; i < count; ++i) {
            int units = 1;
            codePointAt(text, p, &units);
            pieces[i] = text.mid(p, units);
            p += units;
        }
        return ownInAnotherOrder(face, glyphs, count, text);
    }

    // Otherwise the first glyph tells it all.
    pieces[0] = text;
    for (i = 1; i < count; ++i)
        pieces[i] = QStringView();
    return true;
}

void beginActualText(Bytes &b, QStringView text)
{
    b.lit("/Span<</ActualText<FEFF");
    b.utf16Hex(text);
    b.lit(">>>BDC\n");
}

void endActualText(Bytes &b)
{
    b.lit("EMC\n");
}

void writeToUnicode(Objects &objects, int object, const std::vector<std::pair<unsigned, QStringView>> &codes,
                    int codeBytes)
{
    Bytes b;
    b.lit("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
          "1 begincodespacerange\n");
    if (codeBytes == 1)
        b.lit("<00> <FF>\n");
    else
        b.lit("<0000> <FFFF>\n");
    b.lit("endcodespacerange\n");
    // At most 100 mappings a block.
    for (size_t from = 0; from < codes.size(); from += 100) {
        const size_t to = std::min(codes.size(), from + 100);
        b.num((long long)(to - from));
        b.lit(" beginbfchar\n");
        for (size_t k = from; k < to; ++k) {
            b.put('<');
            if (codeBytes == 1)
                b.hex2(codes[k].first);
            else
                b.hex4(codes[k].first);
            b.lit("> <");
            b.utf16Hex(codes[k].second);
            b.lit(">\n");
        }
        b.lit("endbfchar\n");
    }
    b.lit("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    objects.writeCompressed(object, b.toByteArray(), kFontCompression);
}

} // namespace report::pdf

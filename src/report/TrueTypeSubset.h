#pragma once

#include <QByteArray>
#include <QRawFont>

#include <vector>

namespace report {

// What a PDF needs of a TrueType font (one with glyph outlines in a 'glyf'
// table): its metrics, read from 'head', 'hhea', 'hmtx', 'maxp', 'OS/2' and
// 'post', its PostScript name, and subsets of its font program.
class TrueTypeFont
{
public:
    TrueTypeFont() = default;
    explicit TrueTypeFont(const QRawFont &font);

    // The font has the tables a subset is made of, and they can be read.
    bool isValid() const { return m_valid; }

    int unitsPerEm() const { return m_unitsPerEm; }
    int glyphCount() const { return m_glyphCount; }
    // The advance of `glyph` in font units.
    int advance(quint32 glyph) const;

    // In font units.
    int xMin() const { return m_xMin; }
    int yMin() const { return m_yMin; }
    int xMax() const { return m_xMax; }
    int yMax() const { return m_yMax; }
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }
    int capHeight() const { return m_capHeight; }
    double italicAngle() const { return m_italicAngle; }
    int weightClass() const { return m_weightClass; }
    bool isFixedPitch() const { return m_fixedPitch; }
    bool isItalic() const { return m_italic; }
    // The PostScript name from the 'name' table, or family and style
    // without blanks; only characters a PDF name takes without escapes.
    QByteArray postScriptName() const { return m_psName; }

    // The font program with the outlines of the glyphs marked in `used`
    // (indexed by glyph id), of .notdef and of every component the composite
    // ones among them are made of. Glyph ids stay as they are: the other
    // glyphs are left without outline. Empty when the font is not valid.
    QByteArray subset(const std::vector<bool> &used) const;

private:
    QRawFont m_font;
    bool m_valid = false;
    int m_unitsPerEm = 1000;
    int m_glyphCount = 0;
    std::vector<quint16> m_advances; // one per 'hmtx' long metric
    int m_xMin = 0, m_yMin = 0, m_xMax = 0, m_yMax = 0;
    int m_ascent = 0, m_descent = 0, m_capHeight = 0;
    double m_italicAngle = 0;
    int m_weightClass = 400;
    bool m_fixedPitch = false;
    bool m_italic = false;
    QByteArray m_psName;
};

// For every glyph of `font`, the character the font's character map gives
// it: the lowest code point mapped to the glyph (controls aside), or 0 for a
// glyph no character maps to (a ligature, an alternate form, .notdef). Read
// from the 'cmap' table; a font without one is asked for every character of
// the basic plane. Indexed by glyph id, as long as the highest glyph mapped.
std::vector<char32_t> characterOfGlyphs(const QRawFont &font);

} // namespace report

#pragma once

// The fonts of a document: every font face drawn with becomes one embedded
// font, shared by all its sizes, whose codes each draw one glyph and tell
// one text.
//
// A face with TrueType outlines is embedded as a subset of its font program
// (a CIDFont whose codes are mapped to glyphs by /CIDToGIDMap). Any other
// face becomes Type 3 fonts of up to kType3Glyphs codes each, whose glyphs
// draw the face's outlines (CFF, Type 1), the boxes Qt draws for characters
// no installed font has, or pictures of colour glyphs (colour emoji), which
// have no outlines to embed.
//
// A glyph gets a code of its own for every text it is drawn for: the text a
// reader extracts for that code (ToUnicode). The first code of a glyph is
// the one for the character the font itself maps to it, so the common case
// needs one code per glyph.

#include "report/PdfSyntax.h"
#include "report/TrueTypeSubset.h"

#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

namespace report::pdf {

class Objects;

// Codes of one Type 3 font: 0 to 254. After its last code each font has a
// glyph named "m", never drawn, 600 thousandths of an em wide: poppler
// reckons the size of a Type 3 font's text from the width of its "m" (as if
// it were 0.6 em), so it reckons every font of a face, and every face, at its
// true size and tells the words of their text apart alike.
constexpr int kType3Glyphs = 255;

// What one code of a face draws and tells.
struct Code {
    quint32 glyph = 0;
    QString text; // what a reader extracts for it; empty: nothing
    int width = 0; // thousandths of an em
    bool blank = false; // it tells nothing and draws nothing (a joiner's glyph): left out
};

class Face
{
public:
    enum Kind { TrueType, Outlines, Boxes, Images };

    Face(const QRawFont &font, const QByteArray &key);

    const QByteArray &key() const { return m_key; }
    Kind kind() const { return m_kind; }
    bool isType3() const { return m_kind != TrueType; }
    // It can be drawn: its outlines (or pictures) can be read.
    bool readable() const { return m_readable; }
    const QString &family() const { return m_family; }
    // The size of a font of this face (device pixels) as its text size.
    double textSize(const QRawFont &font) const;

    // The character the font maps to `glyph`, or 0.
    char32_t unicodeOf(quint32 glyph) const { return glyph < m_unicode.size() ? m_unicode[glyph] : 0; }
    // The glyph drawn for `glyph`: one the font has.
    quint32 drawable(quint32 glyph) const
    {
        return m_kind == TrueType ? (glyph < quint32(m_widths.size()) ? glyph : 0) : (glyph > 0xffff ? 0 : glyph);
    }
    // The code that draws `glyph` (drawable) and tells `text`. A TrueType
    // face has 65,536 codes: past them a glyph is drawn with a code it has
    // (which tells that code's text).
    int code(quint32 glyph, QStringView text);
    // The code for the character the font maps to `glyph` (or for no text).
    int ownCode(quint32 glyph)
    {
        if (glyph < m_ownCode.size() && m_ownCode[glyph] >= 0)
            return m_ownCode[glyph];
        return newOwnCode(glyph);
    }
    const Code &at(int code) const { return m_codes[size_t(code)]; }

    bool referenced() const { return m_referenced; }
    void setReferenced() { m_referenced = true; }
    // Forgets what a document before drew.
    void reset();

    // Writes the face's font(s) and adds their entries for the resources
    // (" /F<index> n 0 R") to `entries`. False when the font program could
    // not be made.
    bool write(Objects &objects, int index, Bytes &entries) const;

private:
    int add(quint32 glyph, QStringView text);
    int newOwnCode(quint32 glyph);
    int widthOf(quint32 glyph) const;
    bool writeTrueType(Objects &objects, int index, Bytes &entries) const;
    QByteArray subsetName() const;
    int writeDescriptor(Objects &objects, const QByteArray &name, int program) const;
    int writeCidFont(Objects &objects, const QByteArray &name, int descriptor) const;
    void writeType3(Objects &objects, int index, Bytes &entries) const;
    int writeGlyph(Objects &objects, const Code &c, QRectF *box, int *image) const;

    QByteArray m_key;
    Kind m_kind = Outlines;
    bool m_readable = false;
    QString m_family;
    TrueTypeFont m_tt;
    QRawFont m_font;   // as first drawn
    QRawFont m_source; // Type 3: the font at kDesignSize pixels (boxes: at their own size)
    double m_unitsPerPixel = 1; // Type 3: thousandths of an em per pixel of m_source
    std::vector<char32_t> m_unicode; // by glyph id
    std::vector<int> m_widths;       // TrueType: thousandths of an em, by glyph id

    std::vector<Code> m_codes;
    std::vector<int> m_ownCode;                    // by glyph id: the code for its own character, or -1
    std::vector<int> m_firstCode;                  // by glyph id: its first code, or -1
    std::unordered_map<QString, int> m_otherCodes; // glyph (two characters) and text -> code
    std::vector<bool> m_used;                      // TrueType: by glyph id, drawn
    bool m_referenced = false;
};

// The faces drawn with, and each QRawFont as it was handed over.
class Fonts
{
public:
    struct Sized {
        QRawFont font;
        int face = -1;
        double size = 0; // device pixels, as written in Tf
    };

    const Sized &sized(const QRawFont &font);
    Face &face(int i) { return *m_faces[size_t(i)]; }
    // A new document: the faces stay known, what they drew is forgotten.
    void reset();
    // Writes every face drawn with; its entries for the resources go into
    // `entries`. False, with the family that could not be embedded in
    // `family`, when a font program could not be made.
    bool write(Objects &objects, Bytes &entries, QString *family) const;

private:
    int faceFor(const QRawFont &font);

    std::vector<std::unique_ptr<Face>> m_faces;
    std::vector<Sized> m_sized;
    int m_last = -1;
};

} // namespace report::pdf

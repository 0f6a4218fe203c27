/*
 * Reads a TrueType font through QRawFont's tables and writes a smaller font file holding only
 * chosen glyphs. The constructor checks the tables a subset needs and takes the metrics and names;
 * m_valid stays false when any check fails, and subset() then returns nothing. subset() keeps the
 * glyph numbering, emptying the outlines of glyphs not kept, so glyph indexes already drawn stay
 * valid. characterOfGlyphs() goes the other way, telling for each glyph the character its cmap
 * gives it.
 */
#include "report/TrueTypeSubset.h"

#include <algorithm>
#include <cstring>

namespace report {

namespace {
// Big-endian reads that give 0 past the end of the data, so that a damaged
// table reads as zeros rather than out of bounds.
quint16 u16(const QByteArray &d, qsizetype at)
{
    if (at < 0 || at + 2 > d.size())
        return 0;
    return quint16((uchar(d.at(at)) << 8) | uchar(d.at(at + 1)));
}

qint16 s16(const QByteArray &d, qsizetype at)
{
    // The same two bytes read as signed: 0xFFFF gives -1.
    return qint16(u16(d, at));
}

quint32 u32(const QByteArray &d, qsizetype at)
{
    // Two reads that each check the end: with only two bytes left, the high half is read and the
    // low half is 0.
    return (quint32(u16(d, at)) << 16) | u16(d, at + 2);
}

void put16(QByteArray &d, qsizetype at, quint16 v)
{
    // Writes in place without checking bounds, so `at` must leave room for the bytes written.
    d[at] = char(v >> 8);
    d[at + 1] = char(v);
}

void put32(QByteArray &d, qsizetype at, quint32 v)
{
    put16(d, at, quint16(v >> 16));
    put16(d, at + 2, quint16(v));
}

void append16(QByteArray &d, quint16 v)
{
    d.append(char(v >> 8));
    d.append(char(v));
}

void append32(QByteArray &d, quint32 v)
{
    append16(d, quint16(v >> 16));
    append16(d, quint16(v));
}

void padTo4(QByteArray &d)
{
    // A size of 10 grows to 12; a size of 12 stays.
    while (d.size() % 4)
        d.append('\0');
}

// The sum of a table as big-endian 32-bit words, zero-padded to a whole word.
quint32 checksum(const QByteArray &d)
{
    quint32 sum = 0;
    const auto *p = reinterpret_cast<const uchar *>(d.constData());
    const qsizetype whole = d.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4)
        sum += (quint32(p[i]) << 24) | (quint32(p[i + 1]) << 16) | (quint32(p[i + 2]) << 8) | p[i + 3];
    // A partial last word is filled with zeros at its low end: a trailing byte 0x05 adds
    // 0x05000000.
    if (whole < d.size()) {
        quint32 last = 0;
        for (qsizetype i = whole; i < whole + 4; ++i)
            last = (last << 8) | (i < d.size() ? p[i] : 0);
        sum += last;
    }
    return sum;
}

QByteArray table(const QRawFont &font, const char *tag)
{
    return font.fontTable(tag);
}

// Keeps the characters a PDF name takes as they are: printable ASCII but the
// delimiters and '#'.
QByteArray nameChars(const QByteArray &in)
{
    QByteArray out;
    for (const char c : in) {
        // Bytes outside 0x21..0x7E go too, so spaces and any non-ASCII byte are dropped.
        if (c > 0x20 && c < 0x7f && !std::strchr("()<>[]{}/%#", c))
            out.append(c);
    }
    return out;
}

// Name record 6 (the PostScript name): the Windows Unicode one, or else the
// Macintosh one.
QByteArray postScriptNameFrom(const QByteArray &name)
{
    // The 'name' header gives the record count at 2 and where the strings start at 4; records of
    // 12 bytes begin at 6, with platform at 0, name id at 6, length at 8 and string offset at 10.
    const int count = u16(name, 2);
    const int strings = u16(name, 4);
    QByteArray mac;
    for (int i = 0; i < count; ++i) {
        const qsizetype rec = 6 + 12 * qsizetype(i);
        if (rec + 12 > name.size())
            break;
        const int platform = u16(name, rec);
        const int nameId = u16(name, rec + 6);
        const int length = u16(name, rec + 8);
        const qsizetype at = qsizetype(strings) + u16(name, rec + 10);
        if (nameId != 6 || at + length > name.size())
            continue;
        // These strings are UTF-16 big-endian; only code units below 0x80 are kept, and the first
        // such record wins even over a Macintosh one already seen.
        if (platform == 3 || platform == 0) {
            QByteArray ascii;
            for (int k = 0; k + 1 < length; k += 2) {
                const quint16 c = u16(name, at + k);
                if (c < 0x80)
                    ascii.append(char(c));
            }
            return nameChars(ascii);
        }
        // The first Macintosh record is kept as it stands, byte for byte, in case no Unicode one
        // follows.
        if (platform == 1 && mac.isEmpty())
            mac = nameChars(name.mid(at, length));
    }
    return mac;
}

// Composite glyph flags.
enum : quint16 {
    ArgsAreWords = 0x0001,
    HaveScale = 0x0008,
    MoreComponents = 0x0020,
    HaveXYScale = 0x0040,
    HaveTwoByTwo = 0x0080,
};
} // namespace

TrueTypeFont::TrueTypeFont(const QRawFont &font) : m_font(font)
{
    if (!font.isValid())
        return;
    const QByteArray head = table(font, "head");
    const QByteArray hhea = table(font, "hhea");
    const QByteArray maxp = table(font, "maxp");
    const QByteArray hmtx = table(font, "hmtx");
    // The 'head' magic number at 12 and minimum table sizes must hold before any offset below is
    // trusted.
    if (head.size() < 54 || u32(head, 12) != 0x5F0F3CF5 || hhea.size() < 36 || maxp.size() < 6)
        return;
    // unitsPerEm at 18 of 'head', the glyph count at 4 of 'maxp', the 'loca' format at 50 of
    // 'head', the count of long metrics at 34 of 'hhea'.
    m_unitsPerEm = u16(head, 18);
    m_glyphCount = u16(maxp, 4);
    const int locaFormat = s16(head, 50);
    const int longMetrics = u16(hhea, 34);
    if (m_unitsPerEm < 16 || m_glyphCount < 1 || (locaFormat != 0 && locaFormat != 1) || longMetrics < 1
        || hmtx.size() < 4 * qsizetype(longMetrics))
        return;
    // 'loca' holds one entry more than there are glyphs: 100 glyphs in the short format need 202
    // bytes.
    const qsizetype locaNeeded = (qsizetype(m_glyphCount) + 1) * (locaFormat ? 4 : 2);
    if (table(font, "loca").size() < locaNeeded || table(font, "glyf").isEmpty())
        return;

    // Only glyphs with a long metric get an advance of their own; advance() gives the others the
    // last one.
    m_advances.resize(std::min(longMetrics, m_glyphCount));
    for (size_t g = 0; g < m_advances.size(); ++g)
        m_advances[g] = u16(hmtx, 4 * qsizetype(g));
    m_xMin = s16(head, 36);
    m_yMin = s16(head, 38);
    m_xMax = s16(head, 40);
    m_yMax = s16(head, 42);
    // Italic when the style bit of 'head' or bit 0 of the OS/2 selection flags says so; the cap
    // height replaces the ascent only from OS/2 version 2 on.
    m_italic = u16(head, 44) & 0x2;
    m_ascent = s16(hhea, 4);
    m_descent = s16(hhea, 6);
    m_capHeight = m_ascent;

    const QByteArray os2 = table(font, "OS/2");
    if (os2.size() >= 78) {
        m_weightClass = u16(os2, 4);
        m_italic = m_italic || (u16(os2, 62) & 0x1);
        if (u16(os2, 0) >= 2 && os2.size() >= 90 && s16(os2, 88) > 0)
            m_capHeight = s16(os2, 88);
    }
    const QByteArray post = table(font, "post");
    if (post.size() >= 16) {
        // A 16.16 fixed number: 0xFFF40000 gives -12.0.
        m_italicAngle = qint32(u32(post, 4)) / 65536.0;
        m_fixedPitch = u32(post, 12) != 0;
    }
    m_psName = postScriptNameFrom(table(font, "name"));
    // Without a usable name record, family and style joined; failing that, a fixed name, so the
    // name is never empty.
    if (m_psName.isEmpty())
        m_psName = nameChars((font.familyName() + font.styleName()).toLatin1());
    if (m_psName.isEmpty())
        m_psName = "Font";
    m_valid = true;
}

int TrueTypeFont::advance(quint32 glyph) const
{
    if (m_advances.empty())
        return 0;
    // Glyphs past the long metrics, and any index out of range, take the last advance: with three
    // long metrics, glyph 7 gets glyph 2's.
    return m_advances[std::min<size_t>(glyph, m_advances.size() - 1)];
}

QByteArray TrueTypeFont::subset(const std::vector<bool> &used) const
{
    if (!m_valid)
        return {};
    QByteArray head = table(m_font, "head");
    const QByteArray loca = table(m_font, "loca");
    const QByteArray glyf = table(m_font, "glyf");
    const bool longLoca = s16(head, 50) == 1;
    const int n = m_glyphCount;

    // Where each glyph's outline lies in 'glyf': empty when 'loca' points
    // outside it.
    auto range = [&](int g, qsizetype *from, qsizetype *to) {
        *from = longLoca ? qsizetype(u32(loca, 4 * qsizetype(g))) : 2 * qsizetype(u16(loca, 2 * qsizetype(g)));
        *to = longLoca ? qsizetype(u32(loca, 4 * qsizetype(g) + 4)) : 2 * qsizetype(u16(loca, 2 * qsizetype(g) + 2));
        if (*from > *to || *to > glyf.size())
            *from = *to = 0;
    };

    // The glyphs kept: those asked for, .notdef, and the components of the
    // composite ones, and of those components in turn.
    std::vector<bool> keep(size_t(n), false);
    std::vector<int> pending;
    for (int g = 0; g < n && size_t(g) < used.size(); ++g)
        if (used[size_t(g)]) {
            keep[size_t(g)] = true;
            pending.push_back(g);
        }
    // Glyph 0 is kept whatever was asked for.
    if (!keep[0]) {
        keep[0] = true;
        pending.push_back(0);
    }
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        qsizetype at, end;
        range(g, &at, &end);
        // A negative contour count marks a composite glyph; its components follow the 10-byte
        // glyph header. Empty and simple glyphs have none.
        if (end - at < 10 || s16(glyf, at) >= 0)
            continue;
        at += 10;
        for (;;) {
            if (at + 4 > end)
                break;
            // Each component is flags, glyph index, two arguments of one or two bytes each, then
            // an optional scale of 2, 4 or 8 bytes: flags ArgsAreWords|HaveScale span 4+4+2 = 10
            // bytes.
            const quint16 flags = u16(glyf, at);
            const quint16 component = u16(glyf, at + 2);
            // A glyph is queued only the first time it is kept, so components that refer back to
            // each other cannot loop forever.
            if (component < n && !keep[component]) {
                keep[component] = true;
                pending.push_back(component);
            }
            at += 4 + ((flags & ArgsAreWords) ? 4 : 2);
            if (flags & HaveScale)
                at += 2;
            else if (flags & HaveXYScale)
                at += 4;
            else if (flags & HaveTwoByTwo)
                at += 8;
            if (!(flags & MoreComponents))
                break;
        }
    }

    QByteArray newGlyf;
    std::vector<quint32> offsets(size_t(n) + 1);
    for (int g = 0; g < n; ++g) {
        // A glyph left out gets the same offset as the next one, so its outline is empty and every
        // index keeps its place.
        offsets[size_t(g)] = quint32(newGlyf.size());
        if (!keep[size_t(g)])
            continue;
        qsizetype from, to;
        range(g, &from, &to);
        newGlyf.append(glyf.constData() + from, to - from);
        padTo4(newGlyf);
    }
    offsets[size_t(n)] = quint32(newGlyf.size());
    // The short format stores offset/2 in 16 bits, reaching 0x1FFFE at most; every offset is even
    // thanks to the padding, so halving is exact.
    const bool newLongLoca = longLoca || newGlyf.size() > 0x1FFFE;
    QByteArray newLoca;
    for (const quint32 o : offsets) {
        if (newLongLoca)
            append32(newLoca, o);
        else
            append16(newLoca, quint16(o / 2));
    }
    put16(head, 50, newLongLoca ? 1 : 0);
    // Zeroed so that the file checksum at the end can be taken with this field at 0.
    put32(head, 8, 0); // checkSumAdjustment, set once the whole font is known

    // The metrics of the glyphs left out are zeroed: they compress to nothing.
    QByteArray hmtx = table(m_font, "hmtx");
    const int longMetrics = int(m_advances.size());
    for (int g = 0; g < n; ++g) {
        if (keep[size_t(g)])
            continue;
        // Long metrics take 4 bytes each, later glyphs 2 bytes of side bearing: with 3 long
        // metrics glyph 5 sits at 12 + 4 = 16, 2 bytes long.
        const qsizetype at = g < longMetrics ? 4 * qsizetype(g) : 4 * qsizetype(longMetrics) + 2 * qsizetype(g - longMetrics);
        const qsizetype len = g < longMetrics ? 4 : 2;
        if (at + len <= hmtx.size())
            std::memset(hmtx.data() + at, 0, size_t(len));
    }

    struct Table {
        QByteArray tag;
        QByteArray data;
    };
    // 'hhea' and 'maxp' are copied unchanged: the glyph count and the count of metrics still hold,
    // since no glyph is renumbered.
    std::vector<Table> tables{{"head", head}, {"hhea", table(m_font, "hhea")}, {"maxp", table(m_font, "maxp")},
                              {"hmtx", hmtx}, {"loca", newLoca}, {"glyf", newGlyf}};
    // The hinting programs the glyphs' instructions call, and the OS/2 metrics.
    for (const char *tag : {"cvt ", "fpgm", "prep", "OS/2"}) {
        const QByteArray t = table(m_font, tag);
        if (!t.isEmpty())
            tables.push_back({tag, t});
    }
    // 'post' without its glyph names (version 3).
    QByteArray post = table(m_font, "post");
    // Only the 32-byte header stays, marked version 3, which carries no glyph names.
    if (post.size() >= 32) {
        post.truncate(32);
        put32(post, 0, 0x00030000);
        tables.push_back({"post", post});
    }
    // Tags in ascending byte order, so uppercase 'OS/2' comes before the lowercase ones.
    std::sort(tables.begin(), tables.end(), [](const Table &a, const Table &b) { return a.tag < b.tag; });

    const int count = int(tables.size());
    // The largest power of two not above the count: 10 tables give power 8, log2 3, search range
    // 128 and range shift 160 - 128 = 32.
    int power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, quint16(count));
    append16(out, quint16(power * 16));
    append16(out, quint16(log2));
    append16(out, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and a 16-byte record per table: 10 tables start
    // at 172.
    quint32 offset = quint32(12 + 16 * count);
    qsizetype headAt = -1;
    for (const Table &t : tables) {
        out.append(t.tag);
        append32(out, checksum(t.data));
        append32(out, offset);
        append32(out, quint32(t.data.size()));
        if (t.tag == "head")
            headAt = offset;
        // Each offset moves past the padded size, matching padTo4 in the loop below.
        offset += quint32((t.data.size() + 3) / 4 * 4);
    }
    for (const Table &t : tables) {
        out.append(t.data);
        padTo4(out);
    }
    // The adjustment is the constant the format fixes minus the checksum of the whole file, taken
    // while the field is still 0.
    put32(out, headAt + 8, 0xB1B0AFBA - checksum(out));
    return out;
}

namespace {
// Characters a glyph is never told as: C0 and C1 controls.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

void note(std::vector<char32_t> &out, quint32 glyph, char32_t c)
{
    // Skips glyph 0, glyph indexes above 16 bits, controls, surrogates and codes past Unicode; of
    // several characters for one glyph the smallest stays, so 'A' wins over its full-width form.
    if (glyph == 0 || glyph > 0xffff || isControl(c) || (c >= 0xd800 && c < 0xe000) || c > 0x10ffff)
        return;
    if (out.size() <= glyph)
        out.resize(size_t(glyph) + 1, 0);
    char32_t &known = out[glyph];
    if (known == 0 || c < known)
        known = c;
}

// Format 4: segments of the basic plane.
void readFormat4(const QByteArray &t, qsizetype at, std::vector<char32_t> &out)
{
    // The segment count is half the value at 6; end codes start at 14, then two reserved bytes,
    // then the start codes, deltas and range offsets, each array two bytes per segment.
    const int segments = u16(t, at + 6) / 2;
    const qsizetype ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                    rangeOffsets = deltas + 2 * segments;
    if (rangeOffsets + 2 * segments > t.size())
        return;
    for (int s = 0; s < segments; ++s) {
        const quint32 start = u16(t, starts + 2 * s), end = u16(t, ends + 2 * s);
        const quint16 delta = u16(t, deltas + 2 * s);
        const quint16 rangeOffset = u16(t, rangeOffsets + 2 * s);
        // Code 0xFFFF, the closing segment of the format, is never read.
        for (quint32 c = start; c <= end && c < 0xffff; ++c) {
            quint32 g;
            if (rangeOffset == 0) {
                // The delta wraps at 65536: code 0x41 with delta 0xFFE3 gives glyph 0x24.
                g = quint16(c + delta);
            } else {
                // A range offset counts from its own position in the table, which the address adds
                // up to.
                g = u16(t, rangeOffsets + 2 * s + rangeOffset + 2 * qsizetype(c - start));
                if (g != 0)
                    g = quint16(g + delta);
            }
            note(out, g, c);
        }
    }
}

// Format 12: groups of consecutive characters over every plane.
void readFormat12(const QByteArray &t, qsizetype at, std::vector<char32_t> &out)
{
    // The group count at 12 and groups of 12 bytes from 16: first code, last code, glyph of the
    // first code.
    const quint32 groups = u32(t, at + 12);
    for (quint32 i = 0; i < groups; ++i) {
        const qsizetype g = at + 16 + 12 * qsizetype(i);
        if (g + 12 > t.size())
            return;
        const quint32 start = u32(t, g), end = std::min<quint32>(u32(t, g + 4), 0x10ffff), glyph = u32(t, g + 8);
        for (quint32 c = start; c <= end; ++c)
            note(out, glyph + (c - start), c);
    }
}
} // namespace

std::vector<char32_t> characterOfGlyphs(const QRawFont &font)
{
    std::vector<char32_t> out;
    const QByteArray cmap = font.fontTable("cmap");
    // The subtable that covers most: every plane, then the basic plane,
    // then a symbol font's own codes.
    qsizetype best = -1;
    int bestRank = 0;
    // The 'cmap' header gives the subtable count at 2; records of 8 bytes from 4 hold platform,
    // encoding and offset.
    const int tables = u16(cmap, 2);
    for (int i = 0; i < tables; ++i) {
        const qsizetype rec = 4 + 8 * qsizetype(i);
        const int platform = u16(cmap, rec), encoding = u16(cmap, rec + 2);
        const qsizetype at = qsizetype(u32(cmap, rec + 4));
        const int format = u16(cmap, at);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        int rank = 0;
        if (format == 12 && unicode)
            rank = 3;
        else if (format == 4 && unicode)
            rank = 2;
        else if (format == 4 && platform == 3 && encoding == 0)
            rank = 1;
        // On equal rank the first subtable listed stays.
        if (rank > bestRank) {
            bestRank = rank;
            best = at;
        }
    }
    if (best >= 0) {
        if (u16(cmap, best) == 12)
            readFormat12(cmap, best, out);
        else
            readFormat4(cmap, best, out);
        return out;
    }
    // No table to read (a Type 1 font): the font says which glyph each
    // character of the basic plane has.
    std::vector<QChar> chars;
    chars.reserve(0x10000);
    // Surrogate codes are asked as 0, which note() then skips as a control.
    for (char32_t c = 0; c < 0x10000; ++c)
        chars.push_back(QChar(c >= 0xd800 && c < 0xe000 ? 0 : char16_t(c)));
    std::vector<quint32> glyphs(chars.size());
    int n = int(chars.size());
    // `n` goes in as the number of characters and comes back as the number of glyphs written.
    if (font.glyphIndexesForChars(chars.data(), n, glyphs.data(), &n))
        for (int c = 0; c < n; ++c)
            note(out, glyphs[size_t(c)], char32_t(c));
    return out;
}

} // namespace report

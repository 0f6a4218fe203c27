/*
 * Reads a report template from UTF-8 text into a ReportTemplate and expands its text lines for one
 * payroll row. load() checks and decodes the file, then parse() walks the text line by line. A
 * [block] line picks which block the following "key = value" lines fill, and helpers (number,
 * yesNo, labelled, textLine) turn each value into typed fields or throw a Fault. parse() catches
 * the Fault, adds the line number and leaves the template unchanged, so only a full success
 * replaces it. Column names become indices into the Gaji_Pegawai column list here, so expandLine()
 * needs only a row's values in that order.
 */
#include "report/ReportTemplate.h"

#include "data/Tabel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace report {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("ReportTemplate", text);
}

// A known paper size in millimetres, portrait, width first; parse() copies the name and size into
// paperName and paperMm.
struct Paper {
    const char *name;
    double w, h;
};
// F4 is the folio sheet common in Indonesian offices.
constexpr Paper kPapers[] = {{"A4", 210, 297},       {"A5", 148, 210},         {"B5", 176, 250},
                             {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}, {"F4", 215, 330}};

// Maps a column name to its index in the table's column list, ignoring case. Surrounding braces
// and a leading table name plus dot are stripped first, so a braced name, a name qualified with
// the table's own name and a bare name all find the same column; returns -1 when nothing matches.
int columnIndex(const QString &name)
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('{')) && n.endsWith(QLatin1Char('}')))
        n = n.mid(1, n.size() - 2).trimmed();
    const QString table = data::tabel::GajiPegawai().nama + QLatin1Char('.');
    if (n.startsWith(table, Qt::CaseInsensitive))
        n = n.mid(table.size());
    const QStringList &cols = data::tabel::GajiPegawai().kolom;
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Carries a message out of the nested readers up to parse(), which catches it; it is thrown only
// through fault().
struct Fault {
    QString text;
};

[[noreturn]] void fault(const QString &text)
{
    throw Fault{text};
}

// Reads a decimal number and requires lo <= v <= hi. A comma counts as the decimal point, so "8,5"
// gives 8.5; with the range 5..20, "25" or "abc" fault with a message naming the key, the range
// and the text as written.
double number(const QString &key, const QString &value, double lo, double hi)
{
    bool ok = false;
    const double v = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // "nan" and "inf" read as numbers too, and a NaN lies within no range test.
    if (!ok || !std::isfinite(v) || v < lo || v > hi)
        fault(tr("%1 harus berupa angka dari %2 sampai %3, bukan \"%4\"")
                  .arg(key, QString::number(lo), QString::number(hi), value));
    return v;
}

// Accepts only "ya" (true) or "tidak" (false) in any case; any other text, the empty one included,
// faults.
bool yesNo(const QString &key, const QString &value)
{
    if (value.compare(QLatin1String("ya"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("tidak"), Qt::CaseInsensitive) == 0)
        return false;
    fault(tr("%1 harus \"ya\" atau \"tidak\", bukan \"%2\"").arg(key, value));
}

// "label | column"
LabelledColumn labelled(const QString &key, const QString &value)
{
    // The last bar splits, so the label may itself contain bars: "A | B | X" gives the label "A |
    // B" and column X. An empty label is allowed, but an empty or unknown column faults.
    const int bar = value.lastIndexOf(QLatin1Char('|'));
    if (bar < 0)
        fault(tr("%1 ditulis \"label | kolom\", tanda | tidak ada").arg(key));
    LabelledColumn lc;
    lc.label = value.left(bar).trimmed();
    const QString col = value.mid(bar + 1).trimmed();
    if (col.isEmpty())
        fault(tr("%1: nama kolom tidak ada setelah tanda |").arg(key));
    lc.column = columnIndex(col);
    if (lc.column < 0)
        fault(tr("kolom \"%1\" tidak ada di tabel Gaji_Pegawai").arg(col));
    return lc;
}

// Free text with {Column} places; with `footer` also {halaman} and
// {jumlah_halaman}. "{{" and "}}" write a brace.
TextLine textLine(const QString &value, bool footer)
{
    TextLine line;
    QString lit;
    // Moves the gathered text into the line as one Literal piece, skipping empty text so that two
    // adjacent placeholders leave no empty piece between them.
    auto flush = [&] {
        if (!lit.isEmpty()) {
            TextPiece p;
            p.literal = lit;
            line << p;
            lit.clear();
        }
    };
    // Walks the text once, gathering plain characters in lit until a placeholder starts. Example:
    // "Rp {{a}} {X}" gives the literal "Rp {a} " followed by a Column piece for X.
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A single "}" is never valid; only its doubled form stands for a brace.
        if (c == QLatin1Char('}')) {
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('}')) {
                lit += c;
                ++i;
                continue;
            }
            fault(tr("tanda \"}\" tanpa \"{\" (tulis \"}}\" untuk sebuah \"}\")"));
        }
        if (c != QLatin1Char('{')) {
            lit += c;
            continue;
        }
        if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('{')) {
            lit += c;
            ++i;
            continue;
        }
        // The name runs to the first "}" after the "{", so a name can never contain a closing
        // brace.
        const int close = value.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0)
            fault(tr("tanda \"{\" tidak ditutup dengan \"}\" (tulis \"{{\" untuk sebuah \"{\")"));
        const QString name = value.mid(i + 1, close - i - 1).trimmed();
        TextPiece p;
        // In a footer only the two page placeholders are allowed. Elsewhere every name is looked
        // up as a column, so {halaman} outside a footer faults unless the table has such a column.
        if (footer && name.compare(QLatin1String("halaman"), Qt::CaseInsensitive) == 0) {
            p.kind = TextPiece::Page;
        } else if (footer && name.compare(QLatin1String("jumlah_halaman"), Qt::CaseInsensitive) == 0) {
            p.kind = TextPiece::PageCount;
        } else if (!footer) {
            p.kind = TextPiece::Column;
            p.column = columnIndex(name);
            if (p.column < 0)
                fault(tr("kolom \"{%1}\" tidak ada di tabel Gaji_Pegawai").arg(name));
        } else {
            fault(tr("kaki halaman hanya mengenal {halaman} dan {jumlah_halaman}, bukan \"{%1}\"").arg(name));
        }
        flush();
        line << p;
        // Jumps to the "}"; the loop's ++i then steps past it.
        i = close;
    }
    flush();
    return line;
}
} // namespace

QStringList paperNames()
{
    QStringList names;
    for (const Paper &p : kPapers)
        names << QLatin1String(p.name);
    return names;
}

// The highest column any section names, or 1 when there are no sections; for sections in columns
// 1, 3 and 2 it returns 3.
int ReportTemplate::columnCount() const
{
    int n = 1;
    for (const Section &s : sections)
        n = std::max(n, s.column);
    return n;
}

bool ReportTemplate::parse(const QString &text, QString *error)
{
    // Fills a local template that starts from the defaults, so a fault part way through leaves
    // *this unchanged; only the final move replaces it.
    ReportTemplate t;
    enum class Block { None, Page, Header, Section, Total };
    Block block = Block::None;
    // [halaman], [kepala] and [total] may each appear once; [bagian] may repeat, and each one
    // opens a new Section.
    bool seenPage = false, seenHeader = false, seenTotal = false;
    int lineNo = 0;
    try {
        // Splitting on '\n' and chopping a trailing '\r' reads both LF and CRLF files. lineNo
        // counts every line, blank and comment lines too, so messages match an editor's line
        // numbers.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (QString raw : lines) {
            ++lineNo;
            if (raw.endsWith(QLatin1Char('\r')))
                raw.chop(1);
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;

            if (line.startsWith(QLatin1Char('['))) {
                if (!line.endsWith(QLatin1Char(']')))
                    fault(tr("nama blok ditulis di antara [ dan ]"));
                // Block names are compared lower-cased, so [Halaman] works; the message for an
                // unknown name shows it as written.
                const QString name = line.mid(1, line.size() - 2).trimmed().toLower();
                auto once = [&](bool &seen) {
                    if (seen)
                        fault(tr("blok [%1] sudah ada sebelumnya").arg(name));
                    seen = true;
                };
                if (name == QLatin1String("halaman")) {
                    once(seenPage);
                    block = Block::Page;
                } else if (name == QLatin1String("kepala")) {
                    once(seenHeader);
                    block = Block::Header;
                } else if (name == QLatin1String("bagian")) {
                    block = Block::Section;
                    t.sections << Section();
                } else if (name == QLatin1String("total")) {
                    once(seenTotal);
                    block = Block::Total;
                } else {
                    fault(tr("blok [%1] tidak dikenal; yang dikenal: [halaman], [kepala], [bagian], [total]")
                              .arg(line.mid(1, line.size() - 2).trimmed()));
                }
                continue;
            }

            // The first '=' splits, so a value may contain '='. A line with no '=', or with '=' as
            // its first character and so no key, faults.
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0)
                fault(tr("baris ini bukan \"kunci = nilai\" dan bukan [blok]: \"%1\"").arg(line.left(40)));
            const QString key = line.left(eq).trimmed().toLower();
            const QString value = line.mid(eq + 1).trimmed();
            auto unknownKey = [&](const char *blockName) {
                fault(tr("kunci \"%1\" tidak dikenal di blok [%2]").arg(line.left(eq).trimmed(), QLatin1String(blockName)));
            };

            // A key belongs to the block opened last. Keys are lower-cased, but values are kept as
            // written. A repeated single-value key such as kertas or judul overwrites the earlier
            // one, while keys that build lists append.
            switch (block) {
            case Block::None:
                // fault() does not return, so this case never falls through into Block::Page.
                fault(tr("\"%1\" berdiri di luar blok; mulailah dengan [halaman], [kepala], [bagian] atau [total]")
                          .arg(line.left(eq).trimmed()));
            case Block::Page:
                if (key == QLatin1String("kertas")) {
                    const Paper *found = nullptr;
                    for (const Paper &p : kPapers)
                        if (value.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
                            found = &p;
                    if (!found)
                        fault(tr("kertas \"%1\" tidak dikenal; yang dikenal: %2").arg(value, paperNames().join(QStringLiteral(", "))));
                    t.paperName = QLatin1String(found->name);
                    t.paperMm = QSizeF(found->w, found->h);
                } else if (key == QLatin1String("arah")) {
                    if (value.compare(QLatin1String("tegak"), Qt::CaseInsensitive) == 0)
                        t.landscape = false;
                    else if (value.compare(QLatin1String("mendatar"), Qt::CaseInsensitive) == 0)
                        t.landscape = true;
                    else
                        fault(tr("arah harus \"tegak\" atau \"mendatar\", bukan \"%1\"").arg(value));
                } else if (key == QLatin1String("tepi")) {
                    t.marginMm = number(key, value, 0, 50);
                } else if (key == QLatin1String("huruf")) {
                    if (value.isEmpty())
                        fault(tr("huruf: nama huruf tidak ada"));
                    t.fontFamily = value;
                } else if (key == QLatin1String("ukuran")) {
                    t.fontPt = number(key, value, 5, 20);
                } else if (key == QLatin1String("jarak_slip")) {
                    t.gapMm = number(key, value, 0, 50);
                } else if (key == QLatin1String("bingkai")) {
                    t.frame = yesNo(key, value);
                } else if (key == QLatin1String("kaki")) {
                    t.footer = textLine(value, true);
                } else if (key == QLatin1String("kosong")) {
                    t.emptyText = value;
                } else {
                    unknownKey("halaman");
                }
                break;
            case Block::Header:
                // judul, subjudul and teks become header items in file order, each a text line
                // that may hold {Column} places.
                if (key == QLatin1String("judul") || key == QLatin1String("subjudul") || key == QLatin1String("teks")) {
                    HeaderItem h;
                    h.kind = key == QLatin1String("judul")      ? HeaderItem::Title
                             : key == QLatin1String("subjudul") ? HeaderItem::Subtitle
                                                                : HeaderItem::Text;
                    h.text = textLine(value, false);
                    t.header << h;
                } else if (key == QLatin1String("isian")) {
                    HeaderItem h;
                    h.kind = HeaderItem::Field;
                    h.field = labelled(key, value);
                    t.header << h;
                } else if (key == QLatin1String("kolom_isian")) {
                    // number() checks the range first, then the whole-number test refuses values
                    // like "2.5"; once both pass, int(v) is exact.
                    const double v = number(key, value, 1, 4);
                    if (v != int(v))
                        fault(tr("kolom_isian harus bilangan bulat dari 1 sampai 4"));
                    t.fieldColumns = int(v);
                } else if (key == QLatin1String("rata")) {
                    if (value.compare(QLatin1String("kiri"), Qt::CaseInsensitive) == 0)
                        t.headerAlign = Align::Left;
                    else if (value.compare(QLatin1String("tengah"), Qt::CaseInsensitive) == 0)
                        t.headerAlign = Align::Centre;
                    else if (value.compare(QLatin1String("kanan"), Qt::CaseInsensitive) == 0)
                        t.headerAlign = Align::Right;
                    else
                        fault(tr("rata harus \"kiri\", \"tengah\" atau \"kanan\", bukan \"%1\"").arg(value));
                } else {
                    unknownKey("kepala");
                }
                break;
            case Block::Section: {
                // last() exists here because entering Block::Section always appended a Section.
                Section &s = t.sections.last();
                if (key == QLatin1String("judul")) {
                    s.title = value;
                } else if (key == QLatin1String("kolom")) {
                    const double v = number(key, value, 1, 4);
                    if (v != int(v))
                        fault(tr("kolom harus bilangan bulat dari 1 sampai 4"));
                    s.column = int(v);
                } else if (key == QLatin1String("baris")) {
                    // The sum must be the section's last entry: a baris after jumlah faults, and
                    // so does a second jumlah.
                    if (s.hasSum)
                        fault(tr("baris berdiri setelah jumlah; jumlah adalah baris terakhir bagian"));
                    s.rows << labelled(key, value);
                } else if (key == QLatin1String("jumlah")) {
                    if (s.hasSum)
                        fault(tr("bagian ini sudah mempunyai jumlah"));
                    s.sum = labelled(key, value);
                    s.hasSum = true;
                } else {
                    unknownKey("bagian");
                }
                break;
            }
            case Block::Total:
                if (key == QLatin1String("jumlah"))
                    t.totals << labelled(key, value);
                else
                    unknownKey("total");
                break;
            }
        }
        // Zeroing lineNo before the whole-template checks makes their messages carry no "baris N:"
        // prefix, since they concern no single line.
        lineNo = 0;
        for (const Section &s : t.sections)
            if (s.rows.isEmpty() && !s.hasSum)
                fault(tr("blok [bagian] \"%1\" tidak berisi baris atau jumlah").arg(s.title));
        if (t.header.isEmpty() && t.sections.isEmpty() && t.totals.isEmpty())
            fault(tr("template tidak berisi apa pun untuk dicetak: [kepala], [bagian] dan [total] kosong"));
    } catch (const Fault &f) {
        // Messages raised inside the loop get the number of the line being read, for example
        // "baris 12: ...".
        if (error)
            *error = lineNo > 0 ? tr("baris %1: %2").arg(QString::number(lineNo), f.text) : f.text;
        return false;
    }
    *this = std::move(t);
    return true;
}

bool ReportTemplate::load(const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    QFile f(path);
    // The existence check comes first so that a missing file gets its own message. A directory, or
    // a file that cannot be opened, gets the open message with the system's reason or a not-a-file
    // note.
    if (!info.exists()) {
        if (error)
            *error = tr("Template laporan tidak ditemukan:\n%1").arg(shown);
        return false;
    }
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("Template laporan tidak dapat dibuka:\n%1\n\n%2")
                         .arg(shown, info.isFile() ? f.errorString() : tr("bukan sebuah file"));
        return false;
    }
    // The whole file is decoded as UTF-8. A decoding error or any NUL byte rejects it as non-UTF-8
    // text before parse() sees it.
    const QByteArray bytes = f.readAll();
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    QString why;
    // A failed parse has already written its reason into why, so both failures share the message
    // below.
    if (decode.hasError() || bytes.contains('\0'))
        why = tr("isinya bukan teks UTF-8");
    else if (!parse(text, &why))
        ; // why says it
    else
        return true;
    if (error)
        *error = tr("Template laporan tidak dapat dibaca:\n%1\n\n%2").arg(shown, why);
    return false;
}

// Joins the pieces in order. row.value() gives an empty string for an index past the row's end, so
// a short row prints empty places rather than failing. page and pageCount default to 0 for lines
// outside a footer.
QString expandLine(const TextLine &line, const QStringList &row, int page, int pageCount)
{
    QString out;
    for (const TextPiece &p : line) {
        switch (p.kind) {
        case TextPiece::Literal: out += p.literal; break;
        case TextPiece::Column: out += row.value(p.column); break;
        case TextPiece::Page: out += QString::number(page); break;
        case TextPiece::PageCount: out += QString::number(pageCount); break;
        }
    }
    return out;
}

} // namespace report

// The PDF writer of the salary slips: the same pages drawn through QPdfWriter
// and through PdfWriter read back alike with poppler (text, pages, word
// boxes, rasters); the fonts it embeds; and the faults it reports.
#include "report/PdfWriter.h"
#include "report/TrueTypeSubset.h"

#include <QDirIterator>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using report::PdfWriter;

namespace {
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// ---- the pages drawn --------------------------------------------------------

// Glyphs of one font in one colour, as the slip renderer gathers them: the
// runs of several texts, at their places on the page, and what each glyph
// stands for.
struct Text {
    QRawFont font;
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    QStringList glyphText;
    QColor colour;
};
struct Fill {
    QRectF rect;
    QColor colour;
};
struct Line {
    QLineF line;
    QPen pen;
};
struct Page {
    QVector<Fill> fills;
    QVector<Line> lines;
    QVector<Text> texts;
};

// What each glyph of a run shaped from `text` stands for: a glyph that is the
// font's own for the next character stands for it; any other (a ligature)
// for the characters up to the one the glyph after it is for.
QStringList glyphTexts(const QRawFont &font, const QVector<quint32> &glyphs, const QString &text)
{
    auto glyphOf = [&](QChar c) {
        const QList<quint32> g = font.glyphIndexesForString(QString(c));
        return g.isEmpty() ? 0u : g.first();
    };
    QStringList out;
    int j = 0;
    for (int i = 0; i < glyphs.size(); ++i) {
        const int from = j;
        if (j < text.size() && glyphOf(text.at(j)) == glyphs.at(i)) {
            out << text.mid(j++, 1);
            continue;
        }
        ++j;
        while (j < text.size() && (i + 1 == glyphs.size() || glyphOf(text.at(j)) != glyphs.at(i + 1)))
            ++j;
        out << text.mid(from, j - from);
    }
    return out;
}

// Adds `text` shaped for `device` with its top-left corner at `at` to `into`
// (which takes the font of the first text added).
void place(Text &into, const QFont &font, const QString &text, const QPointF &at, QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QCOMPARE(runs.size(), 1);
    const QGlyphRun &run = runs.first();
    if (!into.font.isValid())
        into.font = run.rawFont();
    QVERIFY(into.font == run.rawFont());
    into.glyphs += run.glyphIndexes();
    for (const QPointF &p : run.positions())
        into.positions << p + at;
    into.glyphText += glyphTexts(run.rawFont(), run.glyphIndexes(), text);
}

// A few pages as a salary slip has them: two faces (DejaVu Sans and its
// bold) in three sizes, kerned pairs, an accented name, a ligature, labels
// with their amounts far right on the same baseline, shaded bands, a
// translucent fill, lines of several widths and caps.
QList<Page> makePages(QPaintDevice *device, int count)
{
    const double mm = device->logicalDpiY() / 25.4;
    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setPointSizeF(8.5);
    QFont bold = normal;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(8.5 * 1.45);
    QFont small = normal;
    small.setPointSizeF(8.5 * 0.85);
    const double width = device->width();
    const QColor ink(0x1a, 0x1a, 0x1a), rule(0x80, 0x80, 0x80);

    QList<Page> pages;
    for (int n = 1; n <= count; ++n) {
        Page page;
        const double top = (n - 1) * 9 * mm; // every page a little lower
        Text titles{{}, {}, {}, {}, ink};
        place(titles, title, QStringLiteral("SLIP GAJI KARYAWAN %1").arg(n), QPointF(30 * mm, top + 2 * mm), device);
        Text labels{{}, {}, {}, {}, ink};
        Text values{{}, {}, {}, {}, ink};
        const QStringList rows{QStringLiteral("AVATAR Wa To Yo"), QStringLiteral("Tunjangan Efisiensi & Profil"),
                               QStringLiteral("Nama : Désirée Çelik-Ñúñez Ağça"), QStringLiteral("Gaji Dasar"),
                               QStringLiteral("Faktur (Koperasi) * yang \\ Lain-lain")};
        for (int r = 0; r < rows.size(); ++r) {
            const double y = top + (14 + 5 * r) * mm;
            place(labels, normal, rows.at(r), QPointF(6 * mm, y), device);
            place(labels, normal, QString::number(1860000 + 1111 * r * n), QPointF(width / 2 - 30 * mm, y), device);
            place(values, bold, QStringLiteral("%1.%2").arg(123 + r).arg(456 * n, 3, 10, QLatin1Char('0')),
                  QPointF(width / 2 + 10 * mm, y), device);
        }
        Text footer{{}, {}, {}, {}, rule};
        place(footer, small, QStringLiteral("Halaman %1 dari %2").arg(n).arg(count), QPointF(width - 40 * mm, top + 45 * mm),
              device);
        page.texts = {titles, labels, values, footer};
        page.fills = {{QRectF(4 * mm, top + 13 * mm, width / 2 - 8 * mm, 4.5 * mm), QColor(0xe6, 0xe6, 0xe6)},
                      {QRectF(width / 2, top + 33 * mm, width / 2 - 4 * mm, 5 * mm), QColor(0xd0, 0xd0, 0xd0)},
                      {QRectF(20 * mm, top + 60 * mm, 50 * mm, 10 * mm), QColor(200, 30, 30, 128)}};
        auto pen = [](const QColor &c, double w, Qt::PenCapStyle cap) {
            QPen p(c, w);
            p.setCapStyle(cap);
            return p;
        };
        page.lines = {{QLineF(0, top, width, top), pen(ink, 0.25 * mm, Qt::SquareCap)},
                      {QLineF(4 * mm, top + 11 * mm, width - 4 * mm, top + 11 * mm), pen(ink, 0.2 * mm, Qt::FlatCap)},
                      {QLineF(width / 2, top + 12 * mm, width / 2, top + 40 * mm), pen(rule, 0.12 * mm, Qt::SquareCap)},
                      {QLineF(10 * mm, top + 50 * mm, 100 * mm, top + 52 * mm), pen(QColor(20, 60, 160), 1.5 * mm, Qt::RoundCap)},
                      {QLineF(10 * mm, top + 56 * mm, width - 10 * mm, top + 56 * mm), pen(ink, 0, Qt::SquareCap)}};
        pages << page;
    }
    return pages;
}

void drawWithQt(QPdfWriter &writer, const QList<Page> &pages)
{
    QPainter p(&writer);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        const Page &page = pages.at(i);
        for (const Fill &f : page.fills)
            p.fillRect(f.rect, f.colour);
        for (const Line &l : page.lines) {
            p.setPen(l.pen);
            p.drawLine(l.line);
        }
        for (const Text &t : page.texts) {
            QGlyphRun run;
            run.setRawFont(t.font);
            run.setGlyphIndexes(t.glyphs);
            run.setPositions(t.positions);
            p.setPen(t.colour);
            p.drawGlyphRun(QPointF(0, 0), run);
        }
    }
}

void drawWithPdfWriter(PdfWriter &writer, const QList<Page> &pages)
{
    for (const Page &page : pages) {
        writer.newPage();
        for (const Fill &f : page.fills)
            writer.fillRect(f.rect, f.colour);
        for (const Line &l : page.lines)
            writer.drawLine(l.line, l.pen);
        for (const Text &t : page.texts) {
            QString text;
            QVector<report::GlyphCluster> clusters;
            for (const QString &g : t.glyphText) {
                clusters << report::GlyphCluster{qint32(text.size()), qint32(g.size())};
                text += g;
            }
            writer.setTextColor(t.colour);
            writer.drawGlyphs(t.font, t.glyphs, t.positions, text, clusters);
        }
    }
}

QPageLayout slipLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

// ---- reading back with poppler ------------------------------------------------

struct Output {
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
};
Output runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    Output o;
    if (!p.waitForFinished(120000))
        return o;
    o.out = p.readAllStandardOutput();
    o.err = p.readAllStandardError();
    o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return o;
}

// The words of each page, ligatures written out.
QList<QStringList> pageWords(const QString &pdf)
{
    const Output o = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QList<QStringList> pages;
    for (const QString &page : QString::fromUtf8(o.out).normalized(QString::NormalizationForm_KC).split(QLatin1Char('\f')))
        pages << page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

struct Word {
    QString text;
    QRectF box;
};
QList<Word> wordBoxes(const QString &pdf)
{
    const Output o = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Word> words;
    const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = re.globalMatch(QString::fromUtf8(o.out));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        words << Word{m.captured(5).normalized(QString::NormalizationForm_KC),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return words;
}

// "Pages:" and each page's size, as pdfinfo tells them.
QStringList pageInfo(const QString &pdf, int pages)
{
    const Output o = runTool(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(pages), pdf});
    QStringList lines;
    for (const QString &l : QString::fromUtf8(o.out).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Page")))
            lines << l.simplified();
    return lines;
}

struct Raster {
    QList<QImage> pages;
    QByteArray errors;
};
// At 150 dpi, or at `dpi` only the part `crop` (in its pixels).
Raster rasterize(const QString &pdf, const QString &prefix, int dpi = 150, const QRect &crop = QRect())
{
    Raster r;
    QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png")};
    if (crop.isValid())
        args << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y") << QString::number(crop.y())
             << QStringLiteral("-W") << QString::number(crop.width()) << QStringLiteral("-H") << QString::number(crop.height());
    const Output o = runTool(QStringLiteral("pdftoppm"), args << pdf << prefix);
    r.errors = o.err;
    if (o.exitCode != 0)
        r.errors += "pdftoppm failed";
    const QFileInfo info(prefix);
    QStringList files = QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        r.pages << QImage(info.path() + QLatin1Char('/') + f).convertToFormat(QImage::Format_RGB32);
    return r;
}

// The largest difference of one colour channel between two rasters, where
// it is, and how many pixels differ by more than `visible`.
struct Difference {
    int worst = 0;
    QPoint where;
    int visiblePixels = 0;
};
Difference compare(const QImage &a, const QImage &b, int visible)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int diff = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                       std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            if (diff > visible)
                ++d.visiblePixels;
            if (diff > d.worst) {
                d.worst = diff;
                d.where = QPoint(x, y);
            }
        }
    }
    return d;
}

// The ink of `count` bands of `image`, each `height` rows from `top` on: the
// box of its pixels darker than half, and how dark it is in all (the sum of
// 255 - grey).
struct Ink {
    QRect box;
    double amount = 0;
};
QList<Ink> inkBands(const QImage &image, int top, int height, int count)
{
    QList<Ink> bands;
    for (int k = 0; k < count; ++k) {
        Ink ink;
        for (int y = std::max(0, top + k * height); y < std::min(image.height(), top + (k + 1) * height); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(row[x]);
                ink.amount += 255 - grey;
                if (grey < 128)
                    ink.box |= QRect(x, y, 1, 1);
            }
        }
        bands << ink;
    }
    return bands;
}

// Lowers the largest file this process may write while it lives: writes past
// it fail as on a full disk.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_DFL);
    }
};

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Whether the outline of `glyph` is made of other glyphs ('glyf' with a
// negative number of contours).
bool isComposite(const QRawFont &font, quint32 glyph)
{
    const QByteArray head = font.fontTable("head"), loca = font.fontTable("loca"), glyf = font.fontTable("glyf");
    auto u16 = [](const QByteArray &d, qsizetype at) { return quint16((uchar(d.at(at)) << 8) | uchar(d.at(at + 1))); };
    const bool longLoca = u16(head, 50) == 1;
    const qsizetype at = longLoca ? (qsizetype(u16(loca, 4 * glyph)) << 16 | u16(loca, 4 * glyph + 2)) : 2 * qsizetype(u16(loca, 2 * glyph));
    return qint16(u16(glyf, at)) < 0;
}

// A font with other outlines than TrueType ones (CFF), if one is installed.
QString cffFontFile()
{
    QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.otf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QRawFont f(path, 20);
        if (f.isValid() && f.fontTable("glyf").isEmpty() && !f.fontTable("CFF ").isEmpty())
            return path;
    }
    return {};
}
} // namespace

class TestPdfWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     "poppler-utils is needed: scripts/pasang.sh installs it");
        QVERIFY2(QFile::exists(kDejaVu), "fonts-dejavu-core is needed: scripts/pasang.sh installs it");
    }

    // The same pages through QPdfWriter and through PdfWriter: poppler reads
    // both without complaint and finds the same pages, words and word boxes;
    // rasters at 150 dpi differ by no more than anti-aliasing does.
    void looksAsQPdfWriterDraws_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<int>("resolution");
        QTest::newRow("A4, 12 mm margins, 1200 dpi (the slips)") << slipLayout() << 1200;
        QTest::newRow("A5 landscape, uneven margins, 300 dpi")
            << QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(7.3, 15, 21, 9.5), QPageLayout::Millimeter)
            << 300;
    }
    void looksAsQPdfWriterDraws()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(int, resolution);
        QTemporaryDir dir;
        const QString qtPdf = dir.filePath(QStringLiteral("qt.pdf"));
        const QString ourPdf = dir.filePath(QStringLiteral("ours.pdf"));
        const int count = 3;

        QPdfWriter qt(qtPdf);
        qt.setResolution(resolution);
        qt.setPageLayout(layout);
        const QList<Page> pages = makePages(&qt, count);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(pages.first().texts.at(1).font.familyName(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(pages.first().texts.at(2).font.styleName(), QStringLiteral("Bold"));
        drawWithQt(qt, pages);

        PdfWriter ours(ourPdf, layout, resolution);
        ours.setTitle(QStringLiteral("Slip Gaji"));
        QString error;
        QVERIFY2(ours.begin(&error), qPrintable(error));
        drawWithPdfWriter(ours, pages);
        QVERIFY2(ours.end(&error), qPrintable(error));

        if (!QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
            const Output check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), ourPdf});
            QVERIFY2(check.exitCode == 0 && check.err.isEmpty(), check.out + check.err);
        }
        const Output fonts = runTool(QStringLiteral("pdffonts"), {ourPdf});
        QVERIFY2(fonts.err.isEmpty(), fonts.err);
        const QRegularExpression embedded(QStringLiteral("^[A-Z]{6}\\+DejaVuSans(-Bold)?\\s+CID TrueType\\s+Identity-H\\s+yes yes yes"),
                                          QRegularExpression::MultilineOption);
        QCOMPARE(QString::fromUtf8(fonts.out).count(embedded), 2);

        QCOMPARE(pageInfo(ourPdf, count), pageInfo(qtPdf, count));
        const QList<QStringList> words = pageWords(ourPdf);
        QCOMPARE(words.size(), count);
        QCOMPARE(words, pageWords(qtPdf));
        QVERIFY(words.first().contains(QStringLiteral("Désirée")));
        QVERIFY(words.first().contains(QStringLiteral("Efisiensi")));
        QVERIFY(words.first().contains(QStringLiteral("Faktur")));
        QVERIFY(words.first().contains(QStringLiteral("yang")));
        QVERIFY(pages.first().texts.at(1).glyphText.contains(QStringLiteral("fi"))); // drawn as a ligature

        const QList<Word> ourBoxes = wordBoxes(ourPdf);
        const QList<Word> qtBoxes = wordBoxes(qtPdf);
        QCOMPARE(ourBoxes.size(), qtBoxes.size());
        double worstBox = 0;
        for (int i = 0; i < ourBoxes.size(); ++i) {
            QCOMPARE(ourBoxes.at(i).text, qtBoxes.at(i).text);
            const QRectF a = ourBoxes.at(i).box, b = qtBoxes.at(i).box;
            worstBox = std::max({worstBox, std::abs(a.left() - b.left()), std::abs(a.right() - b.right()),
                                 std::abs(a.top() - b.top()), std::abs(a.bottom() - b.bottom())});
        }
        qInfo("worst difference of a word's box: %.4f pt", worstBox);
        QVERIFY2(worstBox < 0.02, qPrintable(QString::number(worstBox)));

        // Poppler puts glyphs at quarter pixels, so a glyph a hair's breadth
        // away from where Qt put it may move by a quarter pixel: up to about
        // a quarter of the contrast on its edges. Anything more, or more than
        // a few glyphs' edges, is a difference one would see.
        const Raster ourRaster = rasterize(ourPdf, dir.filePath(QStringLiteral("ours")));
        const Raster qtRaster = rasterize(qtPdf, dir.filePath(QStringLiteral("qt")));
        QVERIFY2(ourRaster.errors.isEmpty(), ourRaster.errors);
        QCOMPARE(ourRaster.pages.size(), count);
        QCOMPARE(qtRaster.pages.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(ourRaster.pages.at(i).size(), qtRaster.pages.at(i).size());
            const Difference d = compare(ourRaster.pages.at(i), qtRaster.pages.at(i), 8);
            qInfo("page %d: worst difference %d of 255 at (%d, %d), %d pixels differ by more than 8", i + 1, d.worst,
                  d.where.x(), d.where.y(), d.visiblePixels);
            QVERIFY2(d.worst <= 96, qPrintable(QString::number(d.worst)));
            QVERIFY2(d.visiblePixels < 1000, qPrintable(QString::number(d.visiblePixels)));
        }
    }

    // The embedded font program: the outlines of the glyphs drawn (é is made
    // of parts, which come along), .notdef, and no others, under their own
    // ids; a font file whose tables and whole add up to their checksums.
    void subsetKeepsTheGlyphsDrawnAndTheirParts()
    {
        QFile file(kDejaVu);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const QRawFont font(data, 64, QFont::PreferNoHinting);
        const report::TrueTypeFont tt(font);
        QVERIFY(tt.isValid());
        auto glyph = [&](const QString &c) { return font.glyphIndexesForString(c).value(0); };
        const quint32 eacute = glyph(QStringLiteral("é")), a = glyph(QStringLiteral("A")), b = glyph(QStringLiteral("B"));
        QVERIFY(eacute && a && b);
        QVERIFY(isComposite(font, eacute));

        std::vector<bool> used(size_t(tt.glyphCount()), false);
        used[eacute] = used[a] = true;
        const QByteArray subset = tt.subset(used);
        const QRawFont sub(subset, 64, QFont::PreferNoHinting);
        QVERIFY(sub.isValid());
        QCOMPARE(sub.pathForGlyph(eacute), font.pathForGlyph(eacute));
        QCOMPARE(sub.pathForGlyph(a), font.pathForGlyph(a));
        QVERIFY(!sub.pathForGlyph(0).isEmpty());
        QVERIFY(sub.pathForGlyph(b).isEmpty());
        QVERIFY(!font.pathForGlyph(b).isEmpty());
        QVERIFY2(subset.size() < data.size() / 10, qPrintable(QString::number(subset.size())));

        auto u32 = [&](qsizetype at) {
            return (quint32(uchar(subset.at(at))) << 24) | (quint32(uchar(subset.at(at + 1))) << 16)
                   | (quint32(uchar(subset.at(at + 2))) << 8) | quint32(uchar(subset.at(at + 3)));
        };
        auto sum = [&](qsizetype from, qsizetype length) {
            quint32 s = 0;
            for (qsizetype i = 0; i < length; i += 4) {
                quint32 word = 0;
                for (qsizetype k = 0; k < 4; ++k)
                    word = (word << 8) | (i + k < length ? uchar(subset.at(from + i + k)) : 0);
                s += word;
            }
            return s;
        };
        QCOMPARE(subset.size() % 4, 0);
        QCOMPARE(sum(0, subset.size()), quint32(0xB1B0AFBA));
        const int tables = (uchar(subset.at(4)) << 8) | uchar(subset.at(5));
        for (int i = 0; i < tables; ++i) {
            const qsizetype entry = 12 + 16 * i;
            const QByteArray tag = subset.mid(entry, 4);
            quint32 expected = sum(u32(entry + 8), u32(entry + 12));
            if (tag == "head") // counted with its checkSumAdjustment at zero
                expected -= u32(u32(entry + 8) + 8);
            QVERIFY2(u32(entry + 4) == expected, tag.constData());
        }
    }

    // Fonts with other outlines than TrueType ones (Type 1, CFF) are drawn
    // as Type 3 fonts of their outlines: more glyphs than one such font
    // holds, through QPdfWriter and through PdfWriter, read back alike.
    void otherOutlinesAreDrawnFromTheirOutlines_data()
    {
        QTest::addColumn<QString>("source"); // a family Qt finds, or a font file
        QTest::newRow("Type 1 (what Helvetica names here)") << "Helvetica";
        QTest::newRow("CFF in OpenType") << cffFontFile();
    }
    void otherOutlinesAreDrawnFromTheirOutlines()
    {
        QFETCH(QString, source);
        const int px = 142; // 8.5 pt at 1200 dpi
        QRawFont font = source.startsWith(QLatin1Char('/')) ? QRawFont(source, px) : QRawFont::fromFont(QFont(source));
        if (!font.isValid() || !font.fontTable("glyf").isEmpty())
            QFAIL("no such font without TrueType outlines: fonts-urw-base35 is needed (scripts/pasang.sh installs it)");
        font.setPixelSize(px);

        // Lines of words of every character the font has from the Latin
        // blocks: more glyphs than one Type 3 font holds.
        QStringList lines{QString()};
        int glyphs = 0;
        for (char32_t c = 0x21; c < 0x180; ++c) {
            if ((c >= 0x7f && c < 0xa1) || c == 0xad || !font.supportsCharacter(c))
                continue;
            if (lines.last().size() >= 40)
                lines << QString();
            else if (glyphs % 4 == 0 && !lines.last().isEmpty())
                lines.last() += QLatin1Char(' ');
            lines.last() += QChar(char16_t(c));
            ++glyphs;
        }
        QVERIFY2(glyphs > 256, qPrintable(QString::number(glyphs)));

        QTemporaryDir dir;
        const QString qtPdf = dir.filePath(QStringLiteral("qt.pdf")), ourPdf = dir.filePath(QStringLiteral("ours.pdf"));
        QList<Page> pages{Page()};
        Text text{font, {}, {}, {}, QColor(0x1a, 0x1a, 0x1a)};
        for (int l = 0; l < lines.size(); ++l) {
            const QVector<quint32> ids = font.glyphIndexesForString(lines.at(l));
            double x = 200;
            const QVector<QPointF> advances = font.advancesForGlyphIndexes(ids);
            for (int i = 0; i < ids.size(); ++i) {
                text.glyphs << ids.at(i);
                text.positions << QPointF(x, 300 + l * 1.6 * px);
                text.glyphText << lines.at(l).mid(i, 1);
                x += advances.at(i).x();
            }
        }
        pages.first().texts << text;

        QPdfWriter qt(qtPdf);
        qt.setResolution(1200);
        qt.setPageLayout(slipLayout());
        drawWithQt(qt, pages);
        PdfWriter ours(ourPdf, slipLayout(), 1200);
        QString error;
        QVERIFY2(ours.begin(&error), qPrintable(error));
        drawWithPdfWriter(ours, pages);
        QVERIFY2(ours.end(&error), qPrintable(error));

        const Output fonts = runTool(QStringLiteral("pdffonts"), {ourPdf});
        QVERIFY2(fonts.err.isEmpty(), fonts.err);
        QVERIFY2(QString::fromUtf8(fonts.out).count(QRegularExpression(QStringLiteral("\\sType 3\\s"))) >= 2, fonts.out);
        // (QPdfWriter draws such glyphs as shapes, without text.)
        QStringList words;
        for (const QString &l : lines)
            words += l.normalized(QString::NormalizationForm_KC).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(pageWords(ourPdf), QList<QStringList>{words});

        // The lines at 600 dpi: each line's ink where Qt's is, as wide and
        // high (within a pixel or two: one side may be drawn from glyphs kept
        // at whole pixels), and as much of it.
        const double lineStep = 1.6 * px / 2;                                            // at 600 dpi
        const int firstTop = slipLayout().paintRectPixels(600).top() + (300 - 1.1 * px) / 2; // over the first line
        const QRect lineArea(0, firstTop, 4960, int(lines.size() * lineStep) + 1);
        const Raster ourRaster = rasterize(ourPdf, dir.filePath(QStringLiteral("ours")), 600, lineArea);
        const Raster qtRaster = rasterize(qtPdf, dir.filePath(QStringLiteral("qt")), 600, lineArea);
        QVERIFY2(ourRaster.errors.isEmpty(), ourRaster.errors);
        QCOMPARE(ourRaster.pages.size(), 1);
        QCOMPARE(qtRaster.pages.size(), 1);
        const QList<Ink> ourLines = inkBands(ourRaster.pages.first(), 0, int(lineStep), int(lines.size()));
        const QList<Ink> qtLines = inkBands(qtRaster.pages.first(), 0, int(lineStep), int(lines.size()));
        for (int l = 0; l < lines.size(); ++l) {
            const Ink &a = ourLines.at(l), &b = qtLines.at(l);
            const QString what = QStringLiteral("line %1: ours %2,%3 %4x%5 ink %6, Qt's %7,%8 %9x%10 ink %11")
                                     .arg(l + 1)
                                     .arg(a.box.x()).arg(a.box.y()).arg(a.box.width()).arg(a.box.height()).arg(a.amount)
                                     .arg(b.box.x()).arg(b.box.y()).arg(b.box.width()).arg(b.box.height()).arg(b.amount);
            QVERIFY2(std::abs(a.box.left() - b.box.left()) <= 2 && std::abs(a.box.right() - b.box.right()) <= 2
                         && std::abs(a.box.top() - b.box.top()) <= 2 && std::abs(a.box.bottom() - b.box.bottom()) <= 2,
                     qPrintable(what));
            QVERIFY2(std::abs(a.amount - b.amount) <= 0.03 * b.amount, qPrintable(what));
        }
    }

    // A file that cannot be written gives false and the reason, and leaves
    // nothing behind: a file that stood there stays as it was.
    void aFileThatCannotBeWrittenIsRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("atBegin"); // refused by begin(), or by end()
        QTest::newRow("folder missing") << "missing" << true;
        QTest::newRow("a file where the folder should be") << "file as folder" << true;
        QTest::newRow("a folder of the file's name") << "folder as file" << true;
        QTest::newRow("no valid page layout") << "layout" << true;
        QTest::newRow("writing fails half-way (a file size limit)") << "limit" << false;
    }
    void aFileThatCannotBeWrittenIsRefused()
    {
        QFETCH(QString, fault);
        QFETCH(bool, atBegin);
        QTemporaryDir dir;
        QString pdf = dir.filePath(QStringLiteral("laporan.pdf"));
        QPageLayout layout = slipLayout();
        if (fault == QLatin1String("missing")) {
            pdf = dir.filePath(QStringLiteral("tidak/ada/laporan.pdf"));
        } else if (fault == QLatin1String("file as folder")) {
            QFile f(dir.filePath(QStringLiteral("berkas")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            pdf = dir.filePath(QStringLiteral("berkas/laporan.pdf"));
        } else if (fault == QLatin1String("folder as file")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("laporan.pdf")));
        } else if (fault == QLatin1String("layout")) {
            layout = QPageLayout();
        } else {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("laporan lama");
        }
        const QStringList before = filesIn(dir.path());

        QString error;
        bool ok = false;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (fault == QLatin1String("limit"))
                limit = std::make_unique<FileSizeLimit>(64 * 1024);
            PdfWriter w(pdf, layout, 1200);
            ok = w.begin(&error);
            QCOMPARE(ok, !atBegin);
            if (ok) {
                QPdfWriter device(dir.filePath(QStringLiteral("tidak-dipakai.pdf"))); // shapes text only
                device.setResolution(1200);
                device.setPageLayout(layout);
                const QList<Page> pages = makePages(&device, 3);
                for (int i = 0; i < 100; ++i)
                    drawWithPdfWriter(w, pages);
                ok = w.end(&error);
            }
        }
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        QVERIFY2(!error.contains(QStringLiteral("Disk penuh")), qPrintable(error));
        QCOMPARE(filesIn(dir.path()), before);
        if (fault == QLatin1String("limit")) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("laporan lama"));
        }
    }

    // Each run reads back as the text it stands for, whatever the other runs
    // of the document drew with the same glyphs, with poppler and (where the
    // codes alone can tell it) with MuPDF: two runs on one line, each
    // glyph given as "glyph of a character" (the font's own), "glyph id" or
    // "-" (nothing more than its cluster's first glyph), with the clusters'
    // texts.
    void eachRunReadsAsItsOwnText_data()
    {
        QTest::addColumn<QStringList>("first");  // glyphs, then the text of each cluster
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("byCodes"); // a reader of the glyphs' codes alone (MuPDF) reads it too
        const QString fi = QString::number(5042); // DejaVu Sans's "fi" ligature, which it also maps from U+FB01
        const QString eAcute = QStringLiteral("\u00e9");
        QTest::newRow("a ligature, and its glyph for the character it is mapped from")
            << QStringList{"A r i " + fi + " n", "A|r|i|fi|n"} << QStringList{fi, "\ufb01"} << "Arifin \ufb01" << true;
        QTest::newRow("the same, the other way round")
            << QStringList{fi, "\ufb01"} << QStringList{"A r i " + fi + " n", "A|r|i|fi|n"} << "\ufb01 Arifin" << true;
        QTest::newRow("a letter and its mark in one glyph, and that glyph for its own character")
            << QStringList{"R " + eAcute + " n " + eAcute, "R|e\u0301|n|e\u0301"} << QStringList{eAcute, eAcute}
            << "Re\u0301ne\u0301 \u00e9" << true;
        QTest::newRow("a letter, and a mark of another run told with it")
            << QStringList{"R e", "R|e\u0301"} << QStringList{"\u0301", "-"} << "Re\u0301" << false;
        QTest::newRow("a character the font lacks (.notdef), twice")
            << QStringList{"0 A", "\u738b|A"} << QStringList{"0", "\u4e09"} << "\u738bA \u4e09" << true;
        QTest::newRow("a character beyond the basic plane")
            << QStringList{"\U0001F600 A", "\U0001F600|A"} << QStringList{"\U0001F600", "\U0001F600"} << "\U0001F600A \U0001F600" << true;
        const QString high(QChar(0xd800)), low(QChar(0xdc00));
        QTest::newRow("half a surrogate pair, before a letter and alone: a replacement character")
            << QStringList{"0 B u", high + "B|-|u"} << QStringList{"0", low} << "\ufffdBu \ufffd" << true;
    }
    void eachRunReadsAsItsOwnText()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, expected);
        QFETCH(bool, byCodes);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("laporan.pdf"));
        const QRawFont font(kDejaVu, 142);
        PdfWriter w(pdf, slipLayout(), 1200);
        QVERIFY(w.begin());
        double x = 200;
        for (const QStringList &run : {first, second}) {
            QVector<quint32> glyphs;
            for (const QString &g : run.at(0).split(QLatin1Char(' '))) {
                bool number = false;
                const uint id = g.toUInt(&number);
                glyphs << (number ? id : font.glyphIndexesForString(g).value(0));
            }
            QString text;
            QVector<report::GlyphCluster> clusters;
            report::GlyphCluster c;
            const QStringList texts = run.at(1).split(QLatin1Char('|'));
            for (int i = 0; i < glyphs.size(); ++i) {
                const QString t = texts.value(i);
                if (t != QLatin1String("-")) { // a cluster of its own
                    c = report::GlyphCluster{qint32(text.size()), qint32(t.size())};
                    text += t;
                }
                clusters << c;
            }
            QVector<QPointF> positions;
            for (const QPointF &advance : font.advancesForGlyphIndexes(glyphs)) {
                positions << QPointF(x, 300);
                x += advance.x();
            }
            w.drawGlyphs(font, glyphs, positions, text, clusters);
            x += 100; // a blank between the runs
        }
        QString error;
        QVERIFY2(w.end(&error), qPrintable(error));
        const Output o = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QCOMPARE(QString::fromUtf8(o.out).simplified(), expected);
        if (byCodes) {
            const Output m = runTool(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                                                               QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-"), pdf});
            QVERIFY2(m.exitCode == 0, "mutool (mupdf-tools) is needed: scripts/pasang.sh installs it");
            // (MuPDF writes a ligature character out as its letters.)
            QCOMPARE(QString::fromUtf8(m.out).simplified().normalized(QString::NormalizationForm_KC),
                     expected.normalized(QString::NormalizationForm_KC));
        }
    }

    // Documents at the edges stay well-formed for a reader, and read back
    // the text of the glyphs drawn.
    void edgeCasesMakeValidDocuments_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing drawn: one blank page, as QPdfWriter gives") << "nothing" << 1 << "";
        QTest::newRow("glyph ids whose bytes are (, ), \\ and CR") << "delimiters" << 1 << "abcde";
        QTest::newRow("glyphs the font lacks and positions that are no numbers") << "odd glyphs" << 1 << "abcd";
        QTest::newRow("drawn before the first newPage(): on page 1") << "no newPage" << 2 << "abcd";
    }
    void edgeCasesMakeValidDocuments()
    {
        QFETCH(QString, content);
        QFETCH(int, pages);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("laporan.pdf"));
        const QRawFont font(kDejaVu, 142);
        QVector<quint32> glyphs{40, 41, 92, 13};
        if (content == QLatin1String("delimiters"))
            glyphs << 0x0D28;
        QVector<QPointF> positions;
        double x = 100;
        for (const QPointF &advance : font.advancesForGlyphIndexes(glyphs)) {
            positions << QPointF(x, 200);
            x += advance.x();
        }
        PdfWriter w(pdf, slipLayout(), 1200);
        QVERIFY(w.begin());
        if (content == QLatin1String("odd glyphs")) {
            w.newPage();
            glyphs << 60000 << 36;
            positions << QPointF(x, 200) << QPointF(qQNaN(), 200);
        }
        if (content != QLatin1String("nothing")) {
            QVector<report::GlyphCluster> clusters; // glyphs past the text stand for nothing
            for (int i = 0; i < glyphs.size(); ++i)
                clusters << (i < text.size() ? report::GlyphCluster{i, 1} : report::GlyphCluster{});
            w.drawGlyphs(font, glyphs, positions, text, clusters);
        }
        if (content == QLatin1String("no newPage")) {
            w.newPage();
            w.fillRect(QRectF(100, 100, 500, 500), Qt::black);
        }
        QString error;
        QVERIFY2(w.end(&error), qPrintable(error));

        if (!QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
            const Output check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
            QVERIFY2(check.exitCode == 0 && check.err.isEmpty(), check.out + check.err);
        }
        const Raster raster = rasterize(pdf, dir.filePath(QStringLiteral("r")));
        QVERIFY2(raster.errors.isEmpty(), raster.errors);
        QCOMPARE(raster.pages.size(), pages);
        const QList<QStringList> words = pageWords(pdf);
        QCOMPARE(words.value(0).join(QLatin1Char(' ')), text);
    }
};

QTEST_MAIN(TestPdfWriter)
#include "test_pdfwriter.moc"

// Names in any script on the salary slips: every way a slip reaches a PDF,
// under two sets of fonts (DejaVu and the URW fonts alone, through a
// fontconfig of the test's own, and the fonts installed), prints without a
// crash and reads back with pdftotext and with MuPDF; characters no font has
// are boxes and colour emoji are drawn, on the page and in the preview.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "report/AmountFormat.h"
#include "report/PreviewWindow.h"
#include "report/Report.h"
#include "report/ReportTemplate.h"
#include "report/SlipRenderer.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using report::Report;

namespace {
const QString kTemplate = QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt");
const QString kOrganisation = QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi");
const QStringList kLabels{"Gaji Dasar", "Jumlah Gaji", "Tunjangan Rumah", "Zakat/Infak", "Jumlah Potongan",
                          "Jumlah Total Gaji"};
// Set in the process that runs with the test's own fonts.
const char *kOwnFonts = "GAJI_UJI_HURUF_SENDIRI";

// How a name must read back with pdftotext.
enum class Reads {
    Exactly,     // as typed (right-to-left words in logical order)
    EveryLetter, // every letter and mark, in some order (vowel marks of right-to-left scripts)
};

// How it must read back with MuPDF, which knows no /ActualText.
enum class MuPdf {
    Exactly,  // Latin names
    EachWord, // every word of it, a character no font has included, but perhaps not on one line
    Any,      // not asked
};

struct Name {
    const char *tag;
    QString text;
    Reads reads;
    MuPdf mupdf;
};

QList<Name> names()
{
    return {
        {"Latin", QStringLiteral("Budi Santoso"), Reads::Exactly, MuPdf::Exactly},
        {"ligatures fi, ff", QStringLiteral("Arifin Effendi"), Reads::Exactly, MuPdf::Exactly},
        {"Vietnamese (NFC)", QStringLiteral("Nguy\u1ec5n Th\u1ecb H\u1ed3ng Nhung"), Reads::Exactly, MuPdf::Exactly},
        {"Vietnamese (NFD)", QStringLiteral("Nguye\u0302\u0303n Thi\u0323 Ho\u0302\u0300ng"), Reads::Exactly, MuPdf::Exactly},
        {"Devanagari", QStringLiteral("\u0905\u0928\u0941\u0930\u093e\u0917 \u0915\u0941\u092e\u093e\u0930"), Reads::Exactly, MuPdf::Any},
        {"Devanagari, a vowel before its consonant", QStringLiteral("\u0915\u093f\u0936\u094b\u0930"), Reads::Exactly, MuPdf::Any},
        {"Latin with a Devanagari letter", QStringLiteral("Budi \u0915 Santoso"), Reads::Exactly, MuPdf::EachWord},
        {"Tamil", QStringLiteral("\u0bae\u0bc1\u0bb0\u0bc1\u0b95\u0ba9\u0bcd"), Reads::Exactly, MuPdf::Any},
        {"Bengali", QStringLiteral("\u09b8\u09c1\u09ae\u09a8"), Reads::Exactly, MuPdf::Any},
        {"Gujarati", QStringLiteral("\u0a97\u0ac0\u0aa4\u0abe"), Reads::Exactly, MuPdf::Any},
        {"Khmer", QStringLiteral("\u179f\u17bb\u1781\u17b6"), Reads::Exactly, MuPdf::Any},
        {"Sinhala", QStringLiteral("\u0dc3\u0dd4\u0db1\u0dd2\u0dbd\u0dca"), Reads::Exactly, MuPdf::Any},
        {"Thai", QStringLiteral("\u0e2a\u0e21\u0e0a\u0e32\u0e22"), Reads::Exactly, MuPdf::Any},
        {"Chinese", QStringLiteral("\u738b\u5c0f\u660e"), Reads::Exactly, MuPdf::Any},
        {"Korean", QStringLiteral("\uae40\ubbfc\uc900"), Reads::Exactly, MuPdf::Any},
        {"Arabic, lam-alef", QStringLiteral("\u0633\u0644\u0627\u0645"), Reads::Exactly, MuPdf::Any},
        {"Arabic, Allah", QStringLiteral("\u0639\u0628\u062f \u0627\u0644\u0644\u0647"), Reads::Exactly, MuPdf::Any},
        {"Hebrew", QStringLiteral("\u05d3\u05d5\u05d3 \u05db\u05d4\u05df"), Reads::Exactly, MuPdf::Any},
        {"Arabic with marks", QStringLiteral("\u0645\u064f\u062d\u064e\u0645\u0651\u064e\u062f"), Reads::EveryLetter, MuPdf::Any},
        {"Hebrew with marks", QStringLiteral("\u05e9\u05c1\u05b8\u05dc\u05d5\u05b9\u05dd"), Reads::EveryLetter, MuPdf::Any},
        {"a soft hyphen first", QStringLiteral("\u00adRini Hariyanti"), Reads::Exactly, MuPdf::Exactly},
        {"a soft hyphen inside, another script after", QStringLiteral("Ri\u00adni \u0915\u0941\u092e\u093e\u0930"), Reads::Exactly, MuPdf::Any},
        {"zero-width joiners", QStringLiteral("Ra\u200dni Wi\u200ddya"), Reads::Exactly, MuPdf::Exactly},
        {"a zero-width non-joiner", QStringLiteral("Ran\u200ci Widya"), Reads::Exactly, MuPdf::Exactly},
        {"a colour emoji", QStringLiteral("Sari \U0001F970 Wulandari"), Reads::Exactly, MuPdf::Any},
        {"private use, unassigned", QStringLiteral("Budi \ue000\u0378 \U000F0001"), Reads::Exactly, MuPdf::Any},
        {"marks alone", QStringLiteral("\u0301\u0308"), Reads::EveryLetter, MuPdf::Any},
        {"marks of another font apart from their letter", QStringLiteral("\u0915\u0301\u0308 x"), Reads::Exactly, MuPdf::Any},
        {"a mark after a blank", QStringLiteral("Budi \u0301Santoso"), Reads::Exactly, MuPdf::Any},
    };
}

// The private fontconfig: DejaVu and the URW fonts (so that "Helvetica"
// still names a font without TrueType outlines), nothing else.
QString writeOwnFontConfig(const QString &folder)
{
    const QString path = folder + QStringLiteral("/fonts.conf");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                           "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                           "  <dir>/usr/share/fonts/opentype/urw-base35</dir>\n"
                           "  <include ignore_missing=\"yes\">/etc/fonts/conf.d/30-metric-aliases.conf</include>\n"
                           "  <include ignore_missing=\"yes\">/etc/fonts/conf.d/61-urw-nimbus-sans.conf</include>\n"
                           "  <cachedir>%1/cache</cachedir>\n</fontconfig>\n")
                .arg(folder)
                .toUtf8());
    return path;
}

// Runs the test function `function` with its data row `tag` once more in a
// process that sees only the test's own fonts; fails with its output when
// that run does not pass.
void runWithOwnFonts(const char *function, const char *tag)
{
    QTemporaryDir folder;
    const QString conf = writeOwnFontConfig(folder.path());
    QVERIFY(!conf.isEmpty());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kOwnFonts), QStringLiteral("1"));
    env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("%1:%2").arg(QLatin1String(function), QString::fromUtf8(tag))});
    QVERIFY(p.waitForFinished(240000));
    const QString out = QString::fromUtf8(p.readAll());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                 && out.contains(QStringLiteral("PASS   : TestReportNames::%1(%2)").arg(QLatin1String(function), QString::fromUtf8(tag))),
             qPrintable(out.right(6000)));
}

bool ownFonts()
{
    return !qEnvironmentVariableIsEmpty(kOwnFonts);
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text as poppler reads it, without the marks it puts around right-to-
// left words.
QString popplerText(const QString &pdf)
{
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return text;
}

QString mupdfText(const QString &pdf)
{
    return run(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("txt"),
                                          QStringLiteral("-o"), QStringLiteral("-"), pdf});
}

// `text` without the blanks beside right-to-left letters: a reader that
// orders a line's characters by their place takes the blank after a right-
// to-left word into that word's run (see test_report_pdf).
QString blanksBesideRtlLeft(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("[ \\t]+(?=[\\p{Hebrew}\\p{Arabic}])|(?<=[\\p{Hebrew}\\p{Arabic}])[ \\t]+"));
    return QString(text).remove(re);
}

// How often `word` stands in `text` with no letter, digit or mark right
// before or after it.
int countWhole(const QString &text, const QString &word)
{
    const QRegularExpression re(QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}.,])") + QRegularExpression::escape(word)
                                + QStringLiteral("(?![\\p{L}\\p{N}\\p{M}]|[.,]\\d)"));
    int n = 0;
    for (auto it = re.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

// Every character of `name` that is no Latin letter or blank is in `text`
// as often as in the name.
bool everyLetterIn(const QString &text, const QString &name)
{
    for (const QChar c : name)
        if (c.unicode() > 0x2ff && text.count(c) != name.count(c))
            return false;
    return true;
}

QString amountOf(int slip, int j)
{
    return QString::number((slip * 100 + j) * 1000 + j);
}

// A database of one slip per name, its amounts its own.
struct Payroll {
    fixture::Database db;
    QTemporaryDir out;
    QList<Name> rows;

    explicit Payroll(const QList<Name> &names) : rows(names)
    {
        QFile::copy(kTemplate, rpt());
        db.exec(QStringLiteral("begin"));
        for (int k = 0; k < names.size(); ++k) {
            QVariantList v{QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')), QStringLiteral("1/05/27"), names.at(k).text};
            for (int j = 0; j < 22; ++j)
                v << amountOf(k + 1, j);
            QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), v));
        }
        db.exec(QStringLiteral("commit"));
    }
    QString rpt() const { return db.folder() + QStringLiteral("/GajiKaryawan.rpt"); }
    QString pdf() const { return out.filePath(QStringLiteral("laporan.pdf")); }

    void setFont(const QString &font)
    {
        QFile in(kTemplate);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QRegularExpression(QStringLiteral("\\nhuruf\\s*=[^\\n]*")), QStringLiteral("\nhuruf = ") + font);
        QFile::remove(rpt());
        QFile f(rpt());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    // The slips into pdf() by `route`: straight, preview (saved from it) or
    // print (printed from the preview to a PDF file).
    void print(const QString &route)
    {
        ui::FakeDialogs fake;
        QWidget owner;
        owner.show();
        Report r(&owner);
        r.setReportFileName(rpt());
        if (route == QLatin1String("straight")) {
            r.setDestination(Report::PdfFile);
            r.setOutputFileName(pdf());
            r.setAction(Report::Run);
            QVERIFY2(r.errorString().isEmpty(), qPrintable(r.errorString()));
        } else {
            r.setDestination(Report::Preview);
            r.setAction(Report::Run);
            report::PreviewWindow *w = r.previewWindow();
            QVERIFY2(w, qPrintable(r.errorString()));
            if (route == QLatin1String("preview")) {
                QVERIFY(w->saveAsPdf(pdf()));
            } else {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setPageSize(QPageSize(QPageSize::A4));
                printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
                printer.setOutputFileName(pdf());
                QVERIFY(w->printTo(&printer));
            }
            w->close();
        }
        QVERIFY2(fake.messages.isEmpty(), qPrintable(fake.last().text));
    }
};

// The slips of `text`, in order, split at the organisation's name.
QStringList slips(const QString &text)
{
    QStringList blocks = text.split(kOrganisation);
    blocks.removeFirst();
    return blocks;
}

// How much darker than white and how much coloured `image` is.
struct Ink {
    double dark = 0;
    int coloured = 0; // pixels whose channels differ by more than 60
};
Ink inkOf(const QImage &image)
{
    Ink ink;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            ink.dark += 255 - qGray(row[x]);
            const int spread = std::max({qRed(row[x]), qGreen(row[x]), qBlue(row[x])})
                               - std::min({qRed(row[x]), qGreen(row[x]), qBlue(row[x])});
            if (spread > 60)
                ++ink.coloured;
        }
    }
    return ink;
}

// The first page of `pdf` at 100 dpi.
QImage rasterOf(const QString &pdf)
{
    const QString prefix = pdf + QStringLiteral(".r");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-f"),
                                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                     pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The first page of the slips of `p` as the preview draws it.
QImage previewOf(Payroll &p)
{
    QString error;
    report::ReportTemplate t;
    if (!t.load(p.rpt(), &error))
        return QImage();
    report::SlipRenderer r(t);
    QImage page(827, 1169, QImage::Format_RGB32); // A4 at 100 dpi
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::white);
    if (!r.prepare(&page, &error))
        return QImage();
    QPainter painter(&page);
    QVector<QStringList> rows;
    QStringList row;
    row << QStringLiteral("001") << QStringLiteral("1/05/27") << p.rows.first().text;
    for (int j = 0; j < 22; ++j)
        row << amountOf(1, j);
    rows << row;
    r.drawPage(painter, rows, 1, 1);
    return page;
}
} // namespace

class TestReportNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        for (const char *tool : {"pdftotext", "pdftoppm", "mutool", "qpdf"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is needed (poppler-utils, mupdf-tools, qpdf): scripts/pasang.sh installs it").arg(tool)));
        const QStringList families = QFontDatabase::families();
        if (ownFonts()) {
            QVERIFY2(!families.contains(QStringLiteral("Noto Sans Devanagari")), "the test's own fonts are not in use");
        } else {
            for (const char *family : {"Noto Sans Devanagari", "Noto Sans Tamil", "Noto Sans Arabic", "Noto Sans Hebrew",
                                       "Noto Sans Thai", "Noto Sans Khmer", "Noto Sans Sinhala", "Noto Sans CJK SC",
                                       "Noto Color Emoji"})
                QVERIFY2(families.contains(QLatin1String(family)),
                         qPrintable(QStringLiteral("font %1 is needed: scripts/pasang.sh installs it").arg(family)));
        }
        const QRawFont helvetica = QRawFont::fromFont(QFont(QStringLiteral("Helvetica")));
        QVERIFY2(helvetica.isValid() && helvetica.fontTable("glyf").isEmpty(),
                 "\"Helvetica\" must name a font without TrueType outlines (fonts-urw-base35)");
    }

    // Every name on one run of slips, by every route, with a TrueType
    // template font (DejaVu Sans) and one drawn as Type 3 fonts
    // ("Helvetica"): no crash, no message, and each slip's name, amounts and
    // labels read back.
    void everyNameReadsBack_data()
    {
        QTest::addColumn<bool>("own"); // the test's own fonts, or those installed
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("route");
        for (const bool own : {true, false})
            for (const char *font : {"", "Helvetica"})
                for (const char *route : {"straight", "preview", "print"})
                    QTest::addRow("%s, %s, %s", own ? "DejaVu and URW only" : "installed fonts",
                                  *font ? "Type 3 (Helvetica)" : "TrueType", route)
                        << own << QString::fromLatin1(font) << QString::fromLatin1(route);
    }
    void everyNameReadsBack()
    {
        QFETCH(bool, own);
        QFETCH(QString, font);
        QFETCH(QString, route);
        if (own && !ownFonts()) {
            runWithOwnFonts(QTest::currentTestFunction(), QTest::currentDataTag());
            return;
        }
        Payroll p(names());
        if (!font.isEmpty())
            p.setFont(font);
        p.print(route);
        if (QTest::currentTestFailed())
            return;

        // A well-formed file, no marked text that tells nothing.
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), p.pdf()});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput() + check.readAllStandardError());
        const QString plain = p.out.filePath(QStringLiteral("plain.pdf"));
        QVERIFY(run(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), p.pdf(), plain})
                    .isEmpty());
        QFile decompressed(plain);
        QVERIFY(decompressed.open(QIODevice::ReadOnly));
        const QByteArray content = decompressed.readAll();
        QVERIFY(content.contains("/Contents"));
        QVERIFY(!QRegularExpression(QStringLiteral("/ActualText\\s*<feff>"), QRegularExpression::CaseInsensitiveOption)
                     .match(QString::fromLatin1(content))
                     .hasMatch());

        const QString text = popplerText(p.pdf());
        const QStringList blocks = slips(text);
        QCOMPARE(blocks.size(), p.rows.size());
        const QStringList mupdfBlocks = slips(mupdfText(p.pdf()));
        QCOMPARE(mupdfBlocks.size(), p.rows.size());
        for (int k = 0; k < p.rows.size(); ++k) {
            const Name &n = p.rows.at(k);
            const QString &b = blocks.at(k);
            const QString what = QStringLiteral("%1 (%2) in\n%3").arg(QLatin1String(n.tag), n.text, b);
            if (n.reads == Reads::Exactly)
                QVERIFY2(countWhole(blanksBesideRtlLeft(b), blanksBesideRtlLeft(n.text)) == 1, qPrintable(what));
            else
                QVERIFY2(everyLetterIn(b, n.text), qPrintable(what));
            QVERIFY2(b.count(QStringLiteral("Jumlah Total Gaji")) == 1, qPrintable(what));
            for (const QString &label : kLabels)
                QVERIFY2(b.contains(label), qPrintable(label + QStringLiteral(": ") + what));
            for (int j = 0; j < 22; ++j)
                QVERIFY2(countWhole(b, report::formatAmount(amountOf(k + 1, j))) == 1, qPrintable(what));

            const QString &m = mupdfBlocks.at(k);
            const QString mwhat = QStringLiteral("MuPDF: %1 (%2) in\n%3").arg(QLatin1String(n.tag), n.text, m);
            if (n.mupdf == MuPdf::Exactly)
                QVERIFY2(countWhole(m, n.text) == 1, qPrintable(mwhat));
            for (const QString &word : n.text.split(QLatin1Char(' ')))
                QVERIFY2(n.mupdf != MuPdf::EachWord || countWhole(m, word) == 1, qPrintable(word + QStringLiteral(": ") + mwhat));
            for (int j = 0; j < 22; ++j)
                QVERIFY2(countWhole(m, report::formatAmount(amountOf(k + 1, j))) == 1, qPrintable(mwhat));
        }
    }

    // What the preview shows the PDF shows: a character no font has is a
    // box, a colour emoji is drawn in colour; neither is left blank.
    void neitherBoxesNorEmojiAreBlank_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("Devanagari without a font, TrueType") << true << "" << "\u0915\u093f\u0936\u094b\u0930" << false;
        QTest::newRow("Devanagari without a font, Type 3") << true << "Helvetica" << "\u0915\u093f\u0936\u094b\u0930" << false;
        QTest::newRow("unassigned and private-use characters, Type 3 (an empty glyph for what the font lacks)")
            << false << "Helvetica" << "\u0378\u0379\U000F0001" << false;
        QTest::newRow("a colour emoji, TrueType") << false << "" << "\U0001F970\U0001F98A" << true;
        QTest::newRow("a colour emoji, Type 3") << false << "Helvetica" << "\U0001F970\U0001F98A" << true;
    }
    void neitherBoxesNorEmojiAreBlank()
    {
        QFETCH(bool, own);
        QFETCH(QString, font);
        QFETCH(QString, name);
        QFETCH(bool, coloured);
        if (own && !ownFonts()) {
            runWithOwnFonts(QTest::currentTestFunction(), QTest::currentDataTag());
            return;
        }
        // The same slip with a name of a Latin letter and with that letter
        // and `name`: the latter has as much more ink as `name` draws.
        Ink ink[2][2]; // [plain, with name][preview, PDF]
        for (int withName = 0; withName < 2; ++withName) {
            Payroll p({Name{"", withName ? QStringLiteral("X ") + name : QStringLiteral("X"), Reads::Exactly, MuPdf::Any}});
            if (!font.isEmpty())
                p.setFont(font);
            const QImage preview = previewOf(p);
            QVERIFY(!preview.isNull());
            ink[withName][0] = inkOf(preview);
            p.print(QStringLiteral("straight"));
            const QImage page = rasterOf(p.pdf());
            QVERIFY(!page.isNull());
            ink[withName][1] = inkOf(page);
        }
        for (int where = 0; where < 2; ++where) {
            const QString what = QStringLiteral("%1: ink %2 -> %3, coloured pixels %4 -> %5")
                                     .arg(where ? QStringLiteral("PDF") : QStringLiteral("preview"))
                                     .arg(ink[0][where].dark)
                                     .arg(ink[1][where].dark)
                                     .arg(ink[0][where].coloured)
                                     .arg(ink[1][where].coloured);
            // Each of the characters at 100 dpi inks at least 20 pixels' worth.
            QVERIFY2(ink[1][where].dark - ink[0][where].dark > 20 * 255 * 2, qPrintable(what));
            if (coloured)
                QVERIFY2(ink[1][where].coloured - ink[0][where].coloured > 40, qPrintable(what));
        }
    }
};

QTEST_MAIN(TestReportNames)
#include "test_report_names.moc"

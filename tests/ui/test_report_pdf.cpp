// The report component: the slips it renders into a PDF (read back with
// pdftotext), and the messages it gives instead of a report.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "data/Lokasi.h"
#include "data/Tabel.h"
#include "report/PreviewWindow.h"
#include "report/AmountFormat.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QElapsedTimer>
#include <QRectF>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

using report::Report;

namespace {
const QString kTemplate = QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt");

QString cetakFormula(const QString &first, const QString &last)
{
    // Builds a range test on the number column compared as text. For "1" and "2" it gives "{
    // Gaji_Pegawai.NoInduk}>='1'and{Gaji_Pegawai.NoInduk}<='2'". As text, "10" falls between "1"
    // and "2", while "20" and "3" fall outside. The expected lists below rely on this.
    return QStringLiteral("{ Gaji_Pegawai.NoInduk}>='") + first + QStringLiteral("'") + QStringLiteral("and")
           + QStringLiteral("{Gaji_Pegawai.NoInduk}<='") + last + QStringLiteral("'");
}

// The labels the slip prints beside the 22 amounts, in column order.
const QStringList kLabels{"Gaji Dasar",       "Indeks Gaji Dasar", "Iuran Pensiun",       "Jumlah Gaji",
                          "Tunjangan Rumah",  "Tunjangan Transport", "Tunjangan Jabatan", "Premi",
                          "Bahan Pokok",      "Widuan",            "Jumlah Tunjangan",    "Dinas",
                          "Zakat/Infak",      "Qurban",            "BTN",                 "BRI",
                          "SP",               "D.Wanita",          "Koperasi",            "Lain-lain",
                          "Jumlah Potongan",  "Jumlah Total Gaji"};

// One row of the payroll table as a test inserts it. It is kept so that a slip read back from the
// PDF can be checked against what was stored.
struct Slip {
    QString noInduk, tanggal, nama;
    QStringList amounts; // as stored
};

// Every slip gets amounts of its own, so a slip that shows another row's
// value, or a value in the wrong line, shows up.
Slip makeSlip(int k, const QString &noInduk, const QString &tanggal)
{
    Slip s{noInduk, tanggal, QStringLiteral("Pegawai %1").arg(k), {}};
    // Amount j of slip k is (k*100 + j)*1000 + j. Slip 1 gets 100000 up to 121021, and slip 3,
    // column 5 gets 305005. Since j stays below 100, no two slips and no two columns share a
    // value.
    for (int j = 0; j < 22; ++j)
        s.amounts << QString::number((k * 100 + j) * 1000 + j);
    return s;
}

// Holds a fresh database with the template copied beside it and a temporary folder for the PDF.
// run() points a Report at these. The slips are kept in insertion order so that find() can look up
// the one a printed block names.
struct Printing {
    fixture::Database db;
    QList<Slip> slips; // in the order they were inserted
    QTemporaryDir out;

    explicit Printing(bool someRows = true)
    {
        QFile::copy(kTemplate, db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        // Nine rows, with dates as month/day/year. NoInduk "1" comes three times and "10" twice,
        // so a selection must print every row of a number, not only one.
        const QList<QPair<QString, QString>> rows{{"10", "3/02/04"}, {"2", "6/30/99"},  {"1", "12/01/04"},
                                                  {"3", "1/01/04"},  {"1", "1/05/04"},  {"20", "1/01/04"},
                                                  {"10", "3/01/04"}, {"1", "2/01/04"},  {"0", "1/01/04"}};
        // With someRows false the table stays empty, and the test adds its own slips through
        // add().
        for (int k = 0; someRows && k < rows.size(); ++k)
            add(makeSlip(k + 1, rows.at(k).first, rows.at(k).second));
    }

    void add(const Slip &s)
    {
        // Column order is number, date, name, then the 22 amounts in the order of kLabels.
        QVariantList v{s.noInduk, s.tanggal, s.nama};
        for (const QString &a : s.amounts)
            v << a;
        // On a failed insert, QVERIFY marks the test failed and returns from add() before the slip
        // is listed.
        QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), v));
        slips << s;
    }

    // A linear search by number and date. A pair that was never inserted yields an empty Slip.
    Slip find(const QString &noInduk, const QString &tanggal) const
    {
        for (const Slip &s : slips)
            if (s.noInduk == noInduk && s.tanggal == tanggal)
                return s;
        return {};
    }

    QString pdf() const { return out.filePath(QStringLiteral("laporan.pdf")); }

    bool run(Report &r, const QString &formula)
    {
        // The template used is the copy beside the database, so tests may rewrite it without
        // touching the shipped one.
        r.setReportFileName(db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        r.setSelectionFormula(formula);
        r.setDestination(Report::PdfFile);
        r.setOutputFileName(pdf());
        // reload() comes after the file name and formula are set and before Run, so the template
        // on disk is read again. The run counts as good when the component leaves no error string.
        r.reload();
        r.setAction(Report::Run);
        return r.errorString().isEmpty();
    }
};

// The shipped template with some keys of [halaman] set otherwise, written
// beside the database.
void writeTemplate(const QString &path, const QStringList &settings)
{
    QFile in(kTemplate);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    // Each setting "key = value" replaces the whole line of that key. For example, "ukuran = 14"
    // replaces the line that starts with "ukuran" and an equals sign.
    for (const QString &kv : settings) {
        const QString key = kv.section(QLatin1Char('='), 0, 0).trimmed();
        // The match needs a newline before the key, so the key's line must not be the template's
        // very first line. A key that is not found fails the check below, naming the key.
        const QRegularExpression line(QStringLiteral("\\n%1\\s*=[^\\n]*").arg(key));
        QVERIFY2(text.contains(line), qPrintable(key));
        text.replace(line, QStringLiteral("\n") + kv);
    }
    QFile::remove(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
}

// The words of each page of a PDF with their boxes (pdftotext -bbox).
struct PdfWord {
    QString text;
    // Corners as pdftotext -bbox reports them, in points of the page.
    QRectF box;
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};
QList<PdfPage> pdfWords(const QString &pdf)
{
    // pdftotext writes HTML in which each page element holds word elements with their corners.
    // Splitting at "</page>" gives one chunk per page plus the tail after the last page. That tail
    // has no page tag and is skipped. A failure, or a run longer than a minute, gives an empty
    // list.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<PdfPage> pages;
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QString &chunk : html.split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch pm = pageRe.match(chunk);
        if (!pm.hasMatch())
            continue;
        // The page size is kept so that noTextOverprintsAnother can check that every word lies on
        // its sheet.
        PdfPage page{QSizeF(pm.captured(1).toDouble(), pm.captured(2).toDouble()), {}};
        auto it = wordRe.globalMatch(chunk);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            page.words << PdfWord{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
        }
        pages << page;
    }
    return pages;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // -layout keeps each printed line together with its columns, so a label and its amount stay on
    // one line. Each page ends in a form feed, which the tests count as pages. An empty result
    // means pdftotext failed or ran over a minute.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF as pdftotext reads it in reading order, without the
// marks it puts around right-to-left words (they say the direction; they
// are not text of the page).
QString plainPdfText(const QString &pdf)
{
    QProcess p;
    // Without -layout the text comes in reading order, which is what the right-to-left checks
    // need.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The removed code points are the left-to-right and right-to-left marks, the embedding and
    // override controls, and the isolates.
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return text;
}

// `text` without the blanks beside right-to-left letters. A reader that
// orders a line's characters by their place, as poppler does, takes the
// blank after a right-to-left word into that word's run and reverses it
// with the run: "Dewi \u05e9\u05dc\u05d5\u05dd Sari" reads back as
// "Dewi  \u05e9\u05dc\u05d5\u05ddSari", whoever wrote the PDF.
QString blanksBesideRtlLeft(const QString &text)
{
    // Both the expected name and the text read back go through this. The Hebrew name and its
    // read-back form therefore both become "Dewi", the Hebrew word and "Sari" with no blanks
    // between, and compare equal.
    static const QRegularExpression re(QStringLiteral("\\s+(?=[\\p{Hebrew}\\p{Arabic}])|(?<=[\\p{Hebrew}\\p{Arabic}])\\s+"));
    return QString(text).remove(re);
}

// An amount as the slip prints it: grouped by "." and a fraction after ",".
QString printed(const QString &stored)
{
    // The expected form comes from the component's own formatter, so the read-back tests check
    // where an amount lands. fractionsAndOddAmountsPrintAsAUserReadsThem checks the format itself
    // against literal strings.
    return report::formatAmount(stored);
}

// How often `word` stands in `text` with no letter, digit or mark of its own
// kind right before or after it.
int countWhole(const QString &text, const QString &word)
{
    // The look-behind refuses a letter, digit, mark, "." or "," before the word. The look-ahead
    // refuses a letter, digit or mark after it, and refuses "." or "," only when a digit follows.
    // So "500" is not counted inside "1.500" or "500,25", but it counts in "500." at a sentence's
    // end. A combining mark such as U+0301 after the word also stops the match.
    const QRegularExpression re(QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}.,])") + QRegularExpression::escape(word)
                                + QStringLiteral("(?![\\p{L}\\p{N}\\p{M}]|[.,]\\d)"));
    int n = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// The files (not folders) in `folder`, hidden ones too.
QStringList filesIn(const QString &folder)
{
    // Hidden and System are included so that a leftover temporary file whose name begins with a
    // dot still counts.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the test function `function` with its data row `tag` once more, in a
// process of its own with a mount namespace of its own (where it may mount
// a small disk for itself: as root, or as the root of a user namespace of
// its own), `variable` set in its environment. Fails when no such process
// can be had here (scripts/pasang.sh installs what it needs), and with the
// process's output when it fails.
void runInOwnMountNamespace(const char *function, const char *tag, const char *variable)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QFAIL("unshare (util-linux) is needed for a small disk of the test's own: run scripts/pasang.sh");
    QStringList args;
    // When not run as root, --user with --map-root-user makes the child root inside a new user
    // namespace. That lets it mount within its own mount namespace.
    if (geteuid() != 0)
        args << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    // Private propagation keeps the child's tmpfs mount from showing up outside it. The child is
    // this same test binary, given "function:tag" so that QtTest runs only that one data row.
    args << QStringLiteral("--mount") << QStringLiteral("--propagation") << QStringLiteral("private")
         << QCoreApplication::applicationFilePath() << QStringLiteral("%1:%2").arg(QLatin1String(function), QString::fromUtf8(tag));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable tells the rerun to do the work itself instead of starting yet another child.
    env.insert(QLatin1String(variable), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(unshare, args);
    QVERIFY(p.waitForFinished(180000));
    const QString out = QString::fromLocal8Bit(p.readAll());
    // When unshare cannot create the namespaces, its output begins with "unshare:". That case is
    // told apart here from a test that ran and failed.
    if (out.startsWith(QLatin1String("unshare:")))
        QFAIL(qPrintable(QStringLiteral("no mount namespace of its own here (run the tests as root, or where user "
                                        "namespaces are allowed): ")
                         + out.trimmed()));
    // An exit code of 0 alone is not taken as success. The output must also show the PASS line of
    // exactly this function and row.
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                 && out.contains(QStringLiteral("PASS   : TestReportPdf::%1(%2)").arg(QLatin1String(function), QString::fromUtf8(tag))),
             qPrintable(out));
}

// A disk of `bytes` (a tmpfs) mounted on `folder` while it lives; the
// process must be root of its mount namespace.
struct SmallDisk {
    // Mount point, created by the constructor if it is missing.
    QString folder;
    // Only a disk this object mounted is unmounted again.
    bool mounted = false;
    QString error;
    // Creates the folder, then mounts a tmpfs whose size option is in bytes, e.g. 4 << 20 gives
    // size=4194304. On failure, mounted stays false and error holds the system's text for errno,
    // so the caller must check mounted.
    SmallDisk(const QString &at, qint64 bytes) : folder(at)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
        if (!mounted)
            error = QString::fromLocal8Bit(std::strerror(errno));
    }
    // Leaves `free` bytes free beside what it holds now.
    bool shrinkTo(qint64 free)
    {
        struct statvfs st {};
        if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0)
            return false;
        // Used space is the number of blocks that are not free times the fragment size. Remounting
        // with that plus free sets the new limit: 200 KiB used and 16 KiB asked gives size=221184.
        const qint64 used = qint64(st.f_blocks - st.f_bfree) * qint64(st.f_frsize);
        const QByteArray options = "size=" + QByteArray::number(used + free);
        // MS_REMOUNT changes the limit of the same tmpfs, so the files already on it stay.
        return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_REMOUNT, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the disk away even while a file on it is still open.
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }
};

// Checks one slip's text: number, name, date and every amount beside its label.
void verifySlip(const QString &text, const Slip &s)
{
    // The organisation's name heads every slip. The caller puts it back after splitting on it.
    QVERIFY2(text.contains(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi")), qPrintable(text));
    for (const char *section : {"Penghasilan", "Tunjangan", "Potongan"})
        QVERIFY2(text.contains(QLatin1String(section)), section);
    // The name must follow "Nama", blanks and ": ", and be followed by a blank. So "Pegawai 1"
    // does not match a printed "Pegawai 10".
    QVERIFY2(QRegularExpression(QStringLiteral("Nama\\s+: ") + s.nama + QStringLiteral("\\s")).match(text).hasMatch(),
             qPrintable(text));
    for (int j = 0; j < 22; ++j) {
        // 1.0xx.0yy: grouped by "." the Indonesian way
        QString digits = s.amounts.at(j);
        QString grouped;
        // Dots go before every position whose distance from the end is a multiple of three.
        // "1005005" (slip 10, column 5) becomes "1.005.005".
        for (int i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += QLatin1Char('.');
            grouped += digits.at(i);
        }
        // Label and amount must stand as whole words with only blanks between them. This works on
        // layout text, where both share one line.
        const QRegularExpression re(QStringLiteral("(^|\\s)") + QRegularExpression::escape(kLabels.at(j))
                                    + QStringLiteral("\\s+") + QRegularExpression::escape(grouped) + QStringLiteral("(\\s|$)"));
        QVERIFY2(re.match(text).hasMatch(), qPrintable(kLabels.at(j) + QStringLiteral(" ") + grouped + QStringLiteral(" in\n") + text));
    }
}
} // namespace

// Each test builds its own database through Printing, so no test depends on another's rows. Each
// holds a ui::FakeDialogs and checks its messages instead of real dialogs.
class TestReportPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        // Every test reads its PDF back with pdftotext, so a missing tool stops the whole run here
        // with the install hint.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils) is needed: scripts/pasang.sh installs it");
    }

    void printsExactlyTheSelectedSlips_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("expected"); // "NoInduk Tanggal" in printing order
        // The expected lists keep NoInduk in text order and, within one number, dates in time
        // order: 1/05/04, then 2/01/04, then 12/01/04.
        QTest::newRow("1 to 2 as text: 1, 10 and 2, every row of each")
            << cetakFormula("1", "2")
            << QStringList{"1 1/05/04", "1 2/01/04", "1 12/01/04", "10 3/01/04", "10 3/02/04", "2 6/30/99"};
        QTest::newRow("one number") << cetakFormula("20", "20") << QStringList{"20 1/01/04"};
        QTest::newRow("the whole table") << QString()
                                         << QStringList{"0 1/01/04", "1 1/05/04", "1 2/01/04", "1 12/01/04", "10 3/01/04",
                                                        "10 3/02/04", "2 6/30/99", "20 1/01/04", "3 1/01/04"};
    }
    void printsExactlyTheSelectedSlips()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, expected);
        Printing t;
        ui::FakeDialogs fake;
        Report r(nullptr);
        QVERIFY2(t.run(r, formula), qPrintable(r.errorString()));
        QVERIFY(fake.messages.isEmpty());
        // The component's own row count must equal the number of selected rows.
        QCOMPARE(r.lastRowCount(), expected.size());

        const QString text = pdfText(t.pdf());
        QVERIFY(!text.isEmpty());
        // The footer counts the pages.
        const int pages = r.lastPageCount();
        // Every page holds at least one slip, so there are no more pages than slips.
        QVERIFY(pages >= 1 && pages <= expected.size());
        QCOMPARE(text.count(QLatin1Char('\f')), pages);
        // %1 is used twice, so the footer must read "N of N" with N the page count, which appears
        // only on the last page.
        QVERIFY2(text.contains(QStringLiteral("Halaman %1 dari %1").arg(pages)), qPrintable(text));

        // Split into slips at the organisation's name; each names its row.
        QStringList blocks = text.split(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi"));
        // The chunk before the first organisation name holds no slip and is dropped.
        blocks.removeFirst();
        QCOMPARE(blocks.size(), expected.size());
        QCOMPARE(text.count(QStringLiteral("Jumlah Total Gaji")), expected.size());
        const QRegularExpression no(QStringLiteral("No\\. Induk : (\\S+)"));
        // The payroll date prints in words ("5 Januari 2004" for 1/05/04).
        const QRegularExpression tgl(QStringLiteral("Tanggal\\s+: (\\d+ \\S+ \\d{4})"));
        QStringList got, shown;
        for (const QString &b : blocks)
            got << no.match(b).captured(1) + QLatin1Char(' ') + tgl.match(b).captured(1);
        for (const QString &e : expected)
            shown << e.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')
                         + report::formatPayrollDate(e.section(QLatin1Char(' '), 1));
        QCOMPARE(got, shown);
        for (int i = 0; i < blocks.size(); ++i) {
            const QStringList key = expected.at(i).split(QLatin1Char(' '));
            // The organisation name is put back because split removed it and verifySlip looks for
            // it.
            verifySlip(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi") + blocks.at(i), t.find(key.at(0), key.at(1)));
            // Stop at the first failing slip so that one fault is not repeated for every slip
            // after it.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // One document of slips whose names are shaped in every way a name can
    // be, among plain ones: whatever the other names, the text of every slip
    // reads back as it is printed (names, numbers, amounts, dates, labels),
    // whichever way the PDF is written and whatever the template's font.
    void theTextOfEverySlipReadsAsPrinted_data()
    {
        QTest::addColumn<QString>("font");     // of the template; empty: as shipped (DejaVu Sans)
        QTest::addColumn<QString>("route");    // straight, preview, print
        QTest::addColumn<QString>("embedded"); // how pdffonts lists the template font
        QTest::newRow("TrueType, straight to PDF") << "" << "straight" << "CID TrueType";
        QTest::newRow("TrueType, saved from the preview") << "" << "preview" << "CID TrueType";
        QTest::newRow("TrueType, printed to a PDF file") << "" << "print" << "CID TrueType";
        QTest::newRow("Helvetica (not TrueType), straight to PDF") << "Helvetica" << "straight" << "Type 3";
        QTest::newRow("Helvetica (not TrueType), saved from the preview") << "Helvetica" << "preview" << "Type 3";
    }
    void theTextOfEverySlipReadsAsPrinted()
    {
        QFETCH(QString, font);
        QFETCH(QString, route);
        QFETCH(QString, embedded);
        if (!font.isEmpty()) {
            // A "glyf" table means TrueType outlines. Helvetica must resolve to a font without
            // one, so the PDF carries the font type the data row expects.
            const QRawFont raw = QRawFont::fromFont(QFont(font));
            if (!raw.isValid() || !raw.fontTable("glyf").isEmpty())
                QFAIL("\"Helvetica\" is a TrueType font here: fonts-urw-base35 is needed (scripts/pasang.sh installs it)");
        }
        // name, payroll date, and an amount where a doubled digit shows
        const QList<QStringList> cases{
            {QStringLiteral("Budi Santoso"), QStringLiteral("1/05/27"), QStringLiteral("500")},
            {QStringLiteral("Arifin Taufik"), QStringLiteral("2/14/26"), QStringLiteral("1240001.24")},      // fi twice
            {QStringLiteral("Rafli Effendi"), QStringLiteral("12/31/26"), QStringLiteral("20026")},          // fl, ff
            {QStringLiteral("Syafiq"), QStringLiteral("3/01/27"), QStringLiteral("1860000")},                // fi
            {QStringLiteral("Re\u0301ne\u0301"), QStringLiteral("6/30/99"), QStringLiteral("74074.02")},    // e and U+0301
            {QStringLiteral("Dewi \u05e9\u05dc\u05d5\u05dd Sari"), QStringLiteral("7/07/07"), QStringLiteral("33")}, // Hebrew
            {QStringLiteral("\u738b Anna Banana"), QStringLiteral("8/08/08"), QStringLiteral("1000000")},  // in no font here
            {QStringLiteral("Sari \U0001F600 Wulandari"), QStringLiteral("9/09/09"), QStringLiteral("909")}, // an emoji
            {QStringLiteral("Siti Aminah"), QStringLiteral("10/10/10"), QStringLiteral("999999999")},
        };
        Printing t(false);
        for (int k = 0; k < cases.size(); ++k) {
            // arg(k + 1, 2, 10, '0') pads to two digits, so the first case gets "01" and the last
            // "09".
            Slip s = makeSlip(k + 1, QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')), cases.at(k).at(1));
            s.nama = cases.at(k).at(0);
            // Index 21 is "Jumlah Total Gaji" in kLabels. Each case's third value replaces that
            // amount.
            s.amounts[21] = cases.at(k).at(2);
            t.add(s);
        }
        const QString rpt = t.db.folder() + QStringLiteral("/GajiKaryawan.rpt");
        // The font is set only in the copy beside the database, after the slips are inserted.
        if (!font.isEmpty())
            writeTemplate(rpt, {QStringLiteral("huruf = ") + font});

        ui::FakeDialogs fake;
        QWidget owner;
        owner.show();
        Report r(&owner);
        // The straight route goes through run() like the other tests. The preview and print routes
        // take the window from previewWindow() and write the PDF from there.
        if (route == QLatin1String("straight")) {
            QVERIFY2(t.run(r, QString()), qPrintable(r.errorString()));
        } else {
            r.setReportFileName(rpt);
            r.setDestination(Report::Preview);
            r.setAction(Report::Run);
            report::PreviewWindow *w = r.previewWindow();
            QVERIFY2(w, qPrintable(r.errorString()));
            if (route == QLatin1String("preview")) {
                QVERIFY(w->saveAsPdf(t.pdf()));
            } else {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setPageSize(QPageSize(QPageSize::A4));
                // An A4 page with 12 mm margins at high resolution. The PDF is written by Qt's
                // printer rather than by the component's PDF destination.
                printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
                printer.setOutputFileName(t.pdf());
                QVERIFY(w->printTo(&printer));
            }
            w->close();
        }
        QVERIFY2(fake.messages.isEmpty(), qPrintable(fake.last().text));

        // pdffonts lists the fonts the PDF carries. Its output must name the type the data row
        // expects, which shows which writing path was taken.
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {t.pdf()});
        QVERIFY(fonts.waitForFinished(60000));
        const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
        QVERIFY2(fontList.contains(embedded), qPrintable(fontList));

        const QString text = plainPdfText(t.pdf());
        QStringList blocks = text.split(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi"));
        blocks.removeFirst();
        QCOMPARE(blocks.size(), cases.size());
        QCOMPARE(text.count(QStringLiteral("Jumlah Total Gaji")), cases.size());
        for (int k = 0; k < cases.size(); ++k) {
            const Slip &s = t.slips.at(k);
            const QString &b = blocks.at(k);
            const QString what = QStringLiteral("slip of %1 in\n%2").arg(s.nama, b);
            const QString name = blanksBesideRtlLeft(s.nama);
            // The name is counted once in the whole document and once in its own block, so it
            // printed on its own slip only. Blanks beside right-to-left letters are dropped on
            // both sides first.
            QVERIFY2(countWhole(blanksBesideRtlLeft(text), name) == 1 && countWhole(blanksBesideRtlLeft(b), name) == 1,
                     qPrintable(what));
            // countWhole keeps "01" from matching inside a longer number or a date.
            QVERIFY2(countWhole(b, s.noInduk) == 1, qPrintable(what));
            QVERIFY2(countWhole(b, report::formatPayrollDate(s.tanggal)) == 1, qPrintable(what));
            QVERIFY2(b.count(QStringLiteral("Jumlah Total Gaji")) == 1, qPrintable(what));
            for (int j = 0; j < 22; ++j)
                QVERIFY2(countWhole(text, printed(s.amounts.at(j))) == 1 && countWhole(b, printed(s.amounts.at(j))) == 1,
                         qPrintable(printed(s.amounts.at(j)) + QStringLiteral(" of the ") + what));
            for (const QString &label : kLabels)
                QVERIFY2(b.count(label) >= 1, qPrintable(label + QStringLiteral(" of the ") + what));
        }
    }

    void fractionsAndOddAmountsPrintAsAUserReadsThem()
    {
        Printing t;
        Slip s = makeSlip(50, QStringLiteral("77"), QStringLiteral("5/08/04"));
        // The stored amounts differ in form: a fraction after ".", a fraction after ",", an empty
        // value and a negative one. All must print grouped by "." with the fraction after ",", and
        // the empty one as 0.
        s.amounts[1] = QStringLiteral("222222.06");
        s.amounts[2] = QStringLiteral("74074,02");
        s.amounts[7] = QString();
        s.amounts[21] = QStringLiteral("-35000");
        t.add(s);
        ui::FakeDialogs fake;
        Report r(nullptr);
        // Only "77" is selected from among the nine default rows and this one.
        QVERIFY(t.run(r, cetakFormula("77", "77")));
        const QString text = pdfText(t.pdf());
        QVERIFY2(QRegularExpression(QStringLiteral("Indeks Gaji Dasar\\s+222\\.222,06\\s")).match(text).hasMatch(), qPrintable(text));
        QVERIFY2(QRegularExpression(QStringLiteral("Iuran Pensiun\\s+74\\.074,02\\s")).match(text).hasMatch(), qPrintable(text));
        QVERIFY2(QRegularExpression(QStringLiteral("Premi\\s+0\\s")).match(text).hasMatch(), qPrintable(text));
        QVERIFY2(QRegularExpression(QStringLiteral("Jumlah Total Gaji\\s+-35\\.000\\s")).match(text).hasMatch(), qPrintable(text));
    }

    void nothingSelectedPrintsOnePageSayingSo()
    {
        Printing t;
        ui::FakeDialogs fake;
        Report r(nullptr);
        // As text, "2" sorts after "10", so no number is both at least "2" and at most "10", and
        // nothing is selected.
        QVERIFY(t.run(r, cetakFormula("2", "10")));
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(r.lastRowCount(), 0);
        QCOMPARE(r.lastPageCount(), 1);
        const QString text = pdfText(t.pdf());
        QVERIFY2(text.contains(QStringLiteral("Tidak ada data gaji karyawan")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Jumlah Total Gaji")));
        // One form feed, so exactly one page.
        QCOMPARE(text.count(QLatin1Char('\f')), 1);
    }

    void anEditedTemplateIsReadAgainAfterReload()
    {
        Printing t;
        ui::FakeDialogs fake;
        Report r(nullptr);
        // Row "3" is the fourth one inserted, so its name is "Pegawai 4". The edited title must
        // therefore print as "Slip Pegawai 4 (3)".
        QVERIFY(t.run(r, cetakFormula("3", "3")));
        QFile f(t.db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString content = QString::fromUtf8(f.readAll());
        f.close();
        // The fixed title is replaced with field placeholders, so the edited template prints
        // values from the row.
        content.replace(QStringLiteral("SLIP GAJI KARYAWAN"), QStringLiteral("Slip {NamaPegawai} ({NoInduk})"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content.toUtf8());
        f.close();

        // Without reload the template read before stays in use.
        r.setAction(Report::Run);
        // The second run keeps the file name, formula and output set by run(), and overwrites the
        // same PDF.
        QVERIFY(pdfText(t.pdf()).contains(QStringLiteral("SLIP GAJI KARYAWAN")));
        r.reload();
        r.setAction(Report::Run);
        const QString text = pdfText(t.pdf());
        QVERIFY2(text.contains(QStringLiteral("Slip Pegawai 4 (3)")), qPrintable(text));
    }

    void problemsAreToldNotPrinted_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("formula") << "formula" << "Rumus seleksi tidak dapat dibaca: teks tidak ditutup" << int(ui::Icon::Exclamation);
        QTest::newRow("template missing") << "no template" << "Template laporan tidak ditemukan:\n%1" << int(ui::Icon::Exclamation);
        QTest::newRow("template broken") << "broken template" << "Template laporan tidak dapat dibaca:\n%1\n\nbaris 1:" << int(ui::Icon::Exclamation);
        QTest::newRow("database missing") << "no database" << "Database tidak dapat dibuka:\n" << int(ui::Icon::Critical);
        QTest::newRow("PDF cannot be written") << "bad output" << "Laporan tidak dapat disimpan:\n" << int(ui::Icon::Exclamation);
    }
    void problemsAreToldNotPrinted()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(int, icon);
        Printing t;
        // Native separators are used because the messages show the path that way, and the checks
        // below compare against it.
        const QString rpt = QDir::toNativeSeparators(t.db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        QString formula = cetakFormula("1", "2");
        QString output = t.pdf();
        if (fault == QLatin1String("formula"))
            formula = QStringLiteral("{NoInduk} = '1");
        else if (fault == QLatin1String("no template"))
            QVERIFY(QFile::remove(rpt));
        else if (fault == QLatin1String("broken template")) {
            QFile f(rpt);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("this is not a template\n");
        } else if (fault == QLatin1String("no database"))
            QVERIFY(QFile::rename(t.db.path(), t.db.path() + QStringLiteral(".away")));
        else if (fault == QLatin1String("bad output"))
            output = t.out.filePath(QStringLiteral("no/such/folder/laporan.pdf"));

        ui::FakeDialogs fake;
        Report r(nullptr);
        r.setReportFileName(rpt);
        r.setSelectionFormula(formula);
        r.setDestination(Report::PdfFile);
        r.setOutputFileName(output);
        r.setAction(Report::Run);
        // Exactly one message for each fault, no more and no fewer.
        QCOMPARE(fake.messages.size(), 1);
        if (message.contains(QLatin1String("%1")))
            message = message.arg(rpt);
        QVERIFY2(fake.last().text.contains(message), qPrintable(fake.last().text));
        QCOMPARE(int(fake.last().icon), icon);
        // The error string and the text shown must be the same.
        QCOMPARE(r.errorString(), fake.last().text);
        // No PDF is left at the usual path for any fault. For bad output this also shows nothing
        // was written beside the intended file.
        QVERIFY(!QFile::exists(t.pdf()));
        if (fault == QLatin1String("no database"))
            QVERIFY(fake.last().text.contains(QStringLiteral("Gaji.mdb")));
        if (fault == QLatin1String("bad output")) // named once
            QCOMPARE(fake.last().text.count(QDir::toNativeSeparators(output)), 1);
    }

    // Templates the reader accepts whose slips would not fit: told with the
    // file and what to change, and nothing printed or shown.
    void slipsThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("destination");
        const QString tall = QStringLiteral("Satu slip setinggi");
        const QString narrow = QStringLiteral("Angka jumlah tidak muat pada kolomnya");
        // The keys and values are template settings written as they stand in the file. The rows
        // pair them with the part of the message that must name the problem.
        const QStringList a5wide{"kertas = A5", "arah = mendatar", "ukuran = 20"};
        const QStringList a5big{"kertas = A5", "ukuran = 16"};
        QTest::newRow("A5 landscape, 20 pt, to PDF") << a5wide << tall << int(Report::PdfFile);
        QTest::newRow("A5 landscape, 20 pt, preview") << a5wide << tall << int(Report::Preview);
        QTest::newRow("A4 landscape, wide margins, to PDF")
            << QStringList{"arah = mendatar", "tepi = 50", "ukuran = 14"} << tall << int(Report::PdfFile);
        QTest::newRow("A5, 16 pt: amounts wider than their column, to PDF") << a5big << narrow << int(Report::PdfFile);
        QTest::newRow("A5, 16 pt: amounts wider than their column, preview") << a5big << narrow << int(Report::Preview);
    }
    void slipsThatDoNotFitAreRefused()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, problem);
        QFETCH(int, destination);
        Printing t;
        const QString rpt = t.db.folder() + QStringLiteral("/GajiKaryawan.rpt");
        writeTemplate(rpt, settings);
        ui::FakeDialogs fake;
        Report r(nullptr);
        r.setReportFileName(rpt);
        r.setSelectionFormula(cetakFormula("1", "2"));
        // The destination comes from the data row as an int, which covers both the PDF and the
        // preview path.
        r.setDestination(destination);
        r.setOutputFileName(t.pdf());
        r.setAction(Report::Run);
        QCOMPARE(fake.messages.size(), 1);
        const QString text = fake.last().text;
        QVERIFY2(text.startsWith(QStringLiteral("Template laporan tidak dapat dipakai:\n") + QDir::toNativeSeparators(rpt)),
                 qPrintable(text));
        QVERIFY2(text.contains(problem), qPrintable(text));
        // The message must mention both the "ukuran" and the "kertas" key, settings the user can
        // change.
        QVERIFY2(text.contains(QStringLiteral("ukuran")) && text.contains(QStringLiteral("kertas")), qPrintable(text));
        QCOMPARE(fake.last().icon, ui::Icon::Exclamation);
        QVERIFY(!QFile::exists(t.pdf()));
        // Refused before anything is shown: no preview window is left either.
        QVERIFY(!r.previewWindow());
    }

    // Whatever the template's paper and size, every word stands on its page
    // and none is printed over another: a label too long for its place is
    // shortened before it reaches its amount.
    void noTextOverprintsAnother_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("shortened"); // some label of an amount had to be shortened
        QTest::newRow("as shipped") << QStringList{} << false;
        QTest::newRow("14 pt") << QStringList{"ukuran = 14"} << true;
        QTest::newRow("20 pt") << QStringList{"ukuran = 20"} << true;
        QTest::newRow("A5, 12 pt") << QStringList{"kertas = A5", "ukuran = 12"} << true;
        QTest::newRow("A5 landscape, 11 pt") << QStringList{"kertas = A5", "arah = mendatar", "ukuran = 11"} << true;
        QTest::newRow("Letter, no frame, no gap")
            << QStringList{"kertas = Letter", "bingkai = tidak", "jarak_slip = 0", "tepi = 0"} << false;
    }
    void noTextOverprintsAnother()
    {
        QFETCH(QStringList, settings);
        QFETCH(bool, shortened);
        Printing t;
        // Long names and the widest amounts a slip expects.
        for (int k = 0; k < 4; ++k) {
            // Numbers "00" to "03", dated 12/31/04, with names long enough to run into whatever
            // stands beside them.
            Slip s = makeSlip(60 + k, QStringLiteral("0%1").arg(k), QStringLiteral("12/31/04"));
            s.nama = QStringLiteral("Raden Mas Pegawai Dengan Nama Yang Sangat Panjang Sekali %1").arg(k);
            // Odd k gets 999999999 and even k gets 12345678,25. Two slips of each with 22 amounts
            // give the 44 occurrences counted at the end.
            for (QString &a : s.amounts)
                a = k % 2 ? QStringLiteral("999999999") : QStringLiteral("12345678,25");
            t.add(s);
        }
        const QString rpt = t.db.folder() + QStringLiteral("/GajiKaryawan.rpt");
        writeTemplate(rpt, settings);
        ui::FakeDialogs fake;
        Report r(nullptr);
        QVERIFY2(t.run(r, QString()), qPrintable(r.errorString()));

        const QList<PdfPage> pages = pdfWords(t.pdf());
        // pdftotext must find as many pages as the component reports having printed.
        QCOMPARE(pages.size(), r.lastPageCount());
        for (const PdfPage &page : pages) {
            // Half a point of slack on each side, for boxes that end exactly at the sheet's edge.
            const QRectF sheet = QRectF(QPointF(0, 0), page.size).adjusted(-0.5, -0.5, 0.5, 0.5);
            for (int i = 0; i < page.words.size(); ++i) {
                const PdfWord &a = page.words.at(i);
                QVERIFY2(sheet.contains(a.box), qPrintable(a.text));
                for (int j = i + 1; j < page.words.size(); ++j) {
                    const PdfWord &b = page.words.at(j);
                    // Boxes that do not meet give an empty intersection, with zero width. Two
                    // boxes 10 pt high may still share up to 2.9 pt of height.
                    const QRectF both = a.box.intersected(b.box);
                    // Boxes of one line touch at most; a real overprint
                    // covers a good part of a character.
                    QVERIFY2(both.width() < 1.0 || both.height() < 0.3 * std::min(a.box.height(), b.box.height()),
                             qPrintable(QStringLiteral("\"%1\" over \"%2\"").arg(a.text, b.text)));
                }
            }
        }
        // Whatever was shortened, every amount is there in full.
        const QString text = pdfText(t.pdf());
        bool whole = true;
        // whole stays true only when every label is printed in full somewhere.
        for (const QString &label : kLabels)
            whole = whole && text.contains(label);
        // A label is missing from the text exactly when the data row says one had to be shortened.
        QCOMPARE(!whole, shortened);
        // Two slips times 22 amounts: every amount is printed in full even where its label was
        // cut.
        QCOMPARE(text.count(QStringLiteral("999.999.999")), 2 * 22);
        QCOMPARE(text.count(QStringLiteral("12.345.678,25")), 2 * 22);
    }

    // A disk that fills up while the PDF is written: the earlier PDF of that
    // name stays byte for byte, nothing else is left beside it, the message
    // says that the disk is full and names the file once, and another try
    // elsewhere works.
    void aFullDiskKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("font"); // of the template; empty: as shipped (DejaVu Sans)
        QTest::addColumn<QString>("route");
        QTest::newRow("TrueType, straight to PDF") << "" << "straight";
        QTest::newRow("TrueType, saved from the preview") << "" << "preview";
        QTest::newRow("Helvetica (not TrueType), straight to PDF") << "Helvetica" << "straight";
        QTest::newRow("Helvetica (not TrueType), saved from the preview") << "Helvetica" << "preview";
    }
    void aFullDiskKeepsTheEarlierFile()
    {
        // In the normal run this only starts the child in its own mount namespace and returns. The
        // work below runs in that child, where the variable is set.
        if (qEnvironmentVariableIsEmpty("GAJI_UJI_DISK_KECIL")) {
            runInOwnMountNamespace(QTest::currentTestFunction(), QTest::currentDataTag(), "GAJI_UJI_DISK_KECIL");
            return;
        }
        QFETCH(QString, font);
        QFETCH(QString, route);
        Printing t(false);
        QVERIFY(t.db.exec(QStringLiteral("begin")));
        // 150 slips numbered "0001" to "0150", inserted inside one transaction.
        for (int k = 1; k <= 150; ++k)
            t.add(makeSlip(k, QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')), QStringLiteral("1/05/27")));
        QVERIFY(t.db.exec(QStringLiteral("commit")));
        const QString rpt = t.db.folder() + QStringLiteral("/GajiKaryawan.rpt");
        if (!font.isEmpty())
            writeTemplate(rpt, {QStringLiteral("huruf = ") + font});

        // 4 << 20 is 4194304 bytes, enough for the single-slip PDF written first.
        SmallDisk disk(t.out.filePath(QStringLiteral("disk")), 4 << 20);
        if (!disk.mounted)
            QFAIL(qPrintable(QStringLiteral("no tmpfs can be mounted here: ") + disk.error));
        const QString target = disk.folder + QStringLiteral("/laporan.pdf");
        ui::FakeDialogs fake;
        QWidget owner;
        owner.show();
        Report r(&owner);
        r.setReportFileName(rpt);
        r.setDestination(Report::PdfFile);
        r.setOutputFileName(target);
        // Only "0001" is selected, so the earlier PDF is small and fits on the disk.
        r.setSelectionFormula(QStringLiteral("{NoInduk} = '0001'"));
        r.setAction(Report::Run);
        QVERIFY2(r.errorString().isEmpty(), qPrintable(r.errorString()));
        const QByteArray earlier = contents(target);
        QVERIFY(earlier.startsWith("%PDF-"));
        // After this, 16 KiB are free beside the earlier PDF.
        QVERIFY(disk.shrinkTo(16 * 1024)); // the 150 slips need far more

        report::PreviewWindow *w = nullptr;
        // An empty formula selects the whole table of 150 slips.
        r.setSelectionFormula(QString());
        if (route == QLatin1String("straight")) {
            r.setAction(Report::Run);
        } else {
            r.setDestination(Report::Preview);
            r.setAction(Report::Run);
            w = r.previewWindow();
            QVERIFY2(w, qPrintable(r.errorString()));
            // Saving from the preview must fail on the full disk.
            QVERIFY(!w->saveAsPdf(target));
        }
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().text, QStringLiteral("Disk penuh: laporan tidak dapat disimpan.\n") + QDir::toNativeSeparators(target));
        QCOMPARE(fake.last().icon, ui::Icon::Exclamation);
        // The earlier PDF must be unchanged byte for byte, and it must be the only file on the
        // disk.
        QCOMPARE(contents(target), earlier);
        QCOMPARE(filesIn(disk.folder), QStringList{QStringLiteral("laporan.pdf")});

        // Elsewhere, with room, the same report is written.
        const QString elsewhere = t.out.filePath(QStringLiteral("laporan.pdf"));
        // After the failed save the preview is still open, and the same window saves again
        // elsewhere.
        if (w) {
            QVERIFY(w->isVisible());
            QVERIFY(w->saveAsPdf(elsewhere));
        } else {
            r.setOutputFileName(elsewhere);
            r.setAction(Report::Run);
            QVERIFY2(r.errorString().isEmpty(), qPrintable(r.errorString()));
        }
        // Still one message: the successful write adds none.
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(plainPdfText(elsewhere).count(QStringLiteral("Jumlah Total Gaji")), 150);
    }

    // A run killed at any moment leaves the earlier PDF of that name as it
    // was (or, killed after it was put in place, the new one whole), and no
    // other file beside it.
    void aKilledRunLeavesNoDamagedFile()
    {
        // Set only in the child started below. There the test just prints one PDF and returns.
        const QByteArray child = qgetenv("GAJI_UJI_TULIS_PDF"); // in the process that is killed
        if (!child.isEmpty()) {
            // The child finds its database through the folder the parent passes in.
            data::setProgramFolder(qEnvironmentVariable("GAJI_UJI_FOLDER"));
            ui::FakeDialogs fake;
            Report r(nullptr);
            r.setReportFileName(qEnvironmentVariable("GAJI_UJI_FOLDER") + QStringLiteral("/GajiKaryawan.rpt"));
            r.setDestination(Report::PdfFile);
            r.setOutputFileName(QString::fromLocal8Bit(child));
            // "mulai" is flushed just before Run, so the parent measures each delay from the start
            // of printing and not from process start-up.
            std::printf("mulai\n");
            std::fflush(stdout);
            r.setAction(Report::Run);
            QVERIFY2(r.errorString().isEmpty(), qPrintable(r.errorString()));
            return;
        }
        Printing t(false);
        QVERIFY(t.db.exec(QStringLiteral("begin")));
        // 1500 slips, so writing takes long enough for some kills to land during it.
        for (int k = 1; k <= 1500; ++k)
            t.add(makeSlip(k, QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')), QStringLiteral("1/05/27")));
        QVERIFY(t.db.exec(QStringLiteral("commit")));
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("laporan.pdf"));
        const QByteArray earlier = "%PDF-1.4 the clerk's earlier report\n%%EOF\n";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        int keptEarlier = 0, replaced = 0;
        // Delays in milliseconds after "mulai". The longer ones give the run time to put its file
        // in place.
        for (const int delay : {0, 20, 40, 60, 90, 120, 160, 220, 300, 1000}) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("GAJI_UJI_TULIS_PDF"), target);
            env.insert(QStringLiteral("GAJI_UJI_FOLDER"), t.db.folder());
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("aKilledRunLeavesNoDamagedFile")});
            QVERIFY(p.waitForStarted());
            QElapsedTimer started;
            // Waits until the marker arrives or the child has stopped.
            while (!p.readAllStandardOutput().contains("mulai") && p.state() == QProcess::Running)
                p.waitForReadyRead(50);
            started.start();
            while (started.elapsed() < delay && p.state() == QProcess::Running)
                p.waitForFinished(5);
            if (p.state() != QProcess::NotRunning) {
                p.kill(); // SIGKILL
                QVERIFY(p.waitForFinished(30000));
            }

            // Whenever the kill lands, only laporan.pdf may stand in the folder.
            QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("laporan.pdf")});
            const QByteArray now = contents(target);
            if (now == earlier) {
                ++keptEarlier;
                continue;
            }
            ++replaced; // the new one, whole
            QVERIFY(now.startsWith("%PDF-1.4") && now.endsWith("%%EOF\n"));
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {target});
            QVERIFY(info.waitForFinished(60000));
            // 1500 slips make 500 pages, i.e. three slips per page with the shipped template.
            QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+500\\n"))));
            QFile f(target);
            // The earlier content is restored so that every round starts from the same file.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier);
        }
        qInfo("%d runs killed while writing, %d after the file was in place", keptEarlier, replaced);
        // At least one kill must have landed while writing. Runs that finished first may count as
        // replaced, but do not satisfy this.
        QVERIFY(keptEarlier > 0);
    }

    void theComponentsInterface()
    {
        // What 2 and 1 select, as the printing window sets them.
        QCOMPARE(int(Report::Preview), 2);
        QCOMPARE(int(Report::Run), 1);
        Report r(nullptr);
        // The property types are checked along with the enum values above.
        QCOMPARE(r.property("destination").metaType(), QMetaType::fromType<qint32>());
        QCOMPARE(r.property("action").metaType(), QMetaType::fromType<qint16>());
        // reload() must be in the meta-object, so it can be called by name.
        QVERIFY(r.metaObject()->indexOfMethod("reload()") >= 0);
    }
};

// main() runs the slots. The child processes started above pass it a function name, or
// "function:tag", to run just that test.
QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"

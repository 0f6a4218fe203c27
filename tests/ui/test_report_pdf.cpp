// The report component: the slips it renders into a PDF (read back with
// pdftotext), and the messages it gives instead of a report.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "data/Tabel.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using report::Report;

namespace {
const QString kTemplate = QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt");

QString cetakFormula(const QString &first, const QString &last)
{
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

struct Slip {
    QString noInduk, tanggal, nama;
    QStringList amounts; // as stored
};

// Every slip gets amounts of its own, so a slip that shows another row's
// value, or a value in the wrong line, shows up.
Slip makeSlip(int k, const QString &noInduk, const QString &tanggal)
{
    Slip s{noInduk, tanggal, QStringLiteral("Pegawai %1").arg(k), {}};
    for (int j = 0; j < 22; ++j)
        s.amounts << QString::number((k * 100 + j) * 1000 + j);
    return s;
}

struct Printing {
    fixture::Database db;
    QList<Slip> slips; // in the order they were inserted
    QTemporaryDir out;

    Printing()
    {
        QFile::copy(kTemplate, db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        const QList<QPair<QString, QString>> rows{{"10", "3/02/04"}, {"2", "6/30/99"},  {"1", "12/01/04"},
                                                  {"3", "1/01/04"},  {"1", "1/05/04"},  {"20", "1/01/04"},
                                                  {"10", "3/01/04"}, {"1", "2/01/04"},  {"0", "1/01/04"}};
        for (int k = 0; k < rows.size(); ++k)
            add(makeSlip(k + 1, rows.at(k).first, rows.at(k).second));
    }

    void add(const Slip &s)
    {
        QVariantList v{s.noInduk, s.tanggal, s.nama};
        for (const QString &a : s.amounts)
            v << a;
        QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), v));
        slips << s;
    }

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
        r.setReportFileName(db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        r.setSelectionFormula(formula);
        r.setDestination(Report::PdfFile);
        r.setOutputFileName(pdf());
        r.reload();
        r.setAction(Report::Run);
        return r.errorString().isEmpty();
    }
};

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Checks one slip's text: number, name, date and every amount beside its label.
void verifySlip(const QString &text, const Slip &s)
{
    QVERIFY2(text.contains(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi")), qPrintable(text));
    for (const char *section : {"Penghasilan", "Tunjangan", "Potongan"})
        QVERIFY2(text.contains(QLatin1String(section)), section);
    QVERIFY2(QRegularExpression(QStringLiteral("Nama\\s+: ") + s.nama + QStringLiteral("\\s")).match(text).hasMatch(),
             qPrintable(text));
    for (int j = 0; j < 22; ++j) {
        // 1.0xx.0yy: grouped by "." the Indonesian way
        QString digits = s.amounts.at(j);
        QString grouped;
        for (int i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += QLatin1Char('.');
            grouped += digits.at(i);
        }
        const QRegularExpression re(QStringLiteral("(^|\\s)") + QRegularExpression::escape(kLabels.at(j))
                                    + QStringLiteral("\\s+") + QRegularExpression::escape(grouped) + QStringLiteral("(\\s|$)"));
        QVERIFY2(re.match(text).hasMatch(), qPrintable(kLabels.at(j) + QStringLiteral(" ") + grouped + QStringLiteral(" in\n") + text));
    }
}
} // namespace

class TestReportPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils) is needed: scripts/pasang.sh installs it");
    }

    void printsExactlyTheSelectedSlips_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("expected"); // "NoInduk Tanggal" in printing order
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
        QCOMPARE(r.lastRowCount(), expected.size());

        const QString text = pdfText(t.pdf());
        QVERIFY(!text.isEmpty());
        // The footer counts the pages.
        const int pages = r.lastPageCount();
        QVERIFY(pages >= 1 && pages <= expected.size());
        QCOMPARE(text.count(QLatin1Char('\f')), pages);
        QVERIFY2(text.contains(QStringLiteral("Halaman %1 dari %1").arg(pages)), qPrintable(text));

        // Split into slips at the organisation's name; each names its row.
        QStringList blocks = text.split(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi"));
        blocks.removeFirst();
        QCOMPARE(blocks.size(), expected.size());
        QCOMPARE(text.count(QStringLiteral("Jumlah Total Gaji")), expected.size());
        const QRegularExpression no(QStringLiteral("No\\. Induk : (\\S+)"));
        const QRegularExpression tgl(QStringLiteral("Tanggal\\s+: (\\S+)"));
        QStringList got;
        for (const QString &b : blocks)
            got << no.match(b).captured(1) + QLatin1Char(' ') + tgl.match(b).captured(1);
        QCOMPARE(got, expected);
        for (int i = 0; i < blocks.size(); ++i) {
            const QStringList key = expected.at(i).split(QLatin1Char(' '));
            verifySlip(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi") + blocks.at(i), t.find(key.at(0), key.at(1)));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void fractionsAndOddAmountsPrintAsAUserReadsThem()
    {
        Printing t;
        Slip s = makeSlip(50, QStringLiteral("77"), QStringLiteral("5/08/04"));
        s.amounts[1] = QStringLiteral("222222.06");
        s.amounts[2] = QStringLiteral("74074,02");
        s.amounts[7] = QString();
        s.amounts[21] = QStringLiteral("-35000");
        t.add(s);
        ui::FakeDialogs fake;
        Report r(nullptr);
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
        QVERIFY(t.run(r, cetakFormula("2", "10")));
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(r.lastRowCount(), 0);
        QCOMPARE(r.lastPageCount(), 1);
        const QString text = pdfText(t.pdf());
        QVERIFY2(text.contains(QStringLiteral("Tidak ada data gaji karyawan")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Jumlah Total Gaji")));
        QCOMPARE(text.count(QLatin1Char('\f')), 1);
    }

    void anEditedTemplateIsReadAgainAfterReload()
    {
        Printing t;
        ui::FakeDialogs fake;
        Report r(nullptr);
        QVERIFY(t.run(r, cetakFormula("3", "3")));
        QFile f(t.db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString content = QString::fromUtf8(f.readAll());
        f.close();
        content.replace(QStringLiteral("SLIP GAJI KARYAWAN"), QStringLiteral("Slip {NamaPegawai} ({NoInduk})"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content.toUtf8());
        f.close();

        // Without reload the template read before stays in use.
        r.setAction(Report::Run);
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
        QTest::newRow("PDF cannot be written") << "bad output" << "Laporan tidak dapat dibuat:\n" << int(ui::Icon::Exclamation);
    }
    void problemsAreToldNotPrinted()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(int, icon);
        Printing t;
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
        QCOMPARE(fake.messages.size(), 1);
        if (message.contains(QLatin1String("%1")))
            message = message.arg(rpt);
        QVERIFY2(fake.last().text.contains(message), qPrintable(fake.last().text));
        QCOMPARE(int(fake.last().icon), icon);
        QCOMPARE(r.errorString(), fake.last().text);
        QVERIFY(!QFile::exists(t.pdf()));
        if (fault == QLatin1String("no database"))
            QVERIFY(fake.last().text.contains(QStringLiteral("Gaji.mdb")));
    }

    void theComponentsInterface()
    {
        // What 2 and 1 select, as the printing window sets them.
        QCOMPARE(int(Report::Preview), 2);
        QCOMPARE(int(Report::Run), 1);
        Report r(nullptr);
        QCOMPARE(r.property("destination").metaType(), QMetaType::fromType<qint32>());
        QCOMPARE(r.property("action").metaType(), QMetaType::fromType<qint16>());
        QVERIFY(r.metaObject()->indexOfMethod("reload()") >= 0);
    }
};

QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"

// The report template: the shipped GajiKaryawan.rpt, and how faults in a
// template are told.
#include "Fixture.h"

#include "data/Tabel.h"
#include "report/ReportTemplate.h"

#include <QFile>

using namespace report;

namespace {
const QString kShipped = QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt");

QString column(int i)
{
    return data::tabel::GajiPegawai().kolom.value(i);
}

// A small valid template that the fault cases below break one line at a time.
const char *kBase = "[halaman]\n"
                    "kertas = A5\n"
                    "[kepala]\n"
                    "judul = PT {NamaPegawai}\n"
                    "[bagian]\n"
                    "baris = Gaji | Gaji_Dasar\n";
} // namespace

class TestReportTemplate : public QObject
{
    Q_OBJECT

private slots:
    void shippedTemplatePrintsEveryAmountWithItsLabel()
    {
        ReportTemplate t;
        QString error;
        QVERIFY2(t.load(kShipped, &error), qPrintable(error));

        // The header: the organisation, then number, name and date.
        QStringList headerTexts;
        QStringList fields;
        for (const HeaderItem &h : t.header) {
            if (h.kind == HeaderItem::Field)
                fields << h.field.label + QLatin1Char('=') + column(h.field.column);
            else
                headerTexts << expandLine(h.text, {});
        }
        QVERIFY(headerTexts.contains(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi")));
        QCOMPARE(fields, (QStringList{"No. Induk=NoInduk", "Nama=NamaPegawai", "Tanggal=Tanggal"}));

        // Sections, labels and columns: the twenty-two amounts, each once.
        QStringList got;
        for (const Section &s : t.sections) {
            got << QLatin1Char('[') + s.title + QLatin1Char(']');
            for (const LabelledColumn &r : s.rows)
                got << r.label + QLatin1Char('=') + column(r.column);
            QVERIFY(s.hasSum);
            got << QStringLiteral("sum ") + s.sum.label + QLatin1Char('=') + column(s.sum.column);
        }
        for (const LabelledColumn &r : t.totals)
            got << QStringLiteral("total ") + r.label + QLatin1Char('=') + column(r.column);
        const QStringList expected{
            "[Penghasilan]", "Gaji Dasar=Gaji_Dasar", "Indeks Gaji Dasar=Indek_GajiDasar",
            "Iuran Pensiun=Iuran_Pensiunan", "sum Jumlah Gaji=Jumlah_Gaji",
            "[Tunjangan]", "Tunjangan Rumah=Tunjangan_Rumah", "Tunjangan Transport=Tunjangan_Transport",
            "Tunjangan Jabatan=Tunjangan_Jabatan", "Premi=Premi", "Bahan Pokok=Bahan_Pokok", "Widuan=Widuan",
            "sum Jumlah Tunjangan=Jumlah_Tunjangan",
            "[Potongan]", "Dinas=Dinas", "Zakat/Infak=Zakat", "Qurban=Qurban", "BTN=BTN", "BRI=BRI", "SP=SP",
            "D.Wanita=DWanita", "Koperasi=Koperasi", "Lain-lain=Lainlain", "sum Jumlah Potongan=JmlPotongan",
            "total Jumlah Total Gaji=JmlTotalGaji"};
        QCOMPARE(got, expected);
        QCOMPARE(t.columnCount(), 3);
        QCOMPARE(t.paperName, QStringLiteral("A4"));
        QCOMPARE(expandLine(t.footer, {}, 2, 7), QStringLiteral("Halaman 2 dari 7"));
    }

    void readsEveryKey()
    {
        const QString text = QStringLiteral(
            "# comment\r\n"
            "  [ Halaman ]  \r\n"
            "kertas = f4\n"
            "arah = Mendatar\n"
            "tepi = 7,5\n"
            "huruf = Liberation Serif\n"
            "ukuran = 10\n"
            "jarak_slip = 0\n"
            "bingkai = tidak\n"
            "kaki = {{p}} {halaman}/{jumlah_halaman}\n"
            "kosong = nothing\n"
            "[total]\n"
            "jumlah = Net | {Gaji_Pegawai.JmlTotalGaji}\n"
            "[kepala]\n"
            "rata = tengah\n"
            "kolom_isian = 1\n"
            "teks = No {noinduk}, {Tanggal}\n"
            "isian = a|b|NamaPegawai\n"
            "[bagian]\n"
            "kolom = 4\n"
            "jumlah = S | JmlPotongan\n");
        ReportTemplate t;
        QString error;
        QVERIFY2(t.parse(text, &error), qPrintable(error));
        QCOMPARE(t.paperName, QStringLiteral("F4"));
        QCOMPARE(t.paperMm, QSizeF(215, 330));
        QVERIFY(t.landscape);
        QCOMPARE(t.marginMm, 7.5);
        QCOMPARE(t.fontFamily, QStringLiteral("Liberation Serif"));
        QCOMPARE(t.fontPt, 10.0);
        QCOMPARE(t.gapMm, 0.0);
        QVERIFY(!t.frame);
        QCOMPARE(expandLine(t.footer, {}, 3, 9), QStringLiteral("{p} 3/9"));
        QCOMPARE(t.emptyText, QStringLiteral("nothing"));
        QCOMPARE(t.headerAlign, ReportTemplate::Align::Centre);
        QCOMPARE(t.fieldColumns, 1);
        QStringList row;
        for (int i = 0; i < 25; ++i)
            row << QStringLiteral("v%1").arg(i);
        QCOMPARE(expandLine(t.header.at(0).text, row), QStringLiteral("No v0, v1"));
        // The label may hold "|": the last one splits off the column.
        QCOMPARE(t.header.at(1).field.label, QStringLiteral("a|b"));
        QCOMPARE(column(t.header.at(1).field.column), QStringLiteral("NamaPegawai"));
        QCOMPARE(t.columnCount(), 4);
        QCOMPARE(column(t.totals.at(0).column), QStringLiteral("JmlTotalGaji"));
    }

    void faultsNameTheLineAndTheProblem_data()
    {
        QTest::addColumn<QString>("line");  // appended to kBase (line 7)
        QTest::addColumn<QString>("error"); // expected in the message

        QTest::newRow("unknown block") << "[gambar]" << "baris 7: blok [gambar] tidak dikenal";
        QTest::newRow("block twice") << "[kepala]" << "baris 7: blok [kepala] sudah ada";
        QTest::newRow("block not closed") << "[bagian" << "baris 7: nama blok ditulis di antara [ dan ]";
        QTest::newRow("not key = value") << "Gaji Dasar" << "baris 7: baris ini bukan \"kunci = nilai\"";
        QTest::newRow("unknown key") << "warna = merah" << "baris 7: kunci \"warna\" tidak dikenal di blok [bagian]";
        QTest::newRow("unknown column") << "baris = Gaji | Gaji" << "baris 7: kolom \"Gaji\" tidak ada di tabel Gaji_Pegawai";
        QTest::newRow("no bar") << "baris = Gaji Dasar" << "baris 7: baris ditulis \"label | kolom\"";
        QTest::newRow("no column after bar") << "baris = Gaji |" << "baris 7: baris: nama kolom tidak ada";
        QTest::newRow("two sums") << "jumlah = A | Jumlah_Gaji\njumlah = B | Jumlah_Gaji" << "baris 8: bagian ini sudah mempunyai jumlah";
        QTest::newRow("row after the sum") << "jumlah = A | Jumlah_Gaji\nbaris = B | Premi" << "baris 8: baris berdiri setelah jumlah";
        QTest::newRow("column out of range") << "kolom = 5" << "baris 7: kolom harus berupa angka dari 1 sampai 4";
        QTest::newRow("column not whole") << "kolom = 1.5" << "baris 7: kolom harus bilangan bulat";
        QTest::newRow("column not a number") << "kolom = nan" << "baris 7: kolom harus berupa angka dari 1 sampai 4, bukan \"nan\"";
        QTest::newRow("column infinite") << "kolom = inf" << "baris 7: kolom harus berupa angka dari 1 sampai 4";
        QTest::newRow("empty section") << "[bagian]\njudul = Kosong" << "blok [bagian] \"Kosong\" tidak berisi baris atau jumlah";
    }
    void faultsNameTheLineAndTheProblem()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        ReportTemplate t;
        t.fontPt = 42; // a failed parse leaves the template as it was
        QString why;
        QVERIFY(!t.parse(QString::fromLatin1(kBase) + line + QLatin1Char('\n'), &why));
        QVERIFY2(why.contains(error), qPrintable(why));
        QCOMPARE(t.fontPt, 42.0);
    }

    void faultsInValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("key before any block") << "kertas = A4" << "baris 1: \"kertas\" berdiri di luar blok";
        QTest::newRow("paper") << "[halaman]\nkertas = A3" << "baris 2: kertas \"A3\" tidak dikenal; yang dikenal: A4, A5, B5, Letter, Legal, F4";
        QTest::newRow("orientation") << "[halaman]\narah = miring" << "baris 2: arah harus \"tegak\" atau \"mendatar\"";
        QTest::newRow("font size") << "[halaman]\nukuran = besar" << "baris 2: ukuran harus berupa angka dari 5 sampai 20";
        QTest::newRow("margin too big") << "[halaman]\ntepi = 80" << "baris 2: tepi harus berupa angka dari 0 sampai 50";
        QTest::newRow("font size not a number") << "[halaman]\nukuran = nan" << "baris 2: ukuran harus berupa angka dari 5 sampai 20, bukan \"nan\"";
        QTest::newRow("space infinite") << "[halaman]\njarak_slip = -inf" << "baris 2: jarak_slip harus berupa angka dari 0 sampai 50";
        QTest::newRow("a place-holder in the value") << "[halaman]\nukuran = %1%2" << "baris 2: ukuran harus berupa angka dari 5 sampai 20, bukan \"%1%2\"";
        QTest::newRow("frame") << "[halaman]\nbingkai = mungkin" << "baris 2: bingkai harus \"ya\" atau \"tidak\"";
        QTest::newRow("footer placeholder") << "[halaman]\nkaki = {NoInduk}" << "baris 2: kaki halaman hanya mengenal {halaman}";
        QTest::newRow("header placeholder") << "[kepala]\njudul = {Alamat}" << "baris 2: kolom \"{Alamat}\" tidak ada";
        QTest::newRow("brace not closed") << "[kepala]\njudul = {NoInduk" << "baris 2: tanda \"{\" tidak ditutup";
        QTest::newRow("lone close brace") << "[kepala]\njudul = a } b" << "baris 2: tanda \"}\" tanpa \"{\"";
        QTest::newRow("alignment") << "[kepala]\nrata = atas" << "baris 2: rata harus \"kiri\", \"tengah\" atau \"kanan\"";
        QTest::newRow("nothing to print") << "# only\n[halaman]\nkertas = A4\n" << "template tidak berisi apa pun untuk dicetak";
        QTest::newRow("empty file") << "" << "template tidak berisi apa pun untuk dicetak";
    }
    void faultsInValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        ReportTemplate t;
        QString why;
        QVERIFY(!t.parse(text, &why));
        QVERIFY2(why.contains(error), qPrintable(why));
    }

    void fileFaultsNameTheFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << QByteArray() << "Template laporan tidak ditemukan:\n";
        QTest::newRow("not UTF-8") << QByteArray("[kepala]\njudul = \xff\xfe\n") << "isinya bukan teks UTF-8";
        QTest::newRow("binary") << QByteArray("[kepala]\0\0\0judul = x", 20) << "isinya bukan teks UTF-8";
        QTest::newRow("broken") << QByteArray("[kepala]\njudul = x\nnonsense\n") << "baris 3:";
    }
    void fileFaultsNameTheFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GajiKaryawan.rpt"));
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ReportTemplate t;
        QString why;
        QVERIFY(!t.load(path, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(path)), qPrintable(why));
        QVERIFY2(why.contains(error), qPrintable(why));
    }

    void aFolderInPlaceOfTheFileIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("GajiKaryawan.rpt")));
        ReportTemplate t;
        QString why;
        QVERIFY(!t.load(dir.filePath(QStringLiteral("GajiKaryawan.rpt")), &why));
        QVERIFY2(why.contains(QStringLiteral("GajiKaryawan.rpt")), qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("bukan sebuah file")), qPrintable(why));
    }
};

QTEST_GUILESS_MAIN(TestReportTemplate)
#include "test_report_template.moc"

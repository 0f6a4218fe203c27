// The payroll arithmetic: amount conversions, the six rules and the dates.
#include "payroll/Angka.h"
#include "payroll/AturanGaji.h"
#include "payroll/Tanggal.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace payroll;

namespace {
// The two regional settings the tests switch between: "." and "," as the
// decimal separator.
const QLocale kTitik(QLocale::English, QLocale::UnitedStates);
const QLocale kKoma(QLocale::Indonesian, QLocale::Indonesia);

QLocale lokal(const QString &nama)
{
    if (nama == QLatin1String("koma"))
        return kKoma;
    if (nama == QLatin1String("titik"))
        return kTitik;
    return QLocale(nama);
}

// "none" stands for "nothing is written".
QString atauNone(const std::optional<QString> &v)
{
    return v ? *v : QStringLiteral("none");
}
} // namespace

class TestAturanGaji : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void tulisAngka_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<double>("nilai");
        QTest::addColumn<QString>("teks");
        QTest::newRow("zero") << "titik" << 0.0 << "0";
        QTest::newRow("negative zero") << "titik" << -0.0 << "0";
        QTest::newRow("whole") << "titik" << 1860000.0 << "1860000";
        QTest::newRow("trailing zeros of a whole") << "titik" << 100.0 << "100";
        QTest::newRow("33 x 0.18 rounds to 15 digits") << "titik" << 33 * 0.18 << "5.94";
        QTest::newRow("0.1 + 0.2") << "titik" << 0.1 + 0.2 << "0.3";
        QTest::newRow("fraction, point") << "titik" << 222222.06 << "222222.06";
        QTest::newRow("fraction, comma") << "koma" << 222222.06 << "222222,06";
        QTest::newRow("whole, comma") << "koma" << 1530863.0 << "1530863";
        QTest::newRow("negative") << "titik" << -35000.0 << "-35000";
        QTest::newRow("negative fraction, comma") << "koma" << -0.5 << "-0,5";
        QTest::newRow("small") << "titik" << 0.000012345 << "0.000012345";
        QTest::newRow("15 significant digits") << "titik" << 123456789.123456789 << "123456789.123457";
        QTest::newRow("largest plain") << "titik" << 999999999999999.0 << "999999999999999";
        QTest::newRow("1E14 plain") << "titik" << 1e14 << "100000000000000";
        // No plain form of fifteen digits: written empty, so no row stores it.
        QTest::newRow("rounds up to 1E+15: empty") << "titik" << 999999999999999.9 << "";
        QTest::newRow("1E+15: empty") << "titik" << 1e15 << "";
        QTest::newRow("sixteen digits: empty") << "titik" << 1234567890123456.0 << "";
        QTest::newRow("sixteen digits, comma: empty") << "koma" << 1234567890123456.0 << "";
        QTest::newRow("negative beyond: empty") << "titik" << -1e15 << "";
        QTest::newRow("1.0000000000075E+17: empty") << "titik" << 1.0000000000075e17 << "";
        QTest::newRow("far beyond: empty") << "titik" << 1e100 << "";
        QTest::newRow("overflow") << "titik" << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("not a number") << "titik" << std::numeric_limits<double>::quiet_NaN() << "";
    }
    void tulisAngka()
    {
        QFETCH(QString, lokal);
        QFETCH(double, nilai);
        QFETCH(QString, teks);
        QLocale::setDefault(::lokal(lokal));
        QCOMPARE(TulisAngka(nilai), teks);
    }

    void bacaAngka_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<double>("nilai");
        for (const char *l : {"titik", "koma"}) {
            const QByteArray s(l);
            QTest::newRow(s + ": empty") << l << "" << 0.0;
            QTest::newRow(s + ": digits") << l << "1500" << 1500.0;
            QTest::newRow(s + ": stops at letters") << l << "12abc" << 12.0;
            QTest::newRow(s + ": no number") << l << "abc" << 0.0;
            QTest::newRow(s + ": blank inside") << l << "1 500" << 1500.0;
            QTest::newRow(s + ": tabs and line feeds") << l << " -35\t000\n" << -35000.0;
            QTest::newRow(s + ": point") << l << "222222.06" << 222222.06;
            QTest::newRow(s + ": plus sign") << l << "+7" << 7.0;
            QTest::newRow(s + ": two signs") << l << "--5" << 0.0;
            QTest::newRow(s + ": sign alone") << l << "-" << 0.0;
            QTest::newRow(s + ": leading point") << l << ".5" << 0.5;
            QTest::newRow(s + ": trailing point") << l << "5." << 5.0;
            QTest::newRow(s + ": second point stops") << l << "1.2.3" << 1.2;
            QTest::newRow(s + ": exponent") << l << "1.5E3" << 1500.0;
            QTest::newRow(s + ": small e") << l << "2e-2" << 0.02;
            QTest::newRow(s + ": letter E without digits") << l << "1.5E" << 1.5;
            QTest::newRow(s + ": exponent sign without digits") << l << "1E+x" << 1.0;
            QTest::newRow(s + ": written by TulisAngka") << l << "1.23456789012346E+15" << 1.23456789012346e15;
        }
        QTest::newRow("titik: comma stops") << "titik" << "222222,06" << 222222.0;
        QTest::newRow("koma: regional comma") << "koma" << "222222,06" << 222222.06;
        QTest::newRow("koma: comma exponent") << "koma" << "1,5E+3" << 1500.0;
        QTest::newRow("koma: second comma stops") << "koma" << "1,2,3" << 1.2;
    }
    void bacaAngka()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, teks);
        QFETCH(double, nilai);
        QLocale::setDefault(::lokal(lokal));
        QCOMPARE(BacaAngka(teks), nilai);
    }

    void bacaAngkaOverflowCarriesOn()
    {
        QVERIFY(std::isinf(BacaAngka(QStringLiteral("1E999"))));
        QCOMPARE(TulisAngka(BacaAngka(QStringLiteral("1E999"))), QString());
    }

    void bacaAngkaKetat_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("sah");
        QTest::addColumn<double>("nilai");
        QTest::newRow("digits") << "titik" << "1500000" << true << 1500000.0;
        QTest::newRow("blanks around") << "titik" << "  1500 " << true << 1500.0;
        QTest::newRow("negative") << "titik" << "-3" << true << -3.0;
        QTest::newRow("plus") << "titik" << "+3" << true << 3.0;
        QTest::newRow("zero") << "titik" << "0" << true << 0.0;
        QTest::newRow("thousands") << "titik" << "1,500,000" << true << 1500000.0;
        QTest::newRow("fraction") << "titik" << "222222.06" << true << 222222.06;
        QTest::newRow("only a fraction") << "titik" << ".5" << true << 0.5;
        QTest::newRow("comma fraction") << "koma" << "222222,06" << true << 222222.06;
        QTest::newRow("comma thousands") << "koma" << "1.500.000" << true << 1500000.0;
        QTest::newRow("comma, thousands and fraction") << "koma" << "1.500,5" << true << 1500.5;
        QTest::newRow("empty") << "titik" << "" << false << 0.0;
        QTest::newRow("blanks") << "titik" << "   " << false << 0.0;
        QTest::newRow("letters") << "titik" << "abc" << false << 0.0;
        QTest::newRow("letters after digits") << "titik" << "12abc" << false << 0.0;
        QTest::newRow("blank inside") << "titik" << "1 500" << false << 0.0;
        QTest::newRow("blank after sign") << "titik" << "- 3" << false << 0.0;
        QTest::newRow("separator without fraction") << "titik" << "1." << false << 0.0;
        QTest::newRow("exponent") << "titik" << "1e5" << false << 0.0;
        QTest::newRow("leading thousands separator") << "titik" << ",500" << false << 0.0;
        QTest::newRow("doubled thousands separator") << "titik" << "1,,500" << false << 0.0;
        QTest::newRow("trailing thousands separator") << "titik" << "1500," << false << 0.0;
        QTest::newRow("short group") << "titik" << "15,00" << false << 0.0;
        QTest::newRow("long first group") << "titik" << "1500,000" << false << 0.0;
        QTest::newRow("point where the comma is the separator") << "koma" << "222222.06" << false << 0.0;
        QTest::newRow("two signs") << "titik" << "--3" << false << 0.0;
    }
    void bacaAngkaKetat()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, teks);
        QFETCH(bool, sah);
        QFETCH(double, nilai);
        QLocale::setDefault(::lokal(lokal));
        const std::optional<double> v = BacaAngkaKetat(teks);
        QCOMPARE(v.has_value(), sah);
        if (sah)
            QCOMPARE(*v, nilai);
    }

    void hitungGaji_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("dasar");
        QTest::addColumn<QStringList>("hasil");
        QTest::newRow("1500000") << "titik" << "1500000" << QStringList{"270000", "90000", "1860000"};
        QTest::newRow("multiple of 50") << "koma" << "1234550" << QStringList{"222219", "74073", "1530842"};
        QTest::newRow("33") << "titik" << "33" << QStringList{"5.94", "1.98", "40.92"};
        QTest::newRow("1234567, point") << "titik" << "1234567" << QStringList{"222222.06", "74074.02", "1530863.08"};
        QTest::newRow("1234567, comma") << "koma" << "1234567" << QStringList{"222222,06", "74074,02", "1530863,08"};
        QTest::newRow("empty base") << "titik" << "" << QStringList{"", "", ""};
        QTest::newRow("unreadable base") << "titik" << "15oo" << QStringList{"", "", ""};
    }
    void hitungGaji()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, dasar);
        QFETCH(QStringList, hasil);
        QLocale::setDefault(::lokal(lokal));
        const HasilGaji h = HitungGaji(dasar);
        QCOMPARE((QStringList{h.indeks, h.pensiun, h.jumlah}), hasil);
    }

    void hitungBahanPokok_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("anak");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("Single, none") << "Single" << "0" << "50000";
        QTest::newRow("Single, 2") << "Single" << "2" << "200000";
        QTest::newRow("Single, 1") << "Single" << "1" << "150000";
        QTest::newRow("Kawin, none") << "Kawin" << "0" << "100000";
        QTest::newRow("Kawin, 1") << "Kawin" << "1" << "150000";
        QTest::newRow("Kawin, 2") << "Kawin" << "2" << "200000";
        QTest::newRow("Kawin, 3") << "Kawin" << "3" << "250000";
        QTest::newRow("Kawin, 5") << "Kawin" << "5" << "250000";
        QTest::newRow("Kawin, 3.5") << "Kawin" << "3.5" << "250000";
        QTest::newRow("other status, 3") << "Janda" << "3" << "250000";
        QTest::newRow("other status, 2") << "Janda" << "2" << "200000";
        QTest::newRow("children around blanks") << "Kawin" << " 2 " << "200000";
        QTest::newRow("Single, 2.5") << "Single" << "2.5" << "50000";
        QTest::newRow("Single, unreadable children") << "Single" << "dua" << "50000";
        QTest::newRow("Single, no children text") << "Single" << "" << "50000";
        QTest::newRow("Kawin, 2.5") << "Kawin" << "2.5" << "none";
        QTest::newRow("Kawin, negative") << "Kawin" << "-1" << "none";
        QTest::newRow("Kawin, unreadable children") << "Kawin" << "dua" << "none";
        QTest::newRow("lower case kawin, none") << "kawin" << "0" << "none";
        QTest::newRow("status with a blank") << "Single " << "0" << "none";
        QTest::newRow("other status, none") << "Janda" << "0" << "none";
    }
    void hitungBahanPokok()
    {
        QFETCH(QString, status);
        QFETCH(QString, anak);
        QFETCH(QString, hasil);
        QLocale::setDefault(kTitik);
        QCOMPARE(atauNone(HitungBahanPokok(status, anak)), hasil);
    }

    void hitungWiduan_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("dasar");
        QTest::addColumn<QString>("tahun");
        QTest::addColumn<QString>("bulan");
        QTest::addColumn<QString>("widuan");
        // Payroll on 8 May 2004.
        QTest::newRow("16 years 2 months") << "1988-03-01" << "1500000" << "16" << "2" << "4500000";
        QTest::newRow("exactly 16 years to the month") << "1988-05-31" << "1500000" << "16" << "0" << "4500000";
        QTest::newRow("15 years 11 months") << "1988-06-01" << "1500000" << "16" << "-1" << "0";
        QTest::newRow("16 years 11 months") << "1987-06-01" << "1500000" << "17" << "-1" << "4500000";
        QTest::newRow("19 years 2 months") << "1985-03-01" << "1500000" << "19" << "2" << "4500000";
        QTest::newRow("24 years 4 months") << "1980-01-01" << "1500000" << "24" << "4" << "4500000";
        QTest::newRow("three times a small base") << "1980-01-01" << "33" << "24" << "4" << "99";
        QTest::newRow("entry after the payroll") << "2005-01-01" << "1500000" << "-1" << "4" << "0";
        QTest::newRow("short service, no base") << "2000-01-01" << "" << "4" << "4" << "0";
        QTest::newRow("long service, no base") << "1980-01-01" << "" << "24" << "4" << "none";
    }
    void hitungWiduan()
    {
        QFETCH(QString, masuk);
        QFETCH(QString, dasar);
        QFETCH(QString, tahun);
        QFETCH(QString, bulan);
        QFETCH(QString, widuan);
        QLocale::setDefault(kTitik);
        const HasilWiduan h = HitungWiduan(QStringLiteral("5/08/04"), masuk, dasar, QDate(2004, 5, 8));
        QVERIFY(h.tanggalTerbaca);
        QCOMPARE(h.selisihTahun, tahun);
        QCOMPARE(h.selisihBulan, bulan);
        QCOMPARE(atauNone(h.widuan), widuan);
    }

    void hitungWiduanWithoutDates_data()
    {
        QTest::addColumn<QString>("keluar");
        QTest::addColumn<QString>("masuk");
        QTest::newRow("entry date unreadable") << "5/08/04" << "kemarin";
        QTest::newRow("entry date empty") << "5/08/04" << "";
        QTest::newRow("payroll date unreadable") << "" << "1980-01-01";
    }
    void hitungWiduanWithoutDates()
    {
        QFETCH(QString, keluar);
        QFETCH(QString, masuk);
        const HasilWiduan h = HitungWiduan(keluar, masuk, QStringLiteral("1500000"), QDate(2004, 5, 8));
        QVERIFY(!h.tanggalTerbaca);
        QVERIFY(h.selisihTahun.isEmpty() && h.selisihBulan.isEmpty());
        QVERIFY(!h.widuan);
    }

    void sumsOfTheFullRow()
    {
        QLocale::setDefault(kTitik);
        const QString tunjangan = HitungTunjangan(QStringLiteral("250000"), QStringLiteral("100000"),
                                                  QStringLiteral("50000"), QStringLiteral("200000"),
                                                  QStringLiteral("4500000"), QString());
        QCOMPARE(tunjangan, QStringLiteral("5100000"));
        QStringList potongan(9);
        potongan[0] = QStringLiteral("100000");
        potongan[1] = QStringLiteral("50000");
        QCOMPARE(HitungPotongan(potongan), QStringLiteral("150000"));
        QCOMPARE(HitungTotalGaji(QStringLiteral("1860000"), tunjangan, QStringLiteral("150000")), QStringLiteral("6810000"));
    }

    void hitungTotalGaji_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QStringList>("masukan");
        QTest::addColumn<QString>("total");
        QTest::newRow("only deductions") << "titik" << QStringList{"", "", "35000"} << "-35000";
        QTest::newRow("all empty") << "titik" << QStringList{"", "", ""} << "0";
        QTest::newRow("fractions, comma") << "koma" << QStringList{"1530863,08", "0", "0,08"} << "1530863";
        QTest::newRow("typed junk reads as far as it goes") << "titik" << QStringList{"1000", "", "5x"} << "995";
    }
    void hitungTotalGaji()
    {
        QFETCH(QString, lokal);
        QFETCH(QStringList, masukan);
        QFETCH(QString, total);
        QLocale::setDefault(::lokal(lokal));
        QCOMPARE(HitungTotalGaji(masukan.at(0), masukan.at(1), masukan.at(2)), total);
    }

    void tulisTanggalGaji_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<QString>("teks");
        QTest::newRow("en_US") << "en_US" << QDate(2004, 5, 8) << "5/08/04";
        QTest::newRow("two-digit month") << "en_US" << QDate(2000, 12, 31) << "12/31/00";
        QTest::newRow("de_DE") << "de_DE" << QDate(2004, 5, 8) << "5.08.04";
        QTest::newRow("nl_NL") << "nl_NL" << QDate(2004, 5, 8) << "5-08-04";
        QTest::newRow("ko_KR") << "ko_KR" << QDate(2004, 5, 8) << "5.08.04";
        QTest::newRow("C names the month") << "C" << QDate(2004, 5, 8) << "5/08/04";
    }
    void tulisTanggalGaji()
    {
        QFETCH(QString, lokal);
        QFETCH(QDate, tanggal);
        QFETCH(QString, teks);
        QLocale::setDefault(::lokal(lokal));
        QCOMPARE(TulisTanggalGaji(tanggal), teks);
        QCOMPARE(BacaTanggalGaji(teks, tanggal), std::optional<QDate>(tanggal));
    }

    void bacaTanggalMasuk_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDate>("tanggal"); // invalid: not read
        const QDate juni18(2004, 6, 18);
        QTest::newRow("en_US short form") << "en_US" << "6/18/2004" << juni18;
        QTest::newRow("en_US two-digit year") << "en_US" << "6/18/04" << juni18;
        QTest::newRow("en_US ambiguous: month first") << "en_US" << "05/06/2004" << QDate(2004, 5, 6);
        QTest::newRow("en_US day first when it must") << "en_US" << "18/06/2004" << juni18;
        QTest::newRow("en_US ISO") << "en_US" << "2004-06-18" << juni18;
        QTest::newRow("en_US ISO slashes") << "en_US" << "2004/6/18" << juni18;
        QTest::newRow("en_US dots") << "en_US" << "18.06.2004" << juni18;
        QTest::newRow("en_US dashes and blanks") << "en_US" << " 18-6-04 " << juni18;
        QTest::newRow("en_US month name") << "en_US" << "June 18, 2004" << juni18;
        QTest::newRow("en_US day and short name") << "en_US" << "18 Jun 2004" << juni18;
        QTest::newRow("id short form") << "id_ID" << "18/06/2004" << juni18;
        QTest::newRow("id ambiguous: day first") << "id_ID" << "05/06/2004" << QDate(2004, 6, 5);
        QTest::newRow("id month first when it must") << "id_ID" << "6/18/2004" << juni18;
        QTest::newRow("id month name") << "id_ID" << "18 Juni 2004" << juni18;
        QTest::newRow("id English month name") << "id_ID" << "18 june 2004" << juni18;
        QTest::newRow("C short form") << "C" << "18 Jun 2004" << juni18;
        QTest::newRow("C ambiguous: day first") << "C" << "05/06/2004" << QDate(2004, 6, 5);
        QTest::newRow("de short form") << "de_DE" << "18.06.2004" << juni18;
        QTest::newRow("ja year first, two digits") << "ja_JP" << "04/06/18" << juni18;
        QTest::newRow("ko closing dot") << "ko_KR" << "04. 6. 18." << juni18;
        QTest::newRow("century: 20 years ahead") << "en_US" << "1/1/24" << QDate(2024, 1, 1);
        QTest::newRow("century: 21 years ahead goes back") << "en_US" << "1/1/25" << QDate(1925, 1, 1);
        QTest::newRow("century: 1985") << "en_US" << "3/1/85" << QDate(1985, 3, 1);
        QTest::newRow("empty") << "en_US" << "" << QDate();
        QTest::newRow("words") << "en_US" << "kemarin" << QDate();
        QTest::newRow("no such day either way") << "en_US" << "31/31/2004" << QDate();
        QTest::newRow("ISO month 13") << "en_US" << "2004-13-01" << QDate();
        QTest::newRow("three-digit year") << "en_US" << "18/06/204" << QDate();
        QTest::newRow("two fields") << "en_US" << "18/06" << QDate();
        QTest::newRow("four fields") << "en_US" << "1/2/3/4" << QDate();
        QTest::newRow("unknown month name") << "en_US" << "18 Foo 2004" << QDate();
        QTest::newRow("two month names") << "en_US" << "18 Jun Jul" << QDate();
        QTest::newRow("a time") << "en_US" << "18/06/2004 10:00" << QDate();
        QTest::newRow("other separator") << "en_US" << "18_06_2004" << QDate();
    }
    void bacaTanggalMasuk()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, teks);
        QFETCH(QDate, tanggal);
        QLocale::setDefault(::lokal(lokal));
        const std::optional<QDate> d = BacaTanggalMasuk(teks, QDate(2004, 5, 8));
        QCOMPARE(d.value_or(QDate()), tanggal);
    }

    // Every locale's own short form reads back: native digits, month names,
    // words around the fields (bg_BG "1.03.85 г."), marks of writing direction.
    void everyLocaleReadsItsOwnShortForm()
    {
        QStringList gagal;
        const QList<QLocale> semua =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(semua.size() > 300);
        for (const QLocale &loc : semua) {
            QLocale::setDefault(loc);
            QString empat = loc.dateFormat(QLocale::ShortFormat);
            if (!empat.contains(QLatin1String("yyyy")))
                empat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
            for (const QDate d : {QDate(1985, 3, 1), QDate(2004, 6, 18), QDate(1999, 12, 31), QDate(2010, 1, 5)}) {
                for (const QString &teks : {loc.toString(d, QLocale::ShortFormat), loc.toString(d, empat)}) {
                    if (BacaTanggalMasuk(teks, QDate(2026, 12, 12)).value_or(QDate()) != d)
                        gagal << QStringLiteral("%1 \"%2\"").arg(loc.name(), teks);
                }
            }
        }
        QVERIFY2(gagal.isEmpty(), qPrintable(QString::number(gagal.size()) + QStringLiteral(" not read: ")
                                             + gagal.mid(0, 20).join(QStringLiteral(", "))));
    }

    // A date typed into the employee register is read in the clerk's
    // regional order (any separators, a two- or four-digit year, a month's
    // name) or year first, and stored in ISO form; another order, or a text
    // that names no day, is refused; an empty box stores the empty text.
    void tanggalMasukKetikan_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("tersimpan"); // null: refused
        const QString mei6 = QStringLiteral("2011-05-06");
        QTest::newRow("id short form") << "id_ID" << "06/05/2011" << mei6;
        QTest::newRow("id two-digit year") << "id_ID" << "6/5/11" << mei6;
        QTest::newRow("id other separators") << "id_ID" << " 6.5.2011 " << mei6;
        QTest::newRow("id month's name") << "id_ID" << "6 Mei 2011" << mei6;
        QTest::newRow("id ISO") << "id_ID" << "2011-05-06" << mei6;
        QTest::newRow("id year first, slashes") << "id_ID" << "2011/5/6" << mei6;
        QTest::newRow("id month first refused") << "id_ID" << "05/13/2011" << QString();
        QTest::newRow("en_US month first") << "en_US" << "05/06/2011" << mei6;
        QTest::newRow("en_US day first refused") << "en_US" << "13/05/2011" << QString();
        QTest::newRow("en_US month's name") << "en_US" << "June 5, 2011" << "2011-06-05";
        QTest::newRow("en_US century") << "en_US" << "1/1/47" << "1947-01-01";
        QTest::newRow("de short") << "de_DE" << "6.5.11" << mei6;
        QTest::newRow("ja year first") << "ja_JP" << "2011/05/06" << mei6;
        QTest::newRow("C short form") << "C" << "6 May 2011" << mei6;
        QTest::newRow("empty") << "id_ID" << "" << "";
        QTest::newRow("blanks only") << "id_ID" << "   " << "";
        QTest::newRow("31 February") << "id_ID" << "31/02/2011" << QString();
        QTest::newRow("month 13") << "id_ID" << "13/13/2011" << QString();
        QTest::newRow("ISO 30 February") << "id_ID" << "2011-02-30" << QString();
        QTest::newRow("words") << "id_ID" << "kemarin" << QString();
        QTest::newRow("with a time") << "id_ID" << "06/05/2011 10:00" << QString();
        QTest::newRow("two fields") << "id_ID" << "06/05" << QString();
    }
    void tanggalMasukKetikan()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, teks);
        QFETCH(QString, tersimpan);
        QLocale::setDefault(::lokal(lokal));
        const std::optional<QString> t = TanggalMasukKetikan(teks, QDate(2026, 1, 1));
        QCOMPARE(t.has_value(), !tersimpan.isNull());
        if (t)
            QCOMPARE(*t, tersimpan);
    }

    // In every locale: the stored ISO text reads back as its day, both by the
    // payroll and by the register, and what the register shows of a date
    // (the regional form with a four-digit year) is read back when typed.
    void theStoredAndTheShownFormReadBackEverywhere()
    {
        QStringList gagal;
        const QList<QLocale> semua =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(semua.size() > 300);
        for (const QLocale &loc : semua) {
            QLocale::setDefault(loc);
            for (const QDate d : {QDate(1985, 3, 1), QDate(2011, 5, 6), QDate(1999, 12, 31), QDate(2010, 1, 12)}) {
                const QString iso = TulisTanggalMasuk(d);
                const QString tampil = TampilTanggalMasuk(d);
                if (iso != d.toString(QStringLiteral("yyyy-MM-dd")))
                    gagal << QStringLiteral("%1 writes \"%2\"").arg(loc.name(), iso);
                if (BacaTanggalMasuk(iso, QDate(2026, 12, 12)).value_or(QDate()) != d)
                    gagal << QStringLiteral("%1 payroll \"%2\"").arg(loc.name(), iso);
                if (BacaTanggalKetikan(iso, QDate(2026, 12, 12)).value_or(QDate()) != d)
                    gagal << QStringLiteral("%1 typed \"%2\"").arg(loc.name(), iso);
                if (BacaTanggalKetikan(tampil, QDate(2026, 12, 12)).value_or(QDate()) != d)
                    gagal << QStringLiteral("%1 shown \"%2\"").arg(loc.name(), tampil);
                if (TampilTanggalTersimpan(iso, QDate(2026, 12, 12)) != tampil)
                    gagal << QStringLiteral("%1 shows \"%2\"").arg(loc.name(), TampilTanggalTersimpan(iso, QDate(2026, 12, 12)));
            }
        }
        QVERIFY2(gagal.isEmpty(), qPrintable(QString::number(gagal.size()) + QStringLiteral(" failed: ")
                                             + gagal.mid(0, 20).join(QStringLiteral(", "))));
    }

    void registerFormRoundTrips_data()
    {
        QTest::addColumn<QString>("lokal");
        for (const char *l : {"C", "en_US", "en_GB", "id_ID", "de_DE", "nl_NL", "ja_JP", "ko_KR", "hu_HU", "fr_CA", "cs_CZ"})
            QTest::newRow(l) << l;
    }
    void registerFormRoundTrips()
    {
        // The employee register stores the short form with a four-digit year.
        QFETCH(QString, lokal);
        const QLocale loc = ::lokal(lokal);
        QLocale::setDefault(loc);
        QString format = loc.dateFormat(QLocale::ShortFormat);
        if (!format.contains(QLatin1String("yyyy")))
            format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        for (const QDate d : {QDate(2004, 6, 18), QDate(1987, 1, 5), QDate(1999, 12, 3)}) {
            for (const QString &teks : {loc.toString(d, format), loc.toString(d, QLocale::ShortFormat)}) {
                QCOMPARE(BacaTanggalMasuk(teks, QDate(2004, 5, 8)).value_or(QDate()), d);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestAturanGaji)
#include "test_aturangaji.moc"

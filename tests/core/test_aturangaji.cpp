// The payroll arithmetic: amount conversions and the six rules.
#include "payroll/Angka.h"
#include "payroll/AturanGaji.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace payroll;

namespace {
// The two regional settings the tests switch between: "." and "," as the
// decimal separator.
const QLocale kTitik(QLocale::English, QLocale::UnitedStates);
// Indonesian writes the decimal part after a comma and groups thousands with points, the reverse
// of the US setting.
const QLocale kKoma(QLocale::Indonesian, QLocale::Indonesia);

// Maps the rows' two short names to the fixed locales; any other name is handed to QLocale as a
// locale name.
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
    // Turns a missing result into the text "none", so rows with and without a result compare as
    // one string column.
    return v ? *v : QStringLiteral("none");
}
} // namespace

class TestAturanGaji : public QObject
{
    Q_OBJECT

private slots:
    // Puts the default locale back to C after each test, so the locale one row set cannot reach
    // the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The rows expect at most fifteen significant digits, no thousands separators, the default
    // locale's decimal separator, no trailing zeros, and "0" for negative zero; any value whose
    // plain form would need more than fifteen digits, an infinity or NaN, is written empty.
    void tulisAngka_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<double>("nilai");
        QTest::addColumn<QString>("teks");
        QTest::newRow("zero") << "titik" << 0.0 << "0";
        QTest::newRow("negative zero") << "titik" << -0.0 << "0";
        QTest::newRow("whole") << "titik" << 1860000.0 << "1860000";
        QTest::newRow("trailing zeros of a whole") << "titik" << 100.0 << "100";
        // 33 * 0.18 is held as a double just under 5.94; at fifteen significant digits it reads
        // 5.94000000000000, and the trailing zeros go.
        QTest::newRow("33 x 0.18 rounds to 15 digits") << "titik" << 33 * 0.18 << "5.94";
        // 0.1 + 0.2 is held as 0.30000000000000004; the sixteenth digit is dropped, leaving 0.3.
        QTest::newRow("0.1 + 0.2") << "titik" << 0.1 + 0.2 << "0.3";
        QTest::newRow("fraction, point") << "titik" << 222222.06 << "222222.06";
        QTest::newRow("fraction, comma") << "koma" << 222222.06 << "222222,06";
        QTest::newRow("whole, comma") << "koma" << 1530863.0 << "1530863";
        QTest::newRow("negative") << "titik" << -35000.0 << "-35000";
        QTest::newRow("negative fraction, comma") << "koma" << -0.5 << "-0,5";
        QTest::newRow("small") << "titik" << 0.000012345 << "0.000012345";
        // The sixteenth digit, 7, rounds the fifteenth up: 123456789.1234567 becomes
        // 123456789.123457.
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
    // TulisAngka is expected to follow the default locale, so each row sets it before the call.
    void tulisAngka()
    {
        QFETCH(QString, lokal);
        QFETCH(double, nilai);
        QFETCH(QString, teks);
        // The leading :: reaches the helper function, which the fetched QString named lokal hides
        // inside this method.
        QLocale::setDefault(::lokal(lokal));
        QCOMPARE(TulisAngka(nilai), teks);
    }

    // BacaAngka reads leniently: blanks, tabs and line feeds anywhere are skipped, it reads as far
    // as a number goes and stops at the first character that cannot continue it, and empty or
    // unreadable text gives 0. A point is taken as the decimal separator under both locales.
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
            // The second point ends the number, so only 1.2 is read.
            QTest::newRow(s + ": second point stops") << l << "1.2.3" << 1.2;
            QTest::newRow(s + ": exponent") << l << "1.5E3" << 1500.0;
            QTest::newRow(s + ": small e") << l << "2e-2" << 0.02;
            // An exponent letter, or letter and sign, without digits after it is left unread, and
            // the number before it stands.
            QTest::newRow(s + ": letter E without digits") << l << "1.5E" << 1.5;
            QTest::newRow(s + ": exponent sign without digits") << l << "1E+x" << 1.0;
            QTest::newRow(s + ": written by TulisAngka") << l << "1.23456789012346E+15" << 1.23456789012346e15;
        }
        // Under the US setting the comma is no decimal separator, so reading stops in front of it.
        QTest::newRow("titik: comma stops") << "titik" << "222222,06" << 222222.0;
        QTest::newRow("koma: regional comma") << "koma" << "222222,06" << 222222.06;
        // Under the Indonesian setting the comma is the decimal separator, and the exponent after
        // it is still read: 1.5 x 10^3.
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

    // An exponent past the range of a double gives infinity rather than a failure, and writing
    // that infinity back gives the empty text.
    void bacaAngkaOverflowCarriesOn()
    {
        QVERIFY(std::isinf(BacaAngka(QStringLiteral("1E999"))));
        QCOMPARE(TulisAngka(BacaAngka(QStringLiteral("1E999"))), QString());
    }

    // BacaAngkaKetat takes only a whole text in the default locale's form, with blanks allowed
    // only around it: an optional sign, digits in correct thousands groups and a fraction after
    // the decimal separator. Anything else, an exponent included, gives no value.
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
        // After a thousands separator exactly three digits must follow, and the first group holds
        // one to three digits, so "15,00" and "1500,000" both fail.
        QTest::newRow("short group") << "titik" << "15,00" << false << 0.0;
        QTest::newRow("long first group") << "titik" << "1500,000" << false << 0.0;
        // Under the Indonesian setting the point is the thousands separator, and "222222.06" has
        // neither a group of three after it nor a first group short enough.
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
        // The value is compared only when the text was accepted; a refused text has no value to
        // check.
        if (sah)
            QCOMPARE(*v, nilai);
    }

    // The rows expect the index to be 18% of the base, the pension 6%, and the total the base plus
    // both (124%): 1234567 gives 222222.06, 74074.02 and 1530863.08.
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
        // "15oo" gives three empty results, although lenient reading would take 15 from it; an
        // unreadable base yields no amounts at all.
        QTest::newRow("unreadable base") << "titik" << "15oo" << QStringList{"", "", ""};
    }
    void hitungGaji()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, dasar);
        QFETCH(QStringList, hasil);
        QLocale::setDefault(::lokal(lokal));
        const HasilGaji h = HitungGaji(dasar);
        // The three results are compared as one list, so a failure shows every amount at once.
        QCOMPARE((QStringList{h.indeks, h.pensiun, h.jumlah}), hasil);
    }

    // The rows expect 150000 for one child and 200000 for two under any status, and 250000 for
    // three or more; with no children, Single gets 50000, Kawin 100000 and any other status
    // nothing. Status is matched exactly, letter case and blanks included.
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
        // 3.5 children still counts as three or more, while 2.5 under Kawin gives no amount at
        // all.
        QTest::newRow("Kawin, 3.5") << "Kawin" << "3.5" << "250000";
        QTest::newRow("other status, 3") << "Janda" << "3" << "250000";
        QTest::newRow("other status, 2") << "Janda" << "2" << "200000";
        QTest::newRow("children around blanks") << "Kawin" << " 2 " << "200000";
        // For Single, any children text that is not 1, 2 or three or more (a fraction, a word,
        // nothing) falls back to the 50000 of no children.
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
    // The result may be absent; atauNone lets absent and present results meet one expected string.
    void hitungBahanPokok()
    {
        QFETCH(QString, status);
        QFETCH(QString, anak);
        QFETCH(QString, hasil);
        QLocale::setDefault(kTitik);
        QCOMPARE(atauNone(HitungBahanPokok(status, anak)), hasil);
    }

    // The differences are the year and the month subtracted separately, so a month may be negative
    // and the day is not counted. Widuan is three times the base once the service, years * 12 +
    // months, reaches 192 months, and 0 below that.
    void hitungWiduan_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("dasar");
        QTest::addColumn<QString>("tahun");
        QTest::addColumn<QString>("bulan");
        QTest::addColumn<QString>("widuan");
        // Payroll on 8 May 2004.
        QTest::newRow("16 years 2 months") << "1988-03-01" << "1500000" << "16" << "2" << "4500000";
        // Days are ignored: an entry on 31 May still counts as 0 months on 8 May.
        QTest::newRow("exactly 16 years to the month") << "1988-05-31" << "1500000" << "16" << "0" << "4500000";
        // 16 years and -1 month is 191 months, one short of 192, so no widuan.
        QTest::newRow("15 years 11 months") << "1988-06-01" << "1500000" << "16" << "-1" << "0";
        QTest::newRow("16 years 11 months") << "1987-06-01" << "1500000" << "17" << "-1" << "4500000";
        QTest::newRow("19 years 2 months") << "1985-03-01" << "1500000" << "19" << "2" << "4500000";
        QTest::newRow("24 years 4 months") << "1980-01-01" << "1500000" << "24" << "4" << "4500000";
        // 3 x 33 = 99.
        QTest::newRow("three times a small base") << "1980-01-01" << "33" << "24" << "4" << "99";
        QTest::newRow("entry after the payroll") << "2005-01-01" << "1500000" << "-1" << "4" << "0";
        // Short service gives 0 without the base being read; long service without a base gives no
        // widuan at all.
        QTest::newRow("short service, no base") << "2000-01-01" << "" << "4" << "4" << "0";
        QTest::newRow("long service, no base") << "1980-01-01" << "" << "24" << "4" << "none";
    }
    // Per the data's comment, the payroll date is 8 May 2004, passed as the text "5/08/04", month
    // first.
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

    // When the entry or the payroll date cannot be read, tanggalTerbaca is false, both differences
    // are empty and no widuan is given, even with a readable base.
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

    // HitungTunjangan sums six texts (an empty one adds nothing): 250000 + 100000 + 50000 + 200000
    // + 4500000 = 5100000. HitungPotongan sums nine texts, here 100000 + 50000. The total is
    // salary plus allowances minus deductions: 1860000 + 5100000 - 150000 = 6810000.
    void sumsOfTheFullRow()
    {
        QLocale::setDefault(kTitik);
        const QString tunjangan = HitungTunjangan(QStringLiteral("250000"), QStringLiteral("100000"),
                                                  QStringLiteral("50000"), QStringLiteral("200000"),
                                                  QStringLiteral("4500000"), QString());
        QCOMPARE(tunjangan, QStringLiteral("5100000"));
        // Nine empty texts; only the first two are filled, and the rest must count as 0.
        QStringList potongan(9);
        potongan[0] = QStringLiteral("100000");
        potongan[1] = QStringLiteral("50000");
        QCOMPARE(HitungPotongan(potongan), QStringLiteral("150000"));
        QCOMPARE(HitungTotalGaji(QStringLiteral("1860000"), tunjangan, QStringLiteral("150000")), QStringLiteral("6810000"));
    }

    // The total reads its three texts leniently: empty counts as 0 and "5x" as 5, so 1000 + 0 - 5
    // = 995.
    void hitungTotalGaji_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QStringList>("masukan");
        QTest::addColumn<QString>("total");
        QTest::newRow("only deductions") << "titik" << QStringList{"", "", "35000"} << "-35000";
        QTest::newRow("all empty") << "titik" << QStringList{"", "", ""} << "0";
        // 1530863.08 + 0 - 0.08 leaves a whole number, written without a fraction.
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
};

// Runs the tests under a core application, with no GUI needed.
QTEST_GUILESS_MAIN(TestAturanGaji)
#include "test_aturangaji.moc"

// The dates the database holds as text: the payroll date written and read
// back, and an employee's entry date read by the table of shapes, as a clerk
// types it and as rows written before under any setting hold it.
#include "data/Tanggal.h"

#include <QLocale>
#include <QtTest>

using namespace data;

namespace {

QLocale lokal(const QString &nama)
{
    return QLocale(nama);
}

// Today, for every reading below: next year is 2027.
const QDate kHariIni(2026, 12, 12);

// A reading as one text: the ISO day, "bukan" (no date) or "tahun N".
QString sebagai(const BacaanTanggal &b)
{
    switch (b.hasil) {
    case BacaanTanggal::Hasil::Tanggal:
        return TulisTanggalMasuk(b.tanggal);
    case BacaanTanggal::Hasil::TahunDiLuar:
        return QStringLiteral("tahun %1").arg(b.tahun);
    case BacaanTanggal::Hasil::BukanTanggal:
        break;
    }
    return QStringLiteral("bukan");
}

} // namespace

class TestTanggal : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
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

    // The payroll date read back: month, day, year, any date separator.
    void bacaTanggalGaji_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDate>("tanggal"); // invalid: not read
        const QDate mei8(2004, 5, 8);
        QTest::newRow("as written") << "5/08/04" << mei8;
        QTest::newRow("blanks around") << " 5/08/04 " << mei8;
        QTest::newRow("other separators") << "5-08-04" << mei8;
        QTest::newRow("blanks around a separator") << "5 / 08 / 04" << mei8;
        QTest::newRow("four-digit year") << "5/8/2004" << mei8;
        QTest::newRow("twenty years ahead") << "1/05/24" << QDate(2024, 1, 5);
        QTest::newRow("twenty-one years ahead goes back") << "1/05/25" << QDate(1925, 1, 5);
        QTest::newRow("three-digit year") << "5/08/004" << QDate();
        QTest::newRow("two fields") << "5/08" << QDate();
        QTest::newRow("a separator closing it") << "5/08/04/" << QDate();
        QTest::newRow("two separators") << "5//08/04" << QDate();
        QTest::newRow("month 13") << "13/08/04" << QDate();
        QTest::newRow("a run of digits") << "50804" << QDate();
        QTest::newRow("words") << "kemarin" << QDate();
    }
    void bacaTanggalGaji()
    {
        QFETCH(QString, teks);
        QFETCH(QDate, tanggal);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(BacaTanggalGaji(teks, QDate(2004, 5, 8)).value_or(QDate()), tanggal);
    }

    // A date typed into the employee register: three whole fields in the
    // clerk's regional order, or year first with a four-digit year, any of
    // the accepted separators between them; a year from 1900 to next year
    // (a two-digit one placed so that it is not after next year).
    void typedTexts_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("hasil"); // ISO, "bukan" or "tahun N"
        const QString mei6 = QStringLiteral("2011-05-06");
        struct Baris { const char *teks; QString hasil; };
        // The same under every day-first setting.
        const QList<Baris> hariDulu{
            {"06/05/2011", mei6},
            {"6-5-2011", mei6},
            {" 6.5.11 ", mei6},
            {"6 5 2011", mei6},
            {"2011-05-06", mei6},
            {"2011/5/6", mei6},
            {"2011-06", "bukan"},
            {"2011/06", "bukan"},
            {"2004-6", "bukan"},
            {"20110405", "bukan"},
            {"06052011", "bukan"},
            {"193-79", "bukan"},
            {"1806/2004", "bukan"},
            {"06/2004", "bukan"},
            {"6/5/201", "bukan"},
            {"6/5/1", "bukan"},
            {"6//5/2011", "bukan"},
            {"6/5/2011/", "bukan"},
            {"6_5_2011", "bukan"},
            {"31/02/2011", "bukan"},
            {"05/13/2011", "bukan"},
            {"06/05/2011 10:00", "bukan"},
            {"6/5/0011", "tahun 11"},
            {"31/12/1899", "tahun 1899"},
            {"1/1/1900", "1900-01-01"},
            {"31/12/2027", "2027-12-31"},
            {"1/1/2028", "tahun 2028"},
            {"6/5/2554", "tahun 2554"},
            {"0405-11-20", "tahun 405"},
            {"6/5/27", "2027-05-06"},
            {"6/5/28", "1928-05-06"},
            {"6/5/00", "2000-05-06"},
        };
        for (const char *l : {"id_ID", "de_DE", "en_GB", "nl_NL"}) {
            for (const Baris &b : hariDulu)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(l), QLatin1String(b.teks))))
                    << l << b.teks << b.hasil;
        }
        const QList<std::tuple<const char *, const char *, QString>> lain{
            {"id_ID", "6 Mei 2011", mei6},
            {"en_US", "05/06/2011", mei6},
            {"en_US", "5-6-11", mei6},
            {"en_US", "May 6, 2011", mei6},
            {"en_US", "13/05/2011", "bukan"},
            {"en_US", "06/2004", "bukan"},
            {"en_US", "20110405", "bukan"},
            {"en_US", "5/6/1899", "tahun 1899"},
            {"ja_JP", "2011/05/06", mei6},
            {"ja_JP", "12/01/01", "bukan"},
            {"ja_JP", "6/5/2011", "bukan"},
            {"ko_KR", "11. 5. 6.", mei6},
            {"ko_KR", "2011. 5. 6.", mei6},
            {"C", "6 May 2011", mei6},
            {"C", "6 May 1811", "tahun 1811"},
            {"ar_EG", "6/5/2011", mei6},
        };
        for (const auto &[l, teks, hasil] : lain)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(l), QLatin1String(teks))))
                << l << teks << hasil;
    }
    void typedTexts()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, teks);
        QFETCH(QString, hasil);
        QLocale::setDefault(::lokal(lokal));
        QCOMPARE(sebagai(BacaTanggal(teks, Penulis::Ketikan, kHariIni)), hasil);
        const std::optional<QString> tersimpan = TanggalMasukKetikan(teks, kHariIni);
        QCOMPARE(tersimpan.value_or(QStringLiteral("refused")),
                 hasil.at(0).isDigit() ? hasil : QStringLiteral("refused"));
    }

    void emptyTypedTextStoresEmpty()
    {
        QLocale::setDefault(lokal(QStringLiteral("id_ID")));
        QCOMPARE(TanggalMasukKetikan(QString(), kHariIni), std::optional<QString>(QString()));
        QCOMPARE(TanggalMasukKetikan(QStringLiteral("   "), kHariIni), std::optional<QString>(QString()));
    }

    // Rows written before: a text as the writer's setting wrote it, read
    // under another. The text shows the year first only in the dotted
    // "yy. M. d." form; where it fits two days the reading setting's order
    // decides (a year-first setting reads day first).
    void oldTexts_data()
    {
        QTest::addColumn<QString>("penulis");
        QTest::addColumn<QDate>("ditulis");
        QTest::addColumn<QString>("pembaca");
        QTest::addColumn<QDate>("dibaca");
        const QDate jan12(2001, 1, 12), des1(2001, 12, 1), mei3(2020, 5, 3), mar5(2020, 3, 5), juni18(2004, 6, 18);
        auto baris = [](const char *penulis, QDate ditulis, const char *pembaca, QDate dibaca) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 read by %3")
                                         .arg(QLatin1String(penulis), ditulis.toString(Qt::ISODate), QLatin1String(pembaca))))
                << penulis << ditulis << pembaca << dibaca;
        };
        // id_ID wrote 12/01/01.
        for (const char *p : {"id_ID", "ja_JP", "ko_KR", "zh_CN", "fa_IR", "de_DE"})
            baris("id_ID", jan12, p, jan12);
        baris("id_ID", jan12, "en_US", des1); // fits both: en_US reads month first
        // en_US wrote 5/3/20.
        baris("en_US", mei3, "en_US", mei3);
        for (const char *p : {"id_ID", "ja_JP", "ko_KR", "zh_CN", "fa_IR"})
            baris("en_US", mei3, p, mar5); // fits both: day first
        // Texts that fit one day only are that day everywhere.
        for (const char *p : {"id_ID", "en_US", "ja_JP", "ko_KR", "fa_IR", "de_DE", "C"}) {
            baris("en_US", juni18, p, juni18);
            baris("id_ID", juni18, p, juni18);
            baris("de_DE", juni18, p, juni18);
            baris("ja_JP", juni18, p, juni18);
            baris("hu_HU", juni18, p, juni18);
            baris("C", juni18, p, juni18);
            baris("ko_KR", mei3, p, mei3); // 20. 5. 3. is year first everywhere
            baris("ko_KR", juni18, p, juni18);
        }
        // The one setting whose own form is d. M. yy. reads a text that fits
        // it as its own; 20. 5. 3. does not (hr_BA writes two-digit years).
        baris("ko_KR", mei3, "hr_BA", mei3);
        baris("ko_KR", QDate(2020, 5, 13), "hr_BA", QDate(2013, 5, 20));
    }
    void oldTexts()
    {
        QFETCH(QString, penulis);
        QFETCH(QDate, ditulis);
        QFETCH(QString, pembaca);
        QFETCH(QDate, dibaca);
        const QString teks = lokal(penulis).toString(ditulis, QLocale::ShortFormat);
        QLocale::setDefault(lokal(pembaca));
        QCOMPARE(BacaTanggalMasuk(teks, kHariIni).value_or(QDate()), dibaca);
    }

    // Stored texts in the other shapes, and texts that are no entry date.
    void storedTexts_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("hasil");
        const QString juni18 = QStringLiteral("2004-06-18");
        QTest::newRow("ISO") << "en_US" << "2004-06-18" << juni18;
        QTest::newRow("year first, slashes") << "en_US" << "2004/6/18" << juni18;
        QTest::newRow("dots under en_US") << "en_US" << "18.06.2004" << juni18;
        QTest::newRow("dashes and blanks") << "en_US" << " 18-6-04 " << juni18;
        QTest::newRow("month's name first") << "en_US" << "June 18, 2004" << juni18;
        QTest::newRow("short month's name") << "en_US" << "18 Jun 2004" << juni18;
        QTest::newRow("id month's name") << "id_ID" << "18 Juni 2004" << juni18;
        QTest::newRow("id English month's name") << "id_ID" << "18 june 2004" << juni18;
        QTest::newRow("en_US ambiguous: month first") << "en_US" << "05/06/2004" << "2004-05-06";
        QTest::newRow("id ambiguous: day first") << "id_ID" << "05/06/2004" << "2004-06-05";
        QTest::newRow("C ambiguous: day first") << "C" << "05/06/2004" << "2004-06-05";
        QTest::newRow("id month first when it must") << "id_ID" << "6/18/2004" << juni18;
        QTest::newRow("bg words around it") << "bg_BG" << "1.03.85 г." << "1985-03-01";
        QTest::newRow("two-digit year: next year") << "id_ID" << "1/1/27" << "2027-01-01";
        QTest::newRow("two-digit year: not after next year") << "id_ID" << "1/1/28" << "1928-01-01";
        QTest::newRow("empty") << "en_US" << "" << "bukan";
        QTest::newRow("words") << "en_US" << "kemarin" << "bukan";
        QTest::newRow("no such day either way") << "en_US" << "31/31/2004" << "bukan";
        QTest::newRow("ISO month 13") << "en_US" << "2004-13-01" << "bukan";
        QTest::newRow("three-digit year") << "en_US" << "18/06/204" << "bukan";
        QTest::newRow("two fields") << "id_ID" << "2011-06" << "bukan";
        QTest::newRow("four fields") << "en_US" << "1/2/3/4" << "bukan";
        QTest::newRow("a run of eight digits") << "id_ID" << "20110405" << "bukan";
        QTest::newRow("unknown month's name") << "en_US" << "18 Foo 2004" << "bukan";
        QTest::newRow("two month's names") << "en_US" << "18 Jun Jul" << "bukan";
        QTest::newRow("a time") << "en_US" << "18/06/2004 10:00" << "bukan";
        QTest::newRow("other separator") << "en_US" << "18_06_2004" << "bukan";
        QTest::newRow("ja: two-digit year first is not read as a year") << "ja_JP" << "04/06/18" << "2018-06-04";
        QTest::newRow("year 11") << "id_ID" << "6/5/0011" << "tahun 11";
        QTest::newRow("year 405") << "id_ID" << "0405-11-20" << "tahun 405";
        QTest::newRow("Buddhist era") << "id_ID" << "6/5/2554" << "tahun 2554";
    }
    void storedTexts()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, teks);
        QFETCH(QString, hasil);
        QLocale::setDefault(::lokal(lokal));
        QCOMPARE(sebagai(BacaTanggal(teks, Penulis::Tersimpan, kHariIni)), hasil);
        QCOMPARE(BacaTanggalMasuk(teks, kHariIni).has_value(), hasil.at(0).isDigit());
    }

    // Under every setting: no field is cut out of a run of digits, and a
    // text of two fields is no date.
    void wholeFieldsOnlyEverywhere()
    {
        QStringList gagal;
        const QList<QLocale> semua =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale &loc : semua) {
            QLocale::setDefault(loc);
            for (const char *teks : {"20110405", "2011-06", "2011/06", "2004-6", "193-79", "1806/2004", "06/2004"}) {
                for (Penulis p : {Penulis::Ketikan, Penulis::Tersimpan}) {
                    const BacaanTanggal b = BacaTanggal(QLatin1String(teks), p, kHariIni);
                    if (b.hasil != BacaanTanggal::Hasil::BukanTanggal)
                        gagal << QStringLiteral("%1 \"%2\" %3").arg(loc.name(), QLatin1String(teks), sebagai(b));
                }
            }
        }
        QVERIFY2(gagal.isEmpty(), qPrintable(QString::number(gagal.size()) + QStringLiteral(" read: ")
                                             + gagal.mid(0, 20).join(QStringLiteral(", "))));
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

QTEST_GUILESS_MAIN(TestTanggal)
#include "test_tanggal.moc"

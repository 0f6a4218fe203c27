// The credential code and the rights string.
#include "access/HakAkses.h"
#include "access/Sandi.h"

#include <QtTest>

using namespace access;

Q_DECLARE_METATYPE(access::DaftarHak)

namespace {

const QString kDiterima = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// The number a character gives, as the code writes it.
QString angka(QChar c)
{
    return QString::number(int(c.unicode()) - GeserSandi);
}

DaftarHak semua(bool nilai)
{
    DaftarHak d;
    d.fill(nilai);
    return d;
}

} // namespace

class TestSandi : public QObject
{
    Q_OBJECT

private slots:
    // Every letter and digit at every position gives two digits in the right
    // place, decodes back to the text and encodes again to the same code.
    void everyAcceptedCharacterRoundTrips_data()
    {
        QTest::addColumn<int>("posisi");
        for (int p = 1; p <= PanjangLogin; ++p)
            QTest::addRow("position %d", p) << p;
    }
    void everyAcceptedCharacterRoundTrips()
    {
        QFETCH(int, posisi);
        // The other eight positions cycle through the set as well, so that no
        // neighbour is always the same character.
        for (int k = 0; k < kDiterima.size(); ++k) {
            QString teks;
            for (int i = 1; i <= PanjangLogin; ++i)
                teks += kDiterima.at((k + 7 * i) % kDiterima.size());
            const QChar c = kDiterima.at(k);
            teks[posisi - 1] = c;

            const std::optional<QString> kode = SandikanLogin(teks);
            QVERIFY2(kode, qPrintable(teks));
            QVERIFY2(kode->size() == 18, qPrintable(teks + QStringLiteral(" -> ") + *kode));
            QCOMPARE(kode->mid(2 * (PanjangLogin - posisi), 2), angka(c));
            QCOMPARE(BukaSandiLogin(*kode), teks);
            QCOMPARE(SandikanLogin(BukaSandiLogin(*kode)), kode);
        }
    }

    void codeRunsFromTheNinthCharacterToTheFirst()
    {
        const QString kode = *SandikanLogin(QStringLiteral("aBcdefgh9"));
        QVERIFY(kode.startsWith(angka(u'9')));
        QVERIFY(kode.endsWith(angka(u'a')));
        QCOMPARE(kode.mid(14, 2), angka(u'B'));

        // Texts differing only in their first character differ only in the
        // last two digits.
        const QString lain = *SandikanLogin(QStringLiteral("ZBcdefgh9"));
        QCOMPARE(lain.left(16), kode.left(16));
        QVERIFY(lain.right(2) != kode.right(2));
    }

    void caseMatters()
    {
        const QString kecil = QStringLiteral("budisanto");
        const QString besar = QStringLiteral("budiSanto");
        QVERIFY(SandikanLogin(kecil) != SandikanLogin(besar));
        QCOMPARE(BukaSandiLogin(*SandikanLogin(besar)), besar);
    }

    void onlyTheFirstNineCharactersAreRead()
    {
        QCOMPARE(SandikanLogin(QStringLiteral("abcdefghiXYZ")), SandikanLogin(QStringLiteral("abcdefghi")));
        // A tenth character without a single-byte code is not read either.
        QCOMPARE(SandikanLogin(QStringLiteral("abcdefghi\u20ac")), SandikanLogin(QStringLiteral("abcdefghi")));
    }

    void textsWithoutACodeFail_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::newRow("empty") << QString();
        QTest::newRow("eight characters") << QStringLiteral("abcdefgh");
        QTest::newRow("euro sign") << QStringLiteral("abcd\u20acfghi");
        QTest::newRow("beyond Latin-1 first") << QStringLiteral("\u0100bcdefghi");
        QTest::newRow("emoji") << QStringLiteral("abcdefg\U0001F600");
    }
    void textsWithoutACodeFail()
    {
        QFETCH(QString, teks);
        QVERIFY(!SandikanLogin(teks));
    }

    // Characters a user may type at the login but the account editor never
    // stores are encoded by the same rule: one, three or signed numbers.
    void otherCharactersChangeTheLength_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("kode");
        // The code of "abcdefgh" as written after the ninth character's number.
        const QString akhir = SandikanLogin(QStringLiteral("abcdefghi"))->mid(2);
        QTest::newRow("blank gives one digit") << QStringLiteral("abcdefgh ") << QString(QStringLiteral("3") + akhir);
        QTest::newRow("shift itself gives 0") << QStringLiteral("abcdefgh\x1d") << QString(QStringLiteral("0") + akhir);
        QTest::newRow("control gives a minus") << QStringLiteral("abcdefgh\x01") << QString(QStringLiteral("-28") + akhir);
        QTest::newRow("accent gives three") << QStringLiteral("abcdefgh\u00e9") << QString(QStringLiteral("204") + akhir);
        QTest::newRow("last Latin-1") << QStringLiteral("abcdefgh\u00ff") << QString(QStringLiteral("226") + akhir);
    }
    void otherCharactersChangeTheLength()
    {
        QFETCH(QString, teks);
        QFETCH(QString, kode);
        const std::optional<QString> hasil = SandikanLogin(teks);
        QVERIFY(hasil);
        QCOMPARE(*hasil, kode);
        QVERIFY(hasil->size() != 18);
        QVERIFY(BukaSandiLogin(*hasil) != teks);
    }

    void differentTextsCanShareACode()
    {
        // "1" followed by "111" reads the same as "11" followed by "11".
        const QString a = QStringLiteral("abcdefg") + QChar(GeserSandi + 111) + QChar(GeserSandi + 1);
        const QString b = QStringLiteral("abcdefg") + QChar(GeserSandi + 11) + QChar(GeserSandi + 11);
        QVERIFY(a != b);
        QCOMPARE(SandikanLogin(a), SandikanLogin(b));
    }

    // A stored code of another shape still decodes to nine characters.
    void oddCodesDecodeToNineCharacters_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("teks");
        const QChar nol(GeserSandi);
        const QString sah = *SandikanLogin(QStringLiteral("abcdefghi"));
        QTest::newRow("empty") << QString() << QString(9, nol);
        QTest::newRow("last pair missing") << sah.left(16) << QString(nol + QStringLiteral("bcdefghi"));
        QTest::newRow("odd length") << sah.left(17) << QString(QChar(GeserSandi + 6) + QStringLiteral("bcdefghi"));
        QTest::newRow("minus and letters")
            << QStringLiteral("-5x7") + sah.mid(4)
            << QString(QStringLiteral("abcdefg") + QChar(GeserSandi) + QChar(GeserSandi - 5));
    }
    void oddCodesDecodeToNineCharacters()
    {
        QFETCH(QString, kode);
        QFETCH(QString, teks);
        QCOMPARE(BukaSandiLogin(kode), teks);
    }

    // Which stored codes read back (the account editor shows their text and
    // may encode it again) and which a sign-in can still match.
    void codesThatReadBackAndSignIn_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("teks"); // empty: it does not read back
        QTest::addColumn<bool>("bisaMasuk");
        const QString sah = *SandikanLogin(QStringLiteral("Admin2024"));
        QTest::newRow("letters and digits") << sah << QStringLiteral("Admin2024") << true;
        QTest::newRow("a blank") << *SandikanLogin(QStringLiteral("Adm n0001")) << QString() << true;
        QTest::newRow("an accented letter") << *SandikanLogin(QStringLiteral("Sand\u00e90001")) << QString() << true;
        QTest::newRow("signs") << *SandikanLogin(QStringLiteral("a.b-c_d!e")) << QString() << true;
        QTest::newRow("a tab, which no box takes") << *SandikanLogin(QStringLiteral("\tbcdefghi")) << QString()
                                                  << false;
        // Cut short it no longer reads back, yet it may be the code of
        // another text of blanks and signs.
        QTest::newRow("a digit short") << sah.left(17) << QString() << true;
        QTest::newRow("too short for nine numbers") << sah.left(8) << QString() << false;
        QTest::newRow("empty") << QString() << QString() << false;
        QTest::newRow("letters in it") << QStringLiteral("12ab") + sah.mid(4) << QString() << false;
        QTest::newRow("a leading zero") << QStringLiteral("0") + sah.mid(1) << QString() << false;
        QTest::newRow("nine numbers of three digits") << QStringLiteral("131").repeated(9) << QString() << true;
        QTest::newRow("too long for nine numbers") << sah + sah.left(10) << QString() << false;
    }
    void codesThatReadBackAndSignIn()
    {
        QFETCH(QString, kode);
        QFETCH(QString, teks);
        QFETCH(bool, bisaMasuk);
        const std::optional<QString> dibaca = bacaKodeLogin(kode);
        QCOMPARE(dibaca.value_or(QString()), teks);
        QCOMPARE(dibaca.has_value(), !teks.isEmpty());
        QCOMPARE(kodeBisaMasuk(kode), bisaMasuk);
    }

    // The rights string.

    void rightsStringFromTicks_data()
    {
        QTest::addColumn<DaftarHak>("centang");
        QTest::addColumn<QString>("hakses");
        QString diberi;
        QString ditolak;
        for (const DigitHak &d : DigitHakAkses) {
            diberi += QChar(u'0' + d.diberi);
            ditolak += QChar(u'0' + d.ditolak);
        }
        QTest::newRow("all ticked") << semua(true) << diberi;
        QTest::newRow("none ticked") << semua(false) << ditolak;
        DaftarHak beberapa = semua(false);
        beberapa[HakDataPegawai - 1] = beberapa[HakToolbar - 1] = beberapa[HakMenuMakanan - 1] = true;
        QString campur = ditolak;
        campur[0] = diberi[0];
        campur[5] = diberi[5];
        campur[16] = diberi[16];
        QTest::newRow("some ticked") << beberapa << campur;
    }
    void rightsStringFromTicks()
    {
        QFETCH(DaftarHak, centang);
        QFETCH(QString, hakses);
        QCOMPARE(SusunHakAkses(centang), hakses);
        QCOMPARE(TampilkanHakAkses(hakses), centang);
    }

    void rightsStringReading_data()
    {
        QTest::addColumn<QString>("hakses");
        QTest::addColumn<QList<int>>("diberi"); // the positions granted
        const QString semuaDiberi = SusunHakAkses(semua(true));
        QTest::newRow("empty") << QString() << QList<int>{};
        QTest::newRow("short: first three granted") << semuaDiberi.left(3) << QList<int>{1, 2, 3};
        QTest::newRow("short: one denied") << SusunHakAkses(semua(false)).left(1) << QList<int>{};
        // 7 grants position 1 and 10 and denies 9 and 17.
        QTest::newRow("one digit everywhere") << QString(17, u'7') << QList<int>{1, 10};
        QTest::newRow("zero and blanks") << QStringLiteral("0 \t") + semuaDiberi.mid(3) << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        QTest::newRow("other digits and letters") << QStringLiteral("1x") << QList<int>{};
        QTest::newRow("wide digit is no digit") << QString(QChar(0x0667)) << QList<int>{};
        QTest::newRow("longer than 17") << semuaDiberi + semuaDiberi << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    }
    void rightsStringReading()
    {
        QFETCH(QString, hakses);
        QFETCH(QList<int>, diberi);
        const DaftarHak centang = TampilkanHakAkses(hakses);
        for (int p = 1; p <= JumlahHak; ++p) {
            QVERIFY2(centang[size_t(p - 1)] == diberi.contains(p), qPrintable(QString::number(p)));
            QCOMPARE(hakDiberikan(hakses, p), diberi.contains(p));
        }
        QVERIFY(!hakDiberikan(hakses, 0));
        QVERIFY(!hakDiberikan(hakses, 18));
    }

    void unreadablePositionsReadAsZero()
    {
        QCOMPARE(nilaiPosisi(QStringLiteral("7a"), 1), 7);
        QCOMPARE(nilaiPosisi(QStringLiteral("7a"), 2), 0);
        QCOMPARE(nilaiPosisi(QStringLiteral("7a"), 3), 0);
        QCOMPARE(nilaiPosisi(QString(), 1), 0);
    }
};

QTEST_APPLESS_MAIN(TestSandi)
#include "test_sandi.moc"

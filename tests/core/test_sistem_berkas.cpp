// Gaji.mdb is opened only from a file system of the computer that runs the
// program.
#include "Fixture.h"

#include "data/Koneksi.h"
#include "data/SistemBerkas.h"

#include <QDir>

using namespace data;

namespace {
qint64 g_jenis = 0;
qint64 jenisTetap(const QString &)
{
    return g_jenis;
}
} // namespace

class TestSistemBerkas : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setPembacaJenisSistemBerkas(nullptr); }

    void decidesByType_data()
    {
        QTest::addColumn<qint64>("jenis");
        QTest::addColumn<QString>("nama");
        QTest::newRow("nfs") << qint64(0x6969) << "NFS";
        QTest::newRow("smbfs") << qint64(0x517B) << "SMB/CIFS";
        QTest::newRow("cifs") << qint64(0xFF534D42) << "SMB/CIFS";
        QTest::newRow("smb3") << qint64(0xFE534D42) << "SMB/CIFS";
        QTest::newRow("afs") << qint64(0x5346414F) << "AFS";
        QTest::newRow("kafs") << qint64(0x6B414653) << "AFS";
        QTest::newRow("coda") << qint64(0x73757245) << "Coda";
        QTest::newRow("ncp") << qint64(0x564C) << "NCP";
        QTest::newRow("ceph") << qint64(0x00C36400) << "Ceph";
        QTest::newRow("9p") << qint64(0x01021997) << "9P";
        // Local file systems, and file systems that may or may not be remote
        // (fuse), open as before.
        QTest::newRow("ext4") << qint64(0xEF53) << "";
        QTest::newRow("xfs") << qint64(0x58465342) << "";
        QTest::newRow("btrfs") << qint64(0x9123683E) << "";
        QTest::newRow("tmpfs") << qint64(0x01021994) << "";
        QTest::newRow("overlayfs") << qint64(0x794C7630) << "";
        QTest::newRow("vfat") << qint64(0x4D44) << "";
        QTest::newRow("ntfs3") << qint64(0x7366746E) << "";
        QTest::newRow("fuse") << qint64(0x65735546) << "";
        QTest::newRow("unknown") << qint64(-1) << "";
    }
    void decidesByType()
    {
        QFETCH(qint64, jenis);
        QFETCH(QString, nama);
        QCOMPARE(namaSistemBerkasJaringan(jenis), nama);
    }

    void localFolderIsNoNetwork()
    {
        fixture::Database db;
        QVERIFY(jenisSistemBerkas(db.path()) != -1);
        QCOMPARE(namaSistemBerkasJaringan(jenisSistemBerkas(db.path())), QString());
    }

    void networkFileIsNotOpened()
    {
        fixture::Database db;
        g_jenis = 0x6969;
        setPembacaJenisSistemBerkas(jenisTetap);
        QString why;
        QVERIFY(!BukaKoneksi(&why));
        const QString path = QDir::toNativeSeparators(db.path());
        QCOMPARE(why.count(path), 1);
        QVERIFY2(why.contains(QStringLiteral("folder jaringan (NFS)")), qPrintable(why));

        g_jenis = 0xEF53;
        QVERIFY2(BukaKoneksi(&why), qPrintable(why));
    }
};

QTEST_GUILESS_MAIN(TestSistemBerkas)
#include "test_sistem_berkas.moc"

// Gaji.mdb is opened only from a file system of the computer that runs the
// program.
#include "Fixture.h"

#include "data/Koneksi.h"
#include "data/SistemBerkas.h"

#include <QDir>
#include <QFileInfo>

using namespace data;

namespace {
// Type code that jenisTetap returns for every path, ignoring its argument; networkFileIsNotOpened
// sets it before handing jenisTetap to setPembacaJenisSistemBerkas.
qint64 g_jenis = 0;
qint64 jenisTetap(const QString &)
{
    return g_jenis;
}
// Text that mountinfoTetap returns on each call; fileOnANetworkMountIsNotOpened fills it with a
// root line and one line for the fixture's folder.
QString g_mountinfo;
QString mountinfoTetap()
{
    return g_mountinfo;
}
} // namespace

class TestSistemBerkas : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and passes nullptr to both setters, undoing the readers that
    // fileOnANetworkMountIsNotOpened and networkFileIsNotOpened install.
    void cleanup()
    {
        setPembacaJenisSistemBerkas(nullptr);
        setPembacaMountinfo(nullptr);
    }

    // Each row pairs a type code with the name namaSistemBerkasJaringan must give; an empty name
    // means the file is not refused.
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
        QTest::newRow("lustre") << qint64(0x0BD00BD0) << "Lustre";
        QTest::newRow("gpfs") << qint64(0x47504653) << "GPFS";
        QTest::newRow("orangefs") << qint64(0x20030528) << "OrangeFS";
        QTest::newRow("gfs2") << qint64(0x01161970) << "GFS2";
        QTest::newRow("ocfs2") << qint64(0x7461636F) << "OCFS2";
        QTest::newRow("virtualbox shared folder") << qint64(0x786F4256) << "VirtualBox";
        QTest::newRow("parallels shared folder") << qint64(0x7C7C6673) << "Parallels";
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
        // A code of -1, which localFolderIsNoNetwork requires the real reading of a local folder
        // not to give, maps to no name.
        QTest::newRow("unknown") << qint64(-1) << "";
    }
    void decidesByType()
    {
        QFETCH(qint64, jenis);
        QFETCH(QString, nama);
        QCOMPARE(namaSistemBerkasJaringan(jenis), nama);
    }

    // The mount that holds the file, as /proc/self/mountinfo lists it: a
    // network file system by its type, FUSE by its subtype (or, without one,
    // by the program that mounted it).
    void decidesByMount_data()
    {
        QTest::addColumn<QString>("baris"); // mountinfo lines after the root's
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("nama");
        // Lies under the /mnt/data mount point that data() writes, so every data() row decides
        // this path.
        const QString gaji = QStringLiteral("/mnt/data/Gaji.mdb");
        // Builds one mountinfo line with parent id 30, the root line's id: satu("/mnt/data",
        // "ext4", "/dev/sda2") gives "40 30 0:50 / /mnt/data rw,nosuid,nodev shared:1 - ext4
        // /dev/sda2 rw,user_id=1000"; type and source come after the "-" field.
        const auto satu = [](const QString &titik, const QString &jenis, const QString &sumber) {
            return QStringLiteral("40 30 0:50 / %1 rw,nosuid,nodev shared:1 - %2 %3 rw,user_id=1000\n")
                .arg(titik, jenis, sumber);
        };
        const auto data = [&](const QString &jenis, const QString &sumber) {
            return satu(QStringLiteral("/mnt/data"), jenis, sumber);
        };
        QTest::newRow("GNOME's gvfs (SMB share)")
            << satu(QStringLiteral("/run/user/1000/gvfs"), QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("gvfsd-fuse"))
            << "/run/user/1000/gvfs/smb-share:server=kantor,share=gaji/Gaji.mdb" << "GVfs";
        QTest::newRow("sshfs") << data("fuse.sshfs", "budi@kantor:/srv/gaji") << gaji << "SSHFS";
        QTest::newRow("rclone") << data("fuse.rclone", "gdrive:") << gaji << "rclone";
        QTest::newRow("s3fs") << data("fuse.s3fs", "s3fs") << gaji << "S3";
        // The type is plain "fuse" with no subtype, so the name must come from the source text
        // before '#'.
        QTest::newRow("old sshfs, no subtype") << data("fuse", "sshfs#budi@kantor:/srv") << gaji << "SSHFS";
        QTest::newRow("nfs4") << data("nfs4", "kantor:/srv/gaji") << gaji << "NFS";
        QTest::newRow("cifs") << data("cifs", "//kantor/gaji") << gaji << "SMB/CIFS";
        QTest::newRow("virtualbox") << data("vboxsf", "gaji") << gaji << "VirtualBox";
        QTest::newRow("parallels") << data("prl_fs", "none") << gaji << "Parallels";
        QTest::newRow("lustre") << data("lustre", "10.0.0.1@tcp:/fs") << gaji << "Lustre";
        QTest::newRow("gpfs") << data("gpfs", "gpfs0") << gaji << "GPFS";
        QTest::newRow("orangefs") << data("pvfs2", "tcp://kantor:3334/orangefs") << gaji << "OrangeFS";
        QTest::newRow("gfs2") << data("gfs2", "/dev/mapper/cluster") << gaji << "GFS2";
        QTest::newRow("ocfs2") << data("ocfs2", "/dev/sdc1") << gaji << "OCFS2";
        // Local disks, FUSE ones included, open.
        QTest::newRow("ntfs-3g") << data("fuseblk", "/dev/sdb1") << gaji << "";
        QTest::newRow("exfat-fuse") << data("fuse.exfat", "/dev/sdb2") << gaji << "";
        QTest::newRow("ext4") << data("ext4", "/dev/sda2") << gaji << "";
        // Two mounts hold the path; the deeper one, /mnt/data/usb, is vfat, so the network mount
        // above it must not decide.
        QTest::newRow("a local disk mounted inside a network one")
            << data("fuse.sshfs", "budi@kantor:/srv") + satu(QStringLiteral("/mnt/data/usb"), QStringLiteral("vfat"),
                                                               QStringLiteral("/dev/sdd1"))
            << "/mnt/data/usb/Gaji.mdb" << "";
        // "/mnt/database" begins with the characters "/mnt/data" but is not under that directory,
        // so only the root ext4 mount holds it.
        QTest::newRow("a folder whose name only begins like the mount's")
            << data("fuse.sshfs", "budi@kantor:/srv") << "/mnt/database/Gaji.mdb" << "";
        // Both lines share one mount point; the later line, ext4, must win.
        QTest::newRow("mounted over again: the last one counts")
            << data("fuse.sshfs", "budi@kantor:/srv") + data("ext4", "/dev/sda3") << gaji << "";
        // mountinfo writes a blank in a path as the octal escape \040, so the line must be
        // unescaped before it can match the path with a real blank.
        QTest::newRow("a blank in the mount point")
            << satu(QStringLiteral("/media/budi/Data\\040Kantor"), QStringLiteral("fuse.rclone"), QStringLiteral("x:"))
            << "/media/budi/Data Kantor/Gaji.mdb" << "rclone";
    }
    void decidesByMount()
    {
        QFETCH(QString, baris);
        QFETCH(QString, path);
        QFETCH(QString, nama);
        // The root line has id 30, the parent id satu writes, and its ext4 mount holds any path no
        // later line covers.
        const QString mountinfo =
            QStringLiteral("30 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n") + baris;
        // tambatanDari picks the mount for the path; the name then comes from that mount's type
        // and source together.
        const Tambatan t = tambatanDari(mountinfo, path);
        QCOMPARE(namaJenisJaringan(t.jenis, t.sumber), nama);
    }

    // Opening refuses a file on such a mount, naming it, and opens one on a
    // local FUSE disk.
    void fileOnANetworkMountIsNotOpened()
    {
        fixture::Database db;
        // Resolves links so the mount point written below matches the folder path the opening code
        // compares against.
        const QString folder = QFileInfo(db.folder()).canonicalFilePath();
        setPembacaMountinfo(mountinfoTetap);
        g_mountinfo = QStringLiteral("30 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                     "41 30 0:51 / %1 rw - fuse.sshfs budi@kantor:/srv rw\n")
                          .arg(folder);
        QString why;
        QVERIFY(!BukaKoneksi(&why));
        QVERIFY2(why.contains(QStringLiteral("folder jaringan (SSHFS)")), qPrintable(why));
        // The refusal names the database path exactly once, in native separators.
        QCOMPARE(why.count(QDir::toNativeSeparators(db.path())), 1);

        // The same line with a FUSE block-device type is a local disk, so opening must now
        // succeed; why is reused and shows the failure if not.
        g_mountinfo.replace(QStringLiteral("fuse.sshfs budi@kantor:/srv"), QStringLiteral("fuseblk /dev/sdb1"));
        QVERIFY2(BukaKoneksi(&why), qPrintable(why));
    }

    void localFolderIsNoNetwork()
    {
        fixture::Database db;
        // The real reading of the fixture's folder must succeed, not fall back to -1.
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

        // No reinstall is needed: jenisTetap reads g_jenis at each call.
        g_jenis = 0xEF53;
        QVERIFY2(BukaKoneksi(&why), qPrintable(why));
    }
};

QTEST_GUILESS_MAIN(TestSistemBerkas)
#include "test_sistem_berkas.moc"

// The data layer: connection, statements, recordset snapshot, query model.
#include "Fixture.h"

#include "data/Koneksi.h"
#include "data/Lokasi.h"
#include "data/ModelKueri.h"
#include "data/Perintah.h"
#include "data/Recordset.h"
#include "data/Tabel.h"
#include "data/TitikPeriksa.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QFileInfo>
#include <QSqlQuery>
#include <QProcess>

using namespace data;

namespace {
// Makes `path` a file the program may read but not write: read-only for a
// user, unchangeable for root (who may write a read-only file); `ya` false
// undoes it. False when the file system cannot do it.
bool takBisaDitulis(const QString &path, bool ya = true)
{
    if (::geteuid() != 0)
        return QFile::setPermissions(path, ya ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                              : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = ya ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Undoes takBisaDitulis when it goes, so that the folder can be removed.
struct KembalikanTulis {
    QStringList paths;
    ~KembalikanTulis()
    {
        for (const QString &p : paths)
            takBisaDitulis(p, false);
    }
};
} // namespace

class TestData : public QObject
{
    Q_OBJECT

private slots:
    void init() { Koneksi::setBusyTimeout(5000); }

    void opensWhateverTheWorkingDirectory()
    {
        fixture::Database db;
        const QString before = QDir::currentPath();
        QDir::setCurrent(QDir::tempPath());
        QString why;
        auto cn = BukaKoneksi(&why);
        QDir::setCurrent(before);
        QVERIFY2(cn, qPrintable(why));
        QCOMPARE(cn->path(), QDir::toNativeSeparators(db.path()));
        QVERIFY(!QFile::exists(QDir(QDir::tempPath()).filePath(QStringLiteral("Gaji.mdb"))));
    }

    void missingOrBrokenFileIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << "missing" << "File tidak ditemukan";
        QTest::newRow("not a database") << "garbage" << "bukan database";
        QTest::newRow("tables missing") << "empty" << "Tabel atau query tidak ada: DataPegawai";
        QTest::newRow("a folder") << "folder" << "Bukan sebuah file";
    }
    void missingOrBrokenFileIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        const QString path = dir.filePath(QStringLiteral("Gaji.mdb"));
        if (kind == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (kind == QLatin1String("empty")) {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("empty"));
            d.setDatabaseName(path);
            QVERIFY(d.open());
            QSqlQuery(d).exec(QStringLiteral("create table other(x)"));
            d.close();
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Gaji.mdb")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("empty"));

        QString why;
        auto cn = BukaKoneksi(&why);
        QVERIFY(!cn);
        QVERIFY2(why.contains(QDir::toNativeSeparators(path)), qPrintable(why));
        QVERIFY2(why.contains(expected), qPrintable(why));
        if (kind == QLatin1String("missing"))
            QVERIFY2(!QFile::exists(path), "opening must never create the file");
        setProgramFolder(QString());
    }

    void lockedFileIsReported()
    {
        fixture::Database db;
        Koneksi::setBusyTimeout(100);
        QSqlQuery lock(db.db());
        QVERIFY(lock.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(lock.exec(QStringLiteral("insert into Wilayah values('W','x')")));
        QString why;
        auto cn = BukaKoneksi(&why);
        QVERIFY(!cn);
        // It says what to do about it.
        QVERIFY2(why.contains(QStringLiteral("Tutup program lain yang memakai Gaji.mdb, lalu coba lagi.")),
                 qPrintable(why));
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(lock.exec(QStringLiteral("PRAGMA locking_mode = NORMAL")));
    }

    // A failure to write, or to open, says what stands in the way: a file
    // the program may read but not write, or a folder that cannot hold the
    // log files beside it; a locked file says what to do. The original text
    // stays beside the explanation.
    void failuresSayWhatStandsInTheWay_data()
    {
        QTest::addColumn<QString>("sebab");
        QTest::addColumn<bool>("fileBisa");
        QTest::addColumn<bool>("folderBisa");
        QTest::addColumn<QString>("awal");   // the text begins with this
        QTest::addColumn<QString>("bukan");  // and does not hold this
        const QString ro = QStringLiteral("attempt to write a readonly database");
        const QString io = QStringLiteral("disk I/O error");
        const QString hanyaBaca = QStringLiteral("Gaji.mdb hanya dapat dibaca: program tidak diizinkan menulis");
        const QString folder = QStringLiteral("Folder ") + QDir::toNativeSeparators(QStringLiteral("/data/gaji"))
                               + QStringLiteral(" tidak dapat menampung file log database di samping Gaji.mdb");
        QTest::newRow("read-only file") << ro << false << true << hanyaBaca << "Folder";
        QTest::newRow("unchangeable file, told as I/O") << io << false << true << hanyaBaca << "baca/tulis disk";
        QTest::newRow("a real I/O error") << io << true << true << "Terjadi kesalahan baca/tulis disk." << "hanya dapat";
        QTest::newRow("folder without the log") << ro << true << false << folder << "hanya dapat dibaca";
        QTest::newRow("folder, the log not opened") << QStringLiteral("unable to open database file") << true << false
                                                    << folder << "tidak dapat dibuka";
        QTest::newRow("both") << ro << false << false << hanyaBaca << "baca/tulis";
        QTest::newRow("read-only connection") << ro << true << true << "Database hanya dapat dibaca." << "Folder";
        QTest::newRow("not a failure to write") << QStringLiteral("no such table: X") << false << false
                                                << "Tabel tidak ada di database." << "Folder";
        QTest::newRow("locked") << QStringLiteral("database is locked") << true << true
                                << "Gaji.mdb sedang dipakai oleh program lain. Tutup program lain yang memakai "
                                   "Gaji.mdb, lalu coba lagi."
                                << "dikunci";
    }
    void failuresSayWhatStandsInTheWay()
    {
        QFETCH(QString, sebab);
        QFETCH(bool, fileBisa);
        QFETCH(bool, folderBisa);
        QFETCH(QString, awal);
        QFETCH(QString, bukan);
        const QString path = QDir::toNativeSeparators(QStringLiteral("/data/gaji/Gaji.mdb"));
        const QString t = sebabIndonesia(sebab, path, fileBisa, folderBisa);
        QVERIFY2(t.startsWith(awal), qPrintable(t));
        QVERIFY2(!t.contains(bukan), qPrintable(t));
        QVERIFY2(t.endsWith(QStringLiteral("(") + sebab + QStringLiteral(")")), qPrintable(t));
        if (QTest::currentDataTag() == QLatin1String("both"))
            QVERIFY2(t.contains(QStringLiteral("\nFolder ")), qPrintable(t));
    }

    // Gaji.mdb and its folder may be written, but a companion file of the log
    // may not: the message names that file, with its full path, and what to
    // do.
    void aCompanionThatCannotBeWrittenIsNamed_data()
    {
        QTest::addColumn<QString>("pemilik"); // another user's name, or none
        QTest::addColumn<QString>("awal");
        QTest::addColumn<QString>("lalu");
        QTest::newRow("read-only") << ""
                                   << "Gaji.mdb-shm hanya dapat dibaca, jadi perubahan tidak dapat disimpan, walaupun "
                                      "Gaji.mdb sendiri dapat ditulisi"
                                   << "lalu izinkan menulis ke file ini:\n";
        QTest::newRow("another user's") << "budi"
                                        << "Gaji.mdb-shm milik pengguna lain (budi), jadi program tidak dapat menulis"
                                        << "menjadikan file ini milik Anda:\n";
    }
    void aCompanionThatCannotBeWrittenIsNamed()
    {
        QFETCH(QString, pemilik);
        QFETCH(QString, awal);
        QFETCH(QString, lalu);
        const QString ro = QStringLiteral("attempt to write a readonly database");
        const QString path = QDir::toNativeSeparators(QStringLiteral("/data/gaji/Gaji.mdb"));
        const QString shm = QDir::toNativeSeparators(QStringLiteral("/data/gaji/Gaji.mdb-shm"));
        const QString t = sebabIndonesia(ro, path, true, true, {shm, pemilik});
        QVERIFY2(t.startsWith(awal), qPrintable(t));
        QVERIFY2(t.contains(lalu + shm + QStringLiteral(" (") + ro + QStringLiteral(")")), qPrintable(t));
        // Without such a file, the plain text as before.
        QCOMPARE(sebabIndonesia(ro, path, true, true), QStringLiteral("Database hanya dapat dibaca. (%1)").arg(ro));
    }

    // The same, found on the disk: a log left behind that the program may
    // not write.
    void aLeftoverLogFileIsFoundOnTheDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Gaji.mdb"));
        QVERIFY(fixture::createDatabase(path));
        QFile wal(path + QStringLiteral("-wal"));
        QVERIFY(wal.open(QIODevice::WriteOnly));
        wal.close();
        KembalikanTulis kembali;
        QVERIFY2(takBisaDitulis(wal.fileName()), "this file system cannot make a file unwritable");
        kembali.paths << wal.fileName();
        const QString t = sebabIndonesia(QStringLiteral("attempt to write a readonly database"), path);
        QVERIFY2(t.startsWith(QStringLiteral("Gaji.mdb-wal hanya dapat dibaca")), qPrintable(t));
        QVERIFY2(t.contains(QDir::toNativeSeparators(QFileInfo(wal).absoluteFilePath())), qPrintable(t));
    }

    // A run on a Gaji.mdb the program may not write leaves no Gaji.mdb-wal or
    // Gaji.mdb-shm behind (they would keep the permissions of that time and
    // stand in the way of a later run that may write it), unless another
    // program still has the file open.
    void aReadOnlyRunLeavesNoCompanionBehind_data()
    {
        QTest::addColumn<bool>("programLain");
        QTest::newRow("alone") << false;
        QTest::newRow("another program has it open") << true;
    }
    void aReadOnlyRunLeavesNoCompanionBehind()
    {
        QFETCH(bool, programLain);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Gaji.mdb"));
        QVERIFY(fixture::createDatabase(path));
        setProgramFolder(dir.path());
        const QString wal = path + QStringLiteral("-wal");
        const QString shm = path + QStringLiteral("-shm");
        QVERIFY(!QFileInfo::exists(wal) && !QFileInfo::exists(shm));
        {
            KembalikanTulis kembali;
            QVERIFY2(takBisaDitulis(path), "this file system cannot make a file unwritable");
            kembali.paths << path;
            QProcess lain;
            {
                QString why;
                auto cn = BukaKoneksi(&why);
                QVERIFY2(cn, qPrintable(why));
                ModelKueri m;
                QVERIFY(m.setStatement(*cn, daftarSemua(QStringLiteral("NoInduk"), QStringLiteral("DataPegawai"))));
                QVERIFY(!cn->execute(Perintah(QStringLiteral("insert into Wilayah values ('W1', 'Satu')"))).ok());
                QVERIFY(QFileInfo::exists(shm));
                if (programLain) {
                    // sqlite3 reads the file meanwhile and stays open.
                    lain.setProcessChannelMode(QProcess::MergedChannels);
                    lain.start(QStringLiteral("sqlite3"), {path});
                    QVERIFY2(lain.waitForStarted(), "sqlite3 is needed: run scripts/pasang.sh");
                    lain.write("select count(*) from Jabatan;\n");
                    QVERIFY(lain.waitForReadyRead(10000));
                    QCOMPARE(lain.readAll().trimmed(), QByteArray("0"));
                }
            }
            QCOMPARE(QFileInfo::exists(shm), programLain);
            QCOMPARE(QFileInfo::exists(wal), programLain);
            if (programLain) {
                lain.closeWriteChannel();
                QVERIFY(lain.waitForFinished(10000));
            }
        }
        // Writable again: a save goes through. (Files another program left
        // have the read-only file's permissions: for a user they stand in the
        // way, and the save names them, aLeftoverLogFileIsFoundOnTheDisk.)
        if (programLain && ::geteuid() != 0)
            return;
        auto cn = BukaKoneksi();
        QVERIFY(cn);
        const DbError e = cn->execute(Perintah(QStringLiteral("insert into Wilayah values ('W1', 'Satu')")));
        QVERIFY2(e.ok(), qPrintable(e.pesan()));
    }

    // The same for a user (not root) whose Gaji.mdb is read-only: SQLite
    // gives the log's files the file's permissions, read-only too, and a
    // later run, once Gaji.mdb may be written, could not write them. Run as
    // another user where the test runs as root, who may write any file.
    void aUsersReadOnlyRunLeavesNoCompanionBehind()
    {
        const bool root = ::geteuid() == 0;
        const uid_t lain = 65534; // nobody
        // The other user reaches the folder (under /tmp, which anyone may
        // enter) and runs the program from it.
        QTemporaryDir dir(root ? QStringLiteral("/tmp/gaji-baca-saja-XXXXXX") : QString());
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Gaji.mdb"));
        QVERIFY(fixture::createDatabase(path));
        const QString program = dir.filePath(QStringLiteral("lari_baca_saja"));
        QVERIFY(QFile::copy(QStringLiteral(GAJI_LARI_BACA_SAJA), program));
        if (root) {
            QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), lain, lain) == 0);
            QVERIFY(::chown(QFile::encodeName(path).constData(), lain, lain) == 0);
        }
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (root)
            p.setChildProcessModifier([lain] {
                if (::setgid(lain) != 0 || ::setuid(lain) != 0)
                    ::_exit(3);
            });
        p.start(program, {dir.path()});
        QVERIFY(p.waitForFinished(60000));
        const QString keluaran = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(keluaran));
        // It read while the log's index was there, and could not save.
        QVERIFY2(keluaran.contains(QStringLiteral("simpan ditolak\nshm ada\n")), qPrintable(keluaran));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-shm")));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));

        // Writable again: a save of that user goes through.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        setProgramFolder(dir.path());
        auto cn = BukaKoneksi();
        QVERIFY(cn);
        const DbError e = cn->execute(Perintah(QStringLiteral("insert into Wilayah values ('W1', 'Satu')")));
        QVERIFY2(e.ok(), qPrintable(e.pesan()));
    }

    // Whatever a user types travels as a value: a quote is stored as typed and
    // "%" and "_" keep their pattern meaning in LIKE searches.
    void valuesAreBound_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("quote, prefix") << "O'B" << true << QStringList{"O'Brien"};
        QTest::newRow("quote that would end the text") << "x' or '1'='1" << true << QStringList{};
        QTest::newRow("empty prefix lists all") << "" << true << QStringList{"Ani", "Budi", "O'Brien", "A%B"};
        QTest::newRow("percent matches any run") << "%i" << true << QStringList{"Ani", "Budi", "O'Brien"};
        QTest::newRow("underscore matches one") << "_ni" << false << QStringList{"Ani"};
        QTest::newRow("whole value, no match on prefix") << "An" << false << QStringList{};
        QTest::newRow("whole value with percent") << "A%" << false << QStringList{"Ani", "A%B"};
    }
    void valuesAreBound()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, prefix);
        QFETCH(QStringList, expected);
        fixture::Database db;
        auto cn = BukaKoneksi();
        QVERIFY(cn);
        int n = 0;
        for (const QString &nama : {QStringLiteral("Ani"), QStringLiteral("Budi"), QStringLiteral("O'Brien"), QStringLiteral("A%B")}) {
            const DbError e = cn->execute(sisip(QStringLiteral("DataPegawai"), {QStringLiteral("NoInduk"), QStringLiteral("Nama")},
                                                {QString::number(++n), nama}));
            QVERIFY2(e.ok(), qPrintable(e.description));
        }
        Recordset rs;
        QVERIFY(rs.open(*cn, cariLike(QStringLiteral("NoInduk,Nama"), QStringLiteral("DataPegawai"), QStringLiteral("Nama"), pattern, prefix)));
        QStringList got;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            got << rs.text(QStringLiteral("Nama"));
        // No statement asks for an order, and an index may decide it.
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
        QCOMPARE(db.count(QStringLiteral("DataPegawai")), 4);
    }

    void anEmptyTextIsStoredAsText()
    {
        fixture::Database db;
        auto cn = BukaKoneksi();
        QVERIFY(cn->execute(sisip(QStringLiteral("Wilayah"), tabel::Wilayah().kolom, {QStringLiteral("W1"), QString()})).ok());
        QCOMPARE(db.rows(QStringLiteral("select count(*) from Wilayah where Nama_Wilayah = ''")), (QList<QVariantList>{{1}}));
        Recordset rs;
        QVERIFY(rs.open(*cn, cariLike(QStringLiteral("*"), QStringLiteral("Wilayah"), QStringLiteral("Nama_Wilayah"), QString(), false)));
        QCOMPARE(rs.recordCount(), 1);
        // Null stays Null where it is meant.
        QVERIFY(cn->execute(Perintah(QStringLiteral("Update Wilayah Set [Nama_Wilayah] = ?"), {QVariant()})).ok());
        QCOMPARE(db.rows(QStringLiteral("select count(*) from Wilayah where Nama_Wilayah is null")), (QList<QVariantList>{{1}}));
    }

    void keyViolationIsToldApart()
    {
        fixture::Database db;
        auto cn = BukaKoneksi();
        QVERIFY(cn);
        const Perintah p = sisip(QStringLiteral("Wilayah"), tabel::Wilayah().kolom, {QStringLiteral("W01"), QStringLiteral("Utara")});
        QVERIFY(cn->execute(p).ok());
        DbError e = cn->execute(p);
        QVERIFY(e.isKeyViolation());
        QVERIFY(!e.description.isEmpty());

        e = cn->execute(Perintah(QStringLiteral("Insert Into Tidak_Ada ([a]) VALUES (?)"), {1}));
        QCOMPARE(e.kind, DbError::Kind::Other);

        // A read-only file refuses a write for another reason than a key.
        auto ro = BukaKoneksi();
        QVERIFY(ro);
        QSqlQuery(ro->db()).exec(QStringLiteral("PRAGMA query_only = 1"));
        e = ro->execute(sisip(QStringLiteral("Wilayah"), tabel::Wilayah().kolom, {QStringLiteral("W02"), QStringLiteral("x")}));
        QCOMPARE(e.kind, DbError::Kind::Other);
        QVERIFY(!e.description.isEmpty());
    }

    void snapshotSeesOtherInsertsOnlyAfterRequery()
    {
        fixture::Database db;
        db.insert(QStringLiteral("Jabatan"), {"1", "Staf", "1000"});
        auto a = BukaKoneksi();
        auto b = BukaKoneksi();
        QVERIFY(a && b);
        Recordset rs;
        QVERIFY(rs.open(*a, Perintah(QStringLiteral("select * from Jabatan")), &tabel::Jabatan()));
        QCOMPARE(rs.recordCount(), 1);
        QVERIFY(b->execute(sisip(QStringLiteral("Jabatan"), tabel::Jabatan().kolom, {"2", "Kepala", "2000"})).ok());
        QCOMPARE(rs.recordCount(), 1);
        QVERIFY(rs.requery());
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY(rs.hasCurrent());
        QCOMPARE(rs.position(), 0);
    }

    void navigationClampsAndFieldsIgnoreCase()
    {
        fixture::Database db;
        for (int i = 1; i <= 3; ++i)
            db.insert(QStringLiteral("Jabatan"), {QString::number(i), QStringLiteral("J%1").arg(i), QString::number(i * 1000)});
        db.insert(QStringLiteral("Jabatan"), {"4", QVariant(), "4000"});
        auto cn = BukaKoneksi();
        Recordset rs;
        QVERIFY(rs.open(*cn, Perintah(QStringLiteral("select * from Jabatan"))));
        QCOMPARE(rs.recordCount(), 4);
        QVERIFY(!rs.bof() && !rs.eof());
        QCOMPARE(rs.text(QStringLiteral("Nilai_Gaji")), QStringLiteral("1000"));
        QCOMPARE(rs.text(QStringLiteral("NILAI_GAJI")), QStringLiteral("1000"));
        rs.movePrevious();
        QVERIFY(rs.bof());
        QVERIFY(rs.text(QStringLiteral("Jabatan")).isEmpty());
        rs.movePrevious(); // stays before the first row
        QVERIFY(rs.bof());
        rs.moveNext();
        QCOMPARE(rs.text(0), QStringLiteral("1"));
        rs.moveLast();
        QCOMPARE(rs.text(0), QStringLiteral("4"));
        QVERIFY(rs.isNull(QStringLiteral("Jabatan")));
        QCOMPARE(rs.text(QStringLiteral("Jabatan")), QString()); // Null reads as the empty text
        rs.moveNext();
        QVERIFY(rs.eof());
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(rs.fieldIndex(QStringLiteral("tidak_ada")), -1);

        Recordset empty;
        QVERIFY(empty.open(*cn, Perintah(QStringLiteral("select * from Wilayah"))));
        QVERIFY(empty.bof() && empty.eof());
        empty.moveFirst();
        empty.moveNext();
        empty.moveLast();
        QVERIFY(empty.bof() && empty.eof());
        QCOMPARE(empty.fieldCount(), 2);
    }

    void findSearchesForwardFromTheCurrentRow_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("found"); // row number, -1 for eof, -2 for a failed find
        QTest::newRow("first match") << "User='22'" << 0 << 1;
        QTest::newRow("from the match itself") << "User='22'" << 1 << 1;
        QTest::newRow("past the match") << "User='11'" << 1 << -1;
        QTest::newRow("no such value") << "User='99'" << 0 << -1;
        QTest::newRow("bracketed column, blanks") << " [User] = '33' " << 0 << 2;
        QTest::newRow("doubled quote") << "User='4''4'" << 0 << 3;
        QTest::newRow("column name in other case") << "user='33'" << 0 << 2;
        QTest::newRow("unknown column") << "Nama='11'" << 0 << -2;
        QTest::newRow("not a criterion") << "User=11" << 0 << -2;
    }
    void findSearchesForwardFromTheCurrentRow()
    {
        QFETCH(QString, criterion);
        QFETCH(int, start);
        QFETCH(int, found);
        fixture::Database db;
        for (const char *u : {"11", "22", "33", "4'4"})
            db.exec(QStringLiteral("insert into login(User,Sandi,HakAkses) values(?,?,?)"), {QString::fromLatin1(u), "s", "h"});
        auto cn = BukaKoneksi();
        Recordset rs;
        QVERIFY(rs.open(*cn, Perintah(QStringLiteral("select * from login")), &tabel::Login()));
        for (int i = 0; i < start; ++i)
            rs.moveNext();
        const bool ok = rs.find(criterion);
        if (found == -2) {
            QVERIFY(!ok);
            QVERIFY(!rs.lastError().ok());
            QCOMPARE(rs.position(), start);
        } else if (found == -1) {
            QVERIFY(!ok);
            QVERIFY(rs.eof());
        } else {
            QVERIFY(ok);
            QCOMPARE(rs.position(), found);
        }
    }

    void changesWriteThroughByKey()
    {
        fixture::Database db;
        auto cn = BukaKoneksi();
        Recordset rs;
        QVERIFY(rs.open(*cn, Perintah(QStringLiteral("select * from login")), &tabel::Login()));
        QVERIFY(rs.eof());

        // A new row: the database fills IdLogin itself.
        rs.addNew();
        QVERIFY(!rs.eof() && !rs.bof());
        QVERIFY(rs.setValue(1, QStringLiteral("u1")));
        QVERIFY(rs.setValue(2, QStringLiteral("p1")));
        QVERIFY(rs.setValue(3, QStringLiteral("h1")));
        QVERIFY2(rs.update(), qPrintable(rs.lastError().description));
        QCOMPARE(rs.recordCount(), 1);
        QVERIFY(!rs.text(0).isEmpty());
        QCOMPARE(db.rows(QStringLiteral("select User,Sandi,HakAkses from login")),
                 (QList<QVariantList>{{"u1", "p1", "h1"}}));

        // A second row, then cancelled: the first row is current again.
        rs.addNew();
        rs.setValue(1, QStringLiteral("u2"));
        rs.cancelUpdate();
        QCOMPARE(rs.text(1), QStringLiteral("u1"));
        QCOMPARE(db.count(QStringLiteral("login")), 1);

        // A change in place, by key.
        rs.setValue(QStringLiteral("sandi"), QStringLiteral("p9"));
        QCOMPARE(rs.text(2), QStringLiteral("p9"));
        QVERIFY(rs.update());
        QCOMPARE(db.rows(QStringLiteral("select Sandi from login")), (QList<QVariantList>{{"p9"}}));

        // A refused change stays pending; cancelUpdate gives the stored row back.
        rs.addNew();
        rs.setValue(1, QStringLiteral("u1")); // User is unique
        QVERIFY(!rs.update());
        QVERIFY(rs.lastError().isKeyViolation());
        rs.cancelUpdate();
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(1), QStringLiteral("u1"));
    }

    void deleteLeavesThePositionOnTheNextRow()
    {
        fixture::Database db;
        for (const char *k : {"A", "B", "C"})
            db.insert(QStringLiteral("Wilayah"), {QString::fromLatin1(k), QStringLiteral("n")});
        auto cn = BukaKoneksi();
        Recordset rs;
        QVERIFY(rs.open(*cn, Perintah(QStringLiteral("select * from Wilayah")), &tabel::Wilayah()));
        rs.moveNext(); // B
        QVERIFY(rs.deleteCurrent());
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.text(0), QStringLiteral("C"));
        rs.movePrevious();
        QCOMPARE(rs.text(0), QStringLiteral("A"));
        QCOMPARE(db.rows(QStringLiteral("select Kode_Wilayah from Wilayah")), (QList<QVariantList>{{"A"}, {"C"}}));
        rs.moveLast();
        QVERIFY(rs.deleteCurrent());
        QVERIFY(rs.eof());
        rs.moveFirst();
        QVERIFY(rs.deleteCurrent());
        QVERIFY(rs.eof() && rs.bof());
        QVERIFY(!rs.deleteCurrent());
        QCOMPARE(db.count(QStringLiteral("Wilayah")), 0);

        Recordset readOnly;
        db.insert(QStringLiteral("Wilayah"), {"D", "n"});
        QVERIFY(readOnly.open(*cn, Perintah(QStringLiteral("select * from Wilayah"))));
        QVERIFY(!readOnly.deleteCurrent());
        QCOMPARE(db.count(QStringLiteral("Wilayah")), 1);

        // Without its key a row cannot be found in the table: nothing is
        // deleted and the failure is told.
        Recordset noKey;
        QVERIFY(noKey.open(*cn, Perintah(QStringLiteral("select Nama_Wilayah from Wilayah")), &tabel::Wilayah()));
        QVERIFY(!noKey.deleteCurrent());
        QVERIFY(!noKey.lastError().ok());
        QCOMPARE(noKey.recordCount(), 1);
        QCOMPARE(db.count(QStringLiteral("Wilayah")), 1);

        // A row another window deleted first goes from the snapshot as well.
        Recordset stale;
        QVERIFY(stale.open(*cn, Perintah(QStringLiteral("select * from Wilayah")), &tabel::Wilayah()));
        QVERIFY(db.exec(QStringLiteral("delete from Wilayah")));
        QVERIFY(stale.deleteCurrent());
        QCOMPARE(stale.recordCount(), 0);
    }

    void savedQueriesGiveTheGradeAmounts()
    {
        fixture::Database db;
        db.insert(QStringLiteral("DataPegawai"), {"P1", "Ani", "Staf", "7", "Islam", "Perempuan", "Kawin", "2", "01/03/1985"});
        db.insert(QStringLiteral("Jabatan"), {"7", "Kepala Seksi", "1500000"});
        db.insert(QStringLiteral("Tunjangan"), {"7", "50000", "250000", "100000"});
        auto cn = BukaKoneksi();
        Recordset q1;
        QVERIFY(q1.open(*cn, cariLike(QStringLiteral("*"), QStringLiteral("Q1"), QStringLiteral("NoInduk"), QStringLiteral("P1"), false)));
        QCOMPARE(q1.text(QStringLiteral("Nilai_gaji")), QStringLiteral("1500000"));
        Recordset q2;
        QVERIFY(q2.open(*cn, cariLike(QStringLiteral("*"), QStringLiteral("Q2"), QStringLiteral("NoInduk"), QStringLiteral("P1"), false)));
        QCOMPARE(q2.text(QStringLiteral("Perumahan")), QStringLiteral("100000"));
        QCOMPARE(q2.text(QStringLiteral("Transportasi")), QStringLiteral("50000"));
        QCOMPARE(q2.text(QStringLiteral("Jabatan")), QStringLiteral("250000"));
    }

    void queryModelShowsNullAsEmptyText()
    {
        fixture::Database db;
        db.insert(QStringLiteral("Wilayah"), {"W1", QVariant()});
        auto cn = BukaKoneksi();
        {
            ModelKueri m;
            QVERIFY(m.setStatement(*cn, cariLike(QStringLiteral("*"), QStringLiteral("Wilayah"), QStringLiteral("Kode_Wilayah"), QString(), true)));
            QCOMPARE(m.rowCount(), 1);
            QCOMPARE(m.data(m.index(0, 1)).toString(), QString());
            QVERIFY(!m.data(m.index(0, 1)).isNull());
            QCOMPARE(m.text(0, QStringLiteral("kode_wilayah")), QStringLiteral("W1"));
            QVERIFY(!m.setStatement(*cn, Perintah(QStringLiteral("select * from Tidak_Ada"))));
            QVERIFY(!m.lastError().ok());
        }
    }

    // A query model reads a screen of rows and more on demand, each batch a
    // statement of its own; the next statement of the same shape replaces the
    // rows without a reset, so a grid keeps its columns. A statement that
    // cannot go on from a row is read whole. The key columns at the end of a
    // list's statement are not shown.
    void queryModelReadsOnDemand()
    {
        fixture::Database db;
        QVERIFY(db.exec(QStringLiteral("begin")));
        for (int i = 0; i < 100; ++i)
            db.insert(QStringLiteral("Wilayah"), {QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Nama %1").arg(i)});
        QVERIFY(db.exec(QStringLiteral("commit")));
        const auto cari = [](const QString &awal) {
            return daftarLike(QStringLiteral("*"), QStringLiteral("Wilayah"), QStringLiteral("Kode_Wilayah"), awal, true);
        };
        auto cn = BukaKoneksi();
        ModelKueri m;
        m.setUkuranBaca(10, 25);
        QVERIFY(m.siapkan(*cn, cari(QString()).sql));
        QVERIFY(!m.siapkan(*cn, QStringLiteral("select * from Tidak_Ada")));
        QVERIFY(m.setStatement(*cn, cari(QString())));
        QCOMPARE(m.rowCount(), 10);
        QCOMPARE(m.columnCount(), 2);
        QVERIFY(m.canFetchMore());
        m.fetchMore();
        QCOMPARE(m.rowCount(), 35);
        QCOMPARE(m.text(34, QStringLiteral("Kode_Wilayah")), QStringLiteral("W034"));
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        QVERIFY(m.setStatement(*cn, cari(QStringLiteral("W09"))));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(m.rowCount(), 10);
        QCOMPARE(m.text(0, QStringLiteral("Kode_Wilayah")), QStringLiteral("W090"));
        QVERIFY(!m.canFetchMore()); // exactly a batch: the row past it was not there
        QVERIFY(m.setStatement(*cn, Perintah(QStringLiteral("select Nama_Wilayah from Wilayah"))));
        QCOMPARE(reset.count(), 1); // other columns
        QCOMPARE(m.columnCount(), 1);
        QCOMPARE(m.rowCount(), 100);
        QVERIFY(!m.canFetchMore());
    }

    // The text a typed pattern's rows stay below, letter case aside: the next
    // batches of a search read the index only up to it.
    void theUpperBoundOfAPattern_data()
    {
        QTest::addColumn<QString>("pola");
        QTest::addColumn<QVariant>("batas");
        const QVariant tanpaBatas = QByteArray(1, '\xff');
        QTest::newRow("prefix") << "Bu%" << QVariant(QStringLiteral("bv"));
        QTest::newRow("whole text") << "Budi" << QVariant(QStringLiteral("budj"));
        QTest::newRow("wildcard in the middle") << "A_c%" << QVariant(QStringLiteral("b"));
        QTest::newRow("everything") << "%" << tanpaBatas;
        QTest::newRow("wildcard first") << "%an" << tanpaBatas;
        QTest::newRow("at sign, below the capitals") << "K@%" << QVariant(QStringLiteral("ka"));
        QTest::newRow("not an ASCII letter: as it is") << QStringLiteral("\u00c9%") << QVariant(QStringLiteral("\u00ca"));
        QTest::newRow("highest character") << QStringLiteral("a") + QString::fromUcs4(U"\U0010FFFF") << QVariant(QStringLiteral("b"));
    }
    void theUpperBoundOfAPattern()
    {
        QFETCH(QString, pola);
        QFETCH(QVariant, batas);
        QCOMPARE(batasAtasLike(pola), batas);
    }

    // Each kind of list, half read, holds no read: another connection folds
    // the log back and truncates it meanwhile. The list then goes on after the
    // last row it shows: rows saved meanwhile after it come further down,
    // rows saved before it do not come at all, and no row comes twice.
    void aHalfReadListHoldsNoReadAndGoesOnAfterItsLastRow_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("tabel");
        // A row saved before the last one shown (none where rows come in
        // table order) and one after it: number and name.
        QTest::addColumn<QStringList>("sebelum");
        QTest::addColumn<QStringList>("sesudah");
        const QStringList akhir{"Z000", "Budi Baru"};
        QTest::newRow("grid by name") << "nama" << "DataPegawai" << QStringList{"B500", "Budi A"} << QStringList{"B600", "budi zz"};
        QTest::newRow("grid by number") << "nomor" << "DataPegawai" << QStringList{"B0005", "Budi Baru"} << QStringList{"b999", "Budi Baru"};
        QTest::newRow("browse list, table order") << "semua" << "DataPegawai" << QStringList() << akhir;
        QTest::newRow("number list, number order") << "nomorUrut" << "DataPegawai" << QStringList{"A000", "Budi Baru"} << akhir;
        QTest::newRow("payroll grid by number") << "gajiNomor" << "Gaji_Pegawai" << QStringList{"B000", "Budi Baru"} << QStringList{"B999", "Budi Baru"};
        QTest::newRow("payroll grid by name") << "gajiNama" << "Gaji_Pegawai" << QStringList{"B500", "Budi A"} << QStringList{"B600", "budi zz"};
        QTest::newRow("printing window's list") << "kontrol" << "Gaji_Pegawai" << QStringList() << akhir;
    }
    void aHalfReadListHoldsNoReadAndGoesOnAfterItsLastRow()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, tabel);
        QFETCH(QStringList, sebelum);
        QFETCH(QStringList, sesudah);
        fixture::Database db;
        const bool gaji = tabel == QLatin1String("Gaji_Pegawai");
        auto simpan = [&](const QString &nomor, const QString &nama, const QString &tanggal) {
            return gaji ? db.exec(QStringLiteral("insert into Gaji_Pegawai (NoInduk, Tanggal, NamaPegawai) values (?, ?, ?)"),
                                  {nomor, tanggal, nama})
                        : db.exec(QStringLiteral("insert into DataPegawai (NoInduk, Nama) values (?, ?)"), {nomor, nama});
        };
        // Names and numbers that are not in table order, names that repeat,
        // and payroll rows of one number on several dates.
        QVERIFY(db.exec(QStringLiteral("begin")));
        for (int i = 0; i < 40; ++i) {
            const int k = (i * 17) % 40;
            const QString nomor = QStringLiteral("B%1").arg(k * 10, 3, 10, QLatin1Char('0'));
            const QString nama = QStringLiteral("Budi %1").arg(QChar(u'B' + k % 8));
            QVERIFY(simpan(nomor, nama, QStringLiteral("1/25/04")));
            if (gaji && i % 4 == 0)
                QVERIFY(simpan(nomor, nama, QStringLiteral("2/25/04")));
        }
        QVERIFY(db.exec(QStringLiteral("commit")));

        Perintah p;
        const QString pilih = gaji ? QStringLiteral("NoInduk,NamaPegawai,Tanggal") : QStringLiteral("NoInduk,Nama");
        const QString nama = gaji ? QStringLiteral("NamaPegawai") : QStringLiteral("Nama");
        if (jenis == QLatin1String("nama") || jenis == QLatin1String("gajiNama"))
            p = daftarLike(pilih, tabel, nama, QStringLiteral("bu"), true);
        else if (jenis == QLatin1String("nomor"))
            p = daftarLike(pilih, tabel, QStringLiteral("NoInduk"), QStringLiteral("B"), true);
        else if (jenis == QLatin1String("gajiNomor"))
            p = daftarLike(pilih, tabel, QStringLiteral("NoInduk"), QStringLiteral("b"), true, {QStringLiteral("Tanggal")});
        else if (jenis == QLatin1String("nomorUrut"))
            p = daftarSemua(QStringLiteral("NoInduk"), tabel, {QStringLiteral("NoInduk")});
        else
            p = daftarSemua(jenis == QLatin1String("kontrol") ? QStringLiteral("[NoInduk]") : pilih, tabel);

        // Each batch reads an index from where the last one stopped: nothing
        // is sorted, nothing scanned from the start.
        QVariantList kunci;
        for (int k = 0; k + 1 < p.kolomKunci; k += 2)
            kunci << QStringLiteral("B") << QByteArray("B");
        kunci << 1;
        const Perintah lanjut = p.lanjutan(kunci);
        QCOMPARE(lanjut.sql, p.sqlLanjut);
        for (const Perintah &x : {p, lanjut}) {
            QString rencana;
            for (const QVariantList &r : db.rows(QStringLiteral("explain query plan ") + x.sql, x.nilai))
                rencana += r.value(3).toString() + QLatin1Char(';');
            QVERIFY2(!rencana.contains(QStringLiteral("TEMP B-TREE")), qPrintable(rencana));
            if (x.sql == p.sqlLanjut)
                QVERIFY2(rencana.startsWith(QStringLiteral("SEARCH")), qPrintable(rencana));
        }

        auto cn = BukaKoneksi();
        QVERIFY(cn->modusWal());
        ModelKueri m;
        m.setUkuranBaca(7, 7);
        QVERIFY2(m.setStatement(*cn, p), qPrintable(m.lastError().description));
        m.fetchMore();
        QCOMPARE(m.rowCount(), 14);
        QVERIFY(m.canFetchMore());
        const auto baris = [](const ModelKueri &x) {
            QStringList semua;
            for (int r = 0; r < x.rowCount(); ++r) {
                QStringList v;
                for (int c = 0; c < x.columnCount(); ++c)
                    v << x.nilai(r, c).toString();
                semua << v.join(QLatin1Char('|'));
            }
            return semua;
        };
        const QStringList tampil = baris(m);

        // Saved meanwhile by another window; then the log is folded back and
        // truncated, which no reader may hold back.
        if (!sebelum.isEmpty())
            QVERIFY(simpan(sebelum.at(0), sebelum.at(1), QStringLiteral("3/25/04")));
        QVERIFY(simpan(sesudah.at(0), sesudah.at(1), QStringLiteral("3/25/04")));
        const QList<QVariantList> c = db.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        QCOMPARE(c.value(0).value(0).toInt(), 0); // not busy
        QCOMPARE(QFileInfo(db.path() + QStringLiteral("-wal")).size(), 0);

        while (m.canFetchMore())
            m.fetchMore();
        const QStringList semua = baris(m);
        QCOMPARE(semua.mid(0, 14), tampil);

        // The same list read whole now: what followed the last row shown
        // before came after it, the row saved after it among them; the row
        // saved before it did not come.
        ModelKueri baru;
        baru.setUkuranBaca(1000, 1000);
        QVERIFY(baru.setStatement(*cn, p));
        const QStringList sekarang = baris(baru);
        const auto letak = [&](const QString &nomor) {
            for (int r = 0; r < sekarang.size(); ++r)
                if (sekarang.at(r).split(QLatin1Char('|')).first() == nomor)
                    return r;
            return -1;
        };
        // (A list of numbers alone shows some rows alike: the last one shown
        // is the same occurrence of its text in both.)
        int akhir = -1;
        for (qsizetype k = tampil.count(tampil.last()); k > 0; --k)
            akhir = int(sekarang.indexOf(tampil.last(), akhir + 1));
        QVERIFY(akhir >= 0);
        QCOMPARE(semua.mid(14), sekarang.mid(akhir + 1));
        QVERIFY(letak(sesudah.at(0)) > akhir);
        if (!sebelum.isEmpty()) {
            QVERIFY(letak(sebelum.at(0)) >= 0 && letak(sebelum.at(0)) < akhir);
            QCOMPARE(semua.size(), sekarang.size() - 1);
        } else {
            QCOMPARE(semua, sekarang);
        }
    }

    // A list goes on from exactly the key its last row holds in the file,
    // whatever that is: bytes that are not UTF-8 (Qt reads them as U+FFFD),
    // the noncharacters U+FFFE and U+FFFF, a NUL, Null, names that differ only
    // in case, a long run of one name. Between two batches the last row read
    // is deleted, renamed, or gets a twin just before or after it. The rows
    // listed after that point are the rows a fresh read lists after the key
    // that row had.
    void aListGoesOnFromTheStoredKey_data()
    {
        QTest::addColumn<QString>("isi");
        QTest::addColumn<QString>("daftar");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("ubah");
        for (const char *isi : {"latin1", "bukan karakter", "nul", "null", "kembar huruf", "satu nama"})
            for (const char *daftar : {"semua", "semua dua kolom", "cari", "cari dua kolom"})
                for (int batch : {1, 4})
                    for (const char *ubah : {"-", "hapus", "naik", "turun", "kembar sesudah", "kembar sebelum"})
                        QTest::addRow("%s, %s, %d, %s", isi, daftar, batch, ubah)
                            << QString::fromLatin1(isi) << QString::fromLatin1(daftar) << batch << QString::fromLatin1(ubah);
    }
    void aListGoesOnFromTheStoredKey()
    {
        QFETCH(QString, isi);
        QFETCH(QString, daftar);
        QFETCH(int, batch);
        QFETCH(QString, ubah);
        fixture::Database db;

        // Names as stored bytes (a QByteArray), or Null.
        QList<QVariant> nama;
        const auto teks = [](const char *b, int n = -1) { return QVariant(QByteArray(b, n < 0 ? int(qstrlen(b)) : n)); };
        if (isi == QLatin1String("latin1")) {
            for (int i = 0; i < 20; ++i)
                nama << QVariant(QByteArray("Jos\xe9 ") + QByteArray::number(i % 7));
            nama << teks("Jose 5") << teks("Jos\xc3\xa9 3") << teks("Jos\xef\xbf\xbd 2") << teks("Jot") << teks("Ka");
        } else if (isi == QLatin1String("bukan karakter")) {
            for (int i = 0; i < 6; ++i)
                nama << teks("J\xef\xbf\xbf") << teks("J\xef\xbf\xbe") << teks("J\xef\xbf\xbd") << teks("J\xef\xbf\xbf x");
            nama << teks("Ja") << teks("Ka");
        } else if (isi == QLatin1String("nul")) {
            for (int i = 0; i < 5; ++i)
                nama << teks("J\0a", 3) << teks("J\0", 2) << teks("J") << teks("J\0b", 3) << teks("Ja");
        } else if (isi == QLatin1String("null")) {
            for (int i = 0; i < 8; ++i)
                nama << QVariant() << teks("Jb") << QVariant() << teks("Ja");
        } else if (isi == QLatin1String("kembar huruf")) {
            for (int i = 0; i < 6; ++i)
                nama << teks("jo") << teks("JO") << teks("Jo") << teks("jO");
        } else {
            for (int i = 0; i < 30; ++i)
                nama << teks("Jsama");
            nama << teks("Ja") << teks("Jz");
        }
        // Rows ten rowids apart, so that a twin can go just before one; the
        // second ordering column holds Null, bytes that are not UTF-8 and text.
        QVERIFY(db.exec(QStringLiteral("begin")));
        for (int i = 0; i < nama.size(); ++i) {
            const QVariant jabatan = i % 3 == 0 ? QVariant() : i % 3 == 1 ? teks("\xe9") : QVariant(QStringLiteral("A"));
            QVERIFY(db.exec(QStringLiteral("insert into DataPegawai (rowid, NoInduk, Nama, Jabatan) "
                                           "values (?, ?, cast(? as text), cast(? as text))"),
                            {10 * (i + 1), QStringLiteral("N%1").arg(i), nama.at(i), jabatan}));
        }
        QVERIFY(db.exec(QStringLiteral("commit")));

        const bool cari = daftar.startsWith(QLatin1String("cari"));
        const QStringList lanjut = daftar.endsWith(QLatin1String("dua kolom")) ? QStringList{QStringLiteral("Jabatan")}
                                                                               : QStringList();
        const QString pilih = QStringLiteral("rowid,Nama");
        const Perintah p = cari ? daftarLike(pilih, QStringLiteral("DataPegawai"), QStringLiteral("Nama"), QStringLiteral("j"),
                                             true, lanjut)
                                : daftarSemua(pilih, QStringLiteral("DataPegawai"), QStringList{QStringLiteral("Nama")} + lanjut);
        // The rows in the list's order, read whole by SQLite itself, with the
        // row `lama` (as it was) among them: the rows after it.
        const QString urutan = QStringLiteral(" order by Nama collate nocase,%1r, g")
                                   .arg(lanjut.isEmpty() ? QString() : QStringLiteral("Jabatan collate nocase,"));
        const QString saring = cari ? QStringLiteral(" where Nama like 'j%'") : QString();
        const auto sesudah = [&](bool adaLama) {
            const QString sql =
                adaLama ? QStringLiteral("select r, g from (select rowid as r, Nama, Jabatan, 0 as g from DataPegawai%1 "
                                         "union all select r, Nama, Jabatan, 1 from lama)")
                              .arg(saring)
                        : QStringLiteral("select r, g from (select rowid as r, Nama, Jabatan, 0 as g from DataPegawai%1)")
                              .arg(saring);
            QList<qlonglong> r;
            bool lewat = !adaLama;
            for (const QVariantList &b : db.rows(sql + urutan)) {
                if (b.at(1).toInt() == 1)
                    lewat = true;
                else if (lewat)
                    r << b.at(0).toLongLong();
            }
            return r;
        };

        auto cn = BukaKoneksi();
        ModelKueri m;
        m.setUkuranBaca(batch, batch);
        QVERIFY2(m.setStatement(*cn, p), qPrintable(m.lastError().description));
        for (int k = 1; k < 3 && m.canFetchMore(); ++k)
            m.fetchMore();
        const int dibaca = m.rowCount();
        QVERIFY(dibaca > 0);
        const qlonglong r = m.nilai(dibaca - 1, 0).toLongLong();
        QVERIFY(db.exec(QStringLiteral("create temp table lama as select rowid as r, Nama, Jabatan from DataPegawai "
                                       "where rowid = ?"),
                        {r}));
        QList<qlonglong> diharapkan = ubah == QLatin1String("-") ? sesudah(false) : QList<qlonglong>();
        if (ubah == QLatin1String("-"))
            diharapkan = diharapkan.mid(dibaca);
        else if (ubah == QLatin1String("hapus"))
            QVERIFY(db.exec(QStringLiteral("delete from DataPegawai where rowid = ?"), {r}));
        else if (ubah == QLatin1String("naik"))
            QVERIFY(db.exec(QStringLiteral("update DataPegawai set Nama = Nama || 'z' where rowid = ?"), {r}));
        else if (ubah == QLatin1String("turun"))
            QVERIFY(db.exec(QStringLiteral("update DataPegawai set Nama = 'J' where rowid = ?"), {r}));
        else
            QVERIFY(db.exec(QStringLiteral("insert into DataPegawai (rowid, NoInduk, Nama, Jabatan) "
                                           "select rowid + ?, NoInduk || 'k', Nama, Jabatan from DataPegawai where rowid = ?"),
                            {ubah == QLatin1String("kembar sesudah") ? 1000000 : -1, r}));
        if (ubah != QLatin1String("-"))
            diharapkan = sesudah(true);

        // (A list that came back to a row would go on for ever.)
        for (int k = 0; k < 1000 && m.canFetchMore(); ++k)
            m.fetchMore();
        QVERIFY(!m.canFetchMore());
        QList<qlonglong> dapat;
        for (int i = dibaca; i < m.rowCount(); ++i)
            dapat << m.nilai(i, 0).toLongLong();
        QCOMPARE(dapat, diharapkan);
        if (ubah == QLatin1String("-")) {
            // Nothing changed: the whole list is the fresh read.
            QList<qlonglong> semua;
            for (int i = 0; i < m.rowCount(); ++i)
                semua << m.nilai(i, 0).toLongLong();
            QCOMPARE(semua, sesudah(false));
        }
    }

    // A batch that fails after the first: the list keeps the rows it read,
    // stops there and says why, once.
    void aFailedFurtherReadIsToldAndTheRowsStay()
    {
        fixture::Database db;
        QVERIFY(db.exec(QStringLiteral("begin")));
        for (int i = 1; i <= 30; ++i)
            db.insert(QStringLiteral("Wilayah"), {QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')),
                                                  i == 15 ? QStringLiteral("-9223372036854775808") : QString::number(i)});
        QVERIFY(db.exec(QStringLiteral("commit")));
        // abs() of the least integer overflows: the statement fails on that row.
        Perintah p(QStringLiteral("select Kode_Wilayah,abs(cast(Nama_Wilayah as integer)),rowid from Wilayah order by rowid"));
        p.sqlLanjut = QStringLiteral("select Kode_Wilayah,abs(cast(Nama_Wilayah as integer)),rowid from Wilayah "
                                     "where rowid > ? order by rowid");
        p.kolomKunci = 1;
        auto cn = BukaKoneksi();
        ModelKueri m;
        m.setUkuranBaca(10, 10);
        QSignalSpy gagal(&m, &ModelKueri::gagalBaca);
        QVERIFY(m.setStatement(*cn, p));
        QCOMPARE(m.rowCount(), 10);
        m.fetchMore();
        QCOMPARE(gagal.count(), 1);
        QVERIFY2(gagal.first().first().value<DbError>().description.contains(QStringLiteral("overflow")),
                 qPrintable(m.lastError().description));
        QVERIFY(m.lastError().description.contains(QStringLiteral("overflow")));
        QCOMPARE(m.rowCount(), 14); // those read before the failing row
        QCOMPARE(m.text(13, QStringLiteral("Kode_Wilayah")), QStringLiteral("W14"));
        QVERIFY(!m.canFetchMore());
        m.fetchMore();
        QCOMPARE(gagal.count(), 1);
        // A new statement reads again.
        QVERIFY(m.setStatement(*cn, daftarSemua(QStringLiteral("Kode_Wilayah"), QStringLiteral("Wilayah"))));
        QVERIFY(m.lastError().ok());
        QVERIFY(m.canFetchMore());
    }

    // A window's commit never folds the write-ahead log back into the file:
    // a thread of its own does, and cuts the log to nothing.
    void theLogIsCheckpointedAwayFromTheWindows()
    {
        fixture::Database db;
        auto cn = BukaKoneksi();
        QVERIFY(cn->modusWal());
        QSqlQuery q(cn->db());
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_size_limit")) && q.next());
        QCOMPARE(q.value(0).toLongLong(), kLogBesar);
        q = QSqlQuery();
        for (int i = 0; i < 50; ++i)
            QVERIFY(cn->execute(sisip(QStringLiteral("Wilayah"), {QStringLiteral("Kode_Wilayah"), QStringLiteral("Nama_Wilayah")},
                                      {QStringLiteral("K%1").arg(i), QStringLiteral("N")})).ok());
        QVERIFY(QFileInfo(db.path() + QStringLiteral("-wal")).size() > 0);
        QVERIFY(tungguTitikPeriksa());
        // Every frame of the log is in the file, and the log is empty.
        QCOMPARE(QFileInfo(db.path() + QStringLiteral("-wal")).size(), 0);
        QCOMPARE(db.count(QStringLiteral("Wilayah")), 50);
    }

    // A long run of writes without a pause, while a list stands half read:
    // the log starts over whenever it passes its size, so it stays within a
    // few times that size however much is written. (Rows of 4 KB written back
    // to back leave the checkpoint little room between two writes: the log
    // passes its size by some megabytes; without the start over it would
    // hold every row written, well over a hundred megabytes here.)
    void theLogStaysSmallDuringALongRunOfWrites()
    {
        fixture::Database db;
        QVERIFY(db.exec(QStringLiteral("begin")));
        for (int i = 0; i < 200; ++i)
            QVERIFY(db.insert(QStringLiteral("Wilayah"), {QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("x")}));
        QVERIFY(db.exec(QStringLiteral("commit")));
        auto cn = BukaKoneksi();
        QVERIFY(cn->modusWal());
        ModelKueri m;
        m.setUkuranBaca(20, 20);
        QVERIFY(m.setStatement(*cn, daftarSemua(QStringLiteral("Kode_Wilayah"), QStringLiteral("Wilayah"),
                                                {QStringLiteral("Kode_Wilayah")})));
        QVERIFY(m.canFetchMore());

        const QString wal = db.path() + QStringLiteral("-wal");
        const QString isi(4 * 1024, QLatin1Char('g'));
        const qint64 ditulis = 8 * kLogBesar;
        qint64 terbesar = 0;
        QElapsedTimer jam;
        jam.start();
        for (qint64 n = 0; n * isi.size() < ditulis; ++n) {
            const DbError e = cn->execute(sisip(QStringLiteral("Wilayah"), {QStringLiteral("Kode_Wilayah"), QStringLiteral("Nama_Wilayah")},
                                                {QStringLiteral("B%1").arg(n, 5, 10, QLatin1Char('0')), isi}));
            QVERIFY2(e.ok(), qPrintable(e.description));
            terbesar = std::max(terbesar, QFileInfo(wal).size());
            if (n % 64 == 63)
                m.fetchMore(); // the list goes on reading meanwhile
        }
        qInfo("%lld MB written in %lld ms; the log at most %.1f MB", ditulis >> 20, jam.elapsed(), terbesar / 1048576.0);
        QVERIFY2(terbesar < 8 * kLogBesar, qPrintable(QStringLiteral("the log grew to %1 bytes").arg(terbesar)));
        QVERIFY(m.lastError().ok());
    }

    // Writes of another program are folded back too, once they pause: the
    // thread watches the log itself, not only this program's writes.
    void anotherProgramsWritesAreFoldedBackAfterAPause()
    {
        fixture::Database db;
        auto cn = BukaKoneksi();
        QVERIFY(cn->modusWal());
        QVERIFY(db.exec(QStringLiteral("pragma wal_autocheckpoint = 0")));
        for (int i = 0; i < 20; ++i)
            QVERIFY(db.insert(QStringLiteral("Wilayah"), {QStringLiteral("L%1").arg(i), QStringLiteral("Lain")}));
        const QString wal = db.path() + QStringLiteral("-wal");
        QVERIFY(QFileInfo(wal).size() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(wal).size(), 0, 10000);
        QCOMPARE(db.count(QStringLiteral("Wilayah")), 20);
    }
};

QTEST_GUILESS_MAIN(TestData)
#include "test_data.moc"

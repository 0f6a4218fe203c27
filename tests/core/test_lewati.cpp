// A test that skips is reported by CTest as skipped, and the test command
// fails the run for it; shown on a project of its own, so that this suite
// holds no test that skips.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Hasil {
    int kode = -1;
    QString keluaran;
};

Hasil jalankan(const QString &program, const QStringList &args, const QString &folder = QString())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return {-1, QStringLiteral("did not finish: ") + program};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

} // namespace

class TestLewati : public QObject
{
    Q_OBJECT

private slots:
    void aSkippedTestFailsTheRun_data()
    {
        QTest::addColumn<QString>("fungsi");  // of the test program
        QTest::addColumn<QString>("status");  // CTest's word for it
        QTest::addColumn<bool>("lolos");      // the test command succeeds
        QTest::addColumn<int>("dilewati");    // the count it prints
        QTest::newRow("skips") << "lewati" << "***Skipped" << false << 1;
        QTest::newRow("passes") << "lulus" << "Passed" << true << 0;
        QTest::newRow("fails") << "gagal" << "***Failed" << false << 0;
        // A failure is told as one, with its output, though something else
        // of the same program skipped.
        QTest::newRow("fails and skips") << "gagal lewati" << "***Failed" << false << 0;
    }
    void aSkippedTestFailsTheRun()
    {
        QFETCH(QString, fungsi);
        QFETCH(QString, status);
        QFETCH(bool, lolos);
        QFETCH(int, dilewati);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile cm(dir.filePath(QStringLiteral("CMakeLists.txt")));
        QVERIFY(cm.open(QIODevice::WriteOnly));
        cm.write(QStringLiteral("cmake_minimum_required(VERSION 3.21)\n"
                                "project(contoh NONE)\n"
                                "enable_testing()\n"
                                "include(\"%1/tests/AturanLewati.cmake\")\n"
                                "add_test(NAME contoh COMMAND \"%2\" %3)\n"
                                "gaji_aturan_lewati(contoh)\n")
                     .arg(QStringLiteral(GAJI_SOURCE_DIR), QStringLiteral(GAJI_CONTOH_LEWATI), fungsi)
                     .toUtf8());
        cm.close();
        const QString build = dir.filePath(QStringLiteral("build"));
        const Hasil konfigurasi =
            jalankan(QStringLiteral(GAJI_CMAKE), {QStringLiteral("-S"), dir.path(), QStringLiteral("-B"), build});
        QVERIFY2(konfigurasi.kode == 0, qPrintable(konfigurasi.keluaran));

        // CTest's own run: the test is reported as it went.
        const Hasil ctest = jalankan(QStringLiteral(GAJI_CTEST), {}, build);
        QVERIFY2(ctest.keluaran.contains(QStringLiteral("contoh ")) && ctest.keluaran.contains(status),
                 qPrintable(ctest.keluaran));
        QCOMPARE(ctest.kode == 0, lolos || status == QLatin1String("***Skipped"));

        // The test command: the count of skips, and a run that fails for one.
        const Hasil uji = jalankan(QStringLiteral("bash"),
                                   {QStringLiteral(GAJI_SOURCE_DIR) + QStringLiteral("/scripts/uji-ctest.sh"), build});
        QVERIFY2(uji.keluaran.contains(QStringLiteral("Tes dilewati (skipped): %1\n").arg(dilewati)),
                 qPrintable(uji.keluaran));
        QVERIFY2((uji.kode == 0) == lolos, qPrintable(uji.keluaran));
    }
};

QTEST_GUILESS_MAIN(TestLewati)
#include "test_lewati.moc"

// Saving a PDF: what the clerk is told when the file cannot be written, what
// is left in the folder (also where no unnamed temporary file can be made),
// the sync before the file takes the target's place, the question before a
// file is replaced, and Qt's own dialogs in Indonesian.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "report/BerkasKeluaran.h"
#include "report/PdfWriter.h"
#include "report/PreviewWindow.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

using report::BerkasKeluaran;
using report::PdfWriter;
using report::Report;

namespace {
const QString kTemplate = QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt");
const QRegularExpression kPolaSementara(QStringLiteral("^\\.gaji-(\\d+)-\\d+\\.sementara$"));

QPageLayout halaman()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

QByteArray isi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tulis(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList berkasDi(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList sementaraDi(const QString &dir)
{
    return berkasDi(dir).filter(kPolaSementara);
}

// A one-page PDF through the writer; the writer's reason when it fails.
// The report template beside the database and one payroll row to print.
bool satuSlip(fixture::Database &db)
{
    if (!QFile::copy(kTemplate, db.folder() + QStringLiteral("/GajiKaryawan.rpt")))
        return false;
    QVariantList row{QStringLiteral("0001"), QStringLiteral("1/05/27"), QStringLiteral("Budi Santoso")};
    for (int j = 0; j < 22; ++j)
        row << QString::number(1000 + j);
    return db.insert(QStringLiteral("Gaji_Pegawai"), row);
}

QString simpanSatuHalaman(const QString &target)
{
    PdfWriter w(target, halaman(), 300);
    QString why;
    if (!w.begin(&why))
        return why;
    w.fillRect(QRectF(100, 100, 400, 200), Qt::black);
    return w.end(&why) ? QString() : why;
}

// Root passes every permission check. While this lives, the test's thread
// gives up the capabilities that let it, so that a read-only folder or file
// refuses it as it refuses the clerk.
struct TanpaHakRoot {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct lama[2]{};
    bool aktif = false;
    TanpaHakRoot()
    {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &header, lama) != 0)
            return;
        __user_cap_data_struct baru[2];
        std::memcpy(baru, lama, sizeof baru);
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            baru[cap / 32].effective &= ~(1u << (cap % 32));
        aktif = ::syscall(SYS_capset, &header, baru) == 0;
    }
    ~TanpaHakRoot()
    {
        header = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (aktif)
            ::syscall(SYS_capset, &header, lama);
    }
};

// Every sync of a regular file the writer asks for: the file's size then, and
// what stood at the target then.
struct Sinkron {
    qint64 ukuran = 0;
    QByteArray diTarget;
};
QList<Sinkron> g_sinkron;
QString g_target;

int catatSinkron(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        g_sinkron << Sinkron{qint64(st.st_size), isi(g_target)};
    return ::fsync(fd);
}

// Answers the save dialogs as they open, one name each; cancels once the
// names run out.
struct PengisiDialog : QObject {
    QStringList nama;
    int dilihat = 0;
    QTimer timer;
    explicit PengisiDialog(const QStringList &n) : nama(n)
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d->property("dijawab").toBool())
                return;
            d->setProperty("dijawab", true);
            ++dilihat;
            if (nama.isEmpty()) {
                d->reject();
                return;
            }
            const QFileInfo berkas(nama.takeFirst());
            d->setDirectory(berkas.path());
            auto *kotak = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(kotak);
            kotak->setText(berkas.fileName()); // as typed
            static_cast<QDialog *>(d)->accept(); // its own accept(), protected in QFileDialog
        });
        timer.start(20);
    }
};

// Every text a dialog shows in its labels, buttons, group boxes, tabs and
// headers.
QStringList teksDialog(QWidget *dialog)
{
    QStringList teks;
    for (auto *l : dialog->findChildren<QLabel *>())
        teks << l->text();
    for (auto *b : dialog->findChildren<QAbstractButton *>())
        teks << b->text();
    for (auto *g : dialog->findChildren<QGroupBox *>())
        teks << g->title();
    for (auto *t : dialog->findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
            teks << t->tabText(i);
    for (auto *h : dialog->findChildren<QHeaderView *>())
        for (int i = 0; h->model() && i < h->model()->columnCount(); ++i)
            teks << h->model()->headerData(i, Qt::Horizontal).toString();
    teks.removeAll(QString());
    return teks;
}
} // namespace

class TestSimpanPdf : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        BerkasKeluaran::pasangKait({});
        g_sinkron.clear();
    }

    // A file that cannot be saved is told in Indonesian: the path once, what
    // stands in the way, then the system's own reason. The folder is left as
    // it was.
    void failuresNameTheirCause_data()
    {
        QTest::addColumn<QString>("kasus");
        QTest::addColumn<QString>("sebab");
        QTest::addColumn<int>("kode");
        QTest::newRow("a folder that does not exist") << "tanpa folder" << "folder tujuannya tidak ada" << ENOENT;
        QTest::newRow("a name that is a folder") << "folder" << "nama itu adalah sebuah folder" << EISDIR;
        QTest::newRow("a file where a folder should be") << "file di jalur" << "salah satu bagian jalurnya bukan folder" << ENOTDIR;
        QTest::newRow("a name too long") << "panjang" << "nama file terlalu panjang" << ENAMETOOLONG;
        QTest::newRow("a read-only folder") << "folder hanya baca" << "folder tujuannya hanya dapat dibaca" << EACCES;
        QTest::newRow("a read-only folder with the earlier file in it")
            << "folder hanya baca, file lama" << "folder tujuannya hanya dapat dibaca" << EACCES;
        QTest::newRow("a read-only file") << "file hanya baca" << "file yang ada hanya dapat dibaca" << EACCES;
        QTest::newRow("another user's folder") << "folder orang lain" << "tidak ada izin menulis di folder tujuannya" << EACCES;
    }
    void failuresNameTheirCause()
    {
        QFETCH(QString, kasus);
        QFETCH(QString, sebab);
        QFETCH(int, kode);
        fixture::Database db;
        QVERIFY(satuSlip(db));

        QTemporaryDir out;
        QString folder = out.path();
        QString target = out.filePath(QStringLiteral("laporan.pdf"));
        const QByteArray lama = "%PDF-1.4 laporan lama\n%%EOF\n";
        if (kasus == QLatin1String("tanpa folder")) {
            target = out.filePath(QStringLiteral("tidak/ada/laporan.pdf"));
        } else if (kasus == QLatin1String("folder")) {
            QVERIFY(QDir(folder).mkdir(QStringLiteral("laporan.pdf")));
        } else if (kasus == QLatin1String("file di jalur")) {
            tulis(out.filePath(QStringLiteral("gaji")), "bukan folder");
            target = out.filePath(QStringLiteral("gaji/laporan.pdf"));
        } else if (kasus == QLatin1String("panjang")) {
            target = out.filePath(QString(300, QLatin1Char('a')) + QStringLiteral(".pdf"));
        } else if (kasus.startsWith(QLatin1String("folder hanya baca"))) {
            folder = out.filePath(QStringLiteral("arsip"));
            QVERIFY(QDir(out.path()).mkdir(QStringLiteral("arsip")));
            target = folder + QStringLiteral("/laporan.pdf");
            if (kasus.endsWith(QLatin1String("file lama")))
                tulis(target, lama);
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        } else if (kasus == QLatin1String("file hanya baca")) {
            tulis(target, lama);
            QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
        } else if (kasus == QLatin1String("folder orang lain")) {
            if (::geteuid() == 0) {
                folder = out.filePath(QStringLiteral("milik-orang-lain"));
                QVERIFY(QDir(out.path()).mkdir(QStringLiteral("milik-orang-lain")));
                QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
                QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
            } else {
                folder = QStringLiteral("/"); // root's, as on every system
            }
            target = QDir(folder).filePath(QStringLiteral("laporan-gaji-uji.pdf"));
            QVERIFY(!QFile::exists(target));
        }
        const QStringList sebelum = berkasDi(folder);

        ui::FakeDialogs fake;
        QWidget owner;
        Report r(&owner);
        r.setReportFileName(db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        r.setDestination(Report::PdfFile);
        r.setOutputFileName(target);
        {
            TanpaHakRoot tanpaHak;
            r.setAction(Report::Run);
        }
        ::chmod(QFile::encodeName(folder).constData(), 0755); // for QTemporaryDir to remove it

        QCOMPARE(fake.messages.size(), 1);
        const QString path = QDir::toNativeSeparators(target);
        QCOMPARE(fake.last().text, QStringLiteral("Laporan tidak dapat disimpan:\n%1\n\nFile PDF tidak dapat dibuat: %2 (%3)")
                                       .arg(path, sebab, qt_error_string(kode)));
        QCOMPARE(fake.last().text.count(path), 1);
        QCOMPARE(fake.last().icon, ui::Icon::Exclamation);
        QCOMPARE(berkasDi(folder), sebelum);
        if (kasus.endsWith(QLatin1String("file lama")) || kasus == QLatin1String("file hanya baca"))
            QCOMPARE(isi(target), lama);
    }

    // The file is on the disk, every byte of it, before it takes the target's
    // place: the sync sees the whole file while the target still holds what
    // stood there before.
    void syncedBeforeItTakesThePlace_data()
    {
        QTest::addColumn<bool>("tanpaBerkasTanpaNama");
        QTest::addColumn<bool>("adaLama");
        QTest::newRow("unnamed temporary file, a new name") << false << false;
        QTest::newRow("unnamed temporary file, replacing a file") << false << true;
        QTest::newRow("hidden temporary file, a new name") << true << false;
        QTest::newRow("hidden temporary file, replacing a file") << true << true;
    }
    void syncedBeforeItTakesThePlace()
    {
        QFETCH(bool, tanpaBerkasTanpaNama);
        QFETCH(bool, adaLama);
        QTemporaryDir out;
        g_target = out.filePath(QStringLiteral("laporan.pdf"));
        const QByteArray lama = adaLama ? QByteArray("%PDF-1.4 laporan lama\n%%EOF\n") : QByteArray();
        if (adaLama)
            tulis(g_target, lama);
        BerkasKeluaran::Kait kait;
        kait.sinkron = catatSinkron;
        kait.tanpaBerkasTanpaNama = tanpaBerkasTanpaNama;
        BerkasKeluaran::pasangKait(kait);

        QCOMPARE(simpanSatuHalaman(g_target), QString());
        const QByteArray baru = isi(g_target);
        QVERIFY(baru.startsWith("%PDF-1.4") && baru.endsWith("%%EOF\n"));
        QCOMPARE(g_sinkron.size(), 1);
        QCOMPARE(g_sinkron.first().ukuran, qint64(baru.size()));
        QCOMPARE(g_sinkron.first().diTarget, lama);
        QCOMPARE(berkasDi(out.path()), QStringList{QStringLiteral("laporan.pdf")});
    }

    // Where the folder's file system makes no unnamed temporary files, a run
    // killed while it writes leaves the earlier PDF as it was and a hidden
    // temporary file of the program's pattern, which the next save into that
    // folder removes once its run has died. A temporary file of a run that
    // still writes, and files of other names, stay.
    void aKilledRunsTemporaryFileIsRemovedByTheNextSave()
    {
        const QString anak = qEnvironmentVariable("GAJI_UJI_TULIS_TERUS"); // in the process that is killed
        if (!anak.isEmpty()) {
            BerkasKeluaran::Kait kait;
            kait.tanpaBerkasTanpaNama = true;
            BerkasKeluaran::pasangKait(kait);
            PdfWriter w(anak, halaman(), 300);
            QVERIFY(w.begin());
            std::printf("mulai\n");
            std::fflush(stdout);
            for (;;) {
                w.newPage();
                w.fillRect(QRectF(100, 100, 400, 200), Qt::black);
                QThread::msleep(1);
            }
        }
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("laporan.pdf"));
        const QByteArray lama = "%PDF-1.4 laporan lama\n%%EOF\n";
        tulis(target, lama);
        // The clerk's own files, some of them near the pattern.
        const QStringList milikPegawai{QStringLiteral("gaji-1-1.sementara"), QStringLiteral(".gaji-1-1.sementara.pdf"),
                                       QStringLiteral(".gaji-x-1.sementara"), QStringLiteral(".GAJI-1-1.SEMENTARA")};
        for (const QString &n : milikPegawai)
            tulis(out.filePath(n), "milik pegawai");
        // One of the pattern, of this (running) process, not locked: young, it
        // may be a run's that has not yet locked it.
        const QString muda = QStringLiteral(".gaji-%1-999.sementara").arg(::getpid());
        tulis(out.filePath(muda), "baru dibuat");

        BerkasKeluaran::Kait kait;
        kait.tanpaBerkasTanpaNama = true;
        BerkasKeluaran::pasangKait(kait);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GAJI_UJI_TULIS_TERUS"), target);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
        QVERIFY(p.waitForStarted());
        while (!p.readAllStandardOutput().contains("mulai") && p.state() == QProcess::Running)
            p.waitForReadyRead(50);
        QCOMPARE(p.state(), QProcess::Running);
        const QString milikAnak = QStringLiteral(".gaji-%1-").arg(p.processId());
        QStringList sementara = sementaraDi(out.path());
        sementara.removeAll(muda);
        QCOMPARE(sementara.size(), 1);
        QVERIFY2(sementara.first().startsWith(milikAnak), qPrintable(sementara.first()));

        // Another save while that run writes leaves its file alone.
        const QString lain = out.filePath(QStringLiteral("lain.pdf"));
        QCOMPARE(simpanSatuHalaman(lain), QString());
        QVERIFY(QFile::exists(out.filePath(sementara.first())));

        p.kill(); // SIGKILL
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(isi(target), lama);
        QVERIFY(QFile::exists(out.filePath(sementara.first()))); // what the killed run left

        QCOMPARE(simpanSatuHalaman(lain), QString());
        QVERIFY(!QFile::exists(out.filePath(sementara.first())));
        QVERIFY(QFile::exists(out.filePath(muda)));

        // Old enough, an unlocked one is no run's any longer.
        struct timeval waktu[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        QVERIFY(::utimes(QFile::encodeName(out.filePath(muda)).constData(), waktu) == 0);
        QCOMPARE(simpanSatuHalaman(lain), QString());

        QStringList diharapkan = milikPegawai;
        diharapkan << QStringLiteral("laporan.pdf") << QStringLiteral("lain.pdf");
        diharapkan.sort();
        QStringList ada = berkasDi(out.path());
        ada.sort();
        QCOMPARE(ada, diharapkan);
        QCOMPARE(isi(target), lama);
    }

    // Before a file is replaced the preview asks, of the name it writes
    // (".pdf" added to a name typed without it), under the dialog's whole
    // title, No the answer Enter gives; No opens the dialog again.
    void replacingAFileIsAskedFirst()
    {
        fixture::Database db;
        QVERIFY(satuSlip(db));
        QTemporaryDir out;
        const QString lamaPath = out.filePath(QStringLiteral("laporan.pdf"));
        const QByteArray lama = "%PDF-1.4 laporan lama\n%%EOF\n";
        tulis(lamaPath, lama);

        ui::FakeDialogs fake;
        QWidget owner;
        owner.show();
        Report r(&owner);
        r.setReportFileName(db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        r.setDestination(Report::Preview);
        r.setAction(Report::Run);
        report::PreviewWindow *w = r.previewWindow();
        QVERIFY2(w, qPrintable(r.errorString()));

        // "laporan" (laporan.pdf stands there): No; then "baru": written.
        fake.answerNext(ui::Answer::No);
        {
            PengisiDialog pengisi({out.filePath(QStringLiteral("laporan")), out.filePath(QStringLiteral("baru.pdf"))});
            w->saveAsPdf();
            QCOMPARE(pengisi.dilihat, 2);
        }
        QCOMPARE(fake.messages.size(), 1);
        const ui::Message tanya = fake.last();
        QCOMPARE(tanya.text, QStringLiteral("%1 sudah ada.\nApakah Anda ingin menggantinya?").arg(QDir::toNativeSeparators(lamaPath)));
        QCOMPARE(tanya.title, QStringLiteral("Simpan Laporan sebagai PDF"));
        QCOMPARE(tanya.buttons, ui::Buttons::YesNoDefaultNo);
        QCOMPARE(isi(lamaPath), lama);
        QVERIFY(isi(out.filePath(QStringLiteral("baru.pdf"))).startsWith("%PDF-"));

        // Yes replaces it.
        fake.answerNext(ui::Answer::Yes);
        {
            PengisiDialog pengisi({lamaPath});
            w->saveAsPdf();
        }
        QCOMPARE(fake.messages.size(), 2);
        QVERIFY(isi(lamaPath).startsWith("%PDF-1.4\n"));
    }

    // Where the regional setting is Indonesian, the program's start installs
    // its Indonesian for Qt's dialogs: the save dialog, the print dialog and
    // the buttons of the question before a file is replaced.
    void qtsDialogsSpeakIndonesian()
    {
        if (qEnvironmentVariableIsEmpty("GAJI_UJI_LOKAL_ID")) {
            QVERIFY(!app::pasangTerjemahanQt(QLocale(QLocale::English, QLocale::UnitedStates)));
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
                env.remove(QLatin1String(v));
            env.insert(QStringLiteral("LANG"), QStringLiteral("id_ID.UTF-8"));
            env.insert(QStringLiteral("GAJI_UJI_LOKAL_ID"), QStringLiteral("1"));
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
            QVERIFY(p.waitForFinished(120000));
            const QString keluaran = QString::fromLocal8Bit(p.readAll());
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                         && keluaran.contains(QLatin1String("PASS   : TestSimpanPdf::qtsDialogsSpeakIndonesian()")),
                     qPrintable(keluaran));
            return;
        }
        QCOMPARE(QLocale::system().language(), QLocale::Indonesian);
        app::siapkanAplikasi();

        QTemporaryDir out;
        QFileDialog simpan(nullptr, QStringLiteral("Simpan Laporan sebagai PDF"), out.path(), QStringLiteral("File PDF (*.pdf)"));
        simpan.setAcceptMode(QFileDialog::AcceptSave);
        simpan.setOption(QFileDialog::DontUseNativeDialog);
        simpan.show();
        const QStringList teksSimpan = teksDialog(&simpan);
        for (const char *t : {"Cari di:", "&Nama file:", "Jenis file:", "&Simpan", "Batal", "Nama", "Ukuran", "Jenis", "Tanggal Diubah"})
            QVERIFY2(teksSimpan.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + QLatin1String(" / ") + teksSimpan.join(QLatin1String(" | "))));
        for (const char *t : {"Look in:", "File &name:", "Files of type:", "&Save", "Cancel", "Date Modified"})
            QVERIFY2(!teksSimpan.contains(QLatin1String(t)), t);

        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog cetak(&printer);
        cetak.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
        cetak.setOption(QAbstractPrintDialog::PrintPageRange, true);
        cetak.setMinMax(1, 9);
        cetak.show();
        const QStringList teksCetak = teksDialog(&cetak);
        for (const char *t : {"&Cetak", "Batal", "Printer", "&Nama:", "P&roperti", "Rentang cetak", "Cetak semua", "Halaman dari",
                              "sampai", "Salinan", "Salinan:", "Pilihan"})
            QVERIFY2(teksCetak.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + QLatin1String(" / ") + teksCetak.join(QLatin1String(" | "))));
        for (const char *t : {"&Print", "Cancel", "Print range", "Print all", "Copies", "&Name:"})
            QVERIFY2(!teksCetak.contains(QLatin1String(t)), t);
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"), QStringLiteral("Cetak ke File (PDF)"));

        QMessageBox tanya(QMessageBox::Warning, QStringLiteral("Simpan Laporan sebagai PDF"), QStringLiteral("?"),
                          QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(tanya.button(QMessageBox::Yes)->text(), QStringLiteral("&Ya"));
        QCOMPARE(tanya.button(QMessageBox::No)->text(), QStringLiteral("&Tidak"));
    }
};

QTEST_MAIN(TestSimpanPdf)
#include "test_simpan_pdf.moc"

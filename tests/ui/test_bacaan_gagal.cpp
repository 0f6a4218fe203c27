// Reads that fail once a window is open: a list reading its further rows, a
// page of the preview, the report reading its rows. Each is told with the
// shared message for a failed read (the file, then why, in Indonesian with
// the original), once; what was read stays.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "data/Koneksi.h"
#include "data/ModelKueri.h"
#include "payroll/frmLapGaji.h"
#include "registers/frmDataPeg.h"
#include "report/PreviewWindow.h"
#include "report/Report.h"
#include "ui/Dialogs.h"
#include "ui/GridPencarian.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScrollBar>

namespace {
QString pesanAwal(const fixture::Database &db)
{
    return QStringLiteral("Data tidak dapat dibaca dari database:\n") + QDir::toNativeSeparators(db.path())
           + QStringLiteral("\n\n");
}

// The shared message for a failed read, naming the file and `sebab`.
void periksaPesan(const ui::FakeDialogs &fake, const fixture::Database &db, const QString &sebab)
{
    QCOMPARE(fake.messages.size(), 1);
    const ui::Message m = fake.last();
    QVERIFY2(m.text.startsWith(pesanAwal(db)), qPrintable(m.text));
    QVERIFY2(m.text.contains(sebab), qPrintable(m.text));
    QCOMPARE(m.title, QStringLiteral("Gaji.mdb"));
    QCOMPARE(m.icon, ui::Icon::Exclamation);
}

void isiGaji(fixture::Database &db, int n)
{
    QVERIFY(db.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into Gaji_Pegawai select printf('%05d', i), '1/05/04', 'Pegawai ' || i, "
                                   "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22 "
                                   "from n").arg(n)));
}
} // namespace

class TestBacaanGagal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app::siapkanAplikasi(); }

    // A search grid fed a statement that fails on its second batch: it tells
    // so once and keeps the rows it read.
    void aGridWhoseSecondBatchFailsSaysSo()
    {
        fixture::Database db;
        QVERIFY(db.exec(QStringLiteral("begin")));
        for (int i = 1; i <= 60; ++i)
            QVERIFY(db.insert(QStringLiteral("Wilayah"), {QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')),
                                                          i == 30 ? QStringLiteral("-9223372036854775808") : QString::number(i)}));
        QVERIFY(db.exec(QStringLiteral("commit")));
        // abs() of the least integer overflows: the statement fails on that row.
        data::Perintah p(QStringLiteral("select Kode_Wilayah,abs(cast(Nama_Wilayah as integer)),rowid from Wilayah order by rowid"));
        p.sqlLanjut = QStringLiteral("select Kode_Wilayah,abs(cast(Nama_Wilayah as integer)),rowid from Wilayah "
                                     "where rowid > ? order by rowid");
        p.kolomKunci = 1;

        ui::FakeDialogs fake;
        auto cn = data::BukaKoneksi();
        QWidget jendela;
        ui::GridPencarian grid(&jendela);
        grid.resize(300, 200);
        data::ModelKueri m;
        grid.setModel(&m);
        QVERIFY(m.setStatement(*cn, p));
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        const int awal = m.rowCount();
        QVERIFY(awal > 0 && awal < 29);
        QVERIFY(m.canFetchMore());

        // Scrolled to its end, again and again.
        for (int i = 0; i < 5; ++i) {
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
            QTest::keyClick(&grid, Qt::Key_End);
        }
        QTRY_COMPARE(fake.messages.size(), 1);
        QTest::qWait(20);
        periksaPesan(fake, db, QStringLiteral("integer overflow"));
        QCOMPARE(m.rowCount(), 29);
        QCOMPARE(m.text(28, QStringLiteral("Kode_Wilayah")), QStringLiteral("W29"));
        QVERIFY(!m.canFetchMore());
    }

    // The register's number list and the printing window's number list: the
    // table is altered under a list half read; the next batch cannot be read.
    void aWindowsListWhoseNextBatchFailsSaysSo_data()
    {
        QTest::addColumn<bool>("pegawai");
        QTest::newRow("employee register, number list") << true;
        QTest::newRow("printing window, number list") << false;
    }
    void aWindowsListWhoseNextBatchFailsSaysSo()
    {
        QFETCH(bool, pegawai);
        fixture::Database db;
        QFile::copy(QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt"), db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        isiGaji(db, 500);
        QVERIFY(db.exec(QStringLiteral("insert into DataPegawai (NoInduk, Nama) select NoInduk, NamaPegawai from Gaji_Pegawai")));
        ui::FakeDialogs fake;

        std::unique_ptr<ui::Form> w;
        QAbstractItemModel *m = nullptr;
        QComboBox *daftar = nullptr;
        if (pegawai) {
            auto *r = new registers::frmDataPeg;
            w.reset(r);
            QVERIFY(r->Form_Load());
            m = r->modelNomor();
            daftar = r->CK;
        } else {
            auto *l = new payroll::frmLapGaji;
            w.reset(l);
            QVERIFY(l->Form_Load());
            m = l->DataCombo1->model();
            daftar = l->DataCombo1;
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const int awal = m->rowCount();
        QVERIFY(awal > 0 && awal < 500);
        QVERIFY(m->canFetchMore(QModelIndex()));

        QVERIFY(db.exec(pegawai ? QStringLiteral("alter table DataPegawai rename column NoInduk to Nomor")
                                 : QStringLiteral("alter table Gaji_Pegawai rename column NoInduk to Nomor")));
        for (int i = 0; i < 3; ++i)
            if (m->canFetchMore(QModelIndex()))
                m->fetchMore(QModelIndex());
        QTRY_COMPARE(fake.messages.size(), 1);
        QTest::qWait(20);
        periksaPesan(fake, db, QStringLiteral("no such column"));
        QVERIFY2(fake.last().text.contains(QStringLiteral("Kolom tidak ada")), qPrintable(fake.last().text));
        QCOMPARE(m->rowCount(), awal);
        QCOMPARE(daftar->count(), awal);
        QVERIFY(!m->canFetchMore(QModelIndex()));
    }

    // A page of the preview whose rows cannot be read says so on the page and
    // once in the shared message; saving then says so too.
    void aPreviewPageThatCannotBeReadSaysSo()
    {
        fixture::Database db;
        QFile::copy(QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt"), db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        isiGaji(db, 9);
        ui::FakeDialogs fake;
        QWidget owner;
        owner.show();
        report::Report r(&owner);
        r.setReportFileName(db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        r.setDestination(report::Report::Preview);
        QVERIFY(db.exec(QStringLiteral("alter table Gaji_Pegawai rename column Premi to Hadiah")));
        r.setAction(report::Report::Run);
        report::PreviewWindow *w = r.previewWindow();
        QVERIFY(w); // the rows are identified by number and date, which are there
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->pageView()->viewport()->repaint();
        QTRY_COMPARE(fake.messages.size(), 1);
        periksaPesan(fake, db, QStringLiteral("no such column: Premi"));
        w->showPage(2);
        w->pageView()->viewport()->repaint();
        QTest::qWait(20);
        QCOMPARE(fake.messages.size(), 1); // once

        QTemporaryDir keluar;
        fake.clear();
        QVERIFY(!w->saveAsPdf(keluar.filePath(QStringLiteral("laporan.pdf"))));
        periksaPesan(fake, db, QStringLiteral("no such column: Premi"));
        w->close();
    }

    // The report straight to a PDF file: the rows that cannot be read are
    // told the same way, and errorString holds the same text.
    void aReportWhoseRowsCannotBeReadSaysSo()
    {
        fixture::Database db;
        QFile::copy(QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt"), db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        isiGaji(db, 9);
        QVERIFY(db.exec(QStringLiteral("alter table Gaji_Pegawai rename column Premi to Hadiah")));
        ui::FakeDialogs fake;
        QTemporaryDir keluar;
        report::Report r(nullptr);
        r.setReportFileName(db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        r.setDestination(report::Report::PdfFile);
        r.setOutputFileName(keluar.filePath(QStringLiteral("laporan.pdf")));
        QVERIFY(!r.start());
        periksaPesan(fake, db, QStringLiteral("no such column: Premi"));
        QCOMPARE(r.errorString(), fake.last().text);
        QVERIFY(!QFile::exists(keluar.filePath(QStringLiteral("laporan.pdf"))));
    }
};

QTEST_MAIN(TestBacaanGagal)
#include "test_bacaan_gagal.moc"

// The report's preview window: it draws only the pages in sight and keeps a
// few, pages and zooms, and prints and saves exactly the report the direct
// PDF holds, of the rows identified when it opened.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "report/PreviewWindow.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>

using report::PreviewWindow;
using report::Report;

namespace {
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// `slips` payroll rows, numbered 101, 102, ... (three to an A4 page), entered
// in reverse, and the shipped template beside the database.
struct Preview {
    fixture::Database db;
    ui::FakeDialogs fake;
    QTemporaryDir out;
    QWidget owner;
    Report report{&owner};

    explicit Preview(int slips = 30)
    {
        QFile::copy(QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt"), rpt());
        for (int k = slips; k >= 1; --k) {
            QVariantList v{QString::number(100 + k), QStringLiteral("1/05/04"), QStringLiteral("Pegawai %1").arg(k)};
            for (int j = 0; j < 22; ++j)
                v << QString::number(k * 1000 + j);
            db.insert(QStringLiteral("Gaji_Pegawai"), v);
        }
        owner.resize(400, 300);
        owner.show();
        report.setReportFileName(rpt());
    }
    QString rpt() const { return db.folder() + QStringLiteral("/GajiKaryawan.rpt"); }
    QString file(const QString &name) const { return out.filePath(name); }

    PreviewWindow *open(const QString &formula = QString())
    {
        report.setSelectionFormula(formula);
        report.setDestination(Report::Preview);
        report.reload();
        report.setAction(Report::Run);
        PreviewWindow *w = report.previewWindow();
        if (w) {
            w->resize(900, 700);
            if (!QTest::qWaitForWindowExposed(w))
                return nullptr;
            paint(w);
        }
        return w;
    }
    // The view paints what is in sight now.
    static void paint(PreviewWindow *w) { w->pageView()->viewport()->repaint(); }

    // The same report straight into a PDF file, as text.
    QString directText(const QString &formula = QString())
    {
        Report r(nullptr);
        r.setReportFileName(rpt());
        r.setSelectionFormula(formula);
        r.setDestination(Report::PdfFile);
        r.setOutputFileName(file(QStringLiteral("langsung.pdf")));
        r.setAction(Report::Run);
        return pdfText(file(QStringLiteral("langsung.pdf")));
    }
};

void trigger(PreviewWindow *w, const char *name)
{
    QAction *a = w->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(a, name);
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
}

QString pageOf(PreviewWindow *w)
{
    return QStringLiteral("Halaman %1 %2").arg(w->findChild<QSpinBox *>(QStringLiteral("NomorHalaman"))->value())
        .arg(w->findChild<QLabel *>(QStringLiteral("DariHalaman"))->text());
}
} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils) is needed: scripts/pasang.sh installs it");
    }

    void opensOnTheFirstPageAndKeepsOnlyAFewPagesDrawn()
    {
        Preview t;
        PreviewWindow *w = t.open();
        QVERIFY(w);
        QVERIFY(t.fake.messages.isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(w->parentWidget(), &t.owner);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pratinjau Laporan - GajiKaryawan.rpt"));
        QCOMPARE(w->rowCount(), 30);
        QCOMPARE(w->pageCount(), 10);
        QCOMPARE(t.report.lastRowCount(), 30);
        QCOMPARE(t.report.lastPageCount(), 10);
        QCOMPARE(w->currentPage(), 1);
        QCOMPARE(pageOf(w), QStringLiteral("Halaman 1 dari 10"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Ringkasan"))->text(), QStringLiteral("30 slip gaji, 10 halaman"));
        // Only the pages in sight were drawn.
        QVERIFY(w->pagesDrawn() >= 1 && w->pagesDrawn() <= 2);

        // Paging through every page keeps only a few drawn.
        for (int page = 2; page <= 10; ++page) {
            trigger(w, "aksiBerikutnya");
            Preview::paint(w);
            QCOMPARE(w->currentPage(), page);
            QCOMPARE(w->cachedPages().first(), page);
            QVERIFY(w->cachedPages().size() <= PreviewWindow::kCachedPages + 2);
        }
        QCOMPARE(pageOf(w), QStringLiteral("Halaman 10 dari 10"));
        QVERIFY(!w->findChild<QAction *>(QStringLiteral("aksiBerikutnya"))->isEnabled());
        QVERIFY(!w->findChild<QAction *>(QStringLiteral("aksiTerakhir"))->isEnabled());
        QVERIFY(w->findChild<QAction *>(QStringLiteral("aksiPertama"))->isEnabled());
        // A page drawn before and kept is not drawn again.
        const int drawn = w->pagesDrawn();
        trigger(w, "aksiSebelumnya");
        Preview::paint(w);
        QCOMPARE(w->pagesDrawn(), drawn);
    }

    void movesBetweenPages_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("page"); // from page 5
        QTest::newRow("first") << "aksiPertama" << 1;
        QTest::newRow("previous") << "aksiSebelumnya" << 4;
        QTest::newRow("next") << "aksiBerikutnya" << 6;
        QTest::newRow("last") << "aksiTerakhir" << 10;
        QTest::newRow("page number typed") << "7" << 7;
        QTest::newRow("Home") << "Home" << 1;
        QTest::newRow("End") << "End" << 10;
        QTest::newRow("Page Down") << "PageDown" << 6;
    }
    void movesBetweenPages()
    {
        QFETCH(QString, how);
        QFETCH(int, page);
        Preview t;
        PreviewWindow *w = t.open();
        w->setZoomMode(PreviewWindow::ZoomMode::WholePage);
        w->showPage(5);
        QCOMPARE(w->currentPage(), 5);
        if (how.startsWith(QLatin1String("aksi"))) {
            trigger(w, qPrintable(how));
        } else if (how.at(0).isDigit()) {
            QSpinBox *box = w->findChild<QSpinBox *>(QStringLiteral("NomorHalaman"));
            box->selectAll();
            QTest::keyClicks(box, how);
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            const int key = how == QLatin1String("Home") ? Qt::Key_Home
                            : how == QLatin1String("End") ? Qt::Key_End
                                                          : Qt::Key_PageDown;
            QTest::keyClick(w->pageView(), Qt::Key(key));
        }
        QCOMPARE(w->currentPage(), page);
        QCOMPARE(pageOf(w), QStringLiteral("Halaman %1 dari 10").arg(page));
        // A page gone to stands whole in the view.
        if (how != QLatin1String("PageDown"))
            QVERIFY(w->pageView()->viewport()->rect().contains(w->pageGeometry(page)));
    }

    void zooms()
    {
        Preview t;
        PreviewWindow *w = t.open();
        QWidget *vp = w->pageView()->viewport();
        QComboBox *zoomBox = w->findChild<QComboBox *>(QStringLiteral("Zoom"));

        // It opens fitting the page's width.
        QCOMPARE(w->zoomMode(), PreviewWindow::ZoomMode::FitWidth);
        QCOMPARE(zoomBox->currentText(), QStringLiteral("Sesuai lebar"));
        QRect page = w->pageGeometry(1);
        QVERIFY2(qAbs(vp->width() - page.width() - 2 * page.left()) <= 2 && page.left() > 0 && page.left() < 40,
                 qPrintable(QStringLiteral("%1 in %2").arg(page.width()).arg(vp->width())));

        trigger(w, "aksiSatuHalaman");
        QCOMPARE(zoomBox->currentText(), QStringLiteral("Satu halaman"));
        w->showPage(4);
        QVERIFY(vp->rect().contains(w->pageGeometry(4)));
        QVERIFY(w->pageGeometry(4).height() > vp->height() * 0.85);

        // In and out by steps, keeping the page in sight.
        const double whole = w->zoom();
        trigger(w, "aksiPerbesar");
        QVERIFY(w->zoom() > whole);
        QCOMPARE(w->zoomMode(), PreviewWindow::ZoomMode::Fixed);
        QCOMPARE(w->currentPage(), 4);
        w->setZoom(1.0);
        QCOMPARE(zoomBox->currentText(), QStringLiteral("100%"));
        QCOMPARE(w->currentPage(), 4);
        trigger(w, "aksiPerbesar");
        QCOMPARE(zoomBox->currentText(), QStringLiteral("125%"));
        trigger(w, "aksiPerkecil");
        trigger(w, "aksiPerkecil");
        QCOMPARE(zoomBox->currentText(), QStringLiteral("75%"));
        QCOMPARE(w->currentPage(), 4);
        // Pages drawn at another size are not kept.
        Preview::paint(w);
        const QList<int> cached = w->cachedPages();
        QVERIFY(!cached.isEmpty() && cached.contains(4));

        w->setZoom(0.1);
        QCOMPARE(w->zoom(), 0.25);
        QVERIFY(!w->findChild<QAction *>(QStringLiteral("aksiPerkecil"))->isEnabled());
        w->setZoom(9);
        QCOMPARE(w->zoom(), 4.0);
        QVERIFY(!w->findChild<QAction *>(QStringLiteral("aksiPerbesar"))->isEnabled());
        zoomBox->setCurrentIndex(0);
        emit zoomBox->activated(0);
        QCOMPARE(w->zoomMode(), PreviewWindow::ZoomMode::FitWidth);
        // Fitting follows the window's size.
        const int before = w->pageGeometry(1).width();
        w->resize(w->minimumWidth(), 700);
        QTRY_VERIFY(w->pageGeometry(1).width() < before - 80);
    }

    void savesAndPrintsWhatTheDirectPdfHolds()
    {
        Preview t;
        const QString formula = QStringLiteral("{NoInduk} >= '103' and {NoInduk} <= '116'");
        PreviewWindow *w = t.open(formula);
        QCOMPARE(w->rowCount(), 14);
        QCOMPARE(w->pageCount(), 5);
        const QString direct = t.directText(formula);
        QVERIFY(direct.contains(QStringLiteral("Pegawai 16")));

        QVERIFY(w->saveAsPdf(t.file(QStringLiteral("simpan.pdf"))));
        QCOMPARE(pdfText(t.file(QStringLiteral("simpan.pdf"))), direct);

        // A range of pages, as the print dialog hands it over (the printer set
        // up for the template's paper beforehand).
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        printer.setOutputFileName(t.file(QStringLiteral("cetak.pdf")));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        QVERIFY(w->printTo(&printer));
        const QString printed = pdfText(t.file(QStringLiteral("cetak.pdf")));
        QCOMPARE(printed, direct.split(QLatin1Char('\f')).mid(1, 2).join(QLatin1Char('\f')) + QLatin1Char('\f'));
        QVERIFY(printed.contains(QStringLiteral("Halaman 3 dari 5")));

        // The current page alone.
        w->showPage(5);
        printer.setPrintRange(QPrinter::CurrentPage);
        QVERIFY(w->printTo(&printer));
        const QString last = pdfText(t.file(QStringLiteral("cetak.pdf")));
        QCOMPARE(last.count(QLatin1Char('\f')), 1);
        QVERIFY(last.contains(QStringLiteral("Pegawai 16")) && last.contains(QStringLiteral("Halaman 5 dari 5")));
        QVERIFY(t.fake.messages.isEmpty());
    }

    // The preview holds the rows identified when it opened and no read after
    // that: the log is folded back and cut to nothing while it is open. Each
    // page shows its rows as they are when it is drawn, and the pages are
    // drawn afresh once the table has changed. A page whose row was deleted
    // since says so (and once in a message), and saving or printing refuses:
    // the report no longer matches the table.
    void showsEachPageAsTheTableHoldsItNow()
    {
        Preview t(6);
        PreviewWindow *w = t.open();
        QCOMPARE(w->pageCount(), 2);
        const QList<QVariantList> c = t.db.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        QVERIFY(!c.isEmpty() && c.first().at(0).toInt() == 0);

        const int drawn = w->pagesDrawn();
        QVERIFY(t.db.exec(QStringLiteral("update Gaji_Pegawai set NamaPegawai = 'Nama Baru' where NoInduk = '102'")));
        QVERIFY(t.db.exec(QStringLiteral("insert into Gaji_Pegawai (NoInduk, Tanggal, NamaPegawai) values ('103', '2/05/04', 'Sesudah')")));
        Preview::paint(w);
        QVERIFY(w->pagesDrawn() > drawn); // drawn again, not taken from the kept pages
        QVERIFY(w->saveAsPdf(t.file(QStringLiteral("simpan.pdf"))));
        const QString shown = pdfText(t.file(QStringLiteral("simpan.pdf")));
        QCOMPARE(shown.count(QStringLiteral("Jumlah Total Gaji")), 6); // the rows of the report, not the row added
        QVERIFY(shown.contains(QStringLiteral("Nama Baru")) && !shown.contains(QStringLiteral("Sesudah")));
        QVERIFY(t.fake.messages.isEmpty());

        QVERIFY(t.db.exec(QStringLiteral("delete from Gaji_Pegawai where NoInduk = '105'")));
        QVERIFY(!w->saveAsPdf(t.file(QStringLiteral("lagi.pdf"))));
        QCOMPARE(t.fake.messages.size(), 1);
        QVERIFY2(t.fake.last().text.contains(report::SlipIndex::pesanBerubah()), qPrintable(t.fake.last().text));
        w->showPage(2);
        Preview::paint(w);
        QTRY_COMPARE(t.fake.messages.size(), 2);
        QCOMPARE(t.fake.last().text, report::SlipIndex::pesanBerubah());
        QCOMPARE(t.fake.last().icon, ui::Icon::Exclamation);
        // Once only, however often the page is drawn.
        w->setZoom(0.5);
        Preview::paint(w);
        QTest::qWait(10);
        QCOMPARE(t.fake.messages.size(), 2);

        // A new run reads the table as it is now.
        QVERIFY(t.directText().contains(QStringLiteral("Nama Baru")));
        QTest::keyClick(w->pageView(), Qt::Key_Escape);
        QTRY_VERIFY(!t.report.previewWindow());
    }

    void anEmptySelectionIsOnePageSayingSo()
    {
        Preview t;
        PreviewWindow *w = t.open(QStringLiteral("{NoInduk} = 'tidak ada'"));
        QCOMPARE(w->rowCount(), 0);
        QCOMPARE(w->pageCount(), 1);
        QCOMPARE(pageOf(w), QStringLiteral("Halaman 1 dari 1"));
        QVERIFY(w->findChild<QAction *>(QStringLiteral("aksiCetak"))->isEnabled());
        QVERIFY(w->saveAsPdf(t.file(QStringLiteral("kosong.pdf"))));
        QVERIFY(pdfText(t.file(QStringLiteral("kosong.pdf"))).contains(QStringLiteral("Tidak ada data gaji karyawan")));
    }

    void aFileThatCannotBeWrittenIsTold()
    {
        Preview t(3);
        PreviewWindow *w = t.open();
        const QString bad = t.file(QStringLiteral("tidak/ada/laporan.pdf"));
        QVERIFY(!w->saveAsPdf(bad));
        QCOMPARE(t.fake.messages.size(), 1);
        QVERIFY2(t.fake.last().text.startsWith(QStringLiteral("Laporan tidak dapat disimpan:\n") + QDir::toNativeSeparators(bad)),
                 qPrintable(t.fake.last().text));
        QCOMPARE(t.fake.last().icon, ui::Icon::Exclamation);
        QVERIFY(w->isVisible()); // still there to try again
        QVERIFY(w->saveAsPdf(t.file(QStringLiteral("laporan.pdf"))));
    }
};

QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"

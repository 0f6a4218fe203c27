// Salary printing on a large payroll table: for a range that selects 10,000
// of 1,000,000 rows it opens the preview window (time to the first page
// shown, paging, saving as PDF from there) and renders the slips straight
// into a PDF, then opens the printing window on that table. Prints the time
// per 1,000 slips (and against SQLite's own time to read the same rows), the
// preview's and the window's opening times and the memory.
//
// Run from build/bin:  ./bench_cetak [rows=1000000]
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "data/Koneksi.h"
#include "payroll/DataControl.h"
#include "payroll/frmLapGaji.h"
#include "report/PreviewWindow.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

namespace {
double peakMb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss / 1024.0;
}

// The memory in use now (VmRSS), in MB.
double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QString formula(const QString &first, const QString &last)
{
    return QStringLiteral("{ Gaji_Pegawai.NoInduk}>='") + first + QStringLiteral("'and{Gaji_Pegawai.NoInduk}<='") + last
           + QStringLiteral("'");
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    app::siapkanAplikasi();
    const int rows = argc > 1 ? atoi(argv[1]) : 1000000;
    const int numbers = rows / 2; // two payroll rows per employee number

    fixture::Database db;
    QFile::copy(QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt"), db.folder() + QStringLiteral("/GajiKaryawan.rpt"));

    QElapsedTimer t;
    t.start();
    // Numbers are entered in a scrambled order (7919 is prime to the count),
    // so the table's order is not the key's.
    db.exec(QStringLiteral("pragma journal_mode = off"));
    const bool filled = db.exec(QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
        "insert into Gaji_Pegawai select printf('%06d', ((i % %2) * 7919) % %2), "
        "case when i < %2 then '1/05/04' else '2/05/04' end, 'Pegawai Nomor ' || i, "
        "'1500000', '270000', '90000', '1860000', '100000', '50000', '250000', '0', '200000', "
        "printf('%d', 4500000 + i % 1000), '5100000', '100000', '50000', '0', '0', '0', '0', '0', '0', '0', "
        "'150000', printf('%d.5', 6810000 + i % 1000) from n").arg(rows - 1).arg(numbers));
    db.exec(QStringLiteral("pragma journal_mode = wal")); // as the program's database file is
    if (!filled || db.count(QStringLiteral("Gaji_Pegawai")) != rows) {
        std::fprintf(stderr, "could not fill the table\n");
        return 1;
    }
    std::printf("table: %d payroll rows (%d numbers x 2) generated in %.1f s, file %.0f MB\n", rows, numbers,
                t.elapsed() / 1000.0, QFileInfo(db.path()).size() / 1048576.0);
    std::printf("peak memory after generating: %.0f MB\n", peakMb());

    // 5,000 numbers, 10,000 rows (100000..104999 of a million rows).
    const QString first = QStringLiteral("%1").arg(numbers / 5, 6, 10, QLatin1Char('0'));
    const QString last = QStringLiteral("%1").arg(numbers / 5 + 4999, 6, 10, QLatin1Char('0'));
    ui::FakeDialogs fake;

    // SQLite's own time to read the same rows.
    double sqliteMs = 0;
    int selected = 0;
    {
        auto cn = data::BukaKoneksi();
        t.restart();
        QSqlQuery q(cn->db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select * from Gaji_Pegawai where NoInduk >= ? and NoInduk <= ? order by NoInduk"));
        q.addBindValue(first);
        q.addBindValue(last);
        q.exec();
        while (q.next())
            for (int i = 0; i < 25; ++i)
                q.value(i);
        selected = 0;
        q.exec();
        while (q.next())
            ++selected;
        sqliteMs = t.nsecsElapsed() / 2e6;
    }

    // The preview window: rows identified, the first page drawn and shown.
    {
        QWidget owner;
        owner.show();
        report::Report p(&owner);
        p.setReportFileName(db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        p.setSelectionFormula(formula(first, last));
        p.setDestination(report::Report::Preview);
        p.reload();
        const double rssBefore = rssMb();
        t.restart();
        p.setAction(report::Report::Run);
        report::PreviewWindow *w = p.previewWindow();
        if (!w || w->rowCount() != selected) {
            std::fprintf(stderr, "preview failed: %s\n", qPrintable(p.errorString()));
            return 1;
        }
        const double openedMs = t.nsecsElapsed() / 1e6;
        while (w->pagesDrawn() == 0 && t.elapsed() < 60000)
            QCoreApplication::processEvents();
        const double firstPageMs = t.nsecsElapsed() / 1e6;
        std::printf("\npreview: %d slips on %d pages; window open (rows identified) in %.0f ms, first page shown "
                    "after %.0f ms  (goal: well under 5 s)\n",
                    w->rowCount(), w->pageCount(), openedMs, firstPageMs);
        std::printf("  memory: %.0f MB in use (%.0f MB more than before), peak so far %.0f MB  (goal: well under 500 MB)\n",
                    rssMb(), rssMb() - rssBefore, peakMb());

        // Paging: the last page, then 300 pages one after the other.
        t.restart();
        w->lastPage();
        w->pageView()->viewport()->repaint();
        const double lastMs = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int i = 0; i < 300; ++i) {
            w->previousPage();
            w->pageView()->viewport()->repaint();
        }
        const double stepMs = t.nsecsElapsed() / 1e6 / 300;
        std::printf("  last page shown in %.0f ms; each next page %.1f ms; pages kept drawn: %lld; in use %.0f MB\n",
                    lastMs, stepMs, static_cast<long long>(w->cachedPages().size()), rssMb());

        // Save as PDF from the preview: every page streamed to the file.
        const QString fromPreview = db.folder() + QStringLiteral("/pratinjau.pdf");
        t.restart();
        if (!w->saveAsPdf(fromPreview)) {
            std::fprintf(stderr, "saving from the preview failed\n");
            return 1;
        }
        const double saveMs = t.nsecsElapsed() / 1e6;
        std::printf("  saved as PDF (%.1f MB) in %.2f s: per 1,000 slips %.0f ms; in use %.0f MB, peak so far %.0f MB\n",
                    QFileInfo(fromPreview).size() / 1048576.0, saveMs / 1000.0, saveMs / (w->rowCount() / 1000.0),
                    rssMb(), peakMb());
        t.restart();
        w->close();
        QCoreApplication::processEvents();
    }

    // The report, straight into a PDF.
    const QString pdf = db.folder() + QStringLiteral("/laporan.pdf");
    report::Report r(nullptr);
    r.setReportFileName(db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
    r.setSelectionFormula(formula(first, last));
    r.setDestination(report::Report::PdfFile);
    r.setOutputFileName(pdf);
    r.reload();
    t.restart();
    r.setAction(report::Report::Run);
    const double reportMs = t.nsecsElapsed() / 1e6;
    if (!r.errorString().isEmpty() || r.lastRowCount() != selected) {
        std::fprintf(stderr, "report failed: %s (%d rows)\n", qPrintable(r.errorString()), r.lastRowCount());
        return 1;
    }
    std::printf("\nreport straight to PDF: %d slips on %d pages into a %.1f MB PDF in %.2f s\n", r.lastRowCount(), r.lastPageCount(),
                QFileInfo(pdf).size() / 1048576.0, reportMs / 1000.0);
    std::printf("  per 1,000 slips: %.0f ms  (goal: 10,000 slips under 5 s)\n", reportMs / (r.lastRowCount() / 1000.0));
    std::printf("  SQLite reading the same rows: %.0f ms; report / SQLite = %.0f\n", sqliteMs, reportMs / sqliteMs);
    std::printf("peak memory after the report: %.0f MB\n", peakMb());

    // The printing window on the same table.
    t.restart();
    auto *w = new payroll::frmLapGaji;
    if (!w->Form_Load()) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
    }
    w->show();
    QCoreApplication::processEvents();
    const double openMs = t.nsecsElapsed() / 1e6;
    std::printf("\nwindow: opened on %d rows in %.0f ms (lists hold %d fetched rows so far)\n", rows, openMs,
                w->DataCombo1->count());

    // A name lookup by typing a number near the end of the table, and the
    // combo's list opened.
    t.restart();
    w->DataCombo2->lineEdit()->setText(QStringLiteral("499999"));
    const double lookupMs = t.nsecsElapsed() / 1e6;
    std::printf("  name lookup (Find from the first row) of the last number: %.2f ms -> \"%s\"\n", lookupMs,
                qPrintable(w->Txt_Nama2->text()));
    t.restart();
    w->DataCombo1->showPopup();
    QCoreApplication::processEvents();
    const double popupMs = t.nsecsElapsed() / 1e6;
    w->DataCombo1->hidePopup();
    std::printf("  opening a number list: %.0f ms\n", popupMs);
    delete w;

    std::printf("\npeak memory (ru_maxrss) of the whole run: %.0f MB  (goal: under 500 MB)\n", peakMb());
    return 0;
}

// Benchmark of salary printing on a large payroll table (not a test).
//
// Generates 100,000 employees, 1,000 positions and 1,000,000 payroll rows,
// then measures the printing window frmLapGaji:
//  - opening it on the table (the click until it has painted), beside SQLite's
//    own time for the statements it runs;
//  - opening a number list's drop-down (F4 on DataCombo1 and DataCombo2, the
//    key until the list has painted);
//  - typing a number into a list, digit by digit and back with Backspace to
//    the empty list: each key until the name box beside it (Txt_Nama1,
//    Txt_Nama2) has painted the name looked up for the text, beside SQLite's
//    own time for the same lookup; numbers anywhere, and numbers whose rows
//    are near the end of the table;
// each in a window just opened (its first action is the cold one); and the
// slip report for a range of 10,000 payroll rows: straight into a PDF (seconds,
// per 1,000 slips, the memory peak, beside SQLite reading the same rows) and
// in the preview (the first page shown, paging, saving as PDF from there),
// each in a fresh process. Prints the figures and the verdict against the goals.
//
//   bench_cetak [--pegawai N] [--slip N] [--kata N] [--ulang N]
//   bench_cetak ROWS     (ROWS payroll rows: ROWS / 10 employees)
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "DataBesar.h"

#include "app/MDIFrmMain.h"
#include "data/Lokasi.h"
#include "payroll/DataControl.h"
#include "payroll/frmLapGaji.h"
#include "report/PreviewWindow.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>

using namespace bench;

namespace {

constexpr double kGoalPdfDetik = 1.0; // 10,000 slips
constexpr double kGoalPdfMb = 500.0;

QString formula(const QString &first, const QString &last)
{
    return QStringLiteral("{ Gaji_Pegawai.NoInduk}>='") + first + QStringLiteral("'and{Gaji_Pegawai.NoInduk}<='") + last
           + QStringLiteral("'");
}

QString template_(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("GajiKaryawan.rpt"));
}

// Child process: the report straight into a PDF. Prints milliseconds, rows,
// pages, the PDF's bytes, the memory before (MB) and the peak (MB).
int modePdf(const QStringList &arg)
{
    const QString folder = arg.at(2);
    data::setProgramFolder(folder);
    ui::FakeDialogs fake;
    const QString pdf = QDir(folder).filePath(QStringLiteral("laporan.pdf"));
    report::Report r(nullptr);
    r.setReportFileName(template_(folder));
    r.setSelectionFormula(formula(arg.at(3), arg.at(4)));
    r.setDestination(report::Report::PdfFile);
    r.setOutputFileName(pdf);
    r.reload();
    const double sebelum = rssKb() / 1024.0;
    QElapsedTimer t;
    t.start();
    r.setAction(report::Report::Run);
    const double ms = msSejak(t);
    if (!r.errorString().isEmpty() || r.lastRowCount() != arg.at(5).toInt())
        gagal(qPrintable(QStringLiteral("the report failed: %1 (%2 rows)").arg(r.errorString()).arg(r.lastRowCount())));
    std::printf("%.1f %d %d %lld %.1f %.1f\n", ms, r.lastRowCount(), r.lastPageCount(),
                static_cast<long long>(QFileInfo(pdf).size()), sebelum, puncakMb());
    return 0;
}

// Child process: the preview window, its first page, paging and saving as
// PDF from there. Prints its own lines.
int modePratinjau(const QStringList &arg)
{
    const QString folder = arg.at(2);
    data::setProgramFolder(folder);
    ui::FakeDialogs fake;
    QWidget owner;
    owner.show();
    report::Report p(&owner);
    p.setReportFileName(template_(folder));
    p.setSelectionFormula(formula(arg.at(3), arg.at(4)));
    p.setDestination(report::Report::Preview);
    p.reload();
    const double sebelum = rssKb() / 1024.0;
    QElapsedTimer t;
    t.start();
    p.setAction(report::Report::Run);
    report::PreviewWindow *w = p.previewWindow();
    if (!w || w->rowCount() != arg.at(5).toInt())
        gagal(qPrintable(QStringLiteral("the preview failed: %1").arg(p.errorString())));
    const double dibuka = msSejak(t);
    while (w->pagesDrawn() == 0 && t.elapsed() < 60000)
        QCoreApplication::processEvents();
    const double halamanPertama = msSejak(t);
    std::printf("preview: %d slips on %d pages; window open (rows identified) in %.0f ms, first page shown after %.0f ms\n",
                w->rowCount(), w->pageCount(), dibuka, halamanPertama);
    std::printf("  memory: %.0f MB in use (%.0f MB more than before), peak so far %.0f MB\n", rssKb() / 1024.0,
                rssKb() / 1024.0 - sebelum, puncakMb());

    // Paging: the last page, then 300 pages one after the other.
    t.restart();
    w->lastPage();
    w->pageView()->viewport()->repaint();
    const double akhir = msSejak(t);
    t.restart();
    const int langkah = std::min(300, std::max(1, w->pageCount() - 1));
    for (int i = 0; i < langkah; ++i) {
        w->previousPage();
        w->pageView()->viewport()->repaint();
    }
    std::printf("  last page shown in %.0f ms; each next page %.1f ms; pages kept drawn: %lld; in use %.0f MB\n", akhir,
                msSejak(t) / langkah, static_cast<long long>(w->cachedPages().size()), rssKb() / 1024.0);

    const QString pdf = QDir(folder).filePath(QStringLiteral("pratinjau.pdf"));
    t.restart();
    if (!w->saveAsPdf(pdf))
        gagal("saving from the preview failed");
    const double simpan = msSejak(t);
    std::printf("  saved as PDF (%.1f MB) in %.2f s: per 1,000 slips %.0f ms; in use %.0f MB, peak %.0f MB\n",
                QFileInfo(pdf).size() / 1048576.0, simpan / 1000.0, simpan / (w->rowCount() / 1000.0),
                rssKb() / 1024.0, puncakMb());
    w->close();
    QCoreApplication::processEvents();
    return 0;
}

// Closes the window and lets its deletion run.
void tutup(payroll::frmLapGaji *w)
{
    delete w;
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    sebelumAplikasi();
    QApplication aplikasi(argc, argv);
    mulai("bench_cetak");
    QStringList arg = aplikasi.arguments();
    if (arg.size() == 6 && arg.at(1) == QLatin1String("--pdf"))
        return modePdf(arg);
    if (arg.size() == 6 && arg.at(1) == QLatin1String("--pratinjau"))
        return modePratinjau(arg);

    int nPegawai = 100000;
    int nSlip = 10000;
    int nKata = 40;
    int nUlang = 20;
    bool ok = false;
    if (arg.size() > 1 && arg.at(1).toInt(&ok) > 0 && ok)
        nPegawai = std::max(1, arg.takeAt(1).toInt() / 10);
    bacaOpsi(arg, {{{QStringLiteral("--pegawai")}, &nPegawai, "employees (ten payroll rows each)"},
                   {{QStringLiteral("--slip")}, &nSlip, "payroll rows (slips) the report prints"},
                   {{QStringLiteral("--kata")}, &nKata, "numbers typed into each list, of each kind"},
                   {{QStringLiteral("--ulang")}, &nUlang, "openings of the window and of each drop-down"}});
    cetakBeban("at the start");

    DataBesar besar({nPegawai, 1000, nPegawai * 10});
    const int nGaji = besar.ukuran().gaji;
    if (!QFile::copy(QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt"), template_(besar.folder())))
        gagal("cannot copy the report template");
    data::setProgramFolder(besar.folder());
    ui::FakeDialogs fake;
    SqliteSendiri sq(besar.path());
    const QString jumlahGaji = QLocale(QLocale::English).toString(nGaji);

    std::vector<Hasil> semua;

    // In the program the main window is up before the printing window opens:
    // Qt's one-time start (the fonts, the style) lies behind it.
    auto *utama = new app::MDIFrmMain;
    utama->show();
    if (!QTest::qWaitForWindowExposed(utama))
        gagal("the main window was not shown");

    // ---- Opening the window ----
    {
        Hasil h;
        h.judul = QStringLiteral("printing window (frmLapGaji): opening it on Gaji_Pegawai (%1 rows)").arg(jumlahGaji);
        h.cara = QStringLiteral("openings (SQLite: the selects it runs, each as far as the window read it)");
        h.waktu = QStringLiteral("opening -> window painted");
        h.adaLayar = false;
        h.dingin = QStringLiteral("the first opening, the main window up");
        for (int k = 0; k < nUlang; ++k) {
            Sampel s;
            s.dingin = k == 0;
            s.apa = QStringLiteral("opening");
            SeProsesor seProsesor;
            QElapsedTimer t;
            jejak::mulai();
            t.start();
            auto *w = new payroll::frmLapGaji;
            PengamatLukis p(w->DataCombo2);
            if (!w->Form_Load())
                gagal("the window did not load");
            w->show();
            p.tunggu();
            s.jendela = msSejak(t);
            s.jeda = jedaMesinSejak(t);
            const std::vector<jejak::Catatan> cat = jejak::selesai();
            s.perintah = jejak::dimulai(cat);
            s.sqlite = 0;
            int terbanyak = -1;
            for (const jejak::Catatan &c : cat) {
                if (c.lanjutan || !QByteArray::fromStdString(c.sql).trimmed().toLower().startsWith("select"))
                    continue;
                int dapat = 0;
                const int n = std::max(1, c.baris); // at least the step that finds no row
                s.sqlite += s.dingin ? sq.waktuDingin(c.sql, {}, n, &dapat) : sq.waktu(c.sql, {}, n, &dapat);
                s.baris += dapat;
                if (c.baris > terbanyak) {
                    terbanyak = c.baris;
                    s.sql = c.sql;
                }
            }
            h.sampel.push_back(s);
            tutup(w);
        }
        cetak(h, &sq);
        semua.push_back(std::move(h));
    }

    // ---- Opening a number list's drop-down ----
    for (int nomorList = 1; nomorList <= 2; ++nomorList) {
        payroll::frmLapGaji *w = bukaJendela<payroll::frmLapGaji>();
        QComboBox *c = nomorList == 1 ? w->DataCombo1 : w->DataCombo2;
        Hasil h;
        h.judul = QStringLiteral("printing window (frmLapGaji): opening the drop-down of DataCombo%1 (numbers of %2 rows)")
                      .arg(nomorList)
                      .arg(jumlahGaji);
        h.waktu = QStringLiteral("F4 -> list painted");
        h.adaLayar = false;
        PengamatLukis p(c->view()->viewport());
        int dibaca = 0;
        for (int k = 0; k < nUlang; ++k) {
            c->setFocus(Qt::OtherFocusReason);
            Sampel s;
            s.dingin = k == 0;
            s.apa = QStringLiteral("F4");
            SeProsesor seProsesor;
            QElapsedTimer t;
            jejak::mulai();
            p.mulai();
            t.start();
            QTest::sendKeyEvent(QTest::Press, c, Qt::Key_F4, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, c, Qt::Key_F4, QString(), Qt::NoModifier);
            p.tunggu();
            s.jendela = msSejak(t);
            s.jeda = jedaMesinSejak(t);
            const std::vector<jejak::Catatan> cat = jejak::selesai();
            s.perintah = jejak::dimulai(cat);
            for (const jejak::Catatan &x : cat)
                dibaca += x.baris;
            if (!c->view()->isVisible())
                gagal("the drop-down did not open");
            c->hidePopup();
            QCoreApplication::processEvents();
            h.sampel.push_back(s);
        }
        h.cara = QStringLiteral("openings (the list read %1 further rows over them all)").arg(dibaca);
        tutup(w);
        cetak(h, &sq);
        semua.push_back(std::move(h));
    }

    // ---- Typing a number into a list: the name lookup ----
    QRandomGenerator pilih(7);
    const int akhir = besar.pegawaiAkhir();
    for (int nomorList = 1; nomorList <= 2; ++nomorList) {
        for (int dekatAkhir = 0; dekatAkhir <= 1; ++dekatAkhir) {
            QStringList nomor;
            for (int i = 0; i < nKata; ++i)
                nomor << besar.nomorInduk(dekatAkhir ? akhir + int(pilih.bounded(std::max(1, nPegawai - akhir)))
                                                     : int(pilih.bounded(nPegawai)));
            payroll::frmLapGaji *w = bukaJendela<payroll::frmLapGaji>();
            QComboBox *c = nomorList == 1 ? w->DataCombo1 : w->DataCombo2;
            QLineEdit *nama = nomorList == 1 ? w->Txt_Nama1 : w->Txt_Nama2;
            Hasil h;
            h.judul = QStringLiteral("printing window (frmLapGaji): typing into DataCombo%1 -> name lookup into %2, "
                                     "numbers %3 (Gaji_Pegawai, %4 rows)")
                          .arg(nomorList)
                          .arg(nama->objectName(),
                               dekatAkhir ? QStringLiteral("whose rows are near the end of the table")
                                          : QStringLiteral("anywhere in the table"),
                               jumlahGaji);
            h.cara = QStringLiteral("%1 numbers typed digit by digit, each taken back with Backspace to the empty "
                                    "list; keys")
                         .arg(nKata);
            h.waktu = QStringLiteral("key press -> name box painted");
            h.adaLayar = false;
            const Kotak k{c->lineEdit(), nama, nullptr, true, false};
            ketikKata(k, nomor, sq, h, true);
            int ditemukan = 0;
            for (const Sampel &s : h.sampel)
                ditemukan += s.baris > 0;
            h.cara += QStringLiteral(" (%1 found a name)").arg(ditemukan);
            tutup(w);
            cetak(h, &sq);
            semua.push_back(std::move(h));
        }
    }

    // ---- The slip report ----
    // A range of numbers from the middle of the table's numbers whose rows
    // are about --slip payroll rows.
    const int slip = std::min(nSlip, nGaji);
    const auto [pertama, terakhir] = sq.rentangNomor(nGaji, slip);
    const char *kRentang = "select * from Gaji_Pegawai where NoInduk >= ? and NoInduk <= ? order by NoInduk";
    int dipilih = 0;
    const double sqliteMs = sq.waktu(kRentang, {pertama, terakhir}, -1, &dipilih);
    std::printf("\n== slip report of the numbers %s to %s: %d payroll rows of %s\n", pertama.constData(),
                terakhir.constData(), dipilih, qPrintable(jumlahGaji));

    const QStringList rentang{besar.folder(), QString::fromLatin1(pertama), QString::fromLatin1(terakhir),
                              QString::number(dipilih)};
    const QList<QByteArray> v = jalankanAnak(QStringList{QStringLiteral("--pdf")} + rentang).trimmed().split(' ');
    if (v.size() != 6)
        gagal("the report run failed");
    const double ms = v.at(0).toDouble(), puncak = v.at(5).toDouble();
    const int baris = v.at(1).toInt();
    std::printf("   straight to PDF: %d slips on %s pages into a %.1f MB PDF in %.2f s; per 1,000 slips %.0f ms\n", baris,
                v.at(2).constData(), v.at(3).toDouble() / 1048576.0, ms / 1000.0, ms / (baris / 1000.0));
    std::printf("   memory: %.0f MB before the report, peak %.0f MB (a process of its own)\n", v.at(4).toDouble(), puncak);
    std::printf("   SQLite reading the same rows, every column, in number order: %.0f ms; report / SQLite = %.0f\n",
                sqliteMs, sqliteMs > 0 ? ms / sqliteMs : 0.0);
    const double detikPer10000 = ms / 1000.0 * (10000.0 / std::max(1, baris));
    std::printf("   verdict: goal about %.0f s for 10,000 slips: %s (%.2f s); memory peak under %.0f MB: %s\n",
                kGoalPdfDetik, tercapai(detikPer10000 <= kGoalPdfDetik), detikPer10000, kGoalPdfMb,
                tercapai(puncak < kGoalPdfMb));
    std::fflush(stdout);
    std::printf("   %s", jalankanAnak(QStringList{QStringLiteral("--pratinjau")} + rentang)
                             .replace("\n  ", "\n     ")
                             .constData());

    delete utama;

    cetakRingkasan(semua);
    std::printf("  %-7s %.2f s per 10,000 slips, peak %.0f MB  slip report straight to PDF\n",
                detikPer10000 <= kGoalPdfDetik && puncak < kGoalPdfMb ? "met" : "NOT met", detikPer10000, puncak);
    cetakBeban("at the end");
    return 0;
}

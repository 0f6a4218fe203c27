// Benchmark of the write-ahead log while windows stay open (not a test).
//
// Generates 100,000 employees, 1,000 positions and 1,000,000 payroll rows,
// then opens what a clerk keeps open all day: the printing window (Cetak
// Gaji) with its number lists read in part, the preview of about 3,000
// slips, and the employee register (Data Pegawai) with its lists read in
// part. Another connection then saves payroll rows one by one (4,000, each a
// transaction of its own), the windows' events running between two saves;
// the size of Gaji.mdb-wal is taken after every save, and, after the last
// one, how long it takes until the log has been folded back into the file and
// truncated. Twice: the saves of another program (a connection with SQLite's
// own settings, which folds the log back itself every 1,000 pages) and of
// another window of this program (which leaves that to the program).
// Goals: the log under 16 MB throughout; empty within 2 s after the last save.
//
//   bench_log [--pegawai N] [--simpan N] [--slip N]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "DataBesar.h"

#include "data/Koneksi.h"
#include "data/Lokasi.h"
#include "data/Perintah.h"
#include "data/Tabel.h"
#include "data/TitikPeriksa.h"
#include "payroll/frmLapGaji.h"
#include "registers/frmDataPeg.h"
#include "report/PreviewWindow.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QPushButton>
#include <QThread>

#include <functional>

using namespace bench;

namespace {

constexpr double kGoalLogMb = 16.0;
constexpr double kGoalKosongDetik = 2.0;

double ukuranLogMb(const QString &db)
{
    return QFileInfo(db + QStringLiteral("-wal")).size() / 1048576.0;
}

// A payroll row of a number no employee has, the amounts as the entry window
// writes them.
QVariantList barisGaji(int i)
{
    QVariantList v{QStringLiteral("ZZ/%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("6/25/26"),
                   QStringLiteral("Pegawai Baru %1").arg(i)};
    for (int k = 0; k < 22; ++k)
        v << QString::number(100000 + 1000 * k + i % 1000);
    return v;
}

struct HasilLog {
    std::vector<double> log;    // MB after each save
    std::vector<double> simpan; // ms per save
    double kosong = -1;         // s from the last save until the log was empty
    double logAkhir = 0;        // MB at the last look
};

// Saves `n` rows through `simpan`, running the windows' events between two
// saves, then waits until the log is empty (at most 10 s).
HasilLog jalankan(const QString &db, int n, int dari, const std::function<void(int)> &simpan)
{
    HasilLog h;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        simpan(dari + i);
        h.simpan.push_back(msSejak(t));
        QCoreApplication::processEvents();
        h.log.push_back(ukuranLogMb(db));
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        if (QFileInfo(db + QStringLiteral("-wal")).size() == 0) {
            h.kosong = t.elapsed() / 1000.0;
            break;
        }
        QThread::msleep(5);
    }
    h.logAkhir = ukuranLogMb(db);
    return h;
}

void cetakHasil(const char *judul, const HasilLog &h)
{
    std::printf("\n== %s: %zu saves of a payroll row, each its own transaction\n", judul, h.simpan.size());
    std::printf("   %-42s %9s %9s %9s\n", "", "median", "p99", "max");
    std::printf("   %-42s %9.3f %9.3f %9.3f ms\n", "a save", median(h.simpan), persentil(h.simpan, 0.99),
                persentil(h.simpan, 1.0));
    std::printf("   %-42s %9.2f %9.2f %9.2f MB\n", "Gaji.mdb-wal after a save", median(h.log), persentil(h.log, 0.99),
                persentil(h.log, 1.0));
    if (h.kosong >= 0)
        std::printf("   the log folded back and truncated %.2f s after the last save\n", h.kosong);
    else
        std::printf("   the log NOT truncated within 10 s after the last save (%.2f MB)\n", h.logAkhir);
    const double maks = persentil(h.log, 1.0);
    std::printf("   verdict: goal log < %.0f MB: %s (%.2f MB); empty within %.0f s: %s\n", kGoalLogMb,
                tercapai(maks < kGoalLogMb), maks, kGoalKosongDetik, tercapai(h.kosong >= 0 && h.kosong <= kGoalKosongDetik));
}

} // namespace

int main(int argc, char **argv)
{
    sebelumAplikasi();
    QApplication aplikasi(argc, argv);
    mulai("bench_log");
    int nPegawai = 100000;
    int nSimpan = 4000;
    int nSlip = 3000;
    bacaOpsi(aplikasi.arguments(), {{{QStringLiteral("--pegawai")}, &nPegawai, "employees (ten payroll rows each)"},
                                    {{QStringLiteral("--simpan")}, &nSimpan, "saves from the other connection, each time"},
                                    {{QStringLiteral("--slip")}, &nSlip, "payroll rows (slips) the preview shows"}});
    cetakBeban("at the start");

    DataBesar besar({nPegawai, 1000, nPegawai * 10});
    const QString db = besar.path();
    if (!QFile::copy(QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt"),
                     QDir(besar.folder()).filePath(QStringLiteral("GajiKaryawan.rpt"))))
        gagal("cannot copy the report template");
    data::setProgramFolder(besar.folder());
    ui::FakeDialogs fake;
    SqliteSendiri sq(db);

    // A range of numbers from the middle of the table whose rows are about
    // --slip payroll rows.
    const int nGaji = besar.ukuran().gaji;
    const int slip = std::min(nSlip, nGaji);
    const auto [pertama, terakhir] = sq.rentangNomor(nGaji, slip);

    // What a clerk keeps open: the printing window, its preview, the register.
    payroll::frmLapGaji *cetakGaji = bukaJendela<payroll::frmLapGaji>();
    for (QComboBox *c : {cetakGaji->DataCombo1, cetakGaji->DataCombo2}) {
        c->showPopup(); // the list reads its first rows and a batch more as it shows
        QCoreApplication::processEvents();
        c->hidePopup();
    }
    cetakGaji->DataCombo1->setEditText(QString::fromLatin1(pertama));
    cetakGaji->DataCombo2->setEditText(QString::fromLatin1(terakhir));
    cetakGaji->Cmd_Cetak->click();
    report::PreviewWindow *pratinjau = cetakGaji->Crp_Permintaan->previewWindow();
    if (!pratinjau)
        gagal(qPrintable(QStringLiteral("no preview: %1").arg(fake.last().text)));
    if (!QTest::qWaitForWindowExposed(pratinjau))
        gagal("the preview was not shown");
    pratinjau->showPage(2);
    pratinjau->pageView()->viewport()->repaint();
    registers::frmDataPeg *pegawai = bukaJendela<registers::frmDataPeg>();
    pegawai->SSTab1->setCurrentIndex(1); // the browse list
    QCoreApplication::processEvents();
    std::printf("open: the printing window (its lists %d and %d rows read of %d), its preview of %d slips, the "
                "employee register (its browse list %d rows read, its number list %d, of %d)\n",
                cetakGaji->DataCombo1->count(), cetakGaji->DataCombo2->count(), nGaji, pratinjau->rowCount(),
                pegawai->modelPegawai()->rowCount(), pegawai->modelNomor()->rowCount(), nPegawai);
    data::tungguTitikPeriksa();
    std::printf("Gaji.mdb-wal before the saves: %.2f MB\n", ukuranLogMb(db));

    const data::TableLayout &t = data::tabel::GajiPegawai();
    // Another program: SQLite's own settings (it folds the log back itself,
    // inside its commits, once the log holds 1,000 pages).
    HasilLog lain;
    {
        SqliteSendiri program(db);
        sqlite3_stmt *st = nullptr;
        std::string sql = "insert into Gaji_Pegawai values (?";
        for (int i = 1; i < t.kolom.size(); ++i)
            sql += ", ?";
        sql += ")";
        if (S.prepare_v2(program.db(), sql.c_str(), -1, &st, nullptr) != Sqlite::OK)
            gagal(S.errmsg(program.db()));
        lain = jalankan(db, nSimpan, 0, [&](int i) {
            const QVariantList v = barisGaji(i);
            QList<QByteArray> teks;
            for (const QVariant &x : v)
                teks << x.toString().toUtf8();
            for (int k = 0; k < teks.size(); ++k)
                S.bind_text(st, k + 1, teks.at(k).constData(), int(teks.at(k).size()), kStatic);
            if (S.step(st) != Sqlite::DONE)
                gagal(S.errmsg(program.db()));
            S.reset(st);
        });
        S.finalize(st);
    }
    cetakHasil("another program (SQLite's own settings) saving", lain);

    // Another window of this program: its connection as every window's.
    HasilLog jendela;
    {
        std::unique_ptr<data::Koneksi> cn = data::BukaKoneksi();
        if (!cn)
            gagal("cannot open a connection");
        jendela = jalankan(db, nSimpan, nSimpan, [&](int i) {
            const data::DbError e = cn->execute(data::sisip(t.nama, t.kolom, barisGaji(i)));
            if (!e.ok())
                gagal(qPrintable(e.description));
        });
    }
    cetakHasil("another window of this program saving", jendela);

    if (!fake.messages.isEmpty())
        gagal(qPrintable(QStringLiteral("a window said: %1").arg(fake.last().text)));
    delete pegawai;
    delete cetakGaji;
    QCoreApplication::processEvents();

    std::printf("\nsummary against the goals (log < %.0f MB, empty within %.0f s after the saves):\n", kGoalLogMb,
                kGoalKosongDetik);
    for (const auto &[judul, h] : {std::pair<const char *, const HasilLog &>{"another program saving", lain},
                                   std::pair<const char *, const HasilLog &>{"another window saving", jendela}}) {
        const double maks = persentil(h.log, 1.0);
        const bool ok = maks < kGoalLogMb && h.kosong >= 0 && h.kosong <= kGoalKosongDetik;
        std::printf("  %-7s log max %6.2f MB, empty after %s  %s\n", ok ? "met" : "NOT met", maks,
                    h.kosong >= 0 ? qPrintable(QStringLiteral("%1 s").arg(h.kosong, 0, 'f', 2)) : "more than 10 s",
                    judul);
    }
    cetakBeban("at the end");
    return 0;
}

// Benchmark of the payroll-entry window's search grid (not a test).
//
// Generates 100,000 employees, 1,000 positions and 1,000,000 payroll rows,
// then types into the name box txtNama and into the number box txtNoInduk,
// each in a window just opened (its first key is the cold one): names and
// numbers letter by letter, each taken back with Backspace to the empty box,
// which lists everyone. Each key release is timed until the grid DataGrid2 has
// painted, beside SQLite's own time for the same statement. Also shows that
// the window's memory stays flat as the register grows ten-fold (the grid
// reads lazily). Prints the figures and the verdict against the goals.
//
//   bench_pencarian [--pegawai N] [--kata N]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "DataBesar.h"

#include "data/Lokasi.h"
#include "payroll/frmTransaksi.h"
#include "ui/Dialogs.h"

using namespace bench;

namespace {

// Child process: the window's memory over the database in `folder`, after
// the grid has listed everyone and been paged down.
int modeRss(const QString &folder)
{
    data::setProgramFolder(folder);
    ui::FakeDialogs fake;
    const long sebelum = rssKb();
    payroll::frmTransaksi *w = bukaJendela<payroll::frmTransaksi>();
    w->txtNama->setFocus();
    QTest::keyClick(w->txtNama, Qt::Key_B);
    QTest::keyClick(w->txtNama, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    const int baris = w->modelPencarian()->rowCount();
    QTest::keyClick(w->DataGrid2, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    std::printf("%ld %ld %d\n", sebelum, rssKb(), baris);
    delete w;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    sebelumAplikasi();
    QApplication aplikasi(argc, argv);
    mulai("bench_pencarian");
    const QStringList arg = aplikasi.arguments();
    if (arg.size() == 3 && arg.at(1) == QLatin1String("--rss"))
        return modeRss(arg.at(2));
    int nPegawai = 100000;
    int nKata = 40;
    bacaOpsi(arg, {{{QStringLiteral("--pegawai")}, &nPegawai, "employees (ten payroll rows each)"},
                   {{QStringLiteral("--kata"), QStringLiteral("--nama")}, &nKata, "names and numbers typed per box"}});
    cetakBeban("at the start");

    DataBesar besar({nPegawai, 1000, nPegawai * 10});
    DataBesar kecil({std::max(1, nPegawai / 10), 1000, std::max(1, nPegawai)});

    // Memory: a fresh process per database, so that nothing carries over.
    long delta[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const DataBesar &d = k == 0 ? kecil : besar;
        const QList<QByteArray> v = jalankanAnak({QStringLiteral("--rss"), d.folder()}).trimmed().split(' ');
        if (v.size() != 3)
            gagal("the memory probe failed");
        delta[k] = v.at(1).toLong() - v.at(0).toLong();
        std::printf("memory, %6d employees: RSS %ld kB before the window, %ld kB after (+%ld kB); everyone listed, "
                    "the grid has fetched %s of the %d rows\n",
                    d.ukuran().pegawai, v.at(0).toLong(), v.at(1).toLong(), delta[k], v.at(2).constData(),
                    d.ukuran().pegawai);
    }
    std::printf("memory growth of the window, 10x the employees: %+ld kB\n", delta[1] - delta[0]);

    data::setProgramFolder(besar.folder());
    ui::FakeDialogs fake;
    SqliteSendiri sq(besar.path());

    // What is typed: whole names and whole numbers of employees taken at random.
    QRandomGenerator pilih(7);
    QStringList nama, nomor;
    for (int i = 0; i < nKata; ++i) {
        nama << DataBesar::namaPegawai(int(pilih.bounded(nPegawai)));
        nomor << besar.nomorInduk(int(pilih.bounded(nPegawai)));
    }

    std::vector<Hasil> semua;
    const QString jumlahPegawai = QLocale(QLocale::English).toString(nPegawai);
    ukurNamaDanNomor<payroll::frmTransaksi>(
        QStringLiteral("payroll entry (frmTransaksi): %1 -> grid DataGrid2 over DataPegawai (") + jumlahPegawai
            + QStringLiteral(" employees)"),
        nama, nomor, sq, semua);

    cetakRingkasan(semua);
    std::printf("  memory of the window as the register grows ten-fold: %+ld kB\n", delta[1] - delta[0]);
    cetakBeban("at the end");
    return 0;
}

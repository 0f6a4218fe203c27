// Benchmark of the employee register's grids (not a test).
//
// Generates 100,000 employees, 1,000 positions and 1,000,000 payroll rows,
// then types into the four boxes whose key releases search, each in a window
// just opened (its first key is the cold one): the position lookup by name
// (txtJabatan) and by grade (txtPeringkat) on the entry tab, grid DataGrid2
// over Jabatan; and the browse tab's searches by name (txtCari) and by number
// (txtReg), grid DG over DataPegawai. Words are typed letter by letter and
// taken back with Backspace to the empty box, which lists every row. Each key
// release is timed until the grid has painted, beside SQLite's own time for
// the same statement. Also shows that the window's memory stays flat as the
// register grows ten-fold (every grid and the number list read lazily).
// Prints the figures and the verdict against the goals.
//
//   bench_pegawai [--pegawai N] [--kata N]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "DataBesar.h"

#include "data/Lokasi.h"
#include "registers/frmDataPeg.h"
#include "ui/Dialogs.h"

#include <QComboBox>
#include <QTabWidget>

using namespace bench;

namespace {

// Child process: the window's memory over the database in `folder`, after
// every grid has listed its whole table and been paged down, and the number
// list has been opened and paged down.
int modeRss(const QString &folder)
{
    data::setProgramFolder(folder);
    ui::FakeDialogs fake;
    const long sebelum = rssKb();
    double msMuat = 0;
    registers::frmDataPeg *w = bukaJendela<registers::frmDataPeg>(&msMuat);
    // Every position, then a page down the lookup grid.
    w->txtJabatan->setFocus();
    QTest::keyClick(w->txtJabatan, Qt::Key_K);
    QTest::keyClick(w->txtJabatan, Qt::Key_Backspace);
    QTest::keyClick(w->DataGrid2, Qt::Key_PageDown);
    // Every employee by a typed search, then a page down.
    w->SSTab1->setCurrentIndex(1);
    w->txtCari->setFocus();
    QTest::keyClick(w->txtCari, Qt::Key_B);
    QTest::keyClick(w->txtCari, Qt::Key_Backspace);
    QTest::keyClick(w->DG, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    // The number list, opened and paged down.
    w->SSTab1->setCurrentIndex(2);
    w->CK->showPopup();
    QCoreApplication::processEvents();
    QTest::keyClick(w->CK->view(), Qt::Key_PageDown);
    QCoreApplication::processEvents();
    w->CK->hidePopup();
    std::printf("%ld %ld %d %d %d %.1f\n", sebelum, rssKb(), w->modelPegawai()->rowCount(), w->modelNomor()->rowCount(),
                w->modelJabatan()->rowCount(), msMuat);
    delete w;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    sebelumAplikasi();
    QApplication aplikasi(argc, argv);
    mulai("bench_pegawai");
    const QStringList arg = aplikasi.arguments();
    if (arg.size() == 3 && arg.at(1) == QLatin1String("--rss"))
        return modeRss(arg.at(2));
    int nPegawai = 100000;
    int nKata = 40;
    const int nJabatan = 1000;
    bacaOpsi(arg, {{{QStringLiteral("--pegawai")}, &nPegawai, "employees (ten payroll rows each)"},
                   {{QStringLiteral("--kata")}, &nKata, "words typed per box"}});
    cetakBeban("at the start");

    DataBesar besar({nPegawai, nJabatan, nPegawai * 10});
    DataBesar kecil({std::max(1, nPegawai / 10), nJabatan, std::max(1, nPegawai)});

    // Memory: a fresh process per database, so that nothing carries over.
    long delta[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const DataBesar &d = k == 0 ? kecil : besar;
        const QList<QByteArray> v = jalankanAnak({QStringLiteral("--rss"), d.folder()}).trimmed().split(' ');
        if (v.size() != 6)
            gagal("the memory probe failed");
        delta[k] = v.at(1).toLong() - v.at(0).toLong();
        std::printf("memory, %6d employees: RSS %ld kB before the window, %ld kB after (+%ld kB); window loaded and "
                    "shown in %s ms; fetched: list %s, numbers %s, positions %s rows\n",
                    d.ukuran().pegawai, v.at(0).toLong(), v.at(1).toLong(), delta[k], v.at(5).constData(),
                    v.at(2).constData(), v.at(3).constData(), v.at(4).constData());
    }
    std::printf("memory growth of the window, 10x the employees: %+ld kB\n", delta[1] - delta[0]);

    data::setProgramFolder(besar.folder());
    ui::FakeDialogs fake;
    SqliteSendiri sq(besar.path());

    // What is typed: whole position names, grades, names and numbers.
    QRandomGenerator pilih(7);
    QStringList jabatan, peringkat, nama, nomor;
    for (int i = 0; i < nKata; ++i) {
        jabatan << DataBesar::namaJabatan(1 + int(pilih.bounded(nJabatan)));
        peringkat << QString::number(1 + pilih.bounded(nJabatan));
        nama << DataBesar::namaPegawai(int(pilih.bounded(nPegawai)));
        nomor << besar.nomorInduk(int(pilih.bounded(nPegawai)));
    }

    struct Ukur {
        const char *kotak;
        const char *grid;
        bool tabLihat; // on the browse tab (else the entry tab)
        const QStringList *kata;
        const char *apa;
    };
    const QString jumlahPegawai = QLocale(QLocale::English).toString(nPegawai);
    const Ukur ukur[] = {
        {"txtJabatan", "DataGrid2 over Jabatan (1,000 positions)", false, &jabatan, "position names"},
        {"txtPeringkat", "DataGrid2 over Jabatan (1,000 positions)", false, &peringkat, "grades"},
        {"txtCari", "DG over DataPegawai", true, &nama, "names"},
        {"txtReg", "DG over DataPegawai", true, &nomor, "numbers"},
    };
    std::vector<Hasil> semua;
    for (const Ukur &u : ukur) {
        registers::frmDataPeg *w = bukaJendela<registers::frmDataPeg>();
        if (u.tabLihat) {
            w->SSTab1->setCurrentIndex(1);
            QCoreApplication::processEvents();
        }
        Hasil h;
        h.judul = QStringLiteral("employee register (frmDataPeg), %1 tab: %2 -> grid %3%4")
                      .arg(u.tabLihat ? QStringLiteral("browse") : QStringLiteral("entry"), QLatin1String(u.kotak),
                           QLatin1String(u.grid),
                           u.tabLihat ? QStringLiteral(" (%1 employees)").arg(jumlahPegawai) : QString());
        h.cara = QStringLiteral("%1 %2 typed letter by letter, each taken back with Backspace to the empty box; key releases")
                     .arg(u.kata->size())
                     .arg(QLatin1String(u.apa));
        h.waktu = QStringLiteral("key release -> grid painted");
        auto *kotak = w->findChild<QLineEdit *>(QLatin1String(u.kotak));
        ui::GridPencarian *grid = u.tabLihat ? w->DG : w->DataGrid2;
        const Kotak k{kotak, grid->viewport(), u.tabLihat ? w->modelPegawai() : w->modelJabatan()};
        ketikKata(k, *u.kata, sq, h, true);
        delete w;
        cetak(h, &sq);
        semua.push_back(std::move(h));
    }

    cetakRingkasan(semua);
    // The browse grid beside the lookup grid: the window's time per key over
    // SQLite's own time for the first screen of rows.
    std::printf("  window / SQLite's own time (first screen) per key, median  p99  max:\n");
    for (size_t i = 0; i < semua.size(); ++i) {
        const std::vector<double> j = kolom(semua[i], &Sampel::jendela), s = kolom(semua[i], &Sampel::sqlite);
        auto r = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("    %-13s grid %-10s %6.1f %6.1f %6.1f   (window median %.3f ms, max %.3f ms)\n", ukur[i].kotak,
                    ukur[i].tabLihat ? "DG" : "DataGrid2", r(median(j), median(s)),
                    r(persentil(j, 0.99), persentil(s, 0.99)), r(persentil(j, 1.0), persentil(s, 1.0)), median(j),
                    persentil(j, 1.0));
    }
    std::printf("  memory of the window as the register grows ten-fold: %+ld kB\n", delta[1] - delta[0]);
    cetakBeban("at the end");
    return 0;
}

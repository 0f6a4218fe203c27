// Benchmark of the payroll lookup and deletion window (not a test).
//
// Generates 100,000 employees, 1,000 positions and 1,000,000 payroll rows,
// then, each in a window just opened (its first action is the cold one):
//  - types into the name box txtNama and into the number box txtNoInduk,
//    names and numbers letter by letter, each taken back with Backspace to the
//    empty box (which lists every payroll row); each key release is timed
//    until the grid DataGrid2 has painted, beside SQLite's own time for the
//    same statement;
//  - Proses for one number: the click until the four boxes have painted,
//    beside SQLite's own time for the same lookup;
//  - Hapus for one number: the click until its rows are deleted, the boxes
//    emptied and the grid has painted its search again, beside SQLite's own
//    time for the same delete of another number's rows and the same search.
// Prints the figures and the verdict against the goals.
//
//   bench_hapus [--pegawai N] [--per-pegawai N] [--kata N] [--ulang N]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "DataBesar.h"

#include "data/Lokasi.h"
#include "payroll/frmUpdateTransaksi.h"
#include "ui/Dialogs.h"

#include <QPushButton>

#include <cstring>

using namespace bench;

namespace {

// Times a click until `p` has painted; the statements it ran go to `cat`.
double klik(QPushButton *b, PengamatLukis &p, std::vector<jejak::Catatan> *cat)
{
    QElapsedTimer t;
    jejak::mulai();
    p.mulai();
    t.start();
    b->click();
    p.tunggu();
    const double ms = msSejak(t);
    *cat = jejak::selesai();
    return ms;
}

// Where the write-ahead log stands, from its index (the -shm file): the
// frames a checkpoint has copied back into the database, and the salt that
// changes when the log starts over.
struct StandWal {
    quint32 disalin = 0;
    quint32 garam = 0;
};

StandWal standWal(const QString &db)
{
    StandWal w;
    QFile f(db + QStringLiteral("-shm"));
    if (!f.open(QIODevice::ReadOnly))
        return w;
    const QByteArray h = f.read(100);
    if (h.size() == 100) {
        std::memcpy(&w.garam, h.constData() + 32, 4);   // the first header's salt
        std::memcpy(&w.disalin, h.constData() + 96, 4); // nBackfill
    }
    return w;
}

QString apaWal(const StandWal &a, const StandWal &b)
{
    if (a.garam != b.garam)
        return QStringLiteral("the write-ahead log started over during it");
    if (a.disalin != b.disalin)
        return QStringLiteral("a checkpoint copied the write-ahead log back during it");
    return QString();
}

const jejak::Catatan *yangBerawal(const std::vector<jejak::Catatan> &cat, const char *awal)
{
    for (const jejak::Catatan &c : cat)
        if (!c.lanjutan && QByteArray::fromStdString(c.sql).trimmed().toLower().startsWith(awal))
            return &c;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    sebelumAplikasi();
    QApplication aplikasi(argc, argv);
    mulai("bench_hapus");
    int nPegawai = 100000;
    int perPegawai = 10;
    int nKata = 40;  // names and numbers typed
    int nUlang = 100; // numbers processed and deleted
    bacaOpsi(aplikasi.arguments(),
             {{{QStringLiteral("--pegawai"), QStringLiteral("--nomor")}, &nPegawai, "employees (employee numbers)"},
              {{QStringLiteral("--per-pegawai"), QStringLiteral("--per-nomor")}, &perPegawai,
               "payroll rows per employee, on average"},
              {{QStringLiteral("--kata"), QStringLiteral("--ketik")}, &nKata, "names and numbers typed per box"},
              {{QStringLiteral("--ulang")}, &nUlang, "numbers processed and deleted"}});
    cetakBeban("at the start");

    DataBesar besar({nPegawai, 1000, nPegawai * perPegawai});
    data::setProgramFolder(besar.folder());
    ui::FakeDialogs fake;
    SqliteSendiri sq(besar.path());

    // Every number is used once at most: typed, processed or deleted. Those
    // processed and deleted are of employees paid from the first month.
    QRandomGenerator pilih(7);
    const int dibayar = besar.dibayarBulan(0);
    std::vector<int> urutan(static_cast<size_t>(dibayar));
    std::iota(urutan.begin(), urutan.end(), 0);
    std::shuffle(urutan.begin(), urutan.end(), pilih);
    size_t berikut = 0;
    auto ambilNomor = [&] {
        if (berikut == urutan.size())
            gagal("too few employees for the numbers asked");
        return urutan.at(berikut++);
    };
    nUlang = std::min(nUlang, std::max(1, (dibayar - nKata) / 2));

    QStringList nama, nomor;
    for (int i = 0; i < nKata; ++i) {
        nama << DataBesar::namaPegawai(ambilNomor());
        nomor << besar.nomorInduk(ambilNomor());
    }

    std::vector<Hasil> semua;
    const QString jumlahGaji = QLocale(QLocale::English).toString(besar.ukuran().gaji);
    ukurNamaDanNomor<payroll::frmUpdateTransaksi>(
        QStringLiteral("payroll lookup (frmUpdateTransaksi): %1 -> grid DataGrid2 over Gaji_Pegawai (") + jumlahGaji
            + QStringLiteral(" rows)"),
        nama, nomor, sq, semua);

    // Proses and Hapus, one number at a time, in a window just opened whose
    // grid lists a name search meanwhile (which Hapus runs again).
    {
        payroll::frmUpdateTransaksi *w = bukaJendela<payroll::frmUpdateTransaksi>();
        w->txtNama->setFocus();
        QTest::keyClicks(w->txtNama, QStringLiteral("Agus"));
        QCoreApplication::processEvents();
        PengamatLukis lukisKotak(w->txtTotalGaji);
        PengamatLukis lukisGrid(w->DataGrid2->viewport());
        Hasil proses, hapus;
        proses.judul = QStringLiteral("payroll lookup (frmUpdateTransaksi): Proses for one number (Gaji_Pegawai, %1 rows)")
                           .arg(jumlahGaji);
        proses.cara = QStringLiteral("%1 numbers processed").arg(nUlang);
        proses.waktu = QStringLiteral("click -> four boxes painted");
        proses.adaLayar = false;
        hapus.judul = QStringLiteral("payroll lookup (frmUpdateTransaksi): Hapus of one number (Gaji_Pegawai, %1 rows)")
                          .arg(jumlahGaji);
        hapus.cara = QStringLiteral("%1 numbers deleted (SQLite: the same delete of another number's rows, and the "
                                    "grid's search again)")
                         .arg(nUlang);
        hapus.waktu = QStringLiteral("click -> deleted, grid painted");
        hapus.adaLayar = false;
        for (int k = 0; k < nUlang; ++k) {
            const QString n = besar.nomorInduk(ambilNomor());
            w->txtNoInduk->setText(n);
            QCoreApplication::processEvents();

            std::vector<jejak::Catatan> cat;
            Sampel sp;
            sp.dingin = k == 0;
            sp.apa = QStringLiteral("Proses");
            sp.teks = n;
            sp.jendela = klik(w->cbtnProses, lukisKotak, &cat);
            if (w->txtJumlahGaji->text().isEmpty())
                gagal("Proses found nothing");
            sp.perintah = jejak::dimulai(cat);
            if (const jejak::Catatan *c = jejak::pilihan(cat)) {
                sp.sql = c->sql;
                sp.nilai = n.toUtf8();
                // The number is bound twice: the match, then the exact one first.
                sp.sqlite = sp.dingin ? sq.waktuDingin(sp.sql, {sp.nilai, sp.nilai}, -1, &sp.baris)
                                      : sq.waktu(sp.sql, {sp.nilai, sp.nilai}, -1, &sp.baris);
            }
            proses.sampel.push_back(sp);

            Sampel sh;
            sh.dingin = k == 0;
            sh.apa = QStringLiteral("Hapus");
            sh.teks = n;
            const StandWal walSebelum = standWal(besar.path());
            sh.jendela = klik(w->cmdbaru, lukisGrid, &cat);
            sh.catatan = apaWal(walSebelum, standWal(besar.path()));
            if (!fake.messages.isEmpty())
                gagal(qPrintable(fake.last().text));
            if (!w->txtTotalGaji->text().isEmpty())
                gagal("Hapus did not empty the boxes");
            sh.perintah = jejak::dimulai(cat);
            // SQLite deletes another number's rows with the same statement,
            // and runs the grid's search again as far as the grid read it.
            const jejak::Catatan *del = yangBerawal(cat, "delete");
            const jejak::Catatan *cari = yangBerawal(cat, "select");
            if (del && cari) {
                const QByteArray lain = besar.nomorInduk(ambilNomor()).toUtf8();
                const QByteArray pola = w->txtNama->text().toUtf8() + '%';
                const int baris = w->modelPencarian()->canFetchMore() ? w->modelPencarian()->rowCount() : -1;
                int dapat = 0;
                sh.sql = del->sql;
                sh.nilai = lain;
                if (sh.dingin) {
                    sh.sqlite = sq.waktuDingin(del->sql, {lain}, -1) + sq.waktuDingin(cari->sql, {pola}, baris, &dapat);
                } else {
                    sh.sqlite = sq.waktuSekali(del->sql, {lain}, -1);
                    if (S.changes(sq.db()) == 0)
                        gagal("SQLite deleted no rows");
                    sh.sqlite += sq.waktu(cari->sql, {pola}, baris, &dapat);
                }
                sh.baris = dapat;
            }
            hapus.sampel.push_back(sh);
        }
        delete w;
        cetak(proses, &sq);
        cetak(hapus, &sq);
        semua.push_back(std::move(proses));
        semua.push_back(std::move(hapus));
    }

    cetakRingkasan(semua);
    cetakBeban("at the end");
    return 0;
}

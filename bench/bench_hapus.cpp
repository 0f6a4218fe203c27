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
//    time for the same delete of another number's rows and the same search;
//  - the grid of the empty name box (every payroll row, the longest list of
//    the program) scrolled from top to bottom: each step moves the scroll bar
//    to its end, the grid reads its next batch after the last row it shows
//    and paints, beside SQLite's own time for the same batch (the same
//    statement, the same key, as many rows).
// Prints the figures and the verdict against the goals.
//
//   bench_hapus [--pegawai N] [--per-pegawai N] [--kata N] [--ulang N] [--gulir N]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "DataBesar.h"

#include "data/Lokasi.h"
#include "payroll/frmUpdateTransaksi.h"
#include "ui/Dialogs.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>

#include <cstring>
#include <numeric>

using namespace bench;

namespace {

// Times a click until `p` has painted, into `s`; the statements it ran go to
// `cat`.
void klik(QPushButton *b, PengamatLukis &p, std::vector<jejak::Catatan> *cat, Sampel &s)
{
    SeProsesor seProsesor;
    QElapsedTimer t;
    jejak::mulai();
    p.mulai();
    t.start();
    b->click();
    p.tunggu();
    s.jendela = msSejak(t);
    s.jeda = jedaMesinSejak(t);
    *cat = jejak::selesai();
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

// The statement of a grid's next batch, run as the grid's model runs it: bound
// (its own values, then the key of the last row read), stepped over `n` rows
// and one more (which tells whether there is more), every column read, reset.
// The key of the n-th row becomes the next key. Milliseconds; the rows read
// go to `dapat`, the first column of the last of them to `akhir`.
struct Lanjutan {
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    int kunci = 0;            // the key's columns, last in the statement
    QList<QByteArray> teks;   // the key's texts, as stored (all but rowid)
    long long rowid = 0;

    Lanjutan(sqlite3 *d, const std::string &sql, int kolomKunci) : db(d), kunci(kolomKunci)
    {
        if (S.prepare_v2(db, sql.c_str(), -1, &st, nullptr) != Sqlite::OK)
            gagal(S.errmsg(db));
    }
    ~Lanjutan() { S.finalize(st); }

    // Takes the key from the row the statement stands on.
    void ambilKunci()
    {
        const int kolom = S.column_count(st);
        teks.clear();
        // Each ordering column comes as its value and its bytes (for Qt,
        // which would not read the text as stored; SQLite's own text is).
        for (int c = kolom - kunci; c < kolom - 1; c += 2)
            teks << QByteArray(reinterpret_cast<const char *>(S.column_text(st, c)));
        rowid = QByteArray(reinterpret_cast<const char *>(S.column_text(st, kolom - 1))).toLongLong();
    }

    double baca(const QList<QVariant> &nilai, bool pertama, int n, int *dapat, QByteArray *akhir)
    {
        QElapsedTimer t;
        t.start();
        int i = 0;
        QList<QByteArray> simpan; // the bound texts stay put until the statement has stepped
        for (const QVariant &v : nilai) {
            ++i;
            simpan << v.toByteArray();
            if (v.typeId() == QMetaType::QByteArray)
                S.bind_blob(st, i, simpan.last().constData(), int(simpan.last().size()), kStatic);
            else
                S.bind_text(st, i, simpan.last().constData(), int(simpan.last().size()), kStatic);
        }
        if (!pertama) {
            // The key as bound stays while the next one is taken row by row.
            simpan << teks;
            for (qsizetype k = simpan.size() - teks.size(); k < simpan.size(); ++k)
                S.bind_text(st, ++i, simpan.at(k).constData(), int(simpan.at(k).size()), kStatic);
            S.bind_int64(st, ++i, rowid);
        }
        const int kolom = S.column_count(st);
        int baris = 0;
        volatile size_t jejakNilai = 0;
        int rc = Sqlite::ROW;
        while ((rc = S.step(st)) == Sqlite::ROW) {
            if (baris == n)
                break; // the row past the batch
            for (int c = 0; c < kolom; ++c)
                if (const unsigned char *s = S.column_text(st, c))
                    jejakNilai = jejakNilai + s[0];
            ++baris;
            ambilKunci();
            *akhir = QByteArray(reinterpret_cast<const char *>(S.column_text(st, 0)));
        }
        if (rc != Sqlite::ROW && rc != Sqlite::DONE)
            gagal(S.errmsg(db));
        S.reset(st);
        const double ms = msSejak(t);
        *dapat = baris;
        return ms;
    }
};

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
    int nGulir = 1 << 30; // scroll steps: to the end
    bacaOpsi(aplikasi.arguments(),
             {{{QStringLiteral("--pegawai"), QStringLiteral("--nomor")}, &nPegawai, "employees (employee numbers)"},
              {{QStringLiteral("--per-pegawai"), QStringLiteral("--per-nomor")}, &perPegawai,
               "payroll rows per employee, on average"},
              {{QStringLiteral("--kata"), QStringLiteral("--ketik")}, &nKata, "names and numbers typed per box"},
              {{QStringLiteral("--ulang")}, &nUlang, "numbers processed and deleted"},
              {{QStringLiteral("--gulir")}, &nGulir, "scroll steps of the longest list (default: to its end)"}});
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

    // The longest list, scrolled from top to bottom: every payroll row, as the
    // empty name box lists them.
    {
        payroll::frmUpdateTransaksi *w = bukaJendela<payroll::frmUpdateTransaksi>();
        QTableView *grid = w->DataGrid2;
        const data::ModelKueri *m = w->modelPencarian();
        w->txtNama->setFocus();
        jejak::mulai();
        QTest::sendKeyEvent(QTest::Release, w->txtNama, Qt::Key_Backspace, QString(), Qt::NoModifier);
        QCoreApplication::processEvents();
        std::vector<jejak::Catatan> cat = jejak::selesai();
        const data::Perintah p = data::daftarLike(QStringLiteral("NoInduk,NamaPegawai"), QStringLiteral("Gaji_Pegawai"),
                                                  QStringLiteral("NamaPegawai"), QString(), true);
        // (Qt hands the placeholders to SQLite numbered: ":0" for "?".)
        const auto sama = [](const std::string &dijalankan, const QString &sql) {
            return QString::fromStdString(dijalankan).replace(QRegularExpression(QStringLiteral(":\\d+")), QStringLiteral("?"))
                   == sql;
        };
        const jejak::Catatan *awal = jejak::pilihan(cat);
        if (!awal || !sama(awal->sql, p.sql))
            gagal("the grid's search is not the statement expected");
        if (m->rowCount() == 0 || !m->canFetchMore())
            gagal("the grid did not list a first batch");

        // SQLite reads the same first batch, then each next one from the same key.
        Lanjutan pertama(sq.db(), p.sql.toStdString(), p.kolomKunci);
        Lanjutan lanjut(sq.db(), p.sqlLanjut.toStdString(), p.kolomKunci);
        int dapat = 0;
        QByteArray akhir;
        pertama.baca(p.nilai, true, m->rowCount(), &dapat, &akhir);
        lanjut.teks = pertama.teks;
        lanjut.rowid = pertama.rowid;

        Hasil h;
        h.judul = QStringLiteral("payroll lookup (frmUpdateTransaksi): the grid DataGrid2 of the empty name box scrolled "
                                 "from top to bottom (Gaji_Pegawai, %1 rows)")
                      .arg(jumlahGaji);
        h.waktu = QStringLiteral("scroll bar to its end -> next batch read, grid painted");
        h.adaLayar = false;
        h.dingin = QStringLiteral("the first step");
        PengamatLukis lukis(grid->viewport());
        QElapsedTimer semuanya;
        semuanya.start();
        for (int k = 0; k < nGulir && m->canFetchMore(); ++k) {
            const int sebelum = m->rowCount();
            Sampel s;
            s.dingin = k == 0;
            s.apa = QStringLiteral("scroll");
            SeProsesor seProsesor;
            QElapsedTimer t;
            jejak::mulai();
            lukis.mulai();
            t.start();
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
            lukis.tunggu();
            s.jendela = msSejak(t);
            s.jeda = jedaMesinSejak(t);
            cat = jejak::selesai();
            s.perintah = jejak::dimulai(cat);
            const int n = m->rowCount() - sebelum;
            if (n <= 0)
                gagal("a step of the scroll read no rows");
            if (const jejak::Catatan *c = jejak::pilihan(cat))
                s.sql = c->sql;
            if (!sama(s.sql, p.sqlLanjut))
                gagal("the grid's next batch is not the statement expected");
            s.nilai = "%";
            s.sqlite = lanjut.baca(p.nilaiLanjut, false, n, &s.baris, &akhir);
            if (s.baris != n || akhir != m->text(m->rowCount() - 1, QStringLiteral("NoInduk")).toUtf8())
                gagal("the grid and SQLite read different rows");
            s.teks = QString::number(m->rowCount());
            h.sampel.push_back(s);
        }
        h.cara = QStringLiteral("%1 steps, %2 rows listed in all (%3 s)")
                     .arg(h.sampel.size())
                     .arg(QLocale(QLocale::English).toString(m->rowCount()))
                     .arg(semuanya.elapsed() / 1000.0, 0, 'f', 1);
        delete w;
        cetak(h, &sq);
        semua.push_back(std::move(h));
    }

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
            klik(w->cbtnProses, lukisKotak, &cat, sp);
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
            klik(w->cmdbaru, lukisGrid, &cat, sh);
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

// Benchmark of the employee register's grids (not a test).
//
// Generates a database of 100,000 employees and 1,000 positions, then, in one
// run, times a key release until the grid has painted its rows, for the
// position lookup (position box and grade box, on the entry tab) and for the
// two typed searches (name box and number box, on the browse tab), against the
// time SQLite itself takes for the same statement; and shows that the
// window's memory stays flat as the register grows ten-fold (every grid and
// the number list read lazily). Prints medians, p99 and maxima, and ratios.
//
//   bench_pegawai [--pegawai N] [--kata N]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "data/Lokasi.h"
#include "data/ModelKueri.h"
#include "registers/frmDataPeg.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// ---- SQLite itself, reached through the library the Qt driver loads --------

struct sqlite3;
struct sqlite3_stmt;

struct Sqlite {
    int (*open_v2)(const char *, sqlite3 **, int, const char *) = nullptr;
    int (*close)(sqlite3 *) = nullptr;
    int (*exec)(sqlite3 *, const char *, void *, void *, char **) = nullptr;
    int (*prepare_v2)(sqlite3 *, const char *, int, sqlite3_stmt **, const char **) = nullptr;
    int (*bind_text)(sqlite3_stmt *, int, const char *, int, void (*)(void *)) = nullptr;
    int (*step)(sqlite3_stmt *) = nullptr;
    int (*reset)(sqlite3_stmt *) = nullptr;
    int (*finalize)(sqlite3_stmt *) = nullptr;
    int (*column_count)(sqlite3_stmt *) = nullptr;
    const unsigned char *(*column_text)(sqlite3_stmt *, int) = nullptr;
    const char *(*errmsg)(sqlite3 *) = nullptr;

    static constexpr int OK = 0, ROW = 100, DONE = 101;
    static constexpr int OPEN_READWRITE = 0x2;

    bool muat()
    {
        void *h = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!h)
            return false;
        auto ambil = [h](auto &f, const char *nama) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, nama));
            return f != nullptr;
        };
        return ambil(open_v2, "sqlite3_open_v2") && ambil(close, "sqlite3_close") && ambil(exec, "sqlite3_exec")
               && ambil(prepare_v2, "sqlite3_prepare_v2") && ambil(bind_text, "sqlite3_bind_text")
               && ambil(step, "sqlite3_step") && ambil(reset, "sqlite3_reset") && ambil(finalize, "sqlite3_finalize")
               && ambil(column_count, "sqlite3_column_count") && ambil(column_text, "sqlite3_column_text")
               && ambil(errmsg, "sqlite3_errmsg");
    }
};

Sqlite S;
void (*const kTransient)(void *) = reinterpret_cast<void (*)(void *)>(-1);

void gagal(const char *apa)
{
    std::fprintf(stderr, "bench_pegawai: %s\n", apa);
    std::exit(1);
}

// ---- Generating the database ------------------------------------------------

const char *const kDepan[] = {
    "Budi", "Siti", "Agus", "Dewi", "Eko", "Sri", "Andi", "Rina", "Joko", "Wati", "Hendra", "Yuni", "Bambang", "Lestari",
    "Dedi", "Ratna", "Fajar", "Indah", "Gita", "Hadi", "Intan", "Joni", "Kartika", "Lukman", "Maya", "Nur", "Oki",
    "Putri", "Rudi", "Sari", "Taufik", "Umi", "Vina", "Wahyu", "Yanto", "Zainal", "Ahmad", "Bayu", "Citra", "Dian"};
const char *const kBelakang[] = {
    "Santoso", "Aminah", "Wijaya", "Lestari", "Pratama", "Hartono", "Kusuma", "Saputra", "Nugroho", "Wibowo",
    "Setiawan", "Rahayu", "Susanto", "Purnamasari", "Hidayat", "Siregar", "Nasution", "Simanjuntak", "Harahap",
    "Lubis", "Sitompul", "Gunadi", "Suryadi", "Halim", "Tanjung", "Pohan", "Daulay", "Rangkuti", "Batubara",
    "Sembiring", "Ginting", "Tarigan", "Manurung", "Sinaga", "Panjaitan", "Hutapea", "Situmorang", "Permana"};
const char *const kJabatan[] = {"Kepala", "Staf", "Analis", "Pengawas", "Teknisi", "Operator", "Pengelola",
                                "Penata", "Pembantu", "Koordinator", "Sekretaris", "Bendahara"};
const char *const kBidang[] = {"Keuangan", "Umum", "Personalia", "Gudang", "Produksi", "Pemasaran", "Distribusi",
                               "Perencanaan", "Teknik", "Pengadaan", "Hukum", "Humas", "Logistik", "Kepegawaian"};
template <typename T, size_t N>
constexpr int jumlah(T (&)[N])
{
    return int(N);
}

QString nomorInduk(int i)
{
    return QString::asprintf("%02d/%02d/%03d/%c%c", (i / 100000) % 100, (i / 1000) % 100, i % 1000, 'A' + (i / 26) % 26,
                             'A' + i % 26);
}

QString namaPegawai(int i)
{
    // Fixed per number, so that both databases hold the same names.
    QRandomGenerator g(quint32(i) * 2654435761u + 7u);
    return QString::fromLatin1(kDepan[g.bounded(jumlah(kDepan))]) + QLatin1Char(' ')
           + QString::fromLatin1(kBelakang[g.bounded(jumlah(kBelakang))]);
}

QString namaJabatan(int g)
{
    return QString::fromLatin1(kJabatan[g % jumlah(kJabatan)]) + QLatin1Char(' ')
           + QString::fromLatin1(kBidang[(g / jumlah(kJabatan)) % jumlah(kBidang)]) + QLatin1Char(' ')
           + QString::number(g);
}

void jalankan(sqlite3 *db, const char *sql)
{
    char *pesan = nullptr;
    if (S.exec(db, sql, nullptr, nullptr, &pesan) != Sqlite::OK)
        gagal(pesan ? pesan : sql);
}

// Creates Gaji.mdb in `folder` from db/schema.sql and fills it: one
// transaction, prepared statements.
void buatDatabase(const QString &folder, int nPegawai, int nJabatan)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Gaji.mdb"));
    QString why;
    if (!fixture::createDatabase(path, &why))
        gagal(qPrintable(why));
    sqlite3 *db = nullptr;
    if (S.open_v2(path.toUtf8().constData(), &db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
        gagal("cannot open the generated database");
    jalankan(db, "PRAGMA journal_mode = OFF");
    jalankan(db, "PRAGMA synchronous = OFF");
    jalankan(db, "BEGIN");

    auto siapkan = [db](const char *sql) {
        sqlite3_stmt *st = nullptr;
        if (S.prepare_v2(db, sql, -1, &st, nullptr) != Sqlite::OK)
            gagal(S.errmsg(db));
        return st;
    };
    auto tulis = [](sqlite3_stmt *st, const QList<QByteArray> &nilai) {
        for (int i = 0; i < nilai.size(); ++i)
            S.bind_text(st, i + 1, nilai.at(i).constData(), int(nilai.at(i).size()), kTransient);
        if (S.step(st) != Sqlite::DONE)
            gagal("insert failed");
        S.reset(st);
    };

    sqlite3_stmt *jab = siapkan("insert into Jabatan values (?, ?, ?)");
    for (int g = 1; g <= nJabatan; ++g)
        tulis(jab, {QByteArray::number(g), namaJabatan(g).toLatin1(), QByteArray::number(1000000 + g * 5000)});
    sqlite3_stmt *peg = siapkan("insert into DataPegawai values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QRandomGenerator acak(42);
    for (int i = 0; i < nPegawai; ++i) {
        const int g = 1 + int(acak.bounded(nJabatan));
        tulis(peg, {nomorInduk(i).toLatin1(), namaPegawai(i).toLatin1(), namaJabatan(g).toLatin1(),
                    QByteArray::number(g), "Islam", acak.bounded(2) ? "Laki-Laki" : "Perempuan",
                    acak.bounded(3) ? "Kawin" : "Single", QByteArray::number(acak.bounded(5)),
                    QString::asprintf("%02d/%02d/%d", 1 + acak.bounded(28), 1 + acak.bounded(12), 1970 + acak.bounded(35))
                        .toLatin1()});
    }
    for (sqlite3_stmt *st : {jab, peg})
        S.finalize(st);
    jalankan(db, "COMMIT");
    jalankan(db, "PRAGMA journal_mode = WAL");
    jalankan(db, "ANALYZE");
    S.close(db);
}

// ---- Measuring ----------------------------------------------------------------

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &baris : f.readAll().split('\n'))
        if (baris.startsWith("VmRSS:"))
            return baris.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

double persentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// SQLite's own time for a statement's first `n` rows, every value read:
// prepare, bind, step, finalize, as the driver does for each key.
double waktuSqlite(sqlite3 *db, const char *sql, const QByteArray &pola, int n, int *dapat = nullptr)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    if (S.prepare_v2(db, sql, -1, &st, nullptr) != Sqlite::OK)
        gagal(S.errmsg(db));
    S.bind_text(st, 1, pola.constData(), int(pola.size()), kTransient);
    const int kolom = S.column_count(st);
    int baris = 0;
    volatile size_t panjang = 0;
    while (baris < n && S.step(st) == Sqlite::ROW) {
        for (int c = 0; c < kolom; ++c)
            if (const unsigned char *s = S.column_text(st, c))
                panjang = panjang + s[0];
        ++baris;
    }
    S.finalize(st);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (dapat)
        *dapat = baris;
    return ms;
}

// Notes that a grid has painted.
bool g_dilukis = false;
class PengamatLukis : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            g_dilukis = true;
        return false;
    }
};

registers::frmDataPeg *bukaJendela(double *msMuat = nullptr)
{
    QElapsedTimer t;
    t.start();
    auto *w = new registers::frmDataPeg;
    if (!w->Form_Load())
        gagal("the window did not load");
    w->show();
    if (msMuat)
        *msMuat = double(t.nsecsElapsed()) / 1e6;
    if (!QTest::qWaitForWindowExposed(w))
        gagal("the window was not shown");
    w->DataGrid2->viewport()->installEventFilter(new PengamatLukis(w));
    w->DG->viewport()->installEventFilter(new PengamatLukis(w));
    return w;
}

// One key in a box: the press types it; the time runs from the release
// (which runs the statement) until the grid has painted.
double ketik(QLineEdit *kotak, QWidget *grid, QChar c)
{
    const Qt::Key key = Qt::Key(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, kotak, key, QString(c), Qt::NoModifier);
    QElapsedTimer t;
    t.start();
    QTest::sendKeyEvent(QTest::Release, kotak, key, QString(c), Qt::NoModifier);
    // The grid paints when the pending events are processed; should it not
    // have, it is made to paint now.
    g_dilukis = false;
    QCoreApplication::processEvents();
    if (!g_dilukis)
        grid->repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

// Child process: the window's memory over the database in `folder`, after
// every grid has listed its whole table and been paged down, and the number
// list has been opened and paged down.
int modeRss(const QString &folder)
{
    data::setProgramFolder(folder);
    ui::FakeDialogs fake;
    const long sebelum = rssKb();
    double msMuat = 0;
    registers::frmDataPeg *w = bukaJendela(&msMuat);
    // Every position, then a page down the lookup grid.
    w->txtJabatan->setFocus();
    ketik(w->txtJabatan, w->DataGrid2, QLatin1Char('K'));
    QTest::keyClick(w->txtJabatan, Qt::Key_Backspace);
    QTest::keyClick(w->DataGrid2, Qt::Key_PageDown);
    // Every employee by a typed search, then a page down.
    w->SSTab1->setCurrentIndex(1);
    ketik(w->txtCari, w->DG, QLatin1Char('B'));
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
    const long sesudah = rssKb();
    std::printf("%ld %ld %d %d %d %.1f\n", sebelum, sesudah, w->modelPegawai()->rowCount(),
                w->modelNomor()->rowCount(), w->modelJabatan()->rowCount(), msMuat);
    delete w;
    return 0;
}

struct Kotak {
    const char *nama;
    const char *sql; // the statement the window runs, for SQLite's own time
    bool tabLihat;   // on the browse tab (else the entry tab)
    QStringList ketikan;
};

struct Hasil {
    std::vector<double> jendela, sqliteLayar, sqliteBatch;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikasi(argc, argv);
    app::siapkanAplikasi();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (!S.muat())
        gagal("cannot load libsqlite3.so.0");

    const QStringList arg = aplikasi.arguments();
    if (arg.size() == 3 && arg.at(1) == QLatin1String("--rss"))
        return modeRss(arg.at(2));
    int nPegawai = 100000;
    int nKata = 40;
    const int nJabatan = 1000;
    for (int i = 1; i + 1 < arg.size(); i += 2) {
        if (arg.at(i) == QLatin1String("--pegawai"))
            nPegawai = arg.at(i + 1).toInt();
        else if (arg.at(i) == QLatin1String("--kata"))
            nKata = arg.at(i + 1).toInt();
    }

    QTemporaryDir besar, kecil;
    QElapsedTimer t;
    t.start();
    buatDatabase(besar.path(), nPegawai, nJabatan);
    std::printf("generated %d employees and %d positions in %.1f s\n", nPegawai, nJabatan, t.elapsed() / 1000.0);
    t.restart();
    buatDatabase(kecil.path(), nPegawai / 10, nJabatan);
    std::printf("generated %d employees and %d positions in %.1f s\n", nPegawai / 10, nJabatan, t.elapsed() / 1000.0);

    // Memory: a fresh process per database, so that nothing carries over.
    long delta[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const QString folder = k == 0 ? kecil.path() : besar.path();
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rss"), folder});
        p.waitForFinished(300000);
        const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
        if (v.size() != 6)
            gagal("the memory probe failed");
        delta[k] = v.at(1).toLong() - v.at(0).toLong();
        const int n = k == 0 ? nPegawai / 10 : nPegawai;
        std::printf("memory, %6d employees: RSS %ld kB before the window, %ld kB after (+%ld kB); window loaded and "
                    "shown in %s ms; fetched: list %s, numbers %s, positions %s rows\n",
                    n, v.at(0).toLong(), v.at(1).toLong(), delta[k], v.at(5).constData(), v.at(2).constData(),
                    v.at(3).constData(), v.at(4).constData());
    }
    std::printf("memory growth of the window, 10x the employees: %+ld kB\n\n", delta[1] - delta[0]);

    // Timing, on the large database.
    data::setProgramFolder(besar.path());
    ui::FakeDialogs fake;
    registers::frmDataPeg *w = bukaJendela();

    sqlite3 *db = nullptr;
    const QByteArray path = QDir(besar.path()).filePath(QStringLiteral("Gaji.mdb")).toUtf8();
    if (S.open_v2(path.constData(), &db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
        gagal("cannot open the database");

    // What is typed: names and numbers letter by letter, up to ten (twelve
    // for a number).
    QRandomGenerator pilih(7);
    Kotak kotak[] = {
        {"txtJabatan", "select * from Jabatan where Jabatan like ?", false, {}},
        {"txtPeringkat", "select * from Jabatan where Peringkat_Gaji like ?", false, {}},
        {"txtCari", "select * from DataPegawai where Nama like ?", true, {}},
        {"txtReg", "select * from DataPegawai where NoInduk like ?", true, {}},
    };
    for (int i = 0; i < nKata; ++i) {
        kotak[0].ketikan << namaJabatan(1 + int(pilih.bounded(nJabatan))).left(10);
        kotak[1].ketikan << QString::number(1 + pilih.bounded(nJabatan));
        kotak[2].ketikan << namaPegawai(int(pilih.bounded(nPegawai))).left(10);
        kotak[3].ketikan << nomorInduk(int(pilih.bounded(nPegawai)));
    }

    std::printf("key release -> grid painted, %d words typed per box, letter by letter (times in ms)\n", nKata);
    bool semuaDalamFrame = true;
    for (const Kotak &k : kotak) {
        w->SSTab1->setCurrentIndex(k.tabLihat ? 1 : 0);
        QCoreApplication::processEvents();
        auto *box = w->findChild<QLineEdit *>(QLatin1String(k.nama));
        QWidget *grid = k.tabLihat ? static_cast<QWidget *>(w->DG) : static_cast<QWidget *>(w->DataGrid2);
        auto *tv = static_cast<QTableView *>(grid);
        const int layar = tv->viewport()->height() / std::max(1, tv->verticalHeader()->defaultSectionSize()) + 1;
        box->setFocus();
        Hasil h;
        for (int putaran = 0; putaran < 2; ++putaran) { // the first round warms the caches
            for (const QString &kata : putaran == 0 ? k.ketikan.mid(0, 5) : k.ketikan) {
                box->clear();
                for (int i = 0; i < kata.size(); ++i) {
                    const double tj = ketik(box, tv->viewport(), kata.at(i));
                    const QByteArray pola = kata.left(i + 1).toLatin1() + '%';
                    int dapat = 0;
                    const double ts = waktuSqlite(db, k.sql, pola, layar, &dapat);
                    const double tb = waktuSqlite(db, k.sql, pola, 256);
                    const data::ModelKueri *m = k.tabLihat ? w->modelPegawai() : w->modelJabatan();
                    if (m->rowCount() < std::min(dapat, layar))
                        gagal("the grid shows fewer rows than SQLite finds");
                    if (putaran == 1) {
                        h.jendela.push_back(tj);
                        h.sqliteLayar.push_back(ts);
                        h.sqliteBatch.push_back(tb);
                    }
                }
            }
        }
        const double mj = median(h.jendela), ms = median(h.sqliteLayar), mb = median(h.sqliteBatch);
        const double maks = persentil(h.jendela, 1.0);
        semuaDalamFrame = semuaDalamFrame && maks < 16.0;
        std::printf("  %-12s %4zu keys  window: median %7.3f  p99 %7.3f  max %7.3f | SQLite first screen (%d rows): "
                    "median %6.3f  p99 %6.3f  max %6.3f | first 256 rows: median %6.3f | ratio of medians %.2f (%.2f)\n",
                    k.nama, h.jendela.size(), mj, persentil(h.jendela, 0.99), maks, layar, ms,
                    persentil(h.sqliteLayar, 0.99), persentil(h.sqliteLayar, 1.0), mb, ms > 0 ? mj / ms : 0.0,
                    mb > 0 ? mj / mb : 0.0);
    }
    S.close(db);
    std::printf("  goal: every key release within one frame (maximum under 16 ms): %s\n",
                semuaDalamFrame ? "met" : "NOT met");
    std::printf("  goal: memory flat as the register grows ten-fold: %+ld kB\n", delta[1] - delta[0]);
    delete w;
    return 0;
}

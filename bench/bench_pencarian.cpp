// Benchmark of the payroll-entry window's search grid (not a test).
//
// Generates a database of 100,000 employees and 1,000,000 payroll rows, then,
// in one run, times a key release in the name box until the grid has painted
// its first screen of rows, against the time SQLite itself takes for the same
// statement's first rows; and shows that the window's memory stays flat as
// the table grows (the grid fetches lazily). Prints medians and ratios.
//
//   bench_pencarian [--pegawai N] [--nama N]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "Fixture.h"
#include "SqliteLangsung.h"

#include "app/Aplikasi.h"
#include "data/Lokasi.h"
#include "data/ModelKueri.h"
#include "payroll/frmTransaksi.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace bench;

void gagal(const char *apa)
{
    std::fprintf(stderr, "bench_pencarian: %s\n", apa);
    std::exit(1);
}

// ---- Generating the database ------------------------------------------------

const char *const kDepan[] = {
    "Budi", "Siti", "Agus", "Dewi", "Eko", "Sri", "Andi", "Rina", "Joko", "Wati", "Hendra", "Yuni", "Bambang", "Lestari",
    "Dedi", "Ratna", "Fajar", "Indah", "Gita", "Hadi", "Intan", "Joni", "Kartika", "Lukman", "Maya", "Nur", "Oki",
    "Putri", "Rudi", "Sari", "Taufik", "Umi", "Vina", "Wahyu", "Yanto", "Zainal", "Ahmad", "Bayu", "Citra", "Dian",
    "Erni", "Fitri", "Gunawan", "Hesti", "Irfan", "Jihan", "Kurnia", "Lina", "Mulyadi", "Novi", "Purnomo", "Rahmat",
    "Slamet", "Tri", "Utami", "Wulan", "Yusuf", "Zahra", "Anton", "Bunga"};
const char *const kBelakang[] = {
    "Santoso", "Aminah", "Wijaya", "Lestari", "Pratama", "Hartono", "Kusuma", "Saputra", "Nugroho", "Wibowo",
    "Setiawan", "Rahayu", "Susanto", "Purnamasari", "Hidayat", "Siregar", "Nasution", "Simanjuntak", "Harahap",
    "Lubis", "Sitompul", "Gunadi", "Suryadi", "Halim", "Tanjung", "Pohan", "Daulay", "Rangkuti", "Batubara",
    "Sembiring", "Ginting", "Tarigan", "Manurung", "Sinaga", "Panjaitan", "Hutapea", "Situmorang", "Pangaribuan",
    "Sihombing", "Marpaung", "Permana", "Firmansyah", "Hakim", "Syahputra", "Ramadhan", "Maulana", "Kurniawan",
    "Anggraini", "Handayani", "Fauzi", "Prasetyo", "Utomo", "Budiman", "Cahyono", "Darmawan", "Effendi", "Fadli",
    "Gunawan", "Irawan", "Jatmiko"};
constexpr int kNDepan = int(sizeof kDepan / sizeof *kDepan);
constexpr int kNBelakang = int(sizeof kBelakang / sizeof *kBelakang);

QString nomorInduk(int i)
{
    return QString::asprintf("%02d/%02d/%03d/%c%c", (i / 100000) % 100, (i / 1000) % 100, i % 1000, 'A' + (i / 26) % 26,
                             'A' + i % 26);
}

QString namaPegawai(int i)
{
    // Fixed per number, so that both databases hold the same names.
    QRandomGenerator g(quint32(i) * 2654435761u + 7u);
    return QString::fromLatin1(kDepan[g.bounded(kNDepan)]) + QLatin1Char(' ')
           + QString::fromLatin1(kBelakang[g.bounded(kNBelakang)]);
}

void jalankan(sqlite3 *db, const char *sql)
{
    char *pesan = nullptr;
    if (S.exec(db, sql, nullptr, nullptr, &pesan) != Sqlite::OK)
        gagal(pesan ? pesan : sql);
}

// Creates Gaji.mdb in `folder` from db/schema.sql and fills it: one
// transaction, prepared statements.
void buatDatabase(const QString &folder, int nPegawai, int nGaji)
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
    sqlite3_stmt *tun = siapkan("insert into Tunjangan values (?, ?, ?, ?)");
    for (int g = 1; g <= 20; ++g) {
        const QByteArray k = QByteArray::number(g);
        tulis(jab, {k, "Jabatan " + k, QByteArray::number(1000000 + g * 50000)});
        tulis(tun, {k, QByteArray::number(40000 + g * 1000), QByteArray::number(100000 + g * 10000),
                    QByteArray::number(80000 + g * 5000)});
    }
    sqlite3_stmt *peg = siapkan("insert into DataPegawai values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QRandomGenerator acak(42);
    for (int i = 0; i < nPegawai; ++i) {
        const QByteArray grade = QByteArray::number(1 + acak.bounded(20));
        tulis(peg, {nomorInduk(i).toLatin1(), namaPegawai(i).toLatin1(), "Jabatan " + grade, grade, "Islam",
                    acak.bounded(2) ? "Laki-laki" : "Perempuan", acak.bounded(3) ? "Kawin" : "Single",
                    QByteArray::number(acak.bounded(5)),
                    QString::asprintf("%d/%d/%d", 1 + acak.bounded(12), 1 + acak.bounded(28), 1970 + acak.bounded(35))
                        .toLatin1()});
    }
    sqlite3_stmt *gaji = siapkan("insert into Gaji_Pegawai values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?)");
    const int perPegawai = std::max(1, nGaji / std::max(1, nPegawai));
    int ditulis = 0;
    for (int i = 0; i < nPegawai && ditulis < nGaji; ++i) {
        const QByteArray nomor = nomorInduk(i).toLatin1();
        const QByteArray nama = namaPegawai(i).toLatin1();
        for (int b = 0; b < perPegawai && ditulis < nGaji; ++b, ++ditulis) {
            QList<QByteArray> v{nomor, QString::asprintf("%d/08/%02d", 1 + b % 12, 4 + b / 12).toLatin1(), nama};
            for (int a = 0; a < 22; ++a)
                v << QByteArray::number(10000 * (a + 1) + i % 1000);
            tulis(gaji, v);
        }
    }
    for (sqlite3_stmt *st : {jab, tun, peg, gaji})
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

const char *const kCari = "select NoInduk,Nama,Peringkat from DataPegawai where Nama like ?";

// SQLite's own time for the search's first `n` rows, values read: prepare,
// bind, step, finalize, as the driver does for each search.
double waktuSqlite(sqlite3 *db, const QByteArray &pola, int n, int *dapat = nullptr)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    if (S.prepare_v2(db, kCari, -1, &st, nullptr) != Sqlite::OK)
        gagal(S.errmsg(db));
    S.bind_text(st, 1, pola.constData(), int(pola.size()), kTransient);
    int baris = 0;
    volatile size_t panjang = 0;
    while (baris < n && S.step(st) == Sqlite::ROW) {
        for (int c = 0; c < 3; ++c)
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

// Notes that the grid has painted.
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

payroll::frmTransaksi *bukaJendela()
{
    auto *w = new payroll::frmTransaksi;
    if (!w->Form_Load())
        gagal("the window did not load");
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        gagal("the window was not shown");
    w->txtNama->setFocus();
    w->DataGrid2->viewport()->installEventFilter(new PengamatLukis(w));
    return w;
}

// One key in the name box: the press types it; the time runs from the
// release (which starts the search) until the grid has painted.
double ketik(payroll::frmTransaksi *w, QChar c)
{
    const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, w->txtNama, key, QString(c), Qt::NoModifier);
    QElapsedTimer t;
    t.start();
    QTest::sendKeyEvent(QTest::Release, w->txtNama, key, QString(c), Qt::NoModifier);
    // The grid paints when the pending events are processed; should it not
    // have, it is made to paint now.
    g_dilukis = false;
    QCoreApplication::processEvents();
    if (!g_dilukis)
        w->DataGrid2->viewport()->repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

// Child process: the window's memory over the database in `folder`.
int modeRss(const QString &folder)
{
    data::setProgramFolder(folder);
    ui::FakeDialogs fake;
    const long sebelum = rssKb();
    payroll::frmTransaksi *w = bukaJendela();
    // Everyone listed, then a prefix, then a page down the grid.
    ketik(w, QLatin1Char('B'));
    QTest::keyClick(w->txtNama, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    w->DataGrid2->viewport()->repaint();
    const int baris = w->modelPencarian()->rowCount();
    QTest::keyClick(w->DataGrid2, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    const long sesudah = rssKb();
    std::printf("%ld %ld %d\n", sebelum, sesudah, baris);
    delete w;
    return 0;
}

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
    int nNama = 60;
    for (int i = 1; i + 1 < arg.size(); i += 2) {
        if (arg.at(i) == QLatin1String("--pegawai"))
            nPegawai = arg.at(i + 1).toInt();
        else if (arg.at(i) == QLatin1String("--nama"))
            nNama = arg.at(i + 1).toInt();
    }
    const int nGaji = nPegawai * 10;

    QTemporaryDir besar, kecil;
    QElapsedTimer t;
    t.start();
    buatDatabase(besar.path(), nPegawai, nGaji);
    std::printf("generated %d employees and %d payroll rows in %.1f s\n", nPegawai, nGaji, t.elapsed() / 1000.0);
    t.restart();
    buatDatabase(kecil.path(), nPegawai / 10, nGaji / 10);
    std::printf("generated %d employees and %d payroll rows in %.1f s\n", nPegawai / 10, nGaji / 10,
                t.elapsed() / 1000.0);

    // Memory: a fresh process per database, so that nothing carries over.
    long delta[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const QString folder = k == 0 ? kecil.path() : besar.path();
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rss"), folder});
        p.waitForFinished(120000);
        const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
        if (v.size() != 3)
            gagal("the memory probe failed");
        delta[k] = v.at(1).toLong() - v.at(0).toLong();
        const int n = k == 0 ? nPegawai / 10 : nPegawai;
        std::printf("memory, %6d employees: RSS %ld kB before the window, %ld kB after (+%ld kB); everyone listed, "
                    "the grid has fetched %s of the %d rows\n",
                    n, v.at(0).toLong(), v.at(1).toLong(), delta[k], v.at(2).constData(), n);
    }
    std::printf("memory growth of the window, 10x the employees: %+ld kB\n\n", delta[1] - delta[0]);

    // Timing, on the large database.
    data::setProgramFolder(besar.path());
    ui::FakeDialogs fake;
    payroll::frmTransaksi *w = bukaJendela();
    const QHeaderView *vh = w->DataGrid2->verticalHeader();
    const int layar = w->DataGrid2->viewport()->height() / std::max(1, vh->defaultSectionSize()) + 1;

    sqlite3 *db = nullptr;
    const QByteArray path = QDir(besar.path()).filePath(QStringLiteral("Gaji.mdb")).toUtf8();
    if (S.open_v2(path.constData(), &db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
        gagal("cannot open the database");

    // The names typed: each employee's name, letter by letter, up to ten.
    QRandomGenerator pilih(7);
    QStringList nama;
    for (int i = 0; i < nNama; ++i)
        nama << namaPegawai(int(pilih.bounded(nPegawai))).left(10);

    std::vector<double> jendela, sqliteLayar, sqliteBatch, rasio;
    int panjangMaks = 0;
    for (int putaran = 0; putaran < 2; ++putaran) { // the first round warms the caches
        for (const QString &n : putaran == 0 ? nama.mid(0, 5) : nama) {
            w->txtNama->clear();
            for (int i = 0; i < n.size(); ++i) {
                const double tj = ketik(w, n.at(i));
                const QByteArray pola = n.left(i + 1).toLatin1() + '%';
                int dapat = 0;
                // SQLite's time for the rows the grid shows, and for the
                // first batch the grid's model fetches before it shows them.
                const double ts = waktuSqlite(db, pola, layar, &dapat);
                const double tb = waktuSqlite(db, pola, 256);
                if (w->modelPencarian()->rowCount() < std::min(dapat, layar))
                    gagal("the grid shows fewer rows than SQLite finds");
                if (putaran == 1) {
                    jendela.push_back(tj);
                    sqliteLayar.push_back(ts);
                    sqliteBatch.push_back(tb);
                    rasio.push_back(tj / ts);
                    panjangMaks = std::max(panjangMaks, i + 1);
                }
            }
        }
    }
    S.close(db);

    const double mj = median(jendela), ms = median(sqliteLayar), mb = median(sqliteBatch);
    std::printf("search in the name box, %zu key releases (%d names typed up to %d letters), first screen = %d rows\n",
                jendela.size(), int(nama.size()), panjangMaks, layar);
    std::printf("  key release -> grid painted : median %7.3f ms   p90 %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", mj,
                persentil(jendela, 0.9), persentil(jendela, 0.99), persentil(jendela, 1.0));
    std::printf("  SQLite, first screen of rows: median %7.3f ms   p90 %7.3f ms\n", ms, persentil(sqliteLayar, 0.9));
    std::printf("  SQLite, first 256 rows      : median %7.3f ms   p90 %7.3f ms\n", mb, persentil(sqliteBatch, 0.9));
    std::printf("  ratio of medians, window / SQLite first screen: %.2f\n", ms > 0 ? mj / ms : 0.0);
    std::printf("  ratio of medians, window / SQLite first 256 rows: %.2f\n", mb > 0 ? mj / mb : 0.0);
    std::printf("  median of per-key ratios (window / SQLite first screen): %.2f\n", median(rasio));
    std::printf("  goal: median under 16 ms: %s; within 3x of SQLite's first screen: %s\n",
                mj < 16.0 ? "met" : "NOT met", mj <= 3 * ms ? "met" : "NOT met");
    delete w;
    return 0;
}

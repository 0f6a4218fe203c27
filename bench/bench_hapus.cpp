// Benchmark of the payroll lookup and deletion window (not a test).
//
// Generates 1,000,000 payroll rows (100,000 employee numbers with ten payroll
// dates each) in a temporary folder, then, in one run, times:
//  - a key release in the name box and in the number box until the grid has
//    painted, for names and numbers typed character by character and taken
//    back with Backspace to the empty box, beside SQLite's own time for the
//    same statement's first rows;
//  - Proses for one number (the click until the four boxes are filled),
//    beside SQLite's own time for the same lookup;
//  - Hapus for one number (the click until its rows are deleted, the boxes
//    emptied and the grid has painted its search again), beside SQLite's own
//    time for the same delete of other numbers.
// Prints medians, p99 and maxima, the ratios and a verdict against the goal
// (every key release, every Proses and every Hapus under 16 ms).
//
//   bench_hapus [--nomor N] [--per-nomor N] [--ketik N] [--ulang N]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "Fixture.h"
#include "SqliteLangsung.h"

#include "app/Aplikasi.h"
#include "data/Lokasi.h"
#include "data/ModelKueri.h"
#include "payroll/frmUpdateTransaksi.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <vector>

namespace {

using namespace bench;

void gagal(const char *apa)
{
    std::fprintf(stderr, "bench_hapus: %s\n", apa);
    std::exit(1);
}

// ---- Generating the database ------------------------------------------------

const char *const kDepan[] = {"Agus",   "Bambang", "Cahya", "Dewi",  "Endang", "Fitri",  "Gilang", "Hasan",
                              "Indra",  "Joko",    "Kiki",  "Lilis", "Made",   "Nanda",  "Oktavia", "Purwanto",
                              "Rizki",  "Sutrisno", "Teguh", "Umar",  "Vivi",   "Wawan",  "Yanti",  "Zulkifli",
                              "Asep",   "Bagus",   "Dodi",  "Eka",   "Heru",   "Ika"};
const char *const kBelakang[] = {"Saputra", "Wibisono", "Rahman",  "Setiadi", "Kusnadi",  "Hidayati", "Prabowo",
                                 "Suharto", "Lubis",    "Siregar", "Nainggolan", "Widodo", "Pranoto", "Susilo",
                                 "Yulianti", "Kartika", "Maharani", "Gunawan", "Wijayanti", "Hasibuan", "Sinaga",
                                 "Fauzan",  "Iskandar", "Jamil",   "Karim",   "Mahendra", "Nugraha", "Permadi",
                                 "Ramli",   "Santika"};
constexpr int kNDepan = int(sizeof kDepan / sizeof *kDepan);
constexpr int kNBelakang = int(sizeof kBelakang / sizeof *kBelakang);

// An employee number of 14 digits: a date of birth and a serial number.
QByteArray nomorInduk(int i)
{
    QRandomGenerator g(quint32(i) * 2246822519u + 11u);
    return QString::asprintf("%04d%02d%02d%06d", 1955 + g.bounded(31), 1 + g.bounded(12), 1 + g.bounded(28), i).toLatin1();
}

QByteArray namaPegawai(int i)
{
    QRandomGenerator g(quint32(i) * 3266489917u + 3u);
    return QByteArray(kDepan[g.bounded(kNDepan)]) + ' ' + kBelakang[g.bounded(kNBelakang)];
}

void jalankan(sqlite3 *db, const char *sql)
{
    char *pesan = nullptr;
    if (S.exec(db, sql, nullptr, nullptr, &pesan) != Sqlite::OK)
        gagal(pesan ? pesan : sql);
}

sqlite3_stmt *siapkan(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (S.prepare_v2(db, sql, -1, &st, nullptr) != Sqlite::OK)
        gagal(S.errmsg(db));
    return st;
}

// Creates Gaji.mdb in `folder` from db/schema.sql with `nNomor` employee
// numbers of `perNomor` payroll rows each: one transaction, one prepared insert.
void buatDatabase(const QString &folder, int nNomor, int perNomor)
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
    sqlite3_stmt *st = siapkan(db, "insert into Gaji_Pegawai values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < nNomor; ++i) {
        const QByteArray nomor = nomorInduk(i);
        const QByteArray nama = namaPegawai(i);
        const int dasar = 1000000 + (i % 20) * 50000;
        for (int b = 0; b < perNomor; ++b) {
            QList<QByteArray> v{nomor, QString::asprintf("%d/25/%02d", 1 + b % 12, 4 + b / 12).toLatin1(), nama};
            for (int a = 0; a < 22; ++a)
                v << QByteArray::number(a == 3 ? dasar * 124 / 100 : 10000 * (a + 1) + i % 1000);
            for (int k = 0; k < v.size(); ++k)
                S.bind_text(st, k + 1, v.at(k).constData(), int(v.at(k).size()), kTransient);
            if (S.step(st) != Sqlite::DONE)
                gagal("insert failed");
            S.reset(st);
        }
    }
    S.finalize(st);
    jalankan(db, "COMMIT");
    // The program's own files are in WAL mode; nothing analyses them.
    jalankan(db, "PRAGMA journal_mode = WAL");
    S.close(db);
}

// ---- SQLite's own time ------------------------------------------------------

const char *const kCariNama = "select NoInduk,NamaPegawai from Gaji_Pegawai where NamaPegawai like ?";
const char *const kCariNomor = "select NoInduk,NamaPegawai from Gaji_Pegawai where NoInduk like ?";
const char *const kProses = "select * from Gaji_Pegawai where NoInduk like ? limit 1";
const char *const kHapus = "Delete From Gaji_Pegawai Where [NoInduk] = ?";

// Prepares, binds, steps up to `n` rows reading every column, finalizes: what
// the driver does for one statement. Returns milliseconds.
double waktuSqlite(sqlite3 *db, const char *sql, const QByteArray &nilai, int n, int *dapat = nullptr)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = siapkan(db, sql);
    S.bind_text(st, 1, nilai.constData(), int(nilai.size()), kTransient);
    int baris = 0;
    int rc = Sqlite::ROW;
    volatile size_t jumlah = 0;
    while (baris < n && (rc = S.step(st)) == Sqlite::ROW) {
        for (int c = 0; c < S.column_count(st); ++c)
            if (const unsigned char *s = S.column_text(st, c))
                jumlah = jumlah + s[0];
        ++baris;
    }
    if (rc != Sqlite::ROW && rc != Sqlite::DONE)
        gagal(S.errmsg(db));
    S.finalize(st);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (dapat)
        *dapat = baris;
    return ms;
}

void rencana(sqlite3 *db, const char *sql, const char *contoh)
{
    const QByteArray teks = QByteArray("explain query plan ") + sql;
    sqlite3_stmt *st = siapkan(db, teks.constData());
    S.bind_text(st, 1, contoh, -1, kTransient);
    std::printf("  %-72s ", sql);
    while (S.step(st) == Sqlite::ROW)
        std::printf("[%s] ", reinterpret_cast<const char *>(S.column_text(st, 3)));
    std::printf("\n");
    S.finalize(st);
}

// ---- The window ---------------------------------------------------------------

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

// Runs the pending events; should the grid not have painted, it paints now.
void sampaiTerlukis(payroll::frmUpdateTransaksi *w)
{
    g_dilukis = false;
    QCoreApplication::processEvents();
    if (!g_dilukis)
        w->DataGrid2->viewport()->repaint();
}

// One key in a search box: the press types it; the time runs from the
// release (which starts the search) until the grid has painted.
double ketik(payroll::frmUpdateTransaksi *w, QLineEdit *kotak, Qt::Key key, const QString &teks)
{
    QTest::sendKeyEvent(QTest::Press, kotak, key, teks, Qt::NoModifier);
    QElapsedTimer t;
    t.start();
    QTest::sendKeyEvent(QTest::Release, kotak, key, teks, Qt::NoModifier);
    sampaiTerlukis(w);
    return double(t.nsecsElapsed()) / 1e6;
}

Qt::Key kunciUntuk(QChar c)
{
    return c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
}

struct Hasil {
    std::vector<double> jendela, sqliteLayar, sqliteBatch;
};

void cetakPencarian(const char *judul, const Hasil &h, int layar)
{
    const double mj = median(h.jendela), ms = median(h.sqliteLayar), mb = median(h.sqliteBatch);
    std::printf("%s: %zu key releases, first screen = %d rows\n", judul, h.jendela.size(), layar);
    std::printf("  key release -> grid painted : median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", mj,
                persentil(h.jendela, 0.99), persentil(h.jendela, 1.0));
    std::printf("  SQLite, first screen of rows: median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", ms,
                persentil(h.sqliteLayar, 0.99), persentil(h.sqliteLayar, 1.0));
    std::printf("  SQLite, first 256 rows      : median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", mb,
                persentil(h.sqliteBatch, 0.99), persentil(h.sqliteBatch, 1.0));
    std::printf("  ratio of medians, window / SQLite first screen: %.2f;  window / SQLite first 256 rows: %.2f\n",
                ms > 0 ? mj / ms : 0.0, mb > 0 ? mj / mb : 0.0);
    std::printf("  goal, every key release under 16 ms (max): %s\n\n",
                persentil(h.jendela, 1.0) < 16.0 ? "met" : "NOT met");
}

void cetakSatu(const char *judul, const std::vector<double> &jendela, const std::vector<double> &sqlite)
{
    const double mj = median(jendela), ms = median(sqlite);
    std::printf("%s: %zu numbers\n", judul, jendela.size());
    std::printf("  window : median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", mj, persentil(jendela, 0.99),
                persentil(jendela, 1.0));
    std::printf("  SQLite : median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", ms, persentil(sqlite, 0.99),
                persentil(sqlite, 1.0));
    std::printf("  ratio of medians, window / SQLite: %.2f\n", ms > 0 ? mj / ms : 0.0);
    std::printf("  goal, under 16 ms (max): %s\n\n", persentil(jendela, 1.0) < 16.0 ? "met" : "NOT met");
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

    int nNomor = 100000;
    int perNomor = 10;
    int nKetik = 40; // names and numbers typed
    int nUlang = 100; // numbers processed and deleted
    const QStringList arg = aplikasi.arguments();
    for (int i = 1; i + 1 < arg.size(); i += 2) {
        const int v = arg.at(i + 1).toInt();
        if (arg.at(i) == QLatin1String("--nomor"))
            nNomor = v;
        else if (arg.at(i) == QLatin1String("--per-nomor"))
            perNomor = v;
        else if (arg.at(i) == QLatin1String("--ketik"))
            nKetik = v;
        else if (arg.at(i) == QLatin1String("--ulang"))
            nUlang = v;
    }
    nUlang = std::min(nUlang, nNomor / 4);

    QTemporaryDir folder;
    QElapsedTimer t;
    t.start();
    buatDatabase(folder.path(), nNomor, perNomor);
    std::printf("generated %d payroll rows (%d numbers, %d rows each) in %.1f s\n\n", nNomor * perNomor, nNomor, perNomor,
                t.elapsed() / 1000.0);

    sqlite3 *db = nullptr;
    const QByteArray path = QDir(folder.path()).filePath(QStringLiteral("Gaji.mdb")).toUtf8();
    if (S.open_v2(path.constData(), &db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
        gagal("cannot open the database");
    S.busy_timeout(db, 5000);
    std::printf("query plans:\n");
    rencana(db, kCariNama, "Ag%");
    rencana(db, kCariNomor, "1960%");
    rencana(db, kProses, "19600101000001");
    rencana(db, kHapus, "19600101000001");
    std::printf("\n");

    data::setProgramFolder(folder.path());
    ui::FakeDialogs fake;
    auto *w = new payroll::frmUpdateTransaksi;
    if (!w->Form_Load())
        gagal("the window did not load");
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        gagal("the window was not shown");
    w->DataGrid2->viewport()->installEventFilter(new PengamatLukis(w));
    const QHeaderView *vh = w->DataGrid2->verticalHeader();
    const int layar = w->DataGrid2->viewport()->height() / std::max(1, vh->defaultSectionSize()) + 1;

    // Every number is used once at most: typed, processed or deleted.
    QRandomGenerator pilih(7);
    std::vector<int> urutan(static_cast<size_t>(nNomor), 0);
    for (int i = 0; i < nNomor; ++i)
        urutan[size_t(i)] = i;
    std::shuffle(urutan.begin(), urutan.end(), pilih);
    size_t berikut = 0;
    auto ambilNomor = [&] { return urutan.at(berikut++); };

    // ---- The two searches, typed forward and taken back ----
    auto ukurPencarian = [&](QLineEdit *kotak, const char *sql, bool nama) {
        Hasil h;
        for (int putaran = 0; putaran < 2; ++putaran) { // the first round warms the caches
            const int n = putaran == 0 ? 3 : nKetik;
            for (int k = 0; k < n; ++k) {
                const int i = ambilNomor();
                const QString teks = QString::fromLatin1(nama ? namaPegawai(i) : nomorInduk(i));
                kotak->clear();
                auto satu = [&](double tj) {
                    const QByteArray pola = kotak->text().toLatin1() + '%';
                    int dapat = 0;
                    const double ts = waktuSqlite(db, sql, pola, layar, &dapat);
                    const double tb = waktuSqlite(db, sql, pola, 256);
                    if (w->modelPencarian()->rowCount() < std::min(dapat, layar))
                        gagal("the grid shows fewer rows than SQLite finds");
                    if (putaran == 1) {
                        h.jendela.push_back(tj);
                        h.sqliteLayar.push_back(ts);
                        h.sqliteBatch.push_back(tb);
                    }
                };
                for (const QChar c : teks)
                    satu(ketik(w, kotak, kunciUntuk(c), QString(c)));
                while (!kotak->text().isEmpty())
                    satu(ketik(w, kotak, Qt::Key_Backspace, QString()));
            }
        }
        return h;
    };
    const Hasil nama = ukurPencarian(w->txtNama, kCariNama, true);
    cetakPencarian("search in the name box (names typed letter by letter, then Backspace to the empty box)", nama, layar);
    const Hasil nomor = ukurPencarian(w->txtNoInduk, kCariNomor, false);
    cetakPencarian("search in the number box (numbers typed digit by digit, then Backspace to the empty box)", nomor,
                   layar);

    // ---- Proses and Hapus, one number at a time ----
    // The grid lists a name search meanwhile, which Hapus runs again.
    w->txtNama->clear();
    for (const QChar c : QStringLiteral("Agus"))
        ketik(w, w->txtNama, kunciUntuk(c), QString(c));
    std::vector<double> proses, prosesSqlite, hapus, hapusSqlite;
    for (int k = 0; k < nUlang; ++k) {
        const QByteArray n = nomorInduk(ambilNomor());
        w->txtNoInduk->setText(QString::fromLatin1(n));
        t.restart();
        w->cbtnProses->click();
        const double tp = double(t.nsecsElapsed()) / 1e6;
        if (w->txtJumlahGaji->text().isEmpty())
            gagal("Proses found nothing");
        const double tps = waktuSqlite(db, kProses, n, 1);

        t.restart();
        w->cmdbaru->click();
        sampaiTerlukis(w);
        const double th = double(t.nsecsElapsed()) / 1e6;
        if (!fake.messages.isEmpty())
            gagal(qPrintable(fake.last().text));
        if (!w->txtTotalGaji->text().isEmpty())
            gagal("Hapus did not empty the boxes");

        // SQLite deletes another number's rows with the same statement.
        const QByteArray lain = nomorInduk(ambilNomor());
        const double ths = waktuSqlite(db, kHapus, lain, 1);
        if (S.changes(db) != perNomor)
            gagal("SQLite deleted another count of rows");
        if (k > 0) { // the first of each warms the caches
            proses.push_back(tp);
            prosesSqlite.push_back(tps);
            hapus.push_back(th);
            hapusSqlite.push_back(ths);
        }
    }
    cetakSatu("Proses for one number (click -> four boxes filled)", proses, prosesSqlite);
    cetakSatu("Hapus for one number (click -> rows deleted, boxes emptied, grid searched again and painted)", hapus,
              hapusSqlite);

    S.close(db);
    delete w;
    return 0;
}

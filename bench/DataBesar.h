#pragma once

// What the benchmarks share (they are not tests: they measure and print, and
// assert nothing):
//  - SQLite itself, reached through the library the Qt driver loads, so that a
//    window's time stands beside SQLite's own time for the same statement;
//  - the large database, generated once per program from db/schema.sql;
//  - a note of the statements the windows run (every connection the program
//    opens is watched), so SQLite is timed on exactly the window's statement;
//  - the paint observer and the key timer: the press types a character, the
//    time runs from the release (from the press where the window acts on the
//    changed text) until the watched widget has painted;
//  - the printer of the figures and the verdict against the goals: every key
//    release answered within one frame, maximum under 16 ms and p99 under 8 ms.
#include "Fixture.h"

#include "data/ModelKueri.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bench {

// ---- The goals -------------------------------------------------------------------

constexpr double kGoalMaks = 16.0; // ms: one frame
constexpr double kGoalP99 = 8.0;   // ms

// ---- SQLite itself ---------------------------------------------------------------

struct sqlite3;
struct sqlite3_stmt;

struct Sqlite {
    int (*open_v2)(const char *, sqlite3 **, int, const char *) = nullptr;
    int (*close)(sqlite3 *) = nullptr;
    int (*exec)(sqlite3 *, const char *, void *, void *, char **) = nullptr;
    int (*prepare_v2)(sqlite3 *, const char *, int, sqlite3_stmt **, const char **) = nullptr;
    int (*bind_text)(sqlite3_stmt *, int, const char *, int, void (*)(void *)) = nullptr;
    int (*bind_blob)(sqlite3_stmt *, int, const void *, int, void (*)(void *)) = nullptr;
    int (*bind_int64)(sqlite3_stmt *, int, long long) = nullptr;
    int (*bind_parameter_count)(sqlite3_stmt *) = nullptr;
    int (*step)(sqlite3_stmt *) = nullptr;
    int (*reset)(sqlite3_stmt *) = nullptr;
    int (*finalize)(sqlite3_stmt *) = nullptr;
    int (*column_count)(sqlite3_stmt *) = nullptr;
    const unsigned char *(*column_text)(sqlite3_stmt *, int) = nullptr;
    const char *(*sql)(sqlite3_stmt *) = nullptr;
    const char *(*errmsg)(sqlite3 *) = nullptr;
    int (*busy_timeout)(sqlite3 *, int) = nullptr;
    int (*changes)(sqlite3 *) = nullptr;
    int (*trace_v2)(sqlite3 *, unsigned, int (*)(unsigned, void *, void *, void *), void *) = nullptr;
    int (*auto_extension)(void (*)(void)) = nullptr;

    static constexpr int OK = 0, ROW = 100, DONE = 101;
    static constexpr int OPEN_READWRITE = 0x2;
    static constexpr unsigned TRACE_STMT = 0x01, TRACE_ROW = 0x04;

    // Finds the functions in libsqlite3.so.0; false when one is missing.
    bool muat();
};

extern Sqlite S;
// SQLITE_STATIC: the bound text stays put until the statement has stepped.
inline void (*const kStatic)(void *) = nullptr;

// The benchmark's name, for its messages.
extern const char *g_program;

// Says what went wrong and ends the benchmark.
[[noreturn]] void gagal(const char *apa);

// Makes window `W`, loads it and shows it, as the window registry does;
// `msMuat`, when given, the milliseconds until it was shown.
template <typename W>
W *bukaJendela(double *msMuat = nullptr)
{
    QElapsedTimer t;
    t.start();
    auto *w = new W;
    if (!w->Form_Load())
        gagal("the window did not load");
    w->show();
    if (msMuat)
        *msMuat = double(t.nsecsElapsed()) / 1e6;
    if (!QTest::qWaitForWindowExposed(w))
        gagal("the window was not shown");
    return w;
}

double msSejak(const QElapsedTimer &t);

// ---- The machine's own pauses ------------------------------------------------------
//
// A thread that does nothing but sleep a millisecond at a time notes every
// wake-up that comes late: a time in which the machine (a virtual machine's
// host, say) gave this process no processor at all. An action timed across
// such a pause says nothing about the program. Started by mulai().

// While it lives, the calling thread keeps to the probe's processor, so
// that the probe sees the pauses of the processor that runs a timed action.
// Threads started meanwhile would keep to it too: only around an action.
struct SeProsesor {
    SeProsesor();
    ~SeProsesor();
    SeProsesor(const SeProsesor &) = delete;
    SeProsesor &operator=(const SeProsesor &) = delete;
};

// The longest pause of the machine, in ms, since `t` was started (0: none).
double jedaMesinSejak(const QElapsedTimer &t);

// The pauses over `ms` noted since the benchmark started, and the longest.
int jumlahJedaMesin(double ms);
double jedaMesinTerpanjang();

// ---- Statistics ------------------------------------------------------------------

double median(std::vector<double> v);

// The value below which the share p of the values lies (p = 1: the maximum).
double persentil(std::vector<double> v, double p);

// ---- Memory ------------------------------------------------------------------------

// The memory in use now (VmRSS), in kB.
long rssKb();

// The most memory the process has held so far (VmHWM), in MB. Unlike
// ru_maxrss it starts afresh in a child run, rather than with the size of the
// process that started it.
double puncakMb();

// Runs this program again with `arg` (a measurement that needs a fresh process)
// and returns what it printed.
QByteArray jalankanAnak(const QStringList &arg, int batasDetik = 600);

// ---- The statements the windows run ---------------------------------------------
//
// Every connection opened from here on (the Qt driver's included: it loads the
// same library) reports each statement it starts and each row it returns;
// between mulai() and selesai() they are noted.

namespace jejak {

struct Catatan {
    std::string sql;        // as prepared, with its placeholders
    int baris = 0;          // rows returned meanwhile
    bool lanjutan = false;  // a statement started before mulai() that went on reading
};

struct Keadaan {
    bool aktif = false;
    std::vector<Catatan> catatan;
    std::unordered_map<const void *, size_t> indeks;
};
extern Keadaan g;

// SQLite's trace callback, and its installation on every new connection.
int panggil(unsigned jenis, void *, void *p, void *x);
int pasang(sqlite3 *db, const char **, const void *);

void mulai();
std::vector<Catatan> selesai();

// The first select the window started (not one that only read on).
const Catatan *pilihan(const std::vector<Catatan> &c);

// The statements started (not those that only read on).
int dimulai(const std::vector<Catatan> &c);

} // namespace jejak

// ---- Starting a benchmark --------------------------------------------------------

// The offscreen platform's notices of what it cannot do (raise a window,
// grab the keyboard) say nothing about the figures: they are left out.
void pesanQt(QtMsgType jenis, const QMessageLogContext &konteks, const QString &pesan);

// Before the QApplication: offscreen unless QT_QPA_PLATFORM says otherwise.
void sebelumAplikasi();

// After it: the program's set-up, SQLite loaded and every connection traced.
void mulai(const char *program);

// How busy the machine is (figures taken on a busy machine scatter).
void cetakBeban(const char *kapan);

// Options: "--name N" pairs, each with its meaning for the usage text.
struct Opsi {
    QStringList nama; // the first is the one the usage text names
    int *nilai;
    const char *arti;
};

// Reads the options into their values; anything else prints the usage and ends.
void bacaOpsi(const QStringList &arg, std::initializer_list<Opsi> opsi);

// ---- The large database ----------------------------------------------------------

// What to generate: employees, positions, payroll rows.
struct Ukuran {
    int pegawai = 100000;
    int jabatan = 1000;
    int gaji = 1000000;
};

// A database of `Ukuran` in a temporary folder: employees with realistic names
// and twelve-character numbers ("YY/UU/SSS/XX": the year of entry, the unit,
// a serial number and two letters), positions with their base salary and
// allowances, and the payroll rows of consecutive months. The employees are
// taken on over time: two thirds are paid from the first month, the others
// join month by month, so the employees of the last month have their only
// rows near the end of the table. Each month's rows are entered in one fixed
// order of the employees that is not the order of their numbers.
//
// Made with db/schema.sql, filled through SQLite directly in one transaction,
// then analysed and put into WAL mode.
class DataBesar
{
public:
    explicit DataBesar(const Ukuran &u);

    QString folder() const { return m_dir.path(); }
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("Gaji.mdb")); }
    const Ukuran &ukuran() const { return m_u; }

    // Employees on the payroll of month m (0 = the first): those below it.
    int dibayarBulan(int m) const
    {
        if (m >= m_bulan - 1 || m_bulan == 1)
            return m_u.pegawai;
        return m_awal + int((long long)(m_u.pegawai - m_awal) * m / (m_bulan - 1));
    }
    // The first employee whose payroll rows are all in the last month: from
    // here on, numbers whose rows lie near the end of the table.
    int pegawaiAkhir() const { return dibayarBulan(std::min(m_bulanDitulis, m_bulan) - 2); }

    QString nomorInduk(int i) const;
    static QString namaPegawai(int i);
    // Positions are numbered from 1; the number is the salary grade.
    static QString namaJabatan(int g);
    int peringkat(int i) const;

private:
    static void jalankan(sqlite3 *db, const char *sql);
    void buat();

    Ukuran m_u;
    QTemporaryDir m_dir;
    int m_bulan = 12;
    int m_bulanDitulis = 0;
    int m_awal = 0;
    double m_detik = 0;
};

// ---- SQLite's own time ------------------------------------------------------------

// A connection of the benchmark's own to the same file, timing statements
// as the window's model runs them: prepared, bound, stepped as far as the
// window stepped, every column of every row read, finalized.
class SqliteSendiri
{
public:
    explicit SqliteSendiri(const QString &path);
    ~SqliteSendiri();
    SqliteSendiri(const SqliteSendiri &) = delete;
    SqliteSendiri &operator=(const SqliteSendiri &) = delete;

    sqlite3 *db() const { return m_db; }
    const QByteArray &path() const { return m_path; }

    // Milliseconds for up to `n` rows (n < 0: every row); the rows read go
    // to `dapat`. Each value binds one placeholder, in order. Read once
    // untimed first, so that SQLite is timed warm, as it runs on its own.
    double waktu(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat = nullptr) const;

    // Once only, for a statement that changes what it reads (a delete).
    double waktuSekali(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat = nullptr) const;

    // The same on a connection opened for it (its cache empty), the
    // statement prepared once before, as the window's may be: a cold start.
    double waktuDingin(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat = nullptr) const;

    // The statement's placeholders.
    int parameter(const std::string &sql) const;

    // SQLite's plan for the statement with these values, its lines joined.
    std::string rencana(const std::string &sql, const QList<QByteArray> &nilai) const;

    // The first column of the statement's first row (empty without a row).
    QByteArray satuTeks(const char *sql, const QList<QByteArray> &nilai) const;

    // A range of employee numbers from the middle of Gaji_Pegawai's `jumlah`
    // rows whose rows are about `baris` payroll rows: its first and last number.
    std::pair<QByteArray, QByteArray> rentangNomor(int jumlah, int baris) const;

private:
    static double ukur(sqlite3 *db, const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat);

    QByteArray m_path;
    sqlite3 *m_db = nullptr;
};

// ---- Painting and keys ----------------------------------------------------------

// Notes when a widget paints.
class PengamatLukis : public QObject
{
public:
    explicit PengamatLukis(QWidget *w);
    ~PengamatLukis() override;

    void mulai() { m_dilukis = false; }

    // Runs the pending events until the widget has painted; should nothing
    // have made it paint, it paints now.
    void tunggu();

protected:
    bool eventFilter(QObject *, QEvent *e) override;

private:
    QPointer<QWidget> m_w;
    bool m_dilukis = false;
};

// One measured action (a key, a click, an opening).
struct Sampel {
    double jendela = 0;    // ms, the window
    double sqlite = -1;    // ms, SQLite's own time for the same statement(s); < 0: none to compare
    double sqlite256 = -1; // ms, the statement's first 256 rows (a grid's search)
    int baris = 0;         // rows SQLite read for `sqlite`
    int perintah = 0;      // statements the window started
    QString apa;           // the key or the action
    QString teks;          // the box's text after the key
    std::string sql;       // the statement timed in SQLite
    QByteArray nilai;      // its value
    bool dingin = false;   // the first after the window opened
    QString catatan;       // what else happened meanwhile, where it is known
    double jeda = 0;       // ms, the longest pause of the machine itself meanwhile
};

// The figures of one kind of action.
struct Hasil {
    QString judul;          // the window, the box and the grid or list
    QString cara;           // what was done
    QString waktu;          // what the window's time covers
    bool adaLayar = true;   // SQLite read the first screen of rows (a grid) rather than the statement's rows
    QString dingin = QStringLiteral("the first after the window opened"); // which one is the cold one
    std::vector<Sampel> sampel;
};

Qt::Key kunci(QChar c);

// A box whose keys are timed.
struct Kotak {
    QLineEdit *kotak = nullptr;               // receives the keys
    QWidget *lukis = nullptr;                 // its painting ends a key's time
    const data::ModelKueri *model = nullptr;  // the grid's rows; nullptr for a name lookup
    bool dariTekan = false;                   // the window acts on the press (the changed text)
    bool awalan = true;                       // the window binds the text and "%" (a prefix search)
};

// One key: the press types it; the time runs from the release (from the press
// where the window acts on the changed text) until the watched widget has
// painted. SQLite then runs the statement the window ran, with the same value,
// as far as the window read it (a grid: the rows it read, or every row when it
// read them all) and, for a grid, its first 256 rows too. The first key after
// the window opened (`dingin`) is compared with SQLite on a fresh connection.
Sampel satuKunci(const Kotak &k, PengamatLukis &p, const SqliteSendiri &sq, Qt::Key key, const QString &teks,
                 bool dingin);

// Types each word into the box letter by letter, then takes it back with
// Backspace to the empty box (which lists everything); one sample per key.
// With `dingin` the window has just opened: its first key is the cold one.
void ketikKata(const Kotak &k, const QStringList &kata, const SqliteSendiri &sq, Hasil &h, bool dingin);

// ---- Printing -------------------------------------------------------------------

std::vector<double> kolom(const Hasil &h, double Sampel::*f);
// The window's times of the actions during which the machine did not pause.
std::vector<double> tanpaJeda(const Hasil &h);
double maksJendela(const Hasil &h);
double p99Jendela(const Hasil &h);
const char *tercapai(bool ya);
QString tampilTeks(const QString &t);

// The action, and for a key the box's text after it.
QString namaAksi(const Sampel &x);

// Median, p99 and maximum of the window and of SQLite, their ratios, the
// verdict against the goals, and, where a goal is missed, where the slow
// actions came from.
void cetak(const Hasil &h, const SqliteSendiri *sq);

// The name box and the number box of a payroll window (`txtNama`,
// `txtNoInduk`, grid `DataGrid2`), each measured in a window of its own just
// opened: `judul` takes the box as %1.
template <typename W>
void ukurNamaDanNomor(const QString &judul, const QStringList &nama, const QStringList &nomor, const SqliteSendiri &sq,
                      std::vector<Hasil> &semua)
{
    for (int kotakNama = 1; kotakNama >= 0; --kotakNama) {
        W *w = bukaJendela<W>();
        Hasil h;
        h.judul = QString(judul).arg(kotakNama ? QStringLiteral("name box txtNama") : QStringLiteral("number box txtNoInduk"));
        h.cara = QStringLiteral("%1 %2 typed letter by letter, each taken back with Backspace to the empty box; key releases")
                     .arg(QString::number(nama.size()), kotakNama ? QStringLiteral("names") : QStringLiteral("numbers"));
        h.waktu = QStringLiteral("key release -> grid painted");
        const Kotak k{kotakNama ? w->txtNama : w->txtNoInduk, w->DataGrid2->viewport(), w->modelPencarian()};
        ketikKata(k, kotakNama ? nama : nomor, sq, h, true);
        delete w;
        cetak(h, &sq);
        semua.push_back(std::move(h));
    }
}

// One line per kind of action: the maximum, the p99 and the verdict.
void cetakRingkasan(const std::vector<Hasil> &semua);

} // namespace bench

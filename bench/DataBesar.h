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

#include "app/Aplikasi.h"
#include "data/ModelKueri.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <numeric>
#include <string>
#include <type_traits>
#include <unordered_map>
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
               && ambil(bind_parameter_count, "sqlite3_bind_parameter_count") && ambil(step, "sqlite3_step")
               && ambil(reset, "sqlite3_reset") && ambil(finalize, "sqlite3_finalize")
               && ambil(column_count, "sqlite3_column_count") && ambil(column_text, "sqlite3_column_text")
               && ambil(sql, "sqlite3_sql") && ambil(errmsg, "sqlite3_errmsg")
               && ambil(busy_timeout, "sqlite3_busy_timeout") && ambil(changes, "sqlite3_changes")
               && ambil(trace_v2, "sqlite3_trace_v2") && ambil(auto_extension, "sqlite3_auto_extension");
    }
};

inline Sqlite S;
// SQLITE_STATIC: the bound text stays put until the statement has stepped.
inline void (*const kStatic)(void *) = nullptr;

inline const char *g_program = "bench";

[[noreturn]] inline void gagal(const char *apa)
{
    std::fprintf(stderr, "%s: %s\n", g_program, apa);
    std::exit(1);
}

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

inline double msSejak(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// ---- Statistics ------------------------------------------------------------------

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The value below which the share p of the values lies (p = 1: the maximum).
inline double persentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// ---- Memory ------------------------------------------------------------------------

// The memory in use now (VmRSS), in kB.
inline long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &baris : f.readAll().split('\n'))
        if (baris.startsWith("VmRSS:"))
            return baris.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The most memory the process has held so far (VmHWM), in MB. Unlike
// ru_maxrss it starts afresh in a child run, rather than with the size of the
// process that started it.
inline double puncakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &baris : f.readAll().split('\n'))
        if (baris.startsWith("VmHWM:"))
            return baris.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Runs this program again with `arg` (a measurement that needs a fresh process)
// and returns what it printed.
inline QByteArray jalankanAnak(const QStringList &arg, int batasDetik = 600)
{
    std::fflush(stdout);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), arg);
    if (!p.waitForFinished(batasDetik * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        gagal(qPrintable(QStringLiteral("the child run %1 failed").arg(arg.join(QLatin1Char(' ')))));
    return p.readAllStandardOutput();
}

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
inline Keadaan g;

inline int panggil(unsigned jenis, void *, void *p, void *x)
{
    if (!g.aktif)
        return 0;
    if (jenis == Sqlite::TRACE_STMT) {
        const char *sql = static_cast<const char *>(x);
        if (!sql || (sql[0] == '-' && sql[1] == '-')) // a trigger's part
            return 0;
        g.indeks[p] = g.catatan.size();
        g.catatan.push_back({sql, 0, false});
    } else if (jenis == Sqlite::TRACE_ROW) {
        auto it = g.indeks.find(p);
        if (it == g.indeks.end()) {
            const char *sql = S.sql(static_cast<sqlite3_stmt *>(p));
            it = g.indeks.emplace(p, g.catatan.size()).first;
            g.catatan.push_back({sql ? sql : "", 0, true});
        }
        ++g.catatan[it->second].baris;
    }
    return 0;
}

inline int pasang(sqlite3 *db, const char **, const void *)
{
    S.trace_v2(db, Sqlite::TRACE_STMT | Sqlite::TRACE_ROW, &panggil, nullptr);
    return Sqlite::OK;
}

inline void mulai()
{
    g.catatan.clear();
    g.indeks.clear();
    g.aktif = true;
}

inline std::vector<Catatan> selesai()
{
    g.aktif = false;
    return std::move(g.catatan);
}

// The first select the window started (not one that only read on).
inline const Catatan *pilihan(const std::vector<Catatan> &c)
{
    for (const Catatan &x : c)
        if (!x.lanjutan && QByteArray::fromStdString(x.sql).trimmed().toLower().startsWith("select"))
            return &x;
    return nullptr;
}

inline int dimulai(const std::vector<Catatan> &c)
{
    return int(std::count_if(c.begin(), c.end(), [](const Catatan &x) { return !x.lanjutan; }));
}

} // namespace jejak

// ---- Starting a benchmark --------------------------------------------------------

// The offscreen platform's notices of what it cannot do (raise a window,
// grab the keyboard) say nothing about the figures: they are left out.
inline void pesanQt(QtMsgType jenis, const QMessageLogContext &konteks, const QString &pesan)
{
    if (pesan.startsWith(QLatin1String("This plugin does not support"))
        || pesan.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(jenis, konteks, pesan)));
}

// Before the QApplication: offscreen unless QT_QPA_PLATFORM says otherwise.
inline void sebelumAplikasi()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&pesanQt);
}

inline void mulai(const char *program)
{
    g_program = program;
    app::siapkanAplikasi();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (!S.muat())
        gagal("cannot load libsqlite3.so.0");
    S.auto_extension(reinterpret_cast<void (*)(void)>(&jejak::pasang));
}

// How busy the machine is (figures taken on a busy machine scatter).
inline void cetakBeban(const char *kapan)
{
    QFile f(QStringLiteral("/proc/loadavg"));
    QByteArray v;
    if (f.open(QIODevice::ReadOnly))
        v = f.readAll().split(' ').mid(0, 3).join(' ');
    std::printf("load average %s: %s (%d processors)\n", kapan, v.constData(), QThread::idealThreadCount());
}

// Options: "--name N" pairs, each with its meaning for the usage text.
struct Opsi {
    QStringList nama; // the first is the one the usage text names
    int *nilai;
    const char *arti;
};

inline void bacaOpsi(const QStringList &arg, std::initializer_list<Opsi> opsi)
{
    auto pakai = [&] {
        std::fprintf(stderr, "usage: %s", g_program);
        for (const Opsi &o : opsi)
            std::fprintf(stderr, " [%s N]", qPrintable(o.nama.first()));
        std::fprintf(stderr, "\n");
        for (const Opsi &o : opsi) {
            std::fprintf(stderr, "  %-14s %s (default %d)", qPrintable(o.nama.first()), o.arti, *o.nilai);
            if (o.nama.size() > 1)
                std::fprintf(stderr, "; also %s", qPrintable(o.nama.mid(1).join(QStringLiteral(", "))));
            std::fprintf(stderr, "\n");
        }
        std::exit(2);
    };
    for (int i = 1; i < arg.size(); i += 2) {
        const Opsi *cocok = nullptr;
        for (const Opsi &o : opsi)
            if (o.nama.contains(arg.at(i)))
                cocok = &o;
        bool ok = false;
        const int v = i + 1 < arg.size() ? arg.at(i + 1).toInt(&ok) : 0;
        if (!cocok || !ok || v < 1)
            pakai();
        *cocok->nilai = v;
    }
}

// ---- The large database ----------------------------------------------------------

inline const char *const kDepan[] = {
    "Budi",   "Siti",    "Agus",    "Dewi",    "Eko",     "Sri",     "Andi",   "Rina",   "Joko",    "Wati",
    "Hendra", "Yuni",    "Bambang", "Lestari", "Dedi",    "Ratna",   "Fajar",  "Indah",  "Gita",    "Hadi",
    "Intan",  "Joni",    "Kartika", "Lukman",  "Maya",    "Nur",     "Oki",    "Putri",  "Rudi",    "Sari",
    "Taufik", "Umi",     "Vina",    "Wahyu",   "Yanto",   "Zainal",  "Ahmad",  "Bayu",   "Citra",   "Dian",
    "Erni",   "Fitri",   "Gunawan", "Hesti",   "Irfan",   "Jihan",   "Kurnia", "Lina",   "Mulyadi", "Novi",
    "Purnomo", "Rahmat", "Slamet",  "Tri",     "Utami",   "Wulan",   "Yusuf",  "Zahra",  "Anton",   "Bunga"};
inline const char *const kTengah[] = {"Nur", "Dwi", "Tri", "Eka", "Sri", "Ayu", "Adi", "Dewi", "Putra", "Rahma"};
inline const char *const kBelakang[] = {
    "Santoso",   "Aminah",    "Wijaya",     "Lestari",   "Pratama",     "Hartono",   "Kusuma",     "Saputra",
    "Nugroho",   "Wibowo",    "Setiawan",   "Rahayu",    "Susanto",     "Purnamasari", "Hidayat",  "Siregar",
    "Nasution",  "Simanjuntak", "Harahap",  "Lubis",     "Sitompul",    "Gunadi",    "Suryadi",    "Halim",
    "Tanjung",   "Pohan",     "Daulay",     "Rangkuti",  "Batubara",    "Sembiring", "Ginting",    "Tarigan",
    "Manurung",  "Sinaga",    "Panjaitan",  "Hutapea",   "Situmorang",  "Pangaribuan", "Sihombing", "Marpaung",
    "Permana",   "Firmansyah", "Hakim",     "Syahputra", "Ramadhan",    "Maulana",   "Kurniawan",  "Anggraini",
    "Handayani", "Fauzi",     "Prasetyo",   "Utomo",     "Budiman",     "Cahyono",   "Darmawan",   "Effendi",
    "Fadli",     "Gunawan",   "Irawan",     "Jatmiko"};
inline const char *const kJabatan[] = {"Kepala",   "Staf",      "Analis",      "Pengawas",   "Teknisi",   "Operator",
                                       "Pengelola", "Penata",   "Pembantu",    "Koordinator", "Sekretaris", "Bendahara"};
inline const char *const kBidang[] = {"Keuangan", "Umum",      "Personalia", "Gudang",  "Produksi", "Pemasaran", "Distribusi",
                                      "Perencanaan", "Teknik", "Pengadaan",  "Hukum",   "Humas",    "Logistik",  "Kepegawaian"};
inline const char *const kTingkat[] = {"I", "II", "III", "IV", "V", "VI"};
inline const char *const kAgama[] = {"Islam", "Kristen", "Katholik", "Hindu", "Budha", "Lain-lain"};

template <typename T, size_t N>
constexpr int jumlah(T (&)[N])
{
    return int(N);
}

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
    explicit DataBesar(const Ukuran &u) : m_u(u)
    {
        if (!m_dir.isValid())
            gagal("cannot create a temporary folder");
        const int per = std::max(1, (u.gaji + u.pegawai - 1) / std::max(1, u.pegawai));
        m_bulan = std::max(1, (per * 6 + 2) / 5); // ten rows each on average: twelve months
        m_awal = m_bulan == 1 ? u.pegawai
                              : std::clamp(int(2LL * u.gaji / m_bulan - u.pegawai), 0, u.pegawai);
        // Rounded down, the months may hold a few rows too few: a few more
        // employees from the start.
        auto jumlahBaris = [this] {
            long long n = 0;
            for (int m = 0; m < m_bulan; ++m)
                n += dibayarBulan(m);
            return n;
        };
        while (m_awal < u.pegawai && jumlahBaris() < u.gaji)
            ++m_awal;
        QElapsedTimer t;
        t.start();
        buat();
        m_detik = t.elapsed() / 1000.0;
        std::printf("generated %d employees, %d positions and %d payroll rows (%d months) in %.1f s: %.0f MB\n",
                    u.pegawai, u.jabatan, u.gaji, m_bulanDitulis, m_detik, QFileInfo(path()).size() / 1048576.0);
        std::fflush(stdout);
    }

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

    QString nomorInduk(int i) const
    {
        const int tahun = (75 + int((long long)i * 30 / std::max(1, m_u.pegawai))) % 100;
        const int k = i / 100000;
        return QString::asprintf("%02d/%02d/%03d/%c%c", tahun, (i / 1000) % 100, i % 1000, 'A' + k % 26,
                                 'A' + (i * 7 + i / 26) % 26);
    }
    static QString namaPegawai(int i)
    {
        QRandomGenerator g(quint32(i) * 2654435761u + 7u);
        QString n = QString::fromLatin1(kDepan[g.bounded(jumlah(kDepan))]);
        const int r = int(g.bounded(100));
        if (r < 5) // one name only
            return n;
        if (r < 35)
            n += QLatin1Char(' ') + QString::fromLatin1(kTengah[g.bounded(jumlah(kTengah))]);
        return n + QLatin1Char(' ') + QString::fromLatin1(kBelakang[g.bounded(jumlah(kBelakang))]);
    }
    // Positions are numbered from 1; the number is the salary grade.
    static QString namaJabatan(int g)
    {
        const int j = g - 1;
        return QString::fromLatin1(kJabatan[j % jumlah(kJabatan)]) + QLatin1Char(' ')
               + QString::fromLatin1(kBidang[(j / jumlah(kJabatan)) % jumlah(kBidang)]) + QLatin1Char(' ')
               + QString::fromLatin1(kTingkat[(j / (jumlah(kJabatan) * jumlah(kBidang))) % jumlah(kTingkat)]);
    }
    int peringkat(int i) const
    {
        QRandomGenerator g(quint32(i) * 3266489917u + 3u);
        return 1 + int(g.bounded(std::max(1, m_u.jabatan)));
    }

private:
    static void jalankan(sqlite3 *db, const char *sql)
    {
        char *pesan = nullptr;
        if (S.exec(db, sql, nullptr, nullptr, &pesan) != Sqlite::OK)
            gagal(pesan ? pesan : sql);
    }

    void buat()
    {
        QString why;
        if (!fixture::createDatabase(path(), &why))
            gagal(qPrintable(why));
        sqlite3 *db = nullptr;
        if (S.open_v2(path().toUtf8().constData(), &db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
            gagal("cannot open the generated database");
        jalankan(db, "PRAGMA journal_mode = OFF");
        jalankan(db, "PRAGMA synchronous = OFF");
        jalankan(db, "PRAGMA cache_size = -262144"); // the indexes stay in memory while they fill
        jalankan(db, "BEGIN");

        auto siapkan = [db](const char *sql) {
            sqlite3_stmt *st = nullptr;
            if (S.prepare_v2(db, sql, -1, &st, nullptr) != Sqlite::OK)
                gagal(S.errmsg(db));
            return st;
        };
        // Binds the texts (which stay put until the step) and inserts.
        auto tulis = [](sqlite3_stmt *st, std::initializer_list<QByteArray> nilai) {
            int k = 0;
            for (const QByteArray &v : nilai)
                S.bind_text(st, ++k, v.constData(), int(v.size()), kStatic);
            if (S.step(st) != Sqlite::DONE)
                gagal("insert failed");
            S.reset(st);
        };
        auto angka = [](long long v) { return QByteArray::number(v); };

        const int nJabatan = std::max(1, m_u.jabatan);
        std::vector<long long> gajiDasar(size_t(nJabatan) + 1), transport(size_t(nJabatan) + 1),
            tJabatan(size_t(nJabatan) + 1), rumah(size_t(nJabatan) + 1);
        sqlite3_stmt *jab = siapkan("insert into Jabatan values (?, ?, ?)");
        sqlite3_stmt *tun = siapkan("insert into Tunjangan values (?, ?, ?, ?)");
        for (int g = 1; g <= nJabatan; ++g) {
            gajiDasar[size_t(g)] = 1500000 + 5000LL * g;
            transport[size_t(g)] = 150000 + 25000LL * (g % 10);
            tJabatan[size_t(g)] = 100000 + 1000LL * g;
            rumah[size_t(g)] = 250000 + 10000LL * (g % 25);
            const QByteArray k = angka(g);
            tulis(jab, {k, namaJabatan(g).toLatin1(), angka(gajiDasar[size_t(g)])});
            tulis(tun, {k, angka(transport[size_t(g)]), angka(tJabatan[size_t(g)]), angka(rumah[size_t(g)])});
        }
        sqlite3_stmt *unit = siapkan("insert into Unit_Kerja values (?, ?)");
        sqlite3_stmt *wil = siapkan("insert into Wilayah values (?, ?)");
        const char *const kUnit[] = {"Kantor Pusat", "Cabang Medan", "Cabang Bandung", "Cabang Surabaya",
                                     "Cabang Makassar", "Gudang Cikarang", "Pabrik Karawang", "Cabang Semarang"};
        const char *const kWilayah[] = {"Jakarta", "Sumatera Utara", "Jawa Barat", "Jawa Timur",
                                        "Sulawesi Selatan", "Jawa Tengah", "Bali", "Kalimantan Timur"};
        for (int k = 0; k < jumlah(kUnit); ++k) {
            tulis(unit, {QString::asprintf("U%02d", k + 1).toLatin1(), kUnit[k]});
            tulis(wil, {QString::asprintf("W%02d", k + 1).toLatin1(), kWilayah[k]});
        }

        // Employees, in the order they were taken on.
        const int n = m_u.pegawai;
        const size_t nn = size_t(std::max(0, n));
        std::vector<QByteArray> nomor(nn), nama(nn);
        std::vector<int> grade(nn), anak(nn), tahun(nn);
        std::vector<char> perempuan(nn);
        sqlite3_stmt *peg = siapkan("insert into DataPegawai values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        QRandomGenerator acak(42);
        for (int i = 0; i < n; ++i) {
            const size_t s = size_t(i);
            nomor[s] = nomorInduk(i).toLatin1();
            nama[s] = namaPegawai(i).toLatin1();
            grade[s] = std::min(nJabatan, peringkat(i));
            const int r = int(acak.bounded(100));
            const char *agama = kAgama[r < 85 ? 0 : r < 92 ? 1 : r < 95 ? 2 : r < 97 ? 3 : r < 99 ? 4 : 5];
            perempuan[s] = acak.bounded(2);
            const bool kawin = acak.bounded(3) != 0;
            anak[s] = kawin ? int(acak.bounded(5)) : 0;
            tahun[s] = 1975 + int((long long)i * 30 / std::max(1, n));
            tulis(peg, {nomor[s], nama[s], namaJabatan(grade[s]).toLatin1(), angka(grade[s]), agama,
                        perempuan[s] ? "Perempuan" : "Laki-Laki", kawin ? "Kawin" : "Single", angka(anak[s]),
                        QString::asprintf("%d/%d/%d", 1 + acak.bounded(12), 1 + acak.bounded(28), tahun[s]).toLatin1()});
        }

        // Payroll rows, month by month, in one fixed order of the employees.
        std::vector<int> urutan(nn);
        std::iota(urutan.begin(), urutan.end(), 0);
        std::shuffle(urutan.begin(), urutan.end(), QRandomGenerator(7));
        sqlite3_stmt *gaji = siapkan("insert into Gaji_Pegawai values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        char buf[25][32];
        int ditulis = 0;
        int m = 0;
        for (; ditulis < m_u.gaji && n > 0; ++m) {
            const int dibayar = dibayarBulan(m);
            std::snprintf(buf[1], sizeof buf[1], "%d/25/%02d", m % 12 + 1, (4 + m / 12) % 100);
            for (int i : urutan) {
                if (i >= dibayar)
                    continue;
                if (ditulis == m_u.gaji)
                    break;
                const size_t s = size_t(i);
                const long long dasar = gajiDasar[size_t(grade[s])];
                const long long indek = dasar / 10, pensiun = dasar * 475 / 10000;
                const long long jumlahGaji = dasar + indek - pensiun;
                const long long tRumah = rumah[size_t(grade[s])], tTransport = transport[size_t(grade[s])];
                const long long tJab = tJabatan[size_t(grade[s])];
                const long long premi = 50000 + 10000LL * (i % 5), pokok = 120000 + 30000LL * anak[s];
                const long long widuan = 5000LL * std::max(0, 2004 - tahun[s]);
                const long long tunjangan = tRumah + tTransport + tJab + premi + pokok + widuan;
                const long long pot[9] = {i % 4 == 0 ? 25000 : 0, jumlahGaji * 25 / 1000, 0,
                                          i % 7 == 0 ? 350000 : 0, i % 5 == 0 ? 500000 : 0, 10000,
                                          perempuan[s] ? 5000 : 0, 25000, 0};
                const long long potongan = std::accumulate(pot, pot + 9, 0LL);
                const long long amounts[22] = {dasar,  indek,     pensiun, jumlahGaji, tRumah, tTransport,
                                               tJab,   premi,     pokok,   widuan,     tunjangan, pot[0],
                                               pot[1], pot[2],    pot[3],  pot[4],     pot[5],  pot[6],
                                               pot[7], pot[8],    potongan, jumlahGaji + tunjangan - potongan};
                S.bind_text(gaji, 1, nomor[s].constData(), int(nomor[s].size()), kStatic);
                S.bind_text(gaji, 2, buf[1], -1, kStatic);
                S.bind_text(gaji, 3, nama[s].constData(), int(nama[s].size()), kStatic);
                for (int a = 0; a < 22; ++a) {
                    std::snprintf(buf[3 + a], sizeof buf[3 + a], "%lld", amounts[a]);
                    S.bind_text(gaji, 4 + a, buf[3 + a], -1, kStatic);
                }
                if (S.step(gaji) != Sqlite::DONE)
                    gagal(S.errmsg(db));
                S.reset(gaji);
                ++ditulis;
            }
        }
        m_bulanDitulis = m;
        for (sqlite3_stmt *st : {jab, tun, unit, wil, peg, gaji})
            S.finalize(st);
        jalankan(db, "COMMIT");
        jalankan(db, "ANALYZE");
        jalankan(db, "PRAGMA journal_mode = WAL");
        S.close(db);
    }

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
    explicit SqliteSendiri(const QString &path) : m_path(path.toUtf8())
    {
        if (S.open_v2(m_path.constData(), &m_db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
            gagal("cannot open the database");
        S.busy_timeout(m_db, 5000);
    }
    ~SqliteSendiri() { S.close(m_db); }
    SqliteSendiri(const SqliteSendiri &) = delete;
    SqliteSendiri &operator=(const SqliteSendiri &) = delete;

    sqlite3 *db() const { return m_db; }
    const QByteArray &path() const { return m_path; }

    // Milliseconds for up to `n` rows (n < 0: every row); the rows read go
    // to `dapat`. Each value binds one placeholder, in order. Read once
    // untimed first, so that SQLite is timed warm, as it runs on its own.
    double waktu(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat = nullptr) const
    {
        ukur(m_db, sql, nilai, n, nullptr);
        return ukur(m_db, sql, nilai, n, dapat);
    }

    // Once only, for a statement that changes what it reads (a delete).
    double waktuSekali(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat = nullptr) const
    {
        return ukur(m_db, sql, nilai, n, dapat);
    }

    // The same on a connection opened for it (its cache empty), the
    // statement prepared once before, as the window's may be: a cold start.
    double waktuDingin(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat = nullptr) const
    {
        sqlite3 *db = nullptr;
        if (S.open_v2(m_path.constData(), &db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
            gagal("cannot open the database");
        sqlite3_stmt *st = nullptr;
        if (S.prepare_v2(db, sql.c_str(), -1, &st, nullptr) == Sqlite::OK)
            S.finalize(st);
        const double ms = ukur(db, sql, nilai, n, dapat);
        S.close(db);
        return ms;
    }

    // The statement's placeholders.
    int parameter(const std::string &sql) const
    {
        sqlite3_stmt *st = nullptr;
        if (S.prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != Sqlite::OK)
            return 0;
        const int n = S.bind_parameter_count(st);
        S.finalize(st);
        return n;
    }

    // SQLite's plan for the statement with these values, its lines joined.
    std::string rencana(const std::string &sql, const QList<QByteArray> &nilai) const
    {
        const std::string teks = "explain query plan " + sql;
        sqlite3_stmt *st = nullptr;
        if (S.prepare_v2(m_db, teks.c_str(), -1, &st, nullptr) != Sqlite::OK)
            return S.errmsg(m_db);
        for (int i = 0; i < nilai.size() && i < S.bind_parameter_count(st); ++i)
            S.bind_text(st, i + 1, nilai.at(i).constData(), int(nilai.at(i).size()), kStatic);
        std::string hasil;
        while (S.step(st) == Sqlite::ROW) {
            if (!hasil.empty())
                hasil += "; ";
            hasil += reinterpret_cast<const char *>(S.column_text(st, 3));
        }
        S.finalize(st);
        return hasil;
    }

private:
    static double ukur(sqlite3 *db, const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat)
    {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt *st = nullptr;
        if (S.prepare_v2(db, sql.c_str(), -1, &st, nullptr) != Sqlite::OK)
            gagal(S.errmsg(db));
        if (S.bind_parameter_count(st) != nilai.size())
            gagal(qPrintable(QStringLiteral("%1 values for the statement %2").arg(nilai.size()).arg(sql.c_str())));
        for (int i = 0; i < nilai.size(); ++i)
            S.bind_text(st, i + 1, nilai.at(i).constData(), int(nilai.at(i).size()), kStatic);
        const int kolom = S.column_count(st);
        int baris = 0;
        int rc = Sqlite::ROW;
        volatile size_t jejakNilai = 0;
        while ((n < 0 || baris < n) && (rc = S.step(st)) == Sqlite::ROW) {
            for (int c = 0; c < kolom; ++c)
                if (const unsigned char *s = S.column_text(st, c))
                    jejakNilai = jejakNilai + s[0];
            ++baris;
        }
        if (rc != Sqlite::ROW && rc != Sqlite::DONE)
            gagal(S.errmsg(db));
        S.finalize(st);
        const double ms = msSejak(t);
        if (dapat)
            *dapat = baris;
        return ms;
    }

    QByteArray m_path;
    sqlite3 *m_db = nullptr;
};

// ---- Painting and keys ----------------------------------------------------------

// Notes when a widget paints.
class PengamatLukis : public QObject
{
public:
    explicit PengamatLukis(QWidget *w) : m_w(w) { w->installEventFilter(this); }
    ~PengamatLukis() override
    {
        if (m_w)
            m_w->removeEventFilter(this);
    }

    void mulai() { m_dilukis = false; }

    // Runs the pending events until the widget has painted; should nothing
    // have made it paint, it paints now.
    void tunggu()
    {
        for (int i = 0; i < 20 && !m_dilukis; ++i)
            QCoreApplication::processEvents();
        if (!m_dilukis && m_w)
            m_w->repaint();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            m_dilukis = true;
        return false;
    }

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

inline Qt::Key kunci(QChar c)
{
    return c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
}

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
inline Sampel satuKunci(const Kotak &k, PengamatLukis &p, const SqliteSendiri &sq, Qt::Key key, const QString &teks,
                        bool dingin)
{
    Sampel s;
    s.dingin = dingin;
    s.apa = key == Qt::Key_Backspace ? QStringLiteral("Backspace") : QLatin1Char('\'') + teks + QLatin1Char('\'');
    QElapsedTimer t;
    jejak::mulai();
    p.mulai();
    if (k.dariTekan)
        t.start();
    QTest::sendKeyEvent(QTest::Press, k.kotak, key, teks, Qt::NoModifier);
    if (!k.dariTekan) {
        p.mulai();
        t.start();
    }
    QTest::sendKeyEvent(QTest::Release, k.kotak, key, teks, Qt::NoModifier);
    p.tunggu();
    s.jendela = msSejak(t);
    const std::vector<jejak::Catatan> cat = jejak::selesai();

    s.teks = k.kotak->text();
    s.perintah = jejak::dimulai(cat);
    const jejak::Catatan *c = jejak::pilihan(cat);
    if (!c)
        return s;
    s.sql = c->sql;
    s.nilai = (k.awalan ? s.teks + QLatin1Char('%') : s.teks).toUtf8();
    const int n = k.model && k.model->canFetchMore() ? k.model->rowCount() : -1;
    s.sqlite = dingin ? sq.waktuDingin(s.sql, {s.nilai}, n, &s.baris) : sq.waktu(s.sql, {s.nilai}, n, &s.baris);
    if (k.model) {
        if (k.model->rowCount() < s.baris)
            gagal(qPrintable(QStringLiteral("the grid shows %1 rows where SQLite finds %2 (\"%3\")")
                                 .arg(k.model->rowCount())
                                 .arg(s.baris)
                                 .arg(s.teks)));
        s.sqlite256 = sq.waktu(s.sql, {s.nilai}, 256);
    }
    return s;
}

// Types each word into the box letter by letter, then takes it back with
// Backspace to the empty box (which lists everything); one sample per key.
// With `dingin` the window has just opened: its first key is the cold one.
inline void ketikKata(const Kotak &k, const QStringList &kata, const SqliteSendiri &sq, Hasil &h, bool dingin)
{
    PengamatLukis p(k.lukis);
    k.kotak->setFocus(Qt::OtherFocusReason);
    k.kotak->clear();
    QCoreApplication::processEvents();
    for (const QString &w : kata) {
        for (const QChar c : w) {
            h.sampel.push_back(satuKunci(k, p, sq, kunci(c), QString(c), dingin));
            dingin = false;
        }
        for (int batas = 100; !k.kotak->text().isEmpty() && batas > 0; --batas)
            h.sampel.push_back(satuKunci(k, p, sq, Qt::Key_Backspace, QString(), false));
    }
}

// ---- Printing -------------------------------------------------------------------

inline std::vector<double> kolom(const Hasil &h, double Sampel::*f)
{
    std::vector<double> v;
    for (const Sampel &s : h.sampel)
        if (s.*f >= 0)
            v.push_back(s.*f);
    return v;
}

inline double maksJendela(const Hasil &h)
{
    return persentil(kolom(h, &Sampel::jendela), 1.0);
}
inline double p99Jendela(const Hasil &h)
{
    return persentil(kolom(h, &Sampel::jendela), 0.99);
}

inline const char *tercapai(bool ya)
{
    return ya ? "met" : "NOT met";
}

inline QString tampilTeks(const QString &t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The action, and for a key the box's text after it.
inline QString namaAksi(const Sampel &x)
{
    const bool kunci = x.apa.startsWith(QLatin1Char('\'')) || x.apa == QLatin1String("Backspace");
    return kunci || !x.teks.isEmpty() ? x.apa + QStringLiteral(" -> ") + tampilTeks(x.teks) : x.apa;
}

// Median, p99 and maximum of the window and of SQLite, their ratios, the
// verdict against the goals, and, where a goal is missed, where the slow
// actions came from.
inline void cetak(const Hasil &h, const SqliteSendiri *sq)
{
    const std::vector<double> j = kolom(h, &Sampel::jendela), s = kolom(h, &Sampel::sqlite),
                              b = kolom(h, &Sampel::sqlite256);
    std::printf("\n== %s\n", qPrintable(h.judul));
    std::printf("   %s: %zu measured\n", qPrintable(h.cara), j.size());
    if (h.sampel.empty())
        return;

    // The statements timed in SQLite, with the plan for the first value.
    std::vector<std::string> sql;
    int perintahMin = 1 << 30, perintahMaks = 0;
    for (const Sampel &x : h.sampel) {
        perintahMin = std::min(perintahMin, x.perintah);
        perintahMaks = std::max(perintahMaks, x.perintah);
        if (!x.sql.empty() && std::find(sql.begin(), sql.end(), x.sql) == sql.end()) {
            sql.push_back(x.sql);
            std::printf("   statement: %s\n", x.sql.c_str());
            if (sq && sq->parameter(x.sql) > 0)
                std::printf("     plan for %s: %s\n", tampilTeks(QString::fromUtf8(x.nilai)).toUtf8().constData(),
                            sq->rencana(x.sql, {x.nilai}).c_str());
            else if (sq)
                std::printf("     plan: %s\n", sq->rencana(x.sql, {}).c_str());
        }
    }
    std::printf("   statements the window started each time: %d", perintahMin);
    if (perintahMaks != perintahMin)
        std::printf(" to %d", perintahMaks);
    std::printf("\n");

    for (const Sampel &x : h.sampel) {
        if (!x.dingin)
            continue;
        std::printf("   cold (%s), %s: window %.2f ms", qPrintable(h.dingin), qPrintable(namaAksi(x)), x.jendela);
        if (x.sqlite >= 0)
            std::printf(", SQLite %.2f ms (%d rows, on a connection opened for it)", x.sqlite, x.baris);
        std::printf("\n");
    }

    int layar = 0;
    for (const Sampel &x : h.sampel)
        layar = std::max(layar, x.baris);
    auto baris = [](const char *nama, const std::vector<double> &v) {
        std::printf("   %-42s %9.3f %9.3f %9.3f ms\n", nama, median(v), persentil(v, 0.99), persentil(v, 1.0));
    };
    auto rasio = [&](const char *nama, const std::vector<double> &v) {
        auto r = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("   %-42s %9.1f %9.1f %9.1f\n", nama, r(median(j), median(v)), r(persentil(j, 0.99), persentil(v, 0.99)),
                    r(persentil(j, 1.0), persentil(v, 1.0)));
    };
    std::printf("   %-42s %9s %9s %9s\n", "", "median", "p99", "max");
    baris(qPrintable(QStringLiteral("window: ") + h.waktu), j);
    const QString namaSqlite = h.adaLayar ? QStringLiteral("SQLite: first screen (up to %1 rows)").arg(layar)
                                          : QStringLiteral("SQLite: the same statements");
    if (!s.empty()) {
        baris(qPrintable(namaSqlite), s);
        if (!b.empty())
            baris("SQLite: first 256 rows", b);
        rasio(h.adaLayar ? "ratio window / first screen" : "ratio window / SQLite", s);
        if (!b.empty())
            rasio("ratio window / first 256 rows", b);
    } else {
        std::printf("   SQLite: the window ran no statement\n");
    }
    const double maks = persentil(j, 1.0), p99 = persentil(j, 0.99);
    std::printf("   verdict: goal max < %.0f ms: %s; p99 < %.0f ms: %s\n", kGoalMaks, tercapai(maks < kGoalMaks), kGoalP99,
                tercapai(p99 < kGoalP99));

    if (maks < kGoalMaks && p99 < kGoalP99)
        return;
    // Where the slow ones came from: over 16 ms, or over 8 ms where only
    // the p99 goal is missed.
    const double batas = maks >= kGoalMaks ? kGoalMaks : kGoalP99;
    std::vector<const Sampel *> lambat;
    for (const Sampel &x : h.sampel)
        if (x.jendela >= batas)
            lambat.push_back(&x);
    std::sort(lambat.begin(), lambat.end(), [](const Sampel *a, const Sampel *b) { return a->jendela > b->jendela; });
    const auto lebih = [&](double g) {
        return std::count_if(j.begin(), j.end(), [g](double v) { return v >= g; });
    };
    std::printf("   over %.0f ms: %ld, over %.0f ms: %ld of %zu; the slowest:\n", kGoalMaks, long(lebih(kGoalMaks)),
                kGoalP99, long(lebih(kGoalP99)), j.size());
    for (size_t i = 0; i < lambat.size() && i < 8; ++i) {
        const Sampel &x = *lambat[i];
        std::printf("     %8.2f ms  %s%s", x.jendela, qPrintable(namaAksi(x)), x.dingin ? " (cold)" : "");
        if (x.sqlite >= 0) {
            std::printf("; SQLite %.2f ms for %d rows", x.sqlite, x.baris);
            if (x.sqlite256 >= 0)
                std::printf(", %.2f ms for 256", x.sqlite256);
            if (sq && !x.sql.empty())
                std::printf("; plan: %s", sq->rencana(x.sql, {x.nilai}).c_str());
        } else {
            std::printf("; no statement");
        }
        if (!x.catatan.isEmpty())
            std::printf("; %s", qPrintable(x.catatan));
        std::printf("\n");
    }
}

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
inline void cetakRingkasan(const std::vector<Hasil> &semua)
{
    std::printf("\nsummary against the goals (max < %.0f ms, p99 < %.0f ms):\n", kGoalMaks, kGoalP99);
    for (const Hasil &h : semua) {
        const double maks = maksJendela(h), p99 = p99Jendela(h);
        std::printf("  %-7s max %8.2f ms  p99 %7.2f ms  %s\n", maks < kGoalMaks && p99 < kGoalP99 ? "met" : "NOT met",
                    maks, p99, qPrintable(h.judul));
    }
}

} // namespace bench

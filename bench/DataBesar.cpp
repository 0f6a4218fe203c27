// What the benchmarks share: see DataBesar.h.
#include "DataBesar.h"

#include "app/Aplikasi.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <dlfcn.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <thread>
#include <type_traits>

namespace bench {

// ---- SQLite itself ---------------------------------------------------------------

bool Sqlite::muat()
{
    // Loads the SQLite shared library at run time instead of linking it; RTLD_NOW resolves every
    // symbol at once, and RTLD_LOCAL keeps those symbols out of the global namespace. Returns
    // false when the library is absent.
    void *h = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return false;
    // ambil casts dlsym's result to the exact pointer type of the member it fills, so one generic
    // lambda serves every signature.
    auto ambil = [h](auto &f, const char *nama) {
        f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, nama));
        return f != nullptr;
    };
    // The && chain stops at the first symbol not found and returns false, which leaves the later
    // members unset; mulai treats false as fatal.
    return ambil(open_v2, "sqlite3_open_v2") && ambil(close, "sqlite3_close") && ambil(exec, "sqlite3_exec")
           && ambil(prepare_v2, "sqlite3_prepare_v2") && ambil(bind_text, "sqlite3_bind_text")
           && ambil(bind_blob, "sqlite3_bind_blob") && ambil(bind_int64, "sqlite3_bind_int64")
           && ambil(bind_parameter_count, "sqlite3_bind_parameter_count") && ambil(step, "sqlite3_step")
           && ambil(reset, "sqlite3_reset") && ambil(finalize, "sqlite3_finalize")
           && ambil(column_count, "sqlite3_column_count") && ambil(column_text, "sqlite3_column_text")
           && ambil(sql, "sqlite3_sql") && ambil(errmsg, "sqlite3_errmsg")
           && ambil(busy_timeout, "sqlite3_busy_timeout") && ambil(changes, "sqlite3_changes")
           && ambil(trace_v2, "sqlite3_trace_v2") && ambil(auto_extension, "sqlite3_auto_extension");
}

// The one shared table of SQLite entry points, filled by muat in mulai and used by every function
// below.
Sqlite S;
// Prefix for error and usage messages; mulai replaces it with the running benchmark's name.
const char *g_program = "bench";

// Prints the reason after the program name and exits with status 1, so it never returns.
void gagal(const char *apa)
{
    std::fprintf(stderr, "%s: %s\n", g_program, apa);
    std::exit(1);
}

double msSejak(const QElapsedTimer &t)
{
    // Converts nanoseconds to fractional milliseconds, e.g. 2,500,000 ns gives 2.5.
    return double(t.nsecsElapsed()) / 1e6;
}

// ---- The machine's own pauses ------------------------------------------------------

namespace {

// A pause: from when the thread went to sleep until it woke, on the clock
// QElapsedTimer reads (CLOCK_MONOTONIC), in ns.
struct Jeda {
    // dari and sampai are jamNs readings taken around one sleep of the probe thread.
    qint64 dari = 0;
    qint64 sampai = 0;
};

// Guards g_jeda, because the probe thread appends to it while the measuring thread reads it.
std::mutex g_jedaMutex;
// A single thread appends to it in time order, so the newest pause is at the back; jedaMesinSejak
// relies on that order.
std::vector<Jeda> g_jeda;

qint64 jamNs()
{
    // Reads the same clock QElapsedTimer uses, so jedaMesinSejak can line its readings up with a
    // timer's elapsed time.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The processor the probe keeps to, and every processor.
cpu_set_t g_cpuProbe;
// g_cpuSemua keeps the affinity mask the process had at start, so that SeProsesor can restore it.
cpu_set_t g_cpuSemua;

void awasiMesin()
{
    // The static flag stops a second call from starting another probe thread.
    static bool berjalan = false;
    if (berjalan)
        return;
    berjalan = true;
    // Records the full mask first. It then takes the processor the calling thread happens to be
    // running on at this moment as the probe's processor.
    sched_getaffinity(0, sizeof g_cpuSemua, &g_cpuSemua);
    CPU_ZERO(&g_cpuProbe);
    CPU_SET(sched_getcpu(), &g_cpuProbe);
    // The probe pins itself to that processor and loops forever. It is detached, so it lives until
    // the process exits.
    std::thread([] {
        sched_setaffinity(0, sizeof g_cpuProbe, &g_cpuProbe);
        // A sleep of 1 ms that takes more than 3 ms was a pause.
        constexpr qint64 kTidur = 1000000, kLambat = 3000000;
        for (;;) {
            const qint64 a = jamNs();
            std::this_thread::sleep_for(std::chrono::nanoseconds(kTidur));
            const qint64 b = jamNs();
            // Example: a 1 ms sleep measured from 10.000 ms to 14.200 ms took 4.2 ms, which is
            // over 3 ms, so it is stored as a pause from 10.000 to 14.200.
            if (b - a > kLambat) {
                std::lock_guard<std::mutex> kunci(g_jedaMutex);
                g_jeda.push_back({a, b});
            }
        }
    }).detach();
}

} // namespace

// Pins the calling thread to the probe's processor for the object's lifetime, so the pauses the
// probe sees happened on the processor doing the measured work.
SeProsesor::SeProsesor()
{
    sched_setaffinity(0, sizeof g_cpuProbe, &g_cpuProbe);
}

// Restores the mask saved in awasiMesin, not whatever mask the thread had before the constructor
// ran.
SeProsesor::~SeProsesor()
{
    sched_setaffinity(0, sizeof g_cpuSemua, &g_cpuSemua);
}

// Returns, in ms, the longest part of any recorded pause that overlaps the timer's span from its
// start until now, or 0 when no pause overlaps.
double jedaMesinSejak(const QElapsedTimer &t)
{
    const qint64 akhir = jamNs();
    // Moves the timer's start onto the jamNs clock by subtracting its elapsed time from now.
    const qint64 awal = akhir - t.nsecsElapsed();
    qint64 terpanjang = 0;
    std::lock_guard<std::mutex> kunci(g_jedaMutex);
    // Walks from the newest pause backwards and stops at the first one that ended before the span
    // began, since older pauses cannot overlap. Example: span 100–110 ms and pause 95–104 ms give
    // min(104,110) − max(95,100) = 4 ms. A pause still in progress is not counted, because the
    // probe records it only after waking.
    for (auto it = g_jeda.rbegin(); it != g_jeda.rend() && it->sampai > awal; ++it)
        terpanjang = std::max(terpanjang, std::min(it->sampai, akhir) - std::max(it->dari, awal));
    return double(terpanjang) / 1e6;
}

// Counts the pauses recorded over the whole run that are strictly longer than ms.
int jumlahJedaMesin(double ms)
{
    std::lock_guard<std::mutex> kunci(g_jedaMutex);
    return int(std::count_if(g_jeda.begin(), g_jeda.end(),
                             [ms](const Jeda &j) { return double(j.sampai - j.dari) / 1e6 > ms; }));
}

double jedaMesinTerpanjang()
{
    // Longest pause recorded in the whole run, in ms; 0 if there were none.
    qint64 terpanjang = 0;
    std::lock_guard<std::mutex> kunci(g_jedaMutex);
    for (const Jeda &j : g_jeda)
        terpanjang = std::max(terpanjang, j.sampai - j.dari);
    return double(terpanjang) / 1e6;
}

// ---- Statistics ------------------------------------------------------------------

double median(std::vector<double> v)
{
    // Takes the vector by value, so sorting leaves the caller's copy alone; returns 0 for empty
    // input.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An odd size takes the middle value; an even size averages the two middle values, e.g.
    // {1,3,5,9} gives (3+5)/2 = 4.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double persentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // The index is p times the size rounded down, clamped to the last element, so p = 1.0 gives
    // the maximum. Example: with 200 values, p = 0.99 gives index 198, the second largest; with 50
    // values it gives index 49, the largest.
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// ---- Memory ------------------------------------------------------------------------

long rssKb()
{
    // Returns the resident set size in kB from the VmRSS line, or -1 if the file cannot be read or
    // has no such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &baris : f.readAll().split('\n'))
        if (baris.startsWith("VmRSS:"))
            return baris.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// VmHWM is the peak resident size in kB, and dividing by 1024 gives MB, e.g. 204800 kB gives
// 200.0; returns -1 on failure.
double puncakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &baris : f.readAll().split('\n'))
        if (baris.startsWith("VmHWM:"))
            return baris.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Runs this same executable again with arg as its arguments and returns what the child wrote to
// stdout; the child's stderr goes straight to ours.
QByteArray jalankanAnak(const QStringList &arg, int batasDetik)
{
    // Flushes first, so whatever this process has already printed comes out before anything the
    // child writes.
    std::fflush(stdout);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), arg);
    // A timeout after batasDetik seconds, a crash or a non-zero exit code all end this process
    // through gagal.
    if (!p.waitForFinished(batasDetik * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        gagal(qPrintable(QStringLiteral("the child run %1 failed").arg(arg.join(QLatin1Char(' ')))));
    return p.readAllStandardOutput();
}

namespace jejak {

// g is the recording shared by panggil, mulai and selesai: whether recording is on, the records,
// and a map from statement pointer to record index.
Keadaan g;

// Trace callback that pasang installs on each connection. It does nothing unless recording is on,
// and it always returns 0.
int panggil(unsigned jenis, void *, void *p, void *x)
{
    if (!g.aktif)
        return 0;
    // On a statement start, x is its SQL text. A new record is made and the statement pointer is
    // mapped to it, replacing any earlier mapping, so later rows count toward the latest run.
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

// Auto-extension entry point: SQLite calls it for each connection opened after mulai registered
// it, and it asks for statement-start and row events on that connection.
int pasang(sqlite3 *db, const char **, const void *)
{
    S.trace_v2(db, Sqlite::TRACE_STMT | Sqlite::TRACE_ROW, &panggil, nullptr);
    return Sqlite::OK;
}

void mulai()
{
    // Clears both containers before switching recording on, which also gives the moved-from vector
    // left by selesai a known empty state.
    g.catatan.clear();
    g.indeks.clear();
    g.aktif = true;
}

std::vector<Catatan> selesai()
{
    // Stops recording and hands the records to the caller by move.
    g.aktif = false;
    return std::move(g.catatan);
}

const Catatan *pilihan(const std::vector<Catatan> &c)
{
    // Returns the first record that began during the window and is a SELECT, ignoring leading
    // whitespace and case, or null when there is none. Continuations are skipped.
    for (const Catatan &x : c)
        if (!x.lanjutan && QByteArray::fromStdString(x.sql).trimmed().toLower().startsWith("select"))
            return &x;
    return nullptr;
}

int dimulai(const std::vector<Catatan> &c)
{
    // Number of statements that began while recording, leaving out continuations.
    return int(std::count_if(c.begin(), c.end(), [](const Catatan &x) { return !x.lanjutan; }));
}

} // namespace jejak

void pesanQt(QtMsgType jenis, const QMessageLogContext &konteks, const QString &pesan)
{
    // Drops two known messages, matched by prefix, and prints every other message to stderr in the
    // installed log format.
    if (pesan.startsWith(QLatin1String("This plugin does not support"))
        || pesan.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(jenis, konteks, pesan)));
}

void sebelumAplikasi()
{
    // Has to run before the application object exists, because the platform plugin is chosen at
    // that point. Selects offscreen unless the environment already names a platform, then installs
    // pesanQt.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&pesanQt);
}

void mulai(const char *program)
{
    // Loads SQLite and registers the trace hook before any connection is opened, because the auto
    // extension reaches only connections opened afterwards. Starts the pause probe last, on
    // whichever processor this thread is running on at that moment. A missing library ends the
    // program.
    g_program = program;
    app::siapkanAplikasi();
    // Fixes the default locale, so numbers formatted through QLocale look the same on every
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (!S.muat())
        gagal("cannot load libsqlite3.so.0");
    S.auto_extension(reinterpret_cast<void (*)(void)>(&jejak::pasang));
    awasiMesin();
}

void cetakBeban(const char *kapan)
{
    // Prints the first three fields of /proc/loadavg labelled with kapan; they print as empty if
    // the file cannot be read.
    QFile f(QStringLiteral("/proc/loadavg"));
    QByteArray v;
    if (f.open(QIODevice::ReadOnly))
        v = f.readAll().split(' ').mid(0, 3).join(' ');
    std::printf("load average %s: %s (%d processors)\n", kapan, v.constData(), QThread::idealThreadCount());
}

void bacaOpsi(const QStringList &arg, std::initializer_list<Opsi> opsi)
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
    // Reads the arguments as name–value pairs starting at index 1, and a name may be any of an
    // option's aliases. Example: "--gaji 500" stores 500 through that option's pointer. An unknown
    // name, a missing or non-integer value, or a value below 1 prints the usage and exits with
    // status 2.
    for (int i = 1; i < arg.size(); i += 2) {
        const Opsi *cocok = nullptr;
        // If two options share an alias, the one listed last wins.
        for (const Opsi &o : opsi)
            if (o.nama.contains(arg.at(i)))
                cocok = &o;
        bool ok = false;
        const int v = i + 1 < arg.size() ? arg.at(i + 1).toInt(&ok) : 0;
        // pakai exits, so cocok is never null where it is used below.
        if (!cocok || !ok || v < 1)
            pakai();
        *cocok->nilai = v;
    }
}

// ---- The large database ----------------------------------------------------------

namespace {

// Name parts for generated employees; namaPegawai picks from them with a seed fixed per employee.
const char *const kDepan[] = {
    "Budi",   "Siti",    "Agus",    "Dewi",    "Eko",     "Sri",     "Andi",   "Rina",   "Joko",    "Wati",
    "Hendra", "Yuni",    "Bambang", "Lestari", "Dedi",    "Ratna",   "Fajar",  "Indah",  "Gita",    "Hadi",
    "Intan",  "Joni",    "Kartika", "Lukman",  "Maya",    "Nur",     "Oki",    "Putri",  "Rudi",    "Sari",
    "Taufik", "Umi",     "Vina",    "Wahyu",   "Yanto",   "Zainal",  "Ahmad",  "Bayu",   "Citra",   "Dian",
    "Erni",   "Fitri",   "Gunawan", "Hesti",   "Irfan",   "Jihan",   "Kurnia", "Lina",   "Mulyadi", "Novi",
    "Purnomo", "Rahmat", "Slamet",  "Tri",     "Utami",   "Wulan",   "Yusuf",  "Zahra",  "Anton",   "Bunga"};
const char *const kTengah[] = {"Nur", "Dwi", "Tri", "Eka", "Sri", "Ayu", "Adi", "Dewi", "Putra", "Rahma"};
const char *const kBelakang[] = {
    "Santoso",   "Aminah",    "Wijaya",     "Lestari",   "Pratama",     "Hartono",   "Kusuma",     "Saputra",
    "Nugroho",   "Wibowo",    "Setiawan",   "Rahayu",    "Susanto",     "Purnamasari", "Hidayat",  "Siregar",
    "Nasution",  "Simanjuntak", "Harahap",  "Lubis",     "Sitompul",    "Gunadi",    "Suryadi",    "Halim",
    "Tanjung",   "Pohan",     "Daulay",     "Rangkuti",  "Batubara",    "Sembiring", "Ginting",    "Tarigan",
    "Manurung",  "Sinaga",    "Panjaitan",  "Hutapea",   "Situmorang",  "Pangaribuan", "Sihombing", "Marpaung",
    "Permana",   "Firmansyah", "Hakim",     "Syahputra", "Ramadhan",    "Maulana",   "Kurniawan",  "Anggraini",
    "Handayani", "Fauzi",     "Prasetyo",   "Utomo",     "Budiman",     "Cahyono",   "Darmawan",   "Effendi",
    "Fadli",     "Gunawan",   "Irawan",     "Jatmiko"};
// namaJabatan combines three lists as the digits of one number, which gives 12 × 14 × 6 = 1008
// distinct titles before they repeat.
const char *const kJabatan[] = {"Kepala",   "Staf",      "Analis",      "Pengawas",   "Teknisi",   "Operator",
                                       "Pengelola", "Penata",   "Pembantu",    "Koordinator", "Sekretaris", "Bendahara"};
const char *const kBidang[] = {"Keuangan", "Umum",      "Personalia", "Gudang",  "Produksi", "Pemasaran", "Distribusi",
                                      "Perencanaan", "Teknik", "Pengadaan",  "Hukum",   "Humas",    "Logistik",  "Kepegawaian"};
const char *const kTingkat[] = {"I", "II", "III", "IV", "V", "VI"};
const char *const kAgama[] = {"Islam", "Kristen", "Katholik", "Hindu", "Budha", "Lain-lain"};

// Element count of a plain array, returned as int for use with bounded and with modulo.
template <typename T, size_t N>
constexpr int jumlah(T (&)[N])
{
    return int(N);
}
} // namespace

DataBesar::DataBesar(const Ukuran &u) : m_u(u)
{
    // Sizes the payroll as a number of months and a starting head count, then generates the
    // database and reports what it wrote and how long that took.
    if (!m_dir.isValid())
        gagal("cannot create a temporary folder");
    // Rows per employee, rounded up. Example: 1,000,000 rows for 100,000 employees gives 10, and
    // the months then come to (10·6+2)/5 = 12.
    const int per = std::max(1, (u.gaji + u.pegawai - 1) / std::max(1, u.pegawai));
    m_bulan = std::max(1, (per * 6 + 2) / 5); // ten rows each on average: twelve months
    // The start head count is 2·gaji/months − pegawai, clamped to [0, pegawai]; with the example,
    // 166,666 − 100,000 = 66,666. With a single month, everyone is there from the start.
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
    // Stops at pegawai, so the loop ends even if the months can never hold gaji rows.
    while (m_awal < u.pegawai && jumlahBaris() < u.gaji)
        ++m_awal;
    QElapsedTimer t;
    t.start();
    buat();
    // m_detik is the wall time of buat, in seconds.
    m_detik = t.elapsed() / 1000.0;
    std::printf("generated %d employees, %d positions and %d payroll rows (%d months) in %.1f s: %.0f MB\n",
                u.pegawai, u.jabatan, u.gaji, m_bulanDitulis, m_detik, QFileInfo(path()).size() / 1048576.0);
    std::fflush(stdout);
}

QString DataBesar::nomorInduk(int i) const
{
    // The year is (75 + i·30/pegawai) % 100, the same formula as tahun in buat. Example with
    // 200,000 employees and i = 123456: year 93, (i/1000)%100 = 23, i%1000 = 456. The first letter
    // comes from i/100000 = 1, giving 'B'; the second from (864192 + 4748) % 26 = 20, giving 'U'.
    // The result is "93/23/456/BU".
    const int tahun = (75 + int((long long)i * 30 / std::max(1, m_u.pegawai))) % 100;
    const int k = i / 100000;
    return QString::asprintf("%02d/%02d/%03d/%c%c", tahun, (i / 1000) % 100, i % 1000, 'A' + k % 26,
                             'A' + (i * 7 + i / 26) % 26);
}

QString DataBesar::namaPegawai(int i)
{
    // Seeded from i alone, so each employee's name is the same on every run, in whatever order the
    // names are asked for.
    QRandomGenerator g(quint32(i) * 2654435761u + 7u);
    QString n = QString::fromLatin1(kDepan[g.bounded(jumlah(kDepan))]);
    const int r = int(g.bounded(100));
    // r < 5 makes 5% of names a single word; 30% get a middle name, and 95% get a last name.
    if (r < 5) // one name only
        return n;
    if (r < 35)
        n += QLatin1Char(' ') + QString::fromLatin1(kTengah[g.bounded(jumlah(kTengah))]);
    return n + QLatin1Char(' ') + QString::fromLatin1(kBelakang[g.bounded(jumlah(kBelakang))]);
}

QString DataBesar::namaJabatan(int g)
{
    // Grades are 1-based. Examples: grade 1 gives "Kepala Keuangan I", grade 13 gives "Kepala Umum
    // I", and grade 169 gives "Kepala Keuangan II".
    const int j = g - 1;
    return QString::fromLatin1(kJabatan[j % jumlah(kJabatan)]) + QLatin1Char(' ')
           + QString::fromLatin1(kBidang[(j / jumlah(kJabatan)) % jumlah(kBidang)]) + QLatin1Char(' ')
           + QString::fromLatin1(kTingkat[(j / (jumlah(kJabatan) * jumlah(kBidang))) % jumlah(kTingkat)]);
}

int DataBesar::peringkat(int i) const
{
    // Seeded from i, it gives a grade uniform in 1..jabatan (always 1 when jabatan < 1) that stays
    // the same across runs.
    QRandomGenerator g(quint32(i) * 3266489917u + 3u);
    return 1 + int(g.bounded(std::max(1, m_u.jabatan)));
}

void DataBesar::jalankan(sqlite3 *db, const char *sql)
{
    char *pesan = nullptr;
    // Runs SQL that returns no rows. A failure ends the program with SQLite's message, or with the
    // statement itself when there is no message.
    if (S.exec(db, sql, nullptr, nullptr, &pesan) != Sqlite::OK)
        gagal(pesan ? pesan : sql);
}

void DataBesar::buat()
{
    QString why;
    // fixture::createDatabase makes the schema at path(), and the inserts below follow its column
    // order.
    if (!fixture::createDatabase(path(), &why))
        gagal(qPrintable(why));
    sqlite3 *db = nullptr;
    if (S.open_v2(path().toUtf8().constData(), &db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
        gagal("cannot open the generated database");
    // No journal, no syncing, and everything in one transaction while the new file fills; any
    // failure ends the program anyway.
    jalankan(db, "PRAGMA journal_mode = OFF");
    jalankan(db, "PRAGMA synchronous = OFF");
    // A negative cache size is counted in KiB, so this is about 256 MiB of page cache.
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
        // Parameters are bound from 1 in list order. After the step, the statement is reset so it
        // can be bound again for the next row.
        int k = 0;
        for (const QByteArray &v : nilai)
            S.bind_text(st, ++k, v.constData(), int(v.size()), kStatic);
        if (S.step(st) != Sqlite::DONE)
            gagal("insert failed");
        S.reset(st);
    };
    auto angka = [](long long v) { return QByteArray::number(v); };

    // At least one grade, even when jabatan < 1. The vectors are indexed by grade 1..nJabatan, and
    // slot 0 is unused.
    const int nJabatan = std::max(1, m_u.jabatan);
    std::vector<long long> gajiDasar(size_t(nJabatan) + 1), transport(size_t(nJabatan) + 1),
        tJabatan(size_t(nJabatan) + 1), rumah(size_t(nJabatan) + 1);
    sqlite3_stmt *jab = siapkan("insert into Jabatan values (?, ?, ?)");
    sqlite3_stmt *tun = siapkan("insert into Tunjangan values (?, ?, ?, ?)");
    for (int g = 1; g <= nJabatan; ++g) {
        // Example for grade 3: base 1,515,000, transport 150,000 + 25,000·3 = 225,000, position
        // allowance 103,000, housing 280,000.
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
    // Eight units and eight regions, keyed "U01".."U08" and "W01".."W08".
    for (int k = 0; k < jumlah(kUnit); ++k) {
        tulis(unit, {QString::asprintf("U%02d", k + 1).toLatin1(), kUnit[k]});
        tulis(wil, {QString::asprintf("W%02d", k + 1).toLatin1(), kWilayah[k]});
    }

    // Employees, in the order they were taken on.
    const int n = m_u.pegawai;
    const size_t nn = size_t(std::max(0, n));
    // Per-employee values kept in memory for the payroll rows below, indexed by employee number i.
    std::vector<QByteArray> nomor(nn), nama(nn);
    std::vector<int> grade(nn), anak(nn), tahun(nn);
    std::vector<char> perempuan(nn);
    sqlite3_stmt *peg = siapkan("insert into DataPegawai values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The fixed seed makes every run identical, but only as long as the calls to bounded keep this
    // same order.
    QRandomGenerator acak(42);
    for (int i = 0; i < n; ++i) {
        const size_t s = size_t(i);
        nomor[s] = nomorInduk(i).toLatin1();
        nama[s] = namaPegawai(i).toLatin1();
        grade[s] = std::min(nJabatan, peringkat(i));
        const int r = int(acak.bounded(100));
        // Religion shares by r: 85% for the first entry, then 7, 3, 2, 2 and 1%.
        const char *agama = kAgama[r < 85 ? 0 : r < 92 ? 1 : r < 95 ? 2 : r < 97 ? 3 : r < 99 ? 4 : 5];
        perempuan[s] = acak.bounded(2);
        // Two thirds are married, and only married employees get children, 0 to 4 of them.
        const bool kawin = acak.bounded(3) != 0;
        anak[s] = kawin ? int(acak.bounded(5)) : 0;
        // Years are spread evenly over 30 years from 1975 in employee order; nomorInduk takes its
        // year digits from the same formula.
        tahun[s] = 1975 + int((long long)i * 30 / std::max(1, n));
        tulis(peg, {nomor[s], nama[s], namaJabatan(grade[s]).toLatin1(), angka(grade[s]), agama,
                    perempuan[s] ? "Perempuan" : "Laki-Laki", kawin ? "Kawin" : "Single", angka(anak[s]),
                    QString::asprintf("%d/%d/%d", 1 + acak.bounded(12), 1 + acak.bounded(28), tahun[s]).toLatin1()});
    }

    // Payroll rows, month by month, in one fixed order of the employees.
    std::vector<int> urutan(nn);
    std::iota(urutan.begin(), urutan.end(), 0);
    // A shuffled order fixed by seed 7 and reused every month, so the rows of every month come out
    // in the same employee order.
    std::shuffle(urutan.begin(), urutan.end(), QRandomGenerator(7));
    sqlite3_stmt *gaji = siapkan("insert into Gaji_Pegawai values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // These are bound with the static flag, so each buffer must stay unchanged until the step.
    // buf[1] holds the month's date and buf[3..24] hold the 22 amounts.
    char buf[25][32];
    int ditulis = 0;
    int m = 0;
    // n > 0 keeps the loop from spinning when there are no employees; rows stop exactly at gaji.
    for (; ditulis < m_u.gaji && n > 0; ++m) {
        const int dibayar = dibayarBulan(m);
        // Month 0 is January 2004: m = 0 gives "1/25/04" and m = 13 gives "2/25/05".
        std::snprintf(buf[1], sizeof buf[1], "%d/25/%02d", m % 12 + 1, (4 + m / 12) % 100);
        for (int i : urutan) {
            // In month m only the first dibayar employees by number are paid, because employees
            // are numbered in hiring order.
            if (i >= dibayar)
                continue;
            if (ditulis == m_u.gaji)
                break;
            const size_t s = size_t(i);
            const long long dasar = gajiDasar[size_t(grade[s])];
            // Example with base 1,515,000: indek 151,500, pensiun 1,515,000·475/10000 = 71,962
            // (rounded down), jumlahGaji 1,594,538.
            const long long indek = dasar / 10, pensiun = dasar * 475 / 10000;
            const long long jumlahGaji = dasar + indek - pensiun;
            const long long tRumah = rumah[size_t(grade[s])], tTransport = transport[size_t(grade[s])];
            const long long tJab = tJabatan[size_t(grade[s])];
            const long long premi = 50000 + 10000LL * (i % 5), pokok = 120000 + 30000LL * anak[s];
            // 5,000 for each year that tahun lies before 2004, and nothing from 2004 on.
            const long long widuan = 5000LL * std::max(0, 2004 - tahun[s]);
            const long long tunjangan = tRumah + tTransport + tJab + premi + pokok + widuan;
            const long long pot[9] = {i % 4 == 0 ? 25000 : 0, jumlahGaji * 25 / 1000, 0,
                                      i % 7 == 0 ? 350000 : 0, i % 5 == 0 ? 500000 : 0, 10000,
                                      perempuan[s] ? 5000 : 0, 25000, 0};
            const long long potongan = std::accumulate(pot, pot + 9, 0LL);
            // Bound after NoInduk, date and name, in this order: gross parts, allowance parts, the
            // nine deductions, their total, and the net pay.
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
    // m was incremented after the last month the loop entered, so it counts the months written to,
    // including a partly filled last month.
    m_bulanDitulis = m;
    for (sqlite3_stmt *st : {jab, tun, unit, wil, peg, gaji})
        S.finalize(st);
    jalankan(db, "COMMIT");
    // ANALYZE gathers statistics for the query planner once the data is in. WAL is set last, so
    // later connections find the file in that mode.
    jalankan(db, "ANALYZE");
    jalankan(db, "PRAGMA journal_mode = WAL");
    S.close(db);
}

// ---- SQLite's own time ------------------------------------------------------------

SqliteSendiri::SqliteSendiri(const QString &path) : m_path(path.toUtf8())
{
    // One connection stays open for the object's lifetime. busy_timeout makes it wait up to 5 s on
    // a locked database instead of failing at once.
    if (S.open_v2(m_path.constData(), &m_db, Sqlite::OPEN_READWRITE, nullptr) != Sqlite::OK)
        gagal("cannot open the database");
    S.busy_timeout(m_db, 5000);
}

SqliteSendiri::~SqliteSendiri()
{
    S.close(m_db);
}

double SqliteSendiri::waktu(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat) const
{
    // The first run is untimed and warms the cache. Only the second run's time and row count are
    // returned.
    ukur(m_db, sql, nilai, n, nullptr);
    return ukur(m_db, sql, nilai, n, dapat);
}

double SqliteSendiri::waktuSekali(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat) const
{
    return ukur(m_db, sql, nilai, n, dapat);
}

double SqliteSendiri::waktuDingin(const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat) const
{
    // Uses a fresh connection so its page cache starts empty. The prepare-and-discard makes it
    // read the schema first, which keeps schema loading out of the timed run.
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

int SqliteSendiri::parameter(const std::string &sql) const
{
    sqlite3_stmt *st = nullptr;
    // A statement that fails to prepare reports 0 parameters.
    if (S.prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != Sqlite::OK)
        return 0;
    const int n = S.bind_parameter_count(st);
    S.finalize(st);
    return n;
}

std::string SqliteSendiri::rencana(const std::string &sql, const QList<QByteArray> &nilai) const
{
    // Returns the detail column (index 3) of each EXPLAIN QUERY PLAN row, joined by "; ", or
    // SQLite's error message when the statement will not prepare.
    const std::string teks = "explain query plan " + sql;
    sqlite3_stmt *st = nullptr;
    if (S.prepare_v2(m_db, teks.c_str(), -1, &st, nullptr) != Sqlite::OK)
        return S.errmsg(m_db);
    // Values beyond the parameter count are ignored, and parameters given no value stay NULL.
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

QByteArray SqliteSendiri::satuTeks(const char *sql, const QList<QByteArray> &nilai) const
{
    // Returns the first column of the first row as text, or an empty array when there is no row; a
    // prepare error ends the program.
    sqlite3_stmt *st = nullptr;
    if (S.prepare_v2(m_db, sql, -1, &st, nullptr) != Sqlite::OK)
        gagal(S.errmsg(m_db));
    for (int i = 0; i < nilai.size(); ++i)
        S.bind_text(st, i + 1, nilai.at(i).constData(), int(nilai.at(i).size()), kStatic);
    QByteArray hasil;
    if (S.step(st) == Sqlite::ROW)
        hasil = reinterpret_cast<const char *>(S.column_text(st, 0));
    S.finalize(st);
    return hasil;
}

std::pair<QByteArray, QByteArray> SqliteSendiri::rentangNomor(int jumlah, int baris) const
{
    // Picks NoInduk bounds around the middle: the first at row offset jumlah/2 − baris/2 in
    // NoInduk order, the last baris − 1 rows further on. Example with jumlah = 1,000,000 and baris
    // = 100: offsets 499,950, then 99. The offsets count payroll rows, and each NoInduk appears
    // once for every month it was paid.
    const QByteArray pertama = satuTeks("select NoInduk from Gaji_Pegawai order by NoInduk limit 1 offset ?",
                                        {QByteArray::number(std::max(0, jumlah / 2 - baris / 2))});
    const QByteArray terakhir = satuTeks("select NoInduk from Gaji_Pegawai where NoInduk >= ? order by NoInduk limit 1 "
                                         "offset ?",
                                         {pertama, QByteArray::number(std::max(0, baris - 1))});
    return {pertama, terakhir};
}

double SqliteSendiri::ukur(sqlite3 *db, const std::string &sql, const QList<QByteArray> &nilai, int n, int *dapat)
{
    // Times prepare, binding, stepping and finalize together. n < 0 reads every row, otherwise at
    // most n rows. The number of values must equal the statement's parameter count, or the program
    // ends.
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
    // Starts as ROW, so stopping at the n-th row is not mistaken for an error.
    int rc = Sqlite::ROW;
    // Adds the first byte of every column to a volatile sum, so each value really is converted to
    // text and fetched.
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

// ---- Painting and keys ----------------------------------------------------------

PengamatLukis::PengamatLukis(QWidget *w) : m_w(w)
{
    // Watches w's events. The destructor removes the filter, but only while m_w is non-null.
    w->installEventFilter(this);
}

PengamatLukis::~PengamatLukis()
{
    if (m_w)
        m_w->removeEventFilter(this);
}

void PengamatLukis::tunggu()
{
    // Processes pending events up to 20 times, stopping once a paint is seen. If none came, it
    // calls repaint, which paints at once.
    for (int i = 0; i < 20 && !m_dilukis; ++i)
        QCoreApplication::processEvents();
    if (!m_dilukis && m_w)
        m_w->repaint();
}

bool PengamatLukis::eventFilter(QObject *, QEvent *e)
{
    // Only notes the paint; returning false lets the widget handle the event as usual.
    if (e->type() == QEvent::Paint)
        m_dilukis = true;
    return false;
}

Qt::Key kunci(QChar c)
{
    // Letters map through their upper-case code, which equals Qt's key code for A–Z; space needs
    // its own constant.
    return c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
}

Sampel satuKunci(const Kotak &k, PengamatLukis &p, const SqliteSendiri &sq, Qt::Key key, const QString &teks,
                        bool dingin)
{
    // Sends one key press and release to the field and measures the window time until a paint. It
    // then times, in SQLite directly, the first SELECT the window started, bound with the field's
    // resulting text.
    Sampel s;
    s.dingin = dingin;
    s.apa = key == Qt::Key_Backspace ? QStringLiteral("Backspace") : QLatin1Char('\'') + teks + QLatin1Char('\'');
    // Pins this thread to the probe's processor until return, then restores all processors.
    SeProsesor seProsesor;
    QElapsedTimer t;
    jejak::mulai();
    p.mulai();
    // dariTekan chooses whether the window time starts before the press or only after it, just
    // before the release. In the second case the paint flag is reset again, so a paint caused by
    // the press does not count.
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
    // Longest machine pause within this same window, or 0 if there was none.
    s.jeda = jedaMesinSejak(t);
    const std::vector<jejak::Catatan> cat = jejak::selesai();

    s.teks = k.kotak->text();
    s.perintah = jejak::dimulai(cat);
    const jejak::Catatan *c = jejak::pilihan(cat);
    if (!c)
        return s;
    s.sql = c->sql;
    // The bound value is the field's text, with % appended when the field searches by prefix.
    s.nilai = (k.awalan ? s.teks + QLatin1Char('%') : s.teks).toUtf8();
    // When the model still has rows to fetch, SQLite is timed only for as many rows as the model
    // has loaded; otherwise for all rows (-1).
    const int n = k.model && k.model->canFetchMore() ? k.model->rowCount() : -1;
    s.sqlite = dingin ? sq.waktuDingin(s.sql, {s.nilai}, n, &s.baris) : sq.waktu(s.sql, {s.nilai}, n, &s.baris);
    if (k.model) {
        // A grid showing fewer rows than SQLite returned within that limit ends the program.
        if (k.model->rowCount() < s.baris)
            gagal(qPrintable(QStringLiteral("the grid shows %1 rows where SQLite finds %2 (\"%3\")")
                                 .arg(k.model->rowCount())
                                 .arg(s.baris)
                                 .arg(s.teks)));
        // Also times at most 256 rows, but only when a model is given.
        s.sqlite256 = sq.waktu(s.sql, {s.nilai}, 256);
    }
    return s;
}

void ketikKata(const Kotak &k, const QStringList &kata, const SqliteSendiri &sq, Hasil &h, bool dingin)
{
    // Types each word one key at a time with one sample per key, then presses Backspace until the
    // field is empty, at most 100 times per word. Only the very first key of the call can be cold.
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

std::vector<double> kolom(const Hasil &h, double Sampel::*f)
{
    // Collects one field of every sample, leaving out negative values, which mark a value that was
    // not measured.
    std::vector<double> v;
    for (const Sampel &s : h.sampel)
        if (s.*f >= 0)
            v.push_back(s.*f);
    return v;
}

std::vector<double> tanpaJeda(const Hasil &h)
{
    // Window times of the samples during which no machine pause was seen.
    std::vector<double> v;
    for (const Sampel &s : h.sampel)
        if (s.jeda <= 0)
            v.push_back(s.jendela);
    return v;
}

double maksJendela(const Hasil &h)
{
    // The maximum and p99 of the measured window times, from persentil at 1.0 and 0.99.
    return persentil(kolom(h, &Sampel::jendela), 1.0);
}
double p99Jendela(const Hasil &h)
{
    return persentil(kolom(h, &Sampel::jendela), 0.99);
}

const char *tercapai(bool ya)
{
    return ya ? "met" : "NOT met";
}

QString tampilTeks(const QString &t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString namaAksi(const Sampel &x)
{
    // Key samples (quoted text or Backspace) always show the resulting text; other actions show it
    // only when it is not empty.
    const bool kunci = x.apa.startsWith(QLatin1Char('\'')) || x.apa == QLatin1String("Backspace");
    return kunci || !x.teks.isEmpty() ? x.apa + QStringLiteral(" -> ") + tampilTeks(x.teks) : x.apa;
}

void cetak(const Hasil &h, const SqliteSendiri *sq)
{
    // Prints the statements with their plans and the cold samples. Then a median/p99/max table,
    // the verdict against kGoalMaks and kGoalP99, and the same without paused samples. When a goal
    // is missed, it also prints up to eight of the slowest samples.
    const std::vector<double> j = kolom(h, &Sampel::jendela), s = kolom(h, &Sampel::sqlite),
                              b = kolom(h, &Sampel::sqlite256);
    std::printf("\n== %s\n", qPrintable(h.judul));
    std::printf("   %s: %zu measured\n", qPrintable(h.cara), j.size());
    if (h.sampel.empty())
        return;

    // The statements timed in SQLite, with the plan for the first value.
    std::vector<std::string> sql;
    // 1 << 30 is a starting value above any real count; the first sample replaces it.
    int perintahMin = 1 << 30, perintahMaks = 0;
    for (const Sampel &x : h.sampel) {
        perintahMin = std::min(perintahMin, x.perintah);
        perintahMaks = std::max(perintahMaks, x.perintah);
        // Each distinct statement is printed once, with the plan for the value of the first sample
        // that ran it.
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

    // layar is the largest number of rows any sample's statement returned, shown as the size of
    // the first screen.
    int layar = 0;
    for (const Sampel &x : h.sampel)
        layar = std::max(layar, x.baris);
    auto baris = [](const char *nama, const std::vector<double> &v) {
        std::printf("   %-42s %9.3f %9.3f %9.3f ms\n", nama, median(v), persentil(v, 0.99), persentil(v, 1.0));
    };
    auto rasio = [&](const char *nama, const std::vector<double> &v) {
        // A zero or missing SQLite figure gives a ratio of 0 instead of dividing by zero.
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
    const std::vector<double> tenang = tanpaJeda(h);
    // Printed only when at least one sample overlapped a machine pause.
    if (tenang.size() < j.size()) {
        double terpanjang = 0;
        for (const Sampel &x : h.sampel)
            terpanjang = std::max(terpanjang, x.jeda);
        const double tMaks = persentil(tenang, 1.0), tP99 = persentil(tenang, 0.99);
        std::printf("   the machine itself paused during %zu of them (longest pause %.1f ms); the %zu others: max %.3f ms "
                    "(%s), p99 %.3f ms (%s)\n",
                    j.size() - tenang.size(), terpanjang, tenang.size(), tMaks, tercapai(tMaks < kGoalMaks), tP99,
                    tercapai(tP99 < kGoalP99));
    }

    if (maks < kGoalMaks && p99 < kGoalP99)
        return;
    // Where the slow ones came from: over 16 ms, or over 8 ms where only
    // the p99 goal is missed.
    const double batas = maks >= kGoalMaks ? kGoalMaks : kGoalP99;
    std::vector<const Sampel *> lambat;
    for (const Sampel &x : h.sampel)
        if (x.jendela >= batas)
            lambat.push_back(&x);
    // Sorted slowest first; the loop below prints only the first eight.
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
        if (x.jeda > 0)
            std::printf("; the machine paused %.1f ms meanwhile", x.jeda);
        std::printf("\n");
    }
}

void cetakRingkasan(const std::vector<Hasil> &semua)
{
    // Prints one line per result against both goals, and a second line without the paused samples
    // when there were any. It ends with the run-wide count of pauses over kGoalMaks and the
    // longest pause.
    std::printf("\nsummary against the goals (max < %.0f ms, p99 < %.0f ms):\n", kGoalMaks, kGoalP99);
    for (const Hasil &h : semua) {
        const double maks = maksJendela(h), p99 = p99Jendela(h);
        std::printf("  %-7s max %8.2f ms  p99 %7.2f ms  %s\n", maks < kGoalMaks && p99 < kGoalP99 ? "met" : "NOT met",
                    maks, p99, qPrintable(h.judul));
        const std::vector<double> tenang = tanpaJeda(h);
        if (tenang.size() < h.sampel.size()) {
            const double tMaks = persentil(tenang, 1.0), tP99 = persentil(tenang, 0.99);
            std::printf("  %-7s max %8.2f ms  p99 %7.2f ms    the same without the %zu during which the machine paused\n",
                        tMaks < kGoalMaks && tP99 < kGoalP99 ? "met" : "NOT met", tMaks, tP99,
                        h.sampel.size() - tenang.size());
        }
    }
    std::printf("the machine itself paused %d times for more than %.0f ms during this run (longest %.1f ms), as seen by a "
                "thread that only sleeps\n",
                jumlahJedaMesin(kGoalMaks), kGoalMaks, jedaMesinTerpanjang());
}

} // namespace bench

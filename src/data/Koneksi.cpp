#include "data/Koneksi.h"

#include "data/Lokasi.h"
#include "data/SistemBerkas.h"
#include "data/Tabel.h"
#include "data/TitikPeriksa.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {
namespace {
int g_busyTimeout = 5000;
int g_counter = 0;
bool g_pakaiWal = true;

// The files the program has connections to, and whether the log's companion
// files were there before its first connection.
struct Berkas {
    int koneksi = 0;
    bool adaWal = false;
    bool adaShm = false;
};
QMutex g_mutexBerkas;
QHash<QString, Berkas> g_berkas;

void catatBuka(const QString &path)
{
    QMutexLocker kunci(&g_mutexBerkas);
    Berkas &b = g_berkas[path];
    if (b.koneksi++ == 0) {
        b.adaWal = QFileInfo::exists(path + QStringLiteral("-wal"));
        b.adaShm = QFileInfo::exists(path + QStringLiteral("-shm"));
    }
}

// SQLite makes Gaji.mdb-wal and Gaji.mdb-shm for a reader of a file it may
// not write too, but cannot remove them when the reader closes: they would
// stay behind, with the file's permissions of that time, and a later run that
// may write the file could not write them. Once the program's last
// connection to such a file has closed, the companions it made are removed,
// unless another program has the file open (it holds the index's lock) or the
// log holds anything.
void hapusPendampingBuatan(const QString &path, bool wal, bool shm)
{
    const QString namaShm = path + QStringLiteral("-shm");
    const QString namaWal = path + QStringLiteral("-wal");
    // A log that holds anything is left alone, and so is its index: the
    // checkpoint thread may be at work on it.
    if (!QFileInfo::exists(namaShm) || QFileInfo(namaWal).size() > 0)
        return;
    const QByteArray berkasShm = QFile::encodeName(namaShm);
    int fd = ::open(berkasShm.constData(), O_RDWR | O_CLOEXEC);
    // SQLite gives the index the permissions of Gaji.mdb: read-only. It is
    // this program's own file, so it may be made writable for the lock (and
    // is given its permissions back should it stay).
    bool modusDiubah = false;
    mode_t modusAsli = 0;
    struct stat st {};
    if (fd < 0 && errno == EACCES && ::stat(berkasShm.constData(), &st) == 0 && st.st_uid == ::geteuid()
        && ::chmod(berkasShm.constData(), st.st_mode | S_IWUSR) == 0) {
        modusDiubah = true;
        modusAsli = st.st_mode & 07777;
        fd = ::open(berkasShm.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            ::chmod(berkasShm.constData(), modusAsli);
    }
    if (fd < 0)
        return;
    // SQLite's readers and writers hold a read lock on this byte of the index
    // (its "dead man switch") as long as they have the file open. The lock
    // is one of this open file alone, so that closing it leaves alone the
    // locks SQLite keeps for this process.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 128;
    fl.l_len = 1;
    bool dihapus = false;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
        if (wal && QFileInfo::exists(namaWal))
            QFile::remove(namaWal);
        if (shm)
            dihapus = QFile::remove(namaShm);
    }
    if (modusDiubah && !dihapus)
        ::fchmod(fd, modusAsli);
    ::close(fd);
}

void catatTutup(const QString &path)
{
    QMutexLocker kunci(&g_mutexBerkas);
    auto it = g_berkas.find(path);
    if (it == g_berkas.end() || --it->koneksi > 0)
        return;
    const Berkas b = *it;
    g_berkas.erase(it);
    if ((!b.adaWal || !b.adaShm) && QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        hapusPendampingBuatan(path, !b.adaWal, !b.adaShm);
}

} // namespace

QString pesanGagalBuka(const QString &path, const QString &sebab)
{
    return QCoreApplication::translate("Koneksi", "Database tidak dapat dibuka:\n%1\n\n%2").arg(path, sebabIndonesia(sebab, path));
}

Koneksi::Koneksi(QString connectionName, QString path) : m_name(std::move(connectionName)), m_path(std::move(path))
{
    catatBuka(m_path);
    awasiFile(m_path);
}

Koneksi::~Koneksi()
{
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isValid())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    lepasFile(m_path);
    catatTutup(m_path);
}

QSqlDatabase Koneksi::db() const
{
    return QSqlDatabase::database(m_name, false);
}

void Koneksi::setBusyTimeout(int milliseconds)
{
    g_busyTimeout = milliseconds;
}

int Koneksi::busyTimeout()
{
    return g_busyTimeout;
}

void Koneksi::setPakaiWal(bool pakai)
{
    g_pakaiWal = pakai;
}

bool Koneksi::prepare(QSqlQuery &query, const Perintah &perintah)
{
    query = QSqlQuery(db());
    if (!query.prepare(perintah.sql)) {
        m_lastError = DbError::from(query.lastError(), QStringLiteral("Perintah tidak dapat disiapkan"));
        return false;
    }
    ikat(query, perintah.nilai);
    m_lastError = {};
    return true;
}

void Koneksi::ikat(QSqlQuery &query, const QVariantList &nilai)
{
    for (int i = 0; i < nilai.size(); ++i) {
        const QVariant &v = nilai.at(i);
        // An empty box gives a null QString, which the driver would bind as
        // Null: a text is always bound as a text, the empty one included.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            query.bindValue(i, QStringLiteral(""));
        else
            query.bindValue(i, v);
    }
}

bool Koneksi::select(QSqlQuery &query, const Perintah &perintah)
{
    if (!prepare(query, perintah))
        return false;
    query.setForwardOnly(true);
    if (!query.exec()) {
        m_lastError = DbError::from(query.lastError(), QString());
        return false;
    }
    m_lastError = {};
    return true;
}

DbError Koneksi::execute(const Perintah &perintah)
{
    m_rowsAffected = 0;
    QSqlQuery q;
    if (!prepare(q, perintah))
        return m_lastError;
    if (!q.exec()) {
        m_lastError = DbError::from(q.lastError(), QString());
        return m_lastError;
    }
    m_rowsAffected = q.numRowsAffected();
    m_lastError = {};
    if (m_wal)
        catatTulisan(m_path);
    return m_lastError;
}

bool bukaFile(const QString &name, const QString &absolutePath, QSqlError *error, int busyTimeout)
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // mode=rw: open an existing file only, never create one.
    d.setDatabaseName(QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    d.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout < 0 ? g_busyTimeout : busyTimeout));
    if (d.open()) {
        // A log that grew long during a run of writes is cut back to this
        // size when it starts over (TitikPeriksa).
        QSqlQuery(d).exec(QStringLiteral("PRAGMA journal_size_limit = %1").arg(kLogBesar));
        return true;
    }
    if (error)
        *error = d.lastError();
    return false;
}

std::unique_ptr<Koneksi> Koneksi::bukaPembaca() const
{
    const QString name = QStringLiteral("gaji-%1").arg(++g_counter);
    std::unique_ptr<Koneksi> cn(new Koneksi(name, m_path));
    if (!bukaFile(name, QFileInfo(m_path).absoluteFilePath(), nullptr, -1))
        return nullptr;
    cn->m_wal = m_wal;
    return cn;
}

std::unique_ptr<Koneksi> BukaKoneksi(QString *pesanGagal)
{
    const QString path = databasePath();
    auto fail = [&](const QString &sebab) {
        if (pesanGagal)
            *pesanGagal = pesanGagalBuka(path, sebab);
        return nullptr;
    };

    const QFileInfo info(path);
    if (!info.exists())
        return fail(QCoreApplication::translate("Koneksi", "File tidak ditemukan."));
    if (!info.isFile())
        return fail(QCoreApplication::translate("Koneksi", "Bukan sebuah file."));
    // The log's shared memory works only among programs of one computer: a
    // file in a network folder is not opened at all.
    const QString jaringan = sistemBerkasJaringan(info.absoluteFilePath());
    if (!jaringan.isEmpty())
        return fail(QCoreApplication::translate("Koneksi",
                                                "File ini terletak di folder jaringan (%1). Gaji.mdb hanya dapat "
                                                "dipakai dari disk komputer yang menjalankan program ini: salin "
                                                "folder program beserta Gaji.mdb ke disk komputer ini, lalu jalankan "
                                                "program dari sana.")
                        .arg(jaringan));

    const QString name = QStringLiteral("gaji-%1").arg(++g_counter);
    std::unique_ptr<Koneksi> cn(new Koneksi(name, path));
    {
        QSqlError error;
        if (!bukaFile(name, info.absoluteFilePath(), &error, -1))
            return fail(DbError::from(error, QString()).description);
        QSqlDatabase d = cn->db();

        // Reading the schema proves that the file is a database and not locked
        // away, and that everything the windows need is there.
        QSqlQuery q(d);
        if (!q.exec(QStringLiteral("select name from sqlite_master where type in ('table','view')")))
            return fail(DbError::from(q.lastError(), QString()).description);
        QSet<QString> ada;
        while (q.next())
            ada.insert(q.value(0).toString().toLower());
        QStringList kurang;
        for (const TableLayout *t : tabel::semua())
            if (!ada.contains(t->nama.toLower()))
                kurang << t->nama;
        for (const QString &v : tabel::kueriTersimpan())
            if (!ada.contains(v.toLower()))
                kurang << v;
        if (!kurang.isEmpty())
            return fail(QCoreApplication::translate("Koneksi", "Tabel atau query tidak ada: %1.")
                            .arg(kurang.join(QStringLiteral(", "))));

        // A file made elsewhere may use a rollback journal, where one window's
        // open read makes every other window's save wait: it is put into WAL
        // mode (a lasting setting of the file). A file that cannot have it
        // stays as it is, and its readers hold no read open between events.
        if (g_pakaiWal)
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        cn->m_wal = q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next()
                    && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        // The log is folded back from a thread of its own, never inside a
        // window's commit (TitikPeriksa).
        if (cn->m_wal)
            q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    }
    return cn;
}

} // namespace data

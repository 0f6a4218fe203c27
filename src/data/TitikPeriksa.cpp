#include "data/TitikPeriksa.h"

#include "data/Koneksi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace data {
namespace {

// The log is folded back and truncated once nothing has been written for this
// long, so that a checkpoint's trips to the disk do not fall among a clerk's
// saves.
constexpr qint64 kJedaMs = 1000;
// How often the logs are looked at while the program has a file open.
constexpr int kLihatMs = 250;

// The log file as last seen: its size and time, which change with every write
// (whoever writes: this program or another).
struct Jejak {
    qint64 ukuran = 0;
    qint64 waktu = 0;
    bool operator!=(const Jejak &o) const { return ukuran != o.ukuran || waktu != o.waktu; }
};

Jejak lihatLog(const QString &path)
{
    const QFileInfo f(path + QStringLiteral("-wal"));
    if (!f.exists())
        return {};
    return {f.size(), f.lastModified().toMSecsSinceEpoch()};
}

// A file whose log is watched.
struct Log {
    int koneksi = 0;        // the program's connections to it
    Jejak jejak;            // the log as last seen
    Jejak diperiksa;        // the log as the last checkpoint left it
    qint64 berubah = -1;    // when it was last seen to change, or a write noted
};

class Pemeriksa : public QThread
{
public:
    Pemeriksa() { m_jam.start(); }

    void catat(const QString &path)
    {
        QMutexLocker kunci(&m_mutex);
        m_log[path].berubah = m_jam.elapsed();
        ++m_dicatat;
        m_bangun.wakeAll();
    }

    void awasi(const QString &path)
    {
        QMutexLocker kunci(&m_mutex);
        ++m_log[path].koneksi;
        m_bangun.wakeAll();
    }

    void lepas(const QString &path)
    {
        QMutexLocker kunci(&m_mutex);
        auto it = m_log.find(path);
        if (it != m_log.end() && --it->koneksi <= 0)
            m_log.erase(it); // the last connection folds the log back as it closes
    }

    bool tunggu(int ms)
    {
        QDeadlineTimer batas(ms);
        QMutexLocker kunci(&m_mutex);
        const quint64 sasaran = m_dicatat;
        while (m_selesai < sasaran) {
            m_bangun.wakeAll();
            if (!m_siap.wait(&m_mutex, batas))
                return false;
        }
        return true;
    }

    void berhenti()
    {
        {
            QMutexLocker kunci(&m_mutex);
            m_berhenti = true;
            m_bangun.wakeAll();
        }
        wait();
    }

    std::atomic<bool> m_tergesa{false};

protected:
    void run() override
    {
        QMutexLocker kunci(&m_mutex);
        while (!m_berhenti) {
            if (m_log.isEmpty()) {
                m_bangun.wait(&m_mutex);
                continue;
            }
            const quint64 dicatat = m_dicatat;
            const QHash<QString, Log> log = m_log;
            kunci.unlock();
            QHash<QString, Log> hasil;
            bool semuaBersih = true;
            for (auto it = log.begin(); it != log.end(); ++it) {
                Log l = it.value();
                semuaBersih = lihat(it.key(), l) && semuaBersih;
                hasil.insert(it.key(), l);
            }
            kunci.relock();
            for (auto it = hasil.begin(); it != hasil.end(); ++it) {
                auto di = m_log.find(it.key());
                if (di == m_log.end())
                    continue;
                di->jejak = it->jejak;
                di->diperiksa = it->diperiksa;
                // A write noted meanwhile stays noted.
                di->berubah = std::max(di->berubah, it->berubah);
            }
            if (semuaBersih) {
                m_selesai = std::max(m_selesai, dicatat);
                m_siap.wakeAll();
            }
            if (m_berhenti)
                break;
            // Woken by a write, or to look again (soon, for a test waiting
            // on a log someone still reads).
            if (m_dicatat == dicatat)
                m_bangun.wait(&m_mutex, m_tergesa.load() && !semuaBersih ? 10 : kLihatMs);
        }
    }

private:
    // Looks at one file's log and folds it back where it is due. True when
    // the log is empty afterwards.
    bool lihat(const QString &path, Log &l)
    {
        const qint64 kini = m_jam.elapsed();
        const Jejak j = lihatLog(path);
        if (j != l.jejak) {
            l.jejak = j;
            l.berubah = kini;
        }
        if (j.ukuran == 0)
            return true;
        if (m_tergesa.load() || kini - l.berubah >= kJedaMs) {
            // A pause in the writes: all of it back into the file, the log cut
            // to nothing. Should someone still read it, the next look tries
            // again.
            const bool kosong = periksa(path, "TRUNCATE");
            l.jejak = lihatLog(path);
            l.diperiksa = l.jejak;
            return kosong;
        }
        if (j.ukuran > kLogBesar && j != l.diperiksa) {
            // Writes go on and the log is long: all of it back into the file
            // between two writes, so that the next write starts the log over
            // (and cuts it back to kLogBesar). Should a write be under way,
            // the next look (or the next write) tries again.
            periksa(path, "RESTART");
            l.diperiksa = lihatLog(path);
        }
        return false;
    }

    // A connection of this thread's own, for this checkpoint only; it waits
    // for no one. First what can be copied while others read and write
    // (passive), then, in `cara` (RESTART or TRUNCATE), the rest while no one
    // writes, and the log starts over (TRUNCATE: emptied) once no one reads
    // it either. True when it has.
    static bool periksa(const QString &path, const char *cara)
    {
        const QString nama = QStringLiteral("gaji-titik-periksa");
        bool selesai = false;
        if (bukaFile(nama, QFileInfo(path).absoluteFilePath(), nullptr, 0)) {
            QSqlDatabase d = QSqlDatabase::database(nama, false);
            QSqlQuery q(d);
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            if (q.exec(QStringLiteral("PRAGMA wal_checkpoint(%1)").arg(QLatin1String(cara))) && q.next())
                selesai = q.value(0).toInt() == 0; // not busy
            q = QSqlQuery();
            d.close();
        }
        QSqlDatabase::removeDatabase(nama);
        return selesai;
    }

    QMutex m_mutex;
    QWaitCondition m_bangun;
    QWaitCondition m_siap;
    QElapsedTimer m_jam;
    QHash<QString, Log> m_log;
    quint64 m_dicatat = 0;
    quint64 m_selesai = 0;
    bool m_berhenti = false;
};

Pemeriksa *g_pemeriksa = nullptr;

void hentikan()
{
    if (g_pemeriksa) {
        g_pemeriksa->berhenti();
        delete g_pemeriksa;
        g_pemeriksa = nullptr;
    }
}

Pemeriksa *pemeriksa()
{
    if (!g_pemeriksa && QCoreApplication::instance()) {
        g_pemeriksa = new Pemeriksa;
        g_pemeriksa->start(QThread::LowPriority);
        // Stopped while the application still exists, before Qt's SQL
        // machinery goes.
        qAddPostRoutine(hentikan);
    }
    return g_pemeriksa;
}

} // namespace

void catatTulisan(const QString &path)
{
    if (Pemeriksa *p = pemeriksa())
        p->catat(path);
}

void awasiFile(const QString &path)
{
    if (Pemeriksa *p = pemeriksa())
        p->awasi(path);
}

void lepasFile(const QString &path)
{
    if (g_pemeriksa)
        g_pemeriksa->lepas(path);
}

bool tungguTitikPeriksa(int milliseconds)
{
    Pemeriksa *p = g_pemeriksa;
    if (!p)
        return true;
    p->m_tergesa = true;
    const bool ok = p->tunggu(milliseconds);
    p->m_tergesa = false;
    return ok;
}

} // namespace data

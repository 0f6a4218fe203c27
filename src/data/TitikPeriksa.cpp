#include "data/TitikPeriksa.h"

#include "data/Koneksi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace data {
namespace {

// The log is folded back once no window has written for this long, so that a
// checkpoint's trips to the disk do not fall among a clerk's saves.
constexpr int kJedaMs = 1000;
// Past this many writes without a pause it is folded back all the same, so
// that the log cannot grow without end during a long run of saves.
constexpr quint64 kTulisanMaks = 2000;

class Pemeriksa : public QThread
{
public:
    void catat(const QString &path)
    {
        QMutexLocker kunci(&m_mutex);
        m_antre.insert(path);
        ++m_dicatat;
        m_bangun.wakeAll();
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

protected:
    void run() override
    {
        QMutexLocker kunci(&m_mutex);
        while (!m_berhenti) {
            if (m_antre.isEmpty()) {
                m_bangun.wait(&m_mutex);
                continue;
            }
            // Wait for a pause in the writes; a test waiting for the
            // checkpoint does not wait it out.
            if (!m_tergesa.load()) {
                const quint64 awal = m_dicatat;
                while (!m_berhenti && !m_tergesa.load()) {
                    const quint64 sebelum = m_dicatat;
                    m_bangun.wait(&m_mutex, kJedaMs);
                    if (m_dicatat == sebelum || m_dicatat - awal >= kTulisanMaks)
                        break;
                }
            }
            const QSet<QString> antre = std::exchange(m_antre, {});
            const quint64 dicatat = m_dicatat;
            kunci.unlock();
            for (const QString &path : antre)
                periksa(path);
            kunci.relock();
            m_selesai = std::max(m_selesai, dicatat);
            m_siap.wakeAll();
        }
    }

    // A connection of this thread's own, for this checkpoint only.
    static void periksa(const QString &path)
    {
        const QString nama = QStringLiteral("gaji-titik-periksa");
        if (bukaFile(nama, QFileInfo(path).absoluteFilePath(), nullptr, 0)) {
            QSqlDatabase d = QSqlDatabase::database(nama, false);
            QSqlQuery q(d);
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            q = QSqlQuery();
            d.close();
        }
        QSqlDatabase::removeDatabase(nama);
    }

public:
    std::atomic<bool> m_tergesa{false};

private:
    QMutex m_mutex;
    QWaitCondition m_bangun;
    QWaitCondition m_siap;
    QSet<QString> m_antre;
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

#include "report/BerkasKeluaran.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {
BerkasKeluaran::Kait kaitAktif;

int sinkron(int fd)
{
    return kaitAktif.sinkron ? kaitAktif.sinkron(fd) : ::fsync(fd);
}

const char kAwalan[] = ".gaji-";
const char kAkhiran[] = ".sementara";

// How long a temporary file of a process that still runs (or of another
// computer's) is left alone when nobody holds its lock: the time between
// its creation and its lock.
constexpr qint64 kUmurTertinggal = 60; // seconds

bool prosesHidup(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QByteArray berkas(const QString &path)
{
    return QFile::encodeName(path);
}
} // namespace

void BerkasKeluaran::pasangKait(const Kait &kait)
{
    kaitAktif = kait;
}

QString BerkasKeluaran::pesanDiskPenuh()
{
    return tr("Disk penuh: laporan tidak dapat disimpan.");
}

bool BerkasKeluaran::diskPenuh(int code)
{
    return code == ENOSPC || code == EDQUOT;
}

// What stands in the way, as far as the errno tells it.
static QString sebab(int code)
{
    switch (code) {
    case ENOENT: return BerkasKeluaran::tr("folder tujuannya tidak ada");
    case ENOTDIR: return BerkasKeluaran::tr("salah satu bagian jalurnya bukan folder");
    case EISDIR: return BerkasKeluaran::tr("nama itu adalah sebuah folder");
    case ENAMETOOLONG: return BerkasKeluaran::tr("nama file terlalu panjang");
    case EACCES:
    case EPERM: return BerkasKeluaran::tr("tidak ada izin menulis di folder tujuannya");
    case EROFS: return BerkasKeluaran::tr("disknya hanya dapat dibaca");
    case EIO: return BerkasKeluaran::tr("kesalahan baca-tulis pada disk");
    case EFBIG: return BerkasKeluaran::tr("file melebihi ukuran terbesar yang diizinkan");
    default: return BerkasKeluaran::tr("kesalahan sistem");
    }
}

static QString denganAlasan(const QString &sebab, int code)
{
    return code ? BerkasKeluaran::tr("%1 (%2)").arg(sebab, qt_error_string(code)) : sebab;
}

QString BerkasKeluaran::alasanTulis(int code)
{
    return diskPenuh(code) ? pesanDiskPenuh() : denganAlasan(sebab(code), code);
}

BerkasKeluaran::BerkasKeluaran(const QString &target)
{
    const QFileInfo info(target);
    // Through a symbolic link, its target is replaced and the link stays.
    m_target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    m_folder = QFileInfo(m_target).absolutePath();
}

BerkasKeluaran::~BerkasKeluaran()
{
    if (!m_dipasang && !m_sementara.isEmpty())
        ::unlink(berkas(m_sementara).constData()); // before the lock goes with the descriptor
    if (m_fd >= 0)
        ::close(m_fd);
}

bool BerkasKeluaran::gagal(const QString &s, int code)
{
    if (m_galat.isEmpty()) {
        m_diskPenuh = diskPenuh(code);
        m_galat = m_diskPenuh ? pesanDiskPenuh() : denganAlasan(s, code);
    }
    return false;
}

// A file that could not be made (or named) in the folder.
bool BerkasKeluaran::gagalMembuat(int code)
{
    if (code == EACCES || code == EPERM) {
        // A folder nobody may write to, or one its owner made read-only, is
        // read-only; another user's folder is one the clerk may not write to.
        struct stat st {};
        if (::stat(berkas(m_folder).constData(), &st) == 0
            && ((st.st_mode & 0222) == 0 || (st.st_uid == ::geteuid() && !(st.st_mode & S_IWUSR))))
            return gagal(tr("folder tujuannya hanya dapat dibaca"), code);
    }
    return gagal(sebab(code), code);
}

bool BerkasKeluaran::buka()
{
    if (m_fd >= 0 || m_dipasang)
        return gagal(tr("file sudah dibuka"), 0);
    const QByteArray target = berkas(m_target);
    struct stat st {};
    int mode = 0666; // less the umask, as any new file
    if (::stat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return gagal(sebab(EISDIR), EISDIR);
        if (!S_ISREG(st.st_mode))
            return gagal(tr("nama itu bukan file biasa"), 0);
        // A file made read-only is not replaced.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
            const int code = errno;
            return gagal(code == EACCES || code == EPERM ? tr("file yang ada hanya dapat dibaca") : sebab(code), code);
        }
        m_targetAda = true;
        mode = int(st.st_mode & 07777);
    } else {
        const int code = errno;
        if (code == EACCES)
            return gagal(tr("tidak ada izin membuka folder tujuannya"), code);
        if (code != ENOENT)
            return gagal(sebab(code), code);
        struct stat folder {};
        if (::stat(berkas(m_folder).constData(), &folder) != 0) {
            const int code = errno;
            return gagal(sebab(code), code);
        }
        if (!S_ISDIR(folder.st_mode))
            return gagal(sebab(ENOTDIR), ENOTDIR);
    }

    bersihkanSisa();
    if (!kaitAktif.tanpaBerkasTanpaNama && bukaTanpaNama(mode))
        return true;
    if (!m_galat.isEmpty())
        return false;
    return bukaBernama(mode);
}

// A file without a name in the target's folder; false without a failure
// where the file system makes none.
bool BerkasKeluaran::bukaTanpaNama(int mode)
{
#ifdef O_TMPFILE
    const int fd = ::open(berkas(m_folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        const int code = errno;
        if (code == EOPNOTSUPP || code == EISDIR || code == EINVAL)
            return false;
        return gagalMembuat(code);
    }
    m_fd = fd;
    m_tanpaNama = true;
    ::flock(m_fd, LOCK_EX | LOCK_NB); // held if it is ever named before its rename
    if (m_targetAda)
        ::fchmod(m_fd, mode_t(mode)); // the umask may have taken from it
    return true;
#else
    Q_UNUSED(mode);
    return false;
#endif
}

QString BerkasKeluaran::namaSementara() const
{
    static std::atomic<unsigned> urutan{0};
    return QStringLiteral("%1/%2%3-%4%5")
        .arg(m_folder, QLatin1String(kAwalan))
        .arg(qint64(::getpid()))
        .arg(++urutan)
        .arg(QLatin1String(kAkhiran));
}

// A hidden file of this program's pattern, locked while it is written.
bool BerkasKeluaran::bukaBernama(int mode)
{
    for (int coba = 0; coba < 100; ++coba) {
        const QString nama = namaSementara();
        const int fd = ::open(berkas(nama).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return gagalMembuat(errno);
        }
        m_fd = fd;
        m_sementara = nama;
        ::flock(m_fd, LOCK_EX | LOCK_NB);
        if (m_targetAda)
            ::fchmod(m_fd, mode_t(mode));
        return true;
    }
    return gagalMembuat(EEXIST);
}

// Removes the temporary files earlier runs left in the folder when they
// died: only files of this program's pattern, none that is locked, none of
// a process still running unless it is older than a run's start takes.
void BerkasKeluaran::bersihkanSisa() const
{
    static const QRegularExpression pola(QStringLiteral("^\\.gaji-(\\d{1,10})-\\d{1,10}\\.sementara$"));
    const QStringList nama = QDir(m_folder).entryList({QLatin1String(kAwalan) + QLatin1Char('*') + QLatin1String(kAkhiran)},
                                                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : nama) {
        const QRegularExpressionMatch m = pola.match(n);
        if (!m.hasMatch())
            continue;
        const QByteArray path = berkas(m_folder + QLatin1Char('/') + n);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        const bool biasa = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        const qint64 umur = qint64(std::time(nullptr)) - qint64(st.st_mtime);
        bool basi = false;
        if (biasa) {
            const qint64 pid = m.captured(1).toLongLong();
            const bool asing = pid == qint64(::getpid()) || prosesHidup(pid);
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                basi = !asing || umur > kUmurTertinggal;
            else if (errno != EWOULDBLOCK)
                basi = !asing && umur > 5 * kUmurTertinggal; // no locks here: the process tells
        }
        if (basi)
            ::unlink(path.constData());
        ::close(fd);
    }
}

bool BerkasKeluaran::simpan()
{
    if (m_fd < 0 || m_dipasang)
        return gagal(tr("file belum dibuka"), 0);
    // On the disk before it takes the target's place: a disk that fills
    // only as the data is stored fails here, not later.
    if (sinkron(m_fd) != 0 && errno != EINVAL) {
        const int code = errno;
        return gagal(sebab(code), code);
    }

    const QByteArray target = berkas(m_target);
    if (m_tanpaNama) {
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(m_fd);
        // Where no file stands, the file is named the target at once.
        if (!m_targetAda) {
            if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_dipasang = true;
            } else if (errno != EEXIST) {
                return gagalMembuat(errno);
            }
        }
        if (!m_dipasang) {
            for (int coba = 0; m_sementara.isEmpty() && coba < 100; ++coba) {
                const QString nama = namaSementara();
                if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, berkas(nama).constData(), AT_SYMLINK_FOLLOW) == 0)
                    m_sementara = nama;
                else if (errno != EEXIST)
                    return gagalMembuat(errno);
            }
            if (m_sementara.isEmpty())
                return gagalMembuat(EEXIST);
        }
    }
    if (!m_dipasang) {
        if (::rename(berkas(m_sementara).constData(), target.constData()) != 0)
            return gagalMembuat(errno);
        m_dipasang = true;
    }
    m_sementara.clear();
    // The rename on the disk too.
    const int folder = ::open(berkas(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        sinkron(folder);
        ::close(folder);
    }
    ::close(m_fd);
    m_fd = -1;
    return true;
}

} // namespace report

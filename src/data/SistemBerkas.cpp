#include "data/SistemBerkas.h"

#include <QFile>

#include <sys/vfs.h>

namespace data {
namespace {

qint64 bacaStatfs(const QString &path)
{
    struct statfs s {};
    if (::statfs(QFile::encodeName(path).constData(), &s) != 0)
        return -1;
    return static_cast<qint64>(static_cast<quint32>(s.f_type));
}

PembacaJenisSistemBerkas g_pembaca = nullptr;

} // namespace

QString namaSistemBerkasJaringan(qint64 jenis)
{
    // The magic numbers statfs reports (linux/magic.h and the file systems'
    // own headers).
    switch (jenis) {
    case 0x6969:
        return QStringLiteral("NFS");
    case 0x517B:     // smbfs
    case 0xFF534D42: // cifs
    case 0xFE534D42: // smb3
        return QStringLiteral("SMB/CIFS");
    case 0x5346414F: // afs
    case 0x6B414653: // kafs
        return QStringLiteral("AFS");
    case 0x73757245:
        return QStringLiteral("Coda");
    case 0x564C:
        return QStringLiteral("NCP");
    case 0x00C36400:
        return QStringLiteral("Ceph");
    case 0x01021997:
        return QStringLiteral("9P");
    default:
        return QString();
    }
}

qint64 jenisSistemBerkas(const QString &path)
{
    return g_pembaca ? g_pembaca(path) : bacaStatfs(path);
}

void setPembacaJenisSistemBerkas(PembacaJenisSistemBerkas pembaca)
{
    g_pembaca = pembaca;
}

} // namespace data

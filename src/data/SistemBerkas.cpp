/*
 * Tells whether a path lies on a network or shared file system, giving the kind's display name or
 * an empty text when it cannot tell. sistemBerkasJaringan maps the statfs magic number with
 * namaSistemBerkasJaringan first; when that names nothing it finds the path's mount in
 * /proc/self/mountinfo with tambatanDari and maps that mount's type and source with
 * namaJenisJaringan. Both readings go through the function pointers set by
 * setPembacaJenisSistemBerkas and setPembacaMountinfo; while one is null the real statfs or /proc
 * read is used.
 */
#include "data/SistemBerkas.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/vfs.h>

namespace data {
namespace {

qint64 bacaStatfs(const QString &path)
{
    // A failed statfs gives -1, which matches no case of namaSistemBerkasJaringan, so the
    // mountinfo lookup decides.
    struct statfs s {};
    if (::statfs(QFile::encodeName(path).constData(), &s) != 0)
        return -1;
    // f_type may be signed and hold a value like 0xFF534D42 as negative; its low 32 bits taken
    // unsigned keep it positive and equal to the case label.
    return static_cast<qint64>(static_cast<quint32>(s.f_type));
}

QString bacaMountinfo()
{
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // A file of /proc tells no size: read to its end.
    return QString::fromUtf8(f.readAll());
}

PembacaJenisSistemBerkas g_pembaca = nullptr;
PembacaMountinfo g_mountinfo = nullptr;

// mountinfo writes a blank, a tab, a line break and a backslash in a path as
// \040, \011, \012 and \134.
QString tanpaEscape(const QString &s)
{
    QByteArray b = s.toUtf8();
    QByteArray r;
    r.reserve(b.size());
    for (qsizetype i = 0; i < b.size(); ++i) {
        // A backslash with three octal digits after it becomes that one byte, e.g. "\040" gives
        // 32, a blank; otherwise the backslash is copied as it stands. Decoding UTF-8 only at the
        // end keeps the bytes of a multibyte character together.
        if (b.at(i) == '\\' && i + 3 < b.size()) {
            bool ok = false;
            const int c = b.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                r += char(c);
                i += 3;
                continue;
            }
        }
        r += b.at(i);
    }
    return QString::fromUtf8(r);
}

bool diDalam(const QString &path, const QString &titik)
{
    // The root mount holds every absolute path; any other mount point holds itself and what lies
    // below it after a slash, so /mnt/data2 is not inside /mnt/data.
    if (titik == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == titik || path.startsWith(titik + QLatin1Char('/'));
}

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
    case 0x0BD00BD0:
        return QStringLiteral("Lustre");
    case 0x47504653:
        return QStringLiteral("GPFS");
    case 0x20030528: // pvfs2
        return QStringLiteral("OrangeFS");
    case 0x01161970:
        return QStringLiteral("GFS2");
    case 0x7461636F:
        return QStringLiteral("OCFS2");
    case 0x786F4256: // vboxsf
        return QStringLiteral("VirtualBox");
    case 0x7C7C6673: // prl_fs
        return QStringLiteral("Parallels");
    default:
        return QString();
    }
}

QString namaJenisJaringan(const QString &jenis, const QString &sumber)
{
    const QString j = jenis.toLower();
    static const struct {
        const char *jenis;
        const char *nama;
    } kernel[] = {
        {"nfs", "NFS"},          {"nfs4", "NFS"},          {"cifs", "SMB/CIFS"},       {"smb3", "SMB/CIFS"},
        {"smbfs", "SMB/CIFS"},   {"afs", "AFS"},           {"kafs", "AFS"},            {"coda", "Coda"},
        {"ncpfs", "NCP"},        {"ncp", "NCP"},           {"ceph", "Ceph"},           {"9p", "9P"},
        {"lustre", "Lustre"},    {"gpfs", "GPFS"},         {"pvfs2", "OrangeFS"},      {"orangefs", "OrangeFS"},
        {"gfs2", "GFS2"},        {"ocfs2", "OCFS2"},       {"vboxsf", "VirtualBox"},   {"prl_fs", "Parallels"},
        {"davfs", "WebDAV"},     {"glusterfs", "GlusterFS"},
    };
    for (const auto &k : kernel)
        if (j == QLatin1String(k.jenis))
            return QString::fromLatin1(k.nama);

    // FUSE: "fuse.<subtype>" (or "fuseblk.<subtype>"); a mount of plain
    // "fuse" is told by the program that made it ("sshfs#host:/dir").
    QString sub;
    if (j.startsWith(QLatin1String("fuse.")))
        sub = j.mid(5);
    else if (j.startsWith(QLatin1String("fuseblk.")))
        sub = j.mid(8);
    else if (j == QLatin1String("fuse"))
        sub = sumber.toLower().section(QLatin1Char('#'), 0, 0).section(QLatin1Char('/'), -1);
    else
        return QString();
    static const struct {
        const char *sub;
        const char *nama;
    } fuse[] = {
        {"gvfsd-fuse", "GVfs"},     {"sshfs", "SSHFS"},        {"rclone", "rclone"},
        {"s3fs", "S3"},             {"goofys", "S3"},          {"gcsfuse", "Google Cloud Storage"},
        {"curlftpfs", "FTP"},       {"davfs2", "WebDAV"},      {"davfs", "WebDAV"},
        {"smbnetfs", "SMB/CIFS"},   {"glusterfs", "GlusterFS"}, {"ceph-fuse", "Ceph"},
        {"ceph", "Ceph"},           {"juicefs", "JuiceFS"},    {"afpfs", "AFP"},
        {"afpfs-ng", "AFP"},        {"vmhgfs-fuse", "VMware"}, {"vmhgfs", "VMware"},
        {"blobfuse", "Azure Blob"}, {"blobfuse2", "Azure Blob"}, {"onedriver", "OneDrive"},
        {"google-drive-ocamlfuse", "Google Drive"}, {"moosefs", "MooseFS"}, {"mfs", "MooseFS"},
        {"lizardfs", "LizardFS"},   {"beegfs", "BeeGFS"},      {"cvmfs2", "CernVM-FS"},
    };
    for (const auto &f : fuse)
        if (sub == QLatin1String(f.sub))
            return QString::fromLatin1(f.nama);
    return QString();
}

Tambatan tambatanDari(const QString &mountinfo, const QString &path)
{
    Tambatan hasil;
    qsizetype panjang = -1;
    // Fields are split on blanks and unescaped only afterwards, so a blank inside a path (\040)
    // does not split it. The optional fields vary in number, so the type is the field after the
    // "-" searched from field 6 on; lines too short or without it are skipped.
    const QStringList baris = mountinfo.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &b : baris) {
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const QStringList f = b.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype pisah = f.indexOf(QStringLiteral("-"), 6);
        if (f.size() < 5 || pisah < 0 || pisah + 1 >= f.size())
            continue;
        const QString titik = tanpaEscape(f.at(4));
        // The longest mount point holding the path wins; an equal length does not skip the line,
        // so a later line for the same point replaces an earlier one. E.g. for /mnt/data/a.db both
        // "/" and "/mnt/data" hold it, and "/mnt/data" is kept.
        if (!diDalam(path, titik) || titik.size() < panjang)
            continue;
        // The last line of a mount point is the mount on top.
        panjang = titik.size();
        hasil.jenis = f.at(pisah + 1);
        hasil.sumber = pisah + 2 < f.size() ? tanpaEscape(f.at(pisah + 2)) : QString();
    }
    return hasil;
}

qint64 jenisSistemBerkas(const QString &path)
{
    return g_pembaca ? g_pembaca(path) : bacaStatfs(path);
}

QString sistemBerkasJaringan(const QString &path)
{
    const QString nama = namaSistemBerkasJaringan(jenisSistemBerkas(path));
    if (!nama.isEmpty())
        return nama;
    // Resolving links finds the mount the file really lives on; canonicalFilePath is empty for a
    // path that does not exist, and then the absolute path, links kept, is used.
    QString lengkap = QFileInfo(path).canonicalFilePath();
    if (lengkap.isEmpty())
        lengkap = QFileInfo(path).absoluteFilePath();
    // When no mount holds the path, the empty Tambatan maps to an empty name.
    const Tambatan t = tambatanDari(g_mountinfo ? g_mountinfo() : bacaMountinfo(), lengkap);
    return namaJenisJaringan(t.jenis, t.sumber);
}

void setPembacaJenisSistemBerkas(PembacaJenisSistemBerkas pembaca)
{
    g_pembaca = pembaca;
}

void setPembacaMountinfo(PembacaMountinfo pembaca)
{
    g_mountinfo = pembaca;
}

} // namespace data

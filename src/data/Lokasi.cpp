/*
 * Resolves the program folder, taken from an override when one was set and otherwise from the
 * executable's directory, and joins the database's file name onto it.
 */
#include "data/Lokasi.h"

#include <QCoreApplication>
#include <QDir>

namespace data {
namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

QString databasePath()
{
    return QDir::toNativeSeparators(QDir(programFolder()).filePath(QLatin1String(kNamaDatabase)));
}

} // namespace data

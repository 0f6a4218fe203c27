#pragma once

#include <QString>

namespace data {

// The file every window works on.
inline constexpr const char *kNamaDatabase = "Gaji.mdb";

// The folder that holds the executable (not the working directory), unless a
// test or a benchmark has pointed it elsewhere.
QString programFolder();
void setProgramFolder(const QString &folder);

// Full path of Gaji.mdb in the program folder, with the platform's separators.
QString databasePath();

} // namespace data

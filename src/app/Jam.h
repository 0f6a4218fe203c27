#pragma once

#include <QDate>
#include <QDateTime>

// The one place the program reads the clock, so that tests can fix it.
namespace app {

QDateTime sekarang();
QDate hariIni();

// Fixes the clock at `t` (an invalid value gives the real clock back).
void setSekarang(const QDateTime &t);

} // namespace app

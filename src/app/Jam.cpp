/*
 * The program's current time: a time fixed by setSekarang, else the system clock.
 */
#include "app/Jam.h"

namespace app {
namespace {
QDateTime &tetap()
{
    static QDateTime t;
    return t;
}
} // namespace

QDateTime sekarang()
{
    return tetap().isValid() ? tetap() : QDateTime::currentDateTime();
}

QDate hariIni()
{
    return sekarang().date();
}

// An invalid time returns to the system clock.
void setSekarang(const QDateTime &t)
{
    tetap() = t;
}

} // namespace app

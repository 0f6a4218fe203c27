/*
 * Turns ticks into rights strings and back, reading each position only against its own granted and
 * denied digit pair. It also keeps the rights string of the last sign-in in one file-level
 * optional for as long as the program runs.
 */
#include "access/HakAkses.h"

namespace access {
namespace {
std::optional<QString> g_terakhir;
}

QString SusunHakAkses(const DaftarHak &centang)
{
    QString hakses;
    hakses.reserve(JumlahHak);
    for (int i = 0; i < JumlahHak; ++i) {
        const DigitHak &d = DigitHakAkses[size_t(i)];
        // Example: position 1 ticked writes '7' and unticked writes '2', so the result is always
        // 17 digits.
        hakses += QChar(u'0' + (centang[size_t(i)] ? d.diberi : d.ditolak));
    }
    return hakses;
}

DaftarHak TampilkanHakAkses(const QString &hakses)
{
    DaftarHak centang{};
    for (int i = 0; i < JumlahHak; ++i)
        centang[size_t(i)] = hakDiberikan(hakses, i + 1);
    return centang;
}

int nilaiPosisi(const QString &hakses, int posisi)
{
    // Position 0, a negative position or one past the end of a short string reads as 0, which no
    // position grants.
    if (posisi < 1 || posisi > hakses.size())
        return 0;
    const QChar c = hakses.at(posisi - 1);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        return 0;
    return c.unicode() - u'0';
}

bool nilaiDiberikan(int nilai, int posisi)
{
    if (posisi < 1 || posisi > JumlahHak)
        return false;
    return nilai == DigitHakAkses[size_t(posisi - 1)].diberi;
}

bool hakDiberikan(const QString &hakses, int posisi)
{
    return nilaiDiberikan(nilaiPosisi(hakses, posisi), posisi);
}

std::optional<QString> hakAksesMasukTerakhir()
{
    return g_terakhir;
}

void ingatHakAksesMasuk(const QString &hakses)
{
    g_terakhir = hakses;
}

void lupakanHakAksesMasuk()
{
    g_terakhir.reset();
}

} // namespace access

#include "access/Sandi.h"

#include <algorithm>
#include <array>

namespace access {
namespace {

// A pair read as a decimal number: an optional sign followed by digits, read
// up to the first character that is not a digit; no digits read as 0.
int bacaPasangan(QStringView pasangan)
{
    int i = 0;
    bool negatif = false;
    if (i < pasangan.size() && (pasangan[i] == QLatin1Char('-') || pasangan[i] == QLatin1Char('+'))) {
        negatif = pasangan[i] == QLatin1Char('-');
        ++i;
    }
    int n = 0;
    for (; i < pasangan.size(); ++i) {
        const QChar c = pasangan[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return negatif ? -n : n;
}

// Whether `angka` is the number a printable single-byte character gives, as
// the encoder writes it (no leading zero, no sign: every such number is
// positive).
bool angkaCetak(QStringView angka)
{
    if (angka.isEmpty() || angka.front() == QLatin1Char('0'))
        return false;
    int n = 0;
    for (const QChar c : angka) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + (c.unicode() - '0');
    }
    const int kode = n + GeserSandi;
    return (kode >= 32 && kode <= 126) || (kode >= 160 && kode <= 255);
}

} // namespace

bool hurufLogin(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool teksLoginSah(const QString &teks)
{
    return teks.size() == PanjangLogin && std::all_of(teks.begin(), teks.end(), hurufLogin);
}

std::optional<QString> SandikanLogin(const QString &teks)
{
    if (teks.size() < PanjangLogin)
        return std::nullopt;
    QString angka[PanjangLogin];
    for (int i = 0; i < PanjangLogin; ++i) {
        const char16_t kode = teks.at(i).unicode();
        if (kode > 255)
            return std::nullopt;
        const qint16 n = qint16(qint16(kode) - GeserSandi);
        angka[i] = QString::number(n);
    }
    QString hasil;
    hasil.reserve(2 * PanjangLogin);
    for (int i = PanjangLogin - 1; i >= 0; --i)
        hasil += angka[i];
    return hasil;
}

QString BukaSandiLogin(const QString &kode)
{
    QString teks(PanjangLogin, QLatin1Char(' '));
    for (int p = 0; p < PanjangLogin; ++p) {
        const QStringView pasangan = QStringView(kode).mid(qMin<qsizetype>(2 * p, kode.size()), 2);
        const qint16 n = qint16(bacaPasangan(pasangan) + GeserSandi);
        teks[PanjangLogin - 1 - p] = QChar(char16_t(n));
    }
    return teks;
}

std::optional<QString> bacaKodeLogin(const QString &kode)
{
    const QString teks = BukaSandiLogin(kode);
    if (!teksLoginSah(teks) || SandikanLogin(teks) != kode)
        return std::nullopt;
    return teks;
}

bool kodeBisaMasuk(const QString &kode)
{
    // bisa[k][i]: the first i characters of the code are k whole numbers.
    // Each number has one to three digits.
    const qsizetype n = kode.size();
    if (n < PanjangLogin || n > 3 * PanjangLogin)
        return false;
    std::array<std::array<bool, 3 * PanjangLogin + 1>, PanjangLogin + 1> bisa{};
    bisa[0][0] = true;
    for (int k = 0; k < PanjangLogin; ++k)
        for (qsizetype i = 0; i < n; ++i)
            if (bisa[size_t(k)][size_t(i)])
                for (qsizetype len = 1; len <= 3 && i + len <= n; ++len)
                    if (angkaCetak(QStringView(kode).mid(i, len)))
                        bisa[size_t(k + 1)][size_t(i + len)] = true;
    return bisa[PanjangLogin][size_t(n)];
}

} // namespace access

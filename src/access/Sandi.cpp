#include "access/Sandi.h"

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

} // namespace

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

} // namespace access

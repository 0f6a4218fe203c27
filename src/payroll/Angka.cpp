#include "payroll/Angka.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace payroll {
namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Appends the ASCII digits that start at `i`; returns how many there were.
int ambilDigit(const QString &s, int &i, QByteArray &out)
{
    int n = 0;
    while (i < s.size() && isDigit(s.at(i))) {
        out += char(s.at(i).unicode());
        ++i;
        ++n;
    }
    return n;
}

bool mulaiDengan(const QString &s, int i, const QString &awal)
{
    return !awal.isEmpty() && QStringView(s).mid(i).startsWith(awal);
}

} // namespace

double BacaAngka(const QString &teks)
{
    QString s;
    s.reserve(teks.size());
    for (QChar c : teks) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c;
    }
    const QString desimal = QLocale().decimalPoint();

    QByteArray angka;
    int i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        angka += char(s.at(i++).unicode());
    int digit = ambilDigit(s, i, angka);
    if (i < s.size()) {
        int lebar = 0;
        if (s.at(i) == QLatin1Char('.'))
            lebar = 1;
        else if (mulaiDengan(s, i, desimal))
            lebar = desimal.size();
        if (lebar > 0) {
            i += lebar;
            angka += '.';
            digit += ambilDigit(s, i, angka);
        }
    }
    if (digit == 0)
        return 0.0;

    // An exponent counts only when at least one digit follows the letter.
    if (i < s.size() && (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e'))) {
        int j = i + 1;
        QByteArray pangkat("e");
        if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            pangkat += char(s.at(j++).unicode());
        if (ambilDigit(s, j, pangkat) > 0)
            angka += pangkat;
    }
    // Read in the C locale whatever the process's locale. A number too large
    // becomes an infinity, which the sums then carry (and TulisAngka writes
    // as nothing); one too small becomes 0.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(angka.constData(), nullptr, c);
}

std::optional<double> BacaAngkaKetat(const QString &teks)
{
    const QString s = teks.trimmed();
    const QLocale loc;
    const QString desimal = loc.decimalPoint();
    const QString ribuan = loc.groupSeparator();

    QByteArray angka;
    int i = 0;
    auto ambilTanda = [&](const QString &tanda) {
        if (!mulaiDengan(s, i, tanda))
            return false;
        i += tanda.size();
        return true;
    };
    if (ambilTanda(QStringLiteral("-")) || ambilTanda(loc.negativeSign()))
        angka += '-';
    else if (!ambilTanda(QStringLiteral("+")))
        ambilTanda(loc.positiveSign());

    // Whole part: digits, optionally in groups of three after a first group
    // of one to three, each group after a thousands separator.
    int utuh = ambilDigit(s, i, angka);
    for (bool pertama = true; utuh > 0 && mulaiDengan(s, i, ribuan); pertama = false) {
        if (pertama && utuh > 3)
            return std::nullopt;
        i += ribuan.size();
        if (ambilDigit(s, i, angka) != 3)
            return std::nullopt;
        utuh += 3;
    }
    int pecahan = 0;
    if (mulaiDengan(s, i, desimal)) {
        i += desimal.size();
        angka += '.';
        pecahan = ambilDigit(s, i, angka);
        if (pecahan == 0)
            return std::nullopt; // a separator without a fraction
    }
    if (i != s.size() || utuh + pecahan == 0)
        return std::nullopt;
    bool ok = false;
    const double v = angka.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString TulisAngka(double nilai)
{
    if (!std::isfinite(nilai))
        return QString();
    if (nilai == 0.0)
        return QStringLiteral("0");

    // Fifteen significant digits, rounded to the nearest: d.dddddddddddddde±x,
    // written in the C locale whatever the regional settings.
    const QString e = QString::number(std::fabs(nilai), 'e', 14);
    const int posE = e.indexOf(QLatin1Char('e'));
    QString digit = e.left(1) + e.mid(2, posE - 2);
    const int pangkat = e.mid(posE + 1).toInt();
    while (digit.size() > 1 && digit.endsWith(QLatin1Char('0')))
        digit.chop(1);

    // From 1E+15 on an amount has no plain decimal form of fifteen digits;
    // it is written empty, like an overflow, so that no row stores it.
    if (pangkat >= 15)
        return QString();

    const QString desimal = QLocale().decimalPoint();
    QString hasil;
    if (pangkat >= 0) {
        const int nUtuh = pangkat + 1;
        if (digit.size() <= nUtuh) {
            hasil = digit + QString(nUtuh - digit.size(), QLatin1Char('0'));
        } else {
            hasil = digit.left(nUtuh) + desimal + digit.mid(nUtuh);
        }
    } else {
        hasil = QStringLiteral("0") + desimal + QString(-pangkat - 1, QLatin1Char('0')) + digit;
    }
    if (nilai < 0)
        hasil.prepend(QLatin1Char('-'));
    return hasil;
}

} // namespace payroll

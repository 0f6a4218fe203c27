/*
 * Turns stored payroll texts into what reports print and sort by. formatAmount reads the text by
 * hand into a sign, integer digits and a fraction, then regroups them. Any text it cannot read
 * whole comes back untouched. Both date helpers read the text through data::BacaTanggalGaji with
 * today's date from app::hariIni, so a two-digit year resolves the same way in sorting and in
 * printing.
 */
#include "report/AmountFormat.h"

#include "app/Jam.h"
#include "data/Tanggal.h"

#include <QDate>

namespace report {

QString formatAmount(const QString &stored)
{
    const QString s = stored.trimmed();
    if (s.isEmpty())
        return QStringLiteral("0");

    int i = 0;
    const int n = s.size();
    QString sign;
    // A "+" is read but not printed; only "-" is kept.
    if (s.at(0) == QLatin1Char('-') || s.at(0) == QLatin1Char('+')) {
        if (s.at(0) == QLatin1Char('-'))
            sign = QStringLiteral("-");
        ++i;
    }
    const int intStart = i;
    // The below-128 test keeps to ASCII digits, which isDigit alone would not.
    while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128)
        ++i;
    const int intEnd = i;
    QString fraction;
    if (i < n && (s.at(i) == QLatin1Char('.') || s.at(i) == QLatin1Char(','))) {
        const int fracStart = ++i;
        while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128)
            ++i;
        fraction = s.mid(fracStart, i - fracStart);
        if (fraction.isEmpty())
            return stored; // "12." is no amount this program writes
    }
    // Trailing text, or no integer part as in ",5", returns the original text, untrimmed.
    if (i != n || intEnd == intStart)
        return stored;

    QString digits = s.mid(intStart, intEnd - intStart);
    int zeros = 0;
    // Keeps the last digit, so "000" prints as 0.
    while (zeros < digits.size() - 1 && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);

    QString out;
    out.reserve(digits.size() + digits.size() / 3 + fraction.size() + 2);
    out += sign;
    // The seven digits of 1860000 give a lead of 1: "1", then ".860" and ".000".
    const int lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out += QStringView(digits).left(lead);
    for (int k = lead; k < digits.size(); k += 3) {
        out += QLatin1Char('.');
        out += QStringView(digits).mid(k, 3);
    }
    if (!fraction.isEmpty()) {
        out += QLatin1Char(',');
        out += fraction;
    }
    return out;
}

qint64 dateSortKey(const QString &stored)
{
    const std::optional<QDate> d = data::BacaTanggalGaji(stored, app::hariIni());
    return d ? d->toJulianDay() : 0;
}

QString formatPayrollDate(const QString &stored)
{
    static const char *const bulan[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                        "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    const std::optional<QDate> d = data::BacaTanggalGaji(stored, app::hariIni());
    if (!d)
        return stored;
    return QStringLiteral("%1 %2 %3").arg(QString::number(d->day()), QLatin1String(bulan[d->month() - 1]),
                                          QString::number(d->year()));
}

} // namespace report

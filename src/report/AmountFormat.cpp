#include "report/AmountFormat.h"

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
    if (s.at(0) == QLatin1Char('-') || s.at(0) == QLatin1Char('+')) {
        if (s.at(0) == QLatin1Char('-'))
            sign = QStringLiteral("-");
        ++i;
    }
    const int intStart = i;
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
    if (i != n || intEnd == intStart)
        return stored;

    QString digits = s.mid(intStart, intEnd - intStart);
    int zeros = 0;
    while (zeros < digits.size() - 1 && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);

    QString out;
    out.reserve(digits.size() + digits.size() / 3 + fraction.size() + 2);
    out += sign;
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
    // month, day, year: runs of digits split by anything else.
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int k = 0;
    bool inNumber = false;
    for (const QChar c : stored.trimmed()) {
        if (c.isDigit() && c.unicode() < 128) {
            if (!inNumber) {
                if (k == 3)
                    return 0;
                inNumber = true;
            }
            if (lengths[k] == 4)
                return 0;
            parts[k] = parts[k] * 10 + (c.unicode() - '0');
            ++lengths[k];
        } else {
            if (!inNumber)
                return 0; // two separators in a row, or text before the month
            inNumber = false;
            ++k;
        }
    }
    if (inNumber)
        ++k;
    if (k != 3 || lengths[0] > 2 || lengths[1] > 2 || (lengths[2] != 2 && lengths[2] != 4))
        return 0;
    int year = parts[2];
    if (lengths[2] == 2)
        year += year < 30 ? 2000 : 1900;
    const QDate d(year, parts[0], parts[1]);
    return d.isValid() ? d.toJulianDay() : 0;
}

} // namespace report

#pragma once

#include <QString>

namespace report {

// Writes a stored amount the Indonesian way: thousands grouped by ".", a
// fraction after ",". Stored amounts are plain decimal texts (digits, an
// optional leading "-", and either "." or "," before a fraction, never a
// thousands separator), so 1860000 prints as 1.860.000, 222222.06 and
// 222222,06 both as 222.222,06 and -35000 as -35.000. Leading zeros are
// dropped. The empty text prints as 0 (an empty amount counts nothing in the
// sums); any other text (an exponent form, letters) prints as it is stored.
QString formatAmount(const QString &stored);

// A key that sorts payroll dates ("m/dd/yy", any separator, also with a
// four-digit year) by the day they name: its Julian day. A two-digit year is
// placed as the payroll window places it (at most 20 years after today). A
// text that is not such a date gives an invalid key (0).
qint64 dateSortKey(const QString &stored);

// A payroll date as a slip prints it, unambiguously and in Indonesian:
// "1/05/27" prints as "5 Januari 2027". A text that is not such a date prints
// as it is stored.
QString formatPayrollDate(const QString &stored);

} // namespace report

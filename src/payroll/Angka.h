#pragma once

#include <QString>

#include <optional>

// Amounts live as texts in the payroll boxes. These three conversions are the
// only way the payroll reads them as numbers and writes numbers back.
namespace payroll {

// Lenient reading, used by every sum; never fails. Blanks, tabs and line feeds
// are ignored wherever they stand; then a number is read from the start: an
// optional sign, digits, optionally a decimal point and more digits, optionally
// an exponent (E, an optional sign, digits). The decimal point is "." or the
// regional decimal separator (the one TulisAngka writes). Reading stops at the
// first character that cannot continue the number; a text that does not begin
// with a number, the empty text included, reads as 0.
double BacaAngka(const QString &teks);

// Strict reading: apart from blanks around it, the text must be a number in
// the regional number format: an optional sign, digits with optional thousands
// separators between them, and optionally the regional decimal separator with
// a fraction. Anything else, the empty text included, gives no value.
std::optional<double> BacaAngkaKetat(const QString &teks);

// Writes a computed amount: plain decimal notation rounded to at most 15
// significant digits, no thousands separators, no trailing zeros, the regional
// decimal separator only when a fraction remains, "-" before a negative
// number. From 1E+15 on (after rounding) there is no such form: the empty text
// is written, as for a value that is not finite (an overflow of the sums), so
// that no payroll row stores such an amount.
QString TulisAngka(double nilai);

} // namespace payroll

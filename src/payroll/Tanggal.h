#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// The two dates of the payroll: the payroll date, which the entry window
// writes as "m/dd/yy", and an employee's entry date, which the employee
// register stores as text (the regional short-date form, or as typed).
namespace payroll {

// The regional date separator: what stands between the first two fields of
// the locale's short date format ("/" for M/d/yy, "." for dd.MM.yy, "-" for
// yyyy-MM-dd). A format that names the month (the C locale's "d MMM yyyy")
// has none, and then "/" is used.
QString pemisahTanggal(const QLocale &locale = QLocale());

// The payroll date: the month without a leading zero, the day with two
// digits and the last two digits of the year, joined by the regional date
// separator. 8 May 2004 gives 5/08/04 where the separator is "/".
QString TulisTanggalGaji(const QDate &tanggal);

// The form the employee register stores an entry date in: the regional
// short-date form with the year in four digits (a two-digit year would lose
// the century of an early entry date). dd/MM/yy gives dd/MM/yyyy, M/d/yy
// gives M/d/yyyy.
QString formatTanggalMasuk(const QLocale &locale = QLocale());

// An entry date as the employee register stores it: 18 June 2004 is
// 18/06/2004 under a day-first setting and 6/18/2004 under a month-first one.
QString TulisTanggalMasuk(const QDate &tanggal);

// A two-digit year in the century that puts it at most 20 years after
// `hariIni`'s year: in 2004, 24 is 2024 and 25 is 1925.
int tahunPenuh(int duaDigit, const QDate &hariIni);

// Reads the payroll date back: month, day and year in that order, joined by
// any date separator; a year of one or two digits is placed by tahunPenuh.
std::optional<QDate> BacaTanggalGaji(const QString &teks, const QDate &hariIni);

// Reads an employee's entry date in any of the forms a user or the employee
// register may have left (blanks around it ignored):
// - the regional short-date form, with a two- or four-digit year, and with
//   the month as a number or as a name where the form names it (18 Jun 2004);
// - year first, ISO style: 2004-06-18, 2004/6/18, 2004.06.18;
// - day first: 18/06/2004, 18-6-04, 18.06.2004, 18 June 2004;
// - month first: 6/18/2004, 06-18-04, June 18, 2004.
// The separators "/", "-", "." and blanks are accepted (and the regional
// one). When a text fits more than one order (05/06/2004), the regional order
// decides; otherwise day first is tried before month first. A year of one or
// two digits is placed by tahunPenuh; a year of three digits is refused.
std::optional<QDate> BacaTanggalMasuk(const QString &teks, const QDate &hariIni);

} // namespace payroll

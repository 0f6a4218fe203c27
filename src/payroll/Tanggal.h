#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// The two dates of the payroll: the payroll date, which the entry window
// writes as "m/dd/yy", and an employee's entry date, which the employee
// register stores as text in ISO form (rows written before hold a regional
// form, or the text as it was typed).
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

// The form the employee register shows an entry date in (the entry tab's
// picker, the update tab's box): the regional short-date form with the year
// in four digits (a two-digit year would hide the century of an early entry
// date). dd/MM/yy gives dd/MM/yyyy, M/d/yy gives M/d/yyyy.
QString formatTanggalMasuk(const QLocale &locale = QLocale());

// An entry date as the employee register stores it: ISO 8601, yyyy-MM-dd,
// which every reader reads as the same day under every regional setting.
// 18 June 2004 is 2004-06-18.
QString TulisTanggalMasuk(const QDate &tanggal);

// An entry date as the employee register shows it, in formatTanggalMasuk:
// 18 June 2004 is 18/06/2004 under a day-first setting, 6/18/2004 under a
// month-first one.
QString TampilTanggalMasuk(const QDate &tanggal, const QLocale &locale = QLocale());

// A stored entry date as the employee register shows it: the date read by
// BacaTanggalMasuk (rows written before in a regional form included) in
// TampilTanggalMasuk's form; a text that reads as no date as it stands.
QString TampilTanggalTersimpan(const QString &tersimpan, const QDate &hariIni);

// The order of the day, month and year in the locale's short-date form, as
// three letters out of "dMy" ("dMy" for dd/MM/yy, "Mdy" for M/d/yy).
QString urutanTanggal(const QLocale &locale = QLocale());

// A two-digit year in the century that puts it at most 20 years after
// `hariIni`'s year: in 2004, 24 is 2024 and 25 is 1925.
int tahunPenuh(int duaDigit, const QDate &hariIni);

// Reads the payroll date back: month, day and year in that order, joined by
// any date separator; a year of one or two digits is placed by tahunPenuh.
std::optional<QDate> BacaTanggalGaji(const QString &teks, const QDate &hariIni);

// Reads an employee's entry date in any of the forms a user or the employee
// register may have left (blanks around it ignored):
// - ISO, yyyy-MM-dd, the form the register stores, read first: the same day
//   under every regional setting;
// - the regional short-date form, with a two- or four-digit year, and with
//   the month as a number or as a name where the form names it (18 Jun 2004);
// - year first with other separators: 2004/6/18, 2004.06.18;
// - day first: 18/06/2004, 18-6-04, 18.06.2004, 18 June 2004;
// - month first: 6/18/2004, 06-18-04, June 18, 2004.
// The separators "/", "-", "." and blanks are accepted (and the regional
// one). When a text fits more than one order (05/06/2004), the regional order
// decides; otherwise day first is tried before month first. A year of one or
// two digits is placed by tahunPenuh; a year of three digits is refused.
std::optional<QDate> BacaTanggalMasuk(const QString &teks, const QDate &hariIni);

// Reads an entry date as a clerk types it, in the regional order only, so
// that a text is never read as another day than the clerk meant:
// - the regional short-date form, with a two- or four-digit year (and the
//   month's name where the form names it), any separators between the fields;
// - three numbers in the regional order of day, month and year;
// - a month's name, the day and the year around it in the regional order;
// - year first: 2004-06-18, 2004/6/18.
// Blanks around the text are ignored; a two-digit year is placed by
// tahunPenuh. A text that fits none of these, or names no day of the
// calendar (31/02/2004), is not read.
std::optional<QDate> BacaTanggalKetikan(const QString &teks, const QDate &hariIni);

// The text the employee register stores for an entry date typed into its
// update tab: the empty text for an empty box (blanks only count as empty),
// the ISO form of a date BacaTanggalKetikan reads, or nothing when the text
// reads as no date.
std::optional<QString> TanggalMasukKetikan(const QString &teks, const QDate &hariIni);

} // namespace payroll

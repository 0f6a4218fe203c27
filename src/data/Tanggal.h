#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// The dates the database holds as text: the payroll date of Gaji_Pegawai,
// which the entry window writes as "m/dd/yy", and an employee's entry date
// TglMasuk, which the employee register stores in ISO form (rows written
// before hold a regional form, or the text as it was typed). The payroll, the
// employee register and the report read them here.
//
// Which texts are entry dates is one table of shapes, in Tanggal.cpp
// (kBentuk): the fields and their order, the separators between them, the
// digits of the year, and whether a typed text, a stored text or both may
// take that shape.
namespace data {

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
// date). dd/MM/yy gives dd/MM/yyyy, M/d/yy gives M/d/yyyy. A form that names
// the month (the C locale's d MMM yyyy) gives its order in digits, joined by
// pemisahTanggal: dd/MM/yyyy.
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

// A piece of a date format (a locale's dateFormat, a date box's
// displayFormat): a field, `medan` ('d', 'M' or 'y') written `n` times, or a
// literal (`medan` null): what stands up to the next field, quoted text
// without its quotes ('' as one quote).
struct BagianFormat {
    QChar medan;
    int n = 0;
    QString teks;
};

// The format's fields and the literals between them, in order; two literals
// never stand next to each other.
QList<BagianFormat> bagianFormat(const QString &format);

// The order of the day, month and year in the locale's short-date form, as
// three letters out of "dMy" ("dMy" for dd/MM/yy, "Mdy" for M/d/yy).
QString urutanTanggal(const QLocale &locale = QLocale());

// The payroll date's two-digit year: in the century that puts it at most 20
// years after `hariIni`'s year (in 2004, 24 is 2024 and 25 is 1925).
int tahunPenuh(int duaDigit, const QDate &hariIni);

// The years an entry date may have: from 1900 to the year after `hariIni`.
constexpr int kTahunMasukPertama = 1900;
inline int tahunMasukTerakhir(const QDate &hariIni)
{
    return hariIni.year() + 1;
}

// An entry date's two-digit year: the latest year ending in those digits
// that is not after next year (in 2026, 27 is 2027 and 28 is 1928).
int tahunMasukDuaDigit(int duaDigit, const QDate &hariIni);

// Reads the payroll date back: month, day and year in that order, joined by
// any date separator; a year of one or two digits is placed by tahunPenuh.
std::optional<QDate> BacaTanggalGaji(const QString &teks, const QDate &hariIni);

// Who wrote the entry date a reader is given.
enum class Penulis {
    // Typed by the clerk: read in the clerk's regional order (or year first
    // with a four-digit year), never in another order.
    Ketikan,
    // Stored in the register: ISO, or a regional form of whichever setting
    // wrote it; where the text itself does not show the order, the setting
    // that reads it decides, then day first, then month first.
    Tersimpan,
};

// What a reader made of an entry date's text.
struct BacaanTanggal {
    enum class Hasil {
        Tanggal,      // a day, `tanggal`
        BukanTanggal, // no shape of the table, or no day of the calendar
        TahunDiLuar,  // a day whose four-digit year, `tahun`, no entry date can have
    };
    Hasil hasil = Hasil::BukanTanggal;
    QDate tanggal;
    int tahun = 0;

    explicit operator bool() const { return hasil == Hasil::Tanggal; }
};

// Reads an entry date by the table of shapes: the first shape that the text
// has and that names a day of the calendar decides. Blanks around the text,
// the invisible direction marks some locales write, and digits of other
// scripts (read as 0 to 9) make no difference. Fields are whole runs of
// digits or letters: a field is never cut out of a longer run.
BacaanTanggal BacaTanggal(const QString &teks, Penulis penulis, const QDate &hariIni);

// BacaTanggal of a stored text; a text that reads as no day (or as a year no
// entry date can have) gives nothing.
std::optional<QDate> BacaTanggalMasuk(const QString &teks, const QDate &hariIni);

// BacaTanggal of a typed text, the same way.
std::optional<QDate> BacaTanggalKetikan(const QString &teks, const QDate &hariIni);

// The text the employee register stores for an entry date typed into its
// update tab: the empty text for an empty box (blanks only count as empty),
// the ISO form of a date BacaTanggalKetikan reads, or nothing when the text
// is refused.
std::optional<QString> TanggalMasukKetikan(const QString &teks, const QDate &hariIni);

} // namespace data

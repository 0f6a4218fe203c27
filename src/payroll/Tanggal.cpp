#include "payroll/Tanggal.h"

#include <QList>

namespace payroll {
namespace {

// A date text as the readers below take it: digits of any script as 0 to 9,
// and the invisible direction and joining marks some locales put between the
// fields left out.
QString bersihkan(const QString &teks)
{
    QString r;
    r.reserve(teks.size());
    // By code point: some scripts' digits lie outside the basic plane.
    for (const char32_t c : teks.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Format)
            continue;
        if (QChar::isDigit(c) && QChar::digitValue(c) >= 0)
            r += QChar(u'0' + QChar::digitValue(c));
        else
            r += QString::fromUcs4(&c, 1);
    }
    return r.trimmed();
}

bool pemisahLonggar(QChar c)
{
    return c.isSpace() || c.isPunct() || c.isSymbol();
}

int bulanDariNama(const QString &nama, const QLocale &loc);
std::optional<int> tahun(const QString &t, const QDate &hariIni);

// Reads `teks` by the locale's own short-date format: every form that locale
// writes (native digits, month names, words such as "г." around the fields)
// reads back. Separators between the fields may be any punctuation or blank.
std::optional<QDate> menurutFormat(const QString &teksAsli, const QLocale &loc, const QDate &hariIni)
{
    const QString f = loc.dateFormat(QLocale::ShortFormat);
    const QString t = bersihkan(teksAsli);
    int i = 0;
    int hari = -1, bulan = -1;
    std::optional<int> thn;

    auto lewatiPemisah = [&] {
        while (i < t.size() && pemisahLonggar(t.at(i)))
            ++i;
    };
    // A literal of the format: its letters must stand in the text (any case);
    // its blanks and punctuation are separators like any other.
    auto cocok = [&](const QString &lit) {
        for (const QChar c : bersihkan(lit)) {
            if (pemisahLonggar(c)) {
                lewatiPemisah();
                continue;
            }
            lewatiPemisah();
            if (i >= t.size() || t.at(i).toCaseFolded() != c.toCaseFolded())
                return false;
            ++i;
        }
        return true;
    };
    auto angka = [&](int paling) {
        lewatiPemisah();
        const int awal = i;
        while (i < t.size() && i - awal < paling && t.at(i) >= u'0' && t.at(i) <= u'9')
            ++i;
        return t.mid(awal, i - awal);
    };
    auto kata = [&] {
        lewatiPemisah();
        const int awal = i;
        while (i < t.size() && (t.at(i).isLetter() || t.at(i).isMark()))
            ++i;
        return t.mid(awal, i - awal);
    };

    for (int k = 0; k < f.size();) {
        const QChar c = f.at(k);
        if (c == u'\'') {
            QString lit;
            int j = k + 1;
            for (; j < f.size(); ++j) {
                if (f.at(j) == u'\'') {
                    if (j + 1 < f.size() && f.at(j + 1) == u'\'') {
                        lit += u'\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                lit += f.at(j);
            }
            k = j + 1;
            if (!cocok(lit))
                return std::nullopt;
            continue;
        }
        if (c == u'd' || c == u'M' || c == u'y') {
            int n = 0;
            while (k < f.size() && f.at(k) == c) {
                ++k;
                ++n;
            }
            if (c == u'd' && n <= 2) {
                const QString v = angka(2);
                if (v.isEmpty())
                    return std::nullopt;
                hari = v.toInt();
            } else if (c == u'd') { // the name of the weekday: read, not checked
                if (kata().isEmpty())
                    return std::nullopt;
            } else if (c == u'M' && n <= 2) {
                const QString v = angka(2);
                if (v.isEmpty())
                    return std::nullopt;
                bulan = v.toInt();
            } else if (c == u'y' && n <= 2) {
                // A year written with four digits where the form has two is
                // read whole, unless another number follows without a break.
                const bool rapat = k < f.size() && (f.at(k) == u'd' || f.at(k) == u'M');
                thn = tahun(angka(rapat ? 2 : 4), hariIni);
            } else if (c == u'M') {
                bulan = bulanDariNama(kata(), loc);
                if (i < t.size() && t.at(i) == u'.')
                    ++i;
                if (bulan == 0)
                    return std::nullopt;
            } else {
                thn = tahun(angka(4), hariIni);
            }
            continue;
        }
        if (!cocok(QString(c)))
            return std::nullopt;
        ++k;
    }
    lewatiPemisah();
    if (i != t.size() || hari < 0 || bulan < 0 || !thn)
        return std::nullopt;
    const QDate d(*thn, bulan, hari);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

struct Bagian {
    QString teks;
    bool angka = false; // digits, or else a word (a month's name)
};

bool pemisahSah(QChar c, const QString &regional)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(',')
           || c.isSpace() || regional.contains(c);
}

// Cuts a date text into its three fields. Fields are runs of digits or runs
// of letters; between them only date separators may stand, and a "." may
// close the text (as in "yy. M. d.").
std::optional<QList<Bagian>> potong(const QString &teks)
{
    const QString s = teks.trimmed();
    // Read for every date of a report: the separator is found once per locale.
    thread_local QLocale lokal = QLocale::c();
    thread_local QString regional = pemisahTanggal(lokal);
    if (!(QLocale() == lokal)) {
        lokal = QLocale();
        regional = pemisahTanggal(lokal);
    }
    QList<Bagian> bagian;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            Bagian b{QString(), true};
            while (i < s.size() && s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9'))
                b.teks += s.at(i++);
            bagian << b;
        } else if (c.isLetter()) {
            Bagian b{QString(), false};
            while (i < s.size() && s.at(i).isLetter())
                b.teks += s.at(i++);
            bagian << b;
        } else if (pemisahSah(c, regional) && !bagian.isEmpty()) {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (bagian.size() != 3)
        return std::nullopt;
    return bagian;
}

// The month a name stands for (1 to 12), in the language of `regional` or in
// English, long or short, any case; 0 when it names none.
int bulanDariNama(const QString &nama, const QLocale &regional)
{
    if (nama.isEmpty())
        return 0;
    for (const QLocale &loc : {regional, QLocale::c()}) {
        for (int m = 1; m <= 12; ++m) {
            for (auto fmt : {QLocale::LongFormat, QLocale::ShortFormat}) {
                for (const QString &n : {loc.monthName(m, fmt), loc.standaloneMonthName(m, fmt)}) {
                    QString bersih = n;
                    if (bersih.endsWith(QLatin1Char('.')))
                        bersih.chop(1);
                    if (!bersih.isEmpty() && bersihkan(bersih).compare(nama, Qt::CaseInsensitive) == 0)
                        return m;
                }
            }
        }
    }
    return 0;
}

// A year field: four digits as they stand, one or two digits placed by
// tahunPenuh; three digits (or more than four) are refused.
std::optional<int> tahun(const QString &t, const QDate &hariIni)
{
    if (t.size() == 4)
        return t.toInt();
    if (t.size() == 1 || t.size() == 2)
        return tahunPenuh(t.toInt(), hariIni);
    return std::nullopt;
}

std::optional<QDate> tanggal(const QString &h, const QString &b, const QString &t, const QDate &hariIni)
{
    if (h.isEmpty() || h.size() > 2 || b.isEmpty() || b.size() > 2)
        return std::nullopt;
    const std::optional<int> y = tahun(t, hariIni);
    if (!y)
        return std::nullopt;
    const QDate d(*y, b.toInt(), h.toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Three numeric fields in the order `urutan` (letters d, M, y).
std::optional<QDate> menurut(const QList<Bagian> &p, const QString &urutan, const QDate &hariIni)
{
    QString h, b, t;
    for (int i = 0; i < 3; ++i) {
        const QChar c = urutan.at(i);
        (c == QLatin1Char('d') ? h : c == QLatin1Char('M') ? b : t) = p.at(i).teks;
    }
    return tanggal(h, b, t, hariIni);
}

// ISO 8601: a four-digit year, the month and the day, joined by "-"
// (2004-06-18; a month or day of one digit is taken too). Read before any
// regional form, so that it names one day whatever the setting.
std::optional<QDate> menurutIso(const QString &teks)
{
    const QStringList p = bersihkan(teks).split(QLatin1Char('-'));
    auto angka = [](const QString &s, int dari, int sampai) {
        if (s.size() < dari || s.size() > sampai)
            return false;
        for (const QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    if (p.size() != 3 || !angka(p.at(0), 4, 4) || !angka(p.at(1), 1, 2) || !angka(p.at(2), 1, 2))
        return std::nullopt;
    const QDate d(p.at(0).toInt(), p.at(1).toInt(), p.at(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Three fields of which one (`kata`) is a month's name: of the two numbers a
// long one is the year; otherwise the regional order of day and year decides.
std::optional<QDate> denganNamaBulan(const QList<Bagian> &p, int kata, const QString &regional,
                                     const QDate &hariIni)
{
    const int bulan = bulanDariNama(p.at(kata).teks, QLocale());
    if (bulan == 0)
        return std::nullopt;
    QStringList angka;
    for (int i = 0; i < 3; ++i) {
        if (i != kata)
            angka << p.at(i).teks;
    }
    QString h = angka.at(0), t = angka.at(1);
    if (h.size() > 2 && t.size() <= 2)
        std::swap(h, t);
    else if (h.size() <= 2 && t.size() <= 2 && regional.indexOf(QLatin1Char('y')) < regional.indexOf(QLatin1Char('d')))
        std::swap(h, t);
    return tanggal(h, QString::number(bulan), t, hariIni);
}

// The field that holds a month's name: its index, -1 when all three are
// numbers, -2 when more than one is a word.
int medanKata(const QList<Bagian> &p)
{
    int kata = -1;
    for (int i = 0; i < 3; ++i) {
        if (!p.at(i).angka) {
            if (kata >= 0)
                return -2;
            kata = i;
        }
    }
    return kata;
}

} // namespace

QString pemisahTanggal(const QLocale &locale)
{
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    auto medan = [](QChar c) { return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'); };
    int i = 0;
    while (i < f.size() && !medan(f.at(i)))
        ++i;
    const QChar pertama = i < f.size() ? f.at(i) : QChar();
    while (i < f.size() && f.at(i) == pertama)
        ++i;
    QString pemisah;
    while (i < f.size() && !medan(f.at(i)))
        pemisah += f.at(i++);
    pemisah.remove(QLatin1Char('\''));
    pemisah = pemisah.trimmed();
    if (pemisah.isEmpty())
        return QStringLiteral("/");
    return pemisah;
}

QString TulisTanggalGaji(const QDate &tanggal)
{
    const QString p = pemisahTanggal();
    return QString::number(tanggal.month()) + p + QStringLiteral("%1").arg(tanggal.day(), 2, 10, QLatin1Char('0')) + p
           + QStringLiteral("%1").arg(((tanggal.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

QString formatTanggalMasuk(const QLocale &locale)
{
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    QString hasil;
    bool kutip = false;
    int i = 0;
    while (i < f.size()) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('\'')) {
            kutip = !kutip;
            hasil += c;
            ++i;
            continue;
        }
        if (!kutip && c == QLatin1Char('y')) {
            while (i < f.size() && f.at(i) == QLatin1Char('y'))
                ++i;
            hasil += QStringLiteral("yyyy");
            continue;
        }
        hasil += c;
        ++i;
    }
    return hasil;
}

QString TulisTanggalMasuk(const QDate &tanggal)
{
    return tanggal.toString(Qt::ISODate);
}

QString TampilTanggalMasuk(const QDate &tanggal, const QLocale &locale)
{
    return locale.toString(tanggal, formatTanggalMasuk(locale));
}

QString TampilTanggalTersimpan(const QString &tersimpan, const QDate &hariIni)
{
    if (const auto d = BacaTanggalMasuk(tersimpan, hariIni))
        return TampilTanggalMasuk(*d);
    return tersimpan;
}

QString urutanTanggal(const QLocale &loc)
{
    QString urutan;
    const QString f = loc.dateFormat(QLocale::ShortFormat);
    bool kutip = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('\'')) {
            kutip = !kutip;
            continue;
        }
        if (kutip)
            continue;
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !urutan.contains(c))
            urutan += c;
    }
    if (urutan.size() != 3)
        urutan = QStringLiteral("dMy");
    return urutan;
}

int tahunPenuh(int duaDigit, const QDate &hariIni)
{
    const int sekarang = hariIni.year();
    int y = sekarang - (sekarang % 100) + duaDigit;
    if (y > sekarang + 20)
        y -= 100;
    else if (y <= sekarang - 80)
        y += 100;
    return y;
}

std::optional<QDate> BacaTanggalGaji(const QString &teks, const QDate &hariIni)
{
    const auto p = potong(teks);
    if (!p || !p->at(0).angka || !p->at(1).angka || !p->at(2).angka)
        return std::nullopt;
    return menurut(*p, QStringLiteral("Mdy"), hariIni);
}

namespace {

// An entry date: ISO, the locale's own short form, a month's name or year
// first; otherwise the regional order of day, month and year and, where
// `urutanLain`, day first and month first after it.
std::optional<QDate> bacaTanggal(const QString &teks, const QDate &hariIni, bool urutanLain)
{
    // ISO first: the register's own form names one day everywhere.
    if (const auto d = menurutIso(teks))
        return d;
    // Then the regional short form, exactly as the locale writes it.
    if (const auto d = menurutFormat(teks, QLocale(), hariIni))
        return d;
    const auto p = potong(bersihkan(teks));
    if (!p)
        return std::nullopt;
    const QString regional = urutanTanggal(QLocale());

    const int kata = medanKata(*p);
    if (kata == -2)
        return std::nullopt;
    if (kata >= 0)
        return denganNamaBulan(*p, kata, regional, hariIni);

    // Year first is never read another way.
    if (p->at(0).teks.size() == 4)
        return menurut(*p, QStringLiteral("yMd"), hariIni);
    if (!urutanLain)
        return menurut(*p, regional, hariIni);
    if (p->at(0).teks.size() > 2)
        return std::nullopt;
    for (const QString &urutan : {regional, QStringLiteral("dMy"), QStringLiteral("Mdy")}) {
        if (const auto d = menurut(*p, urutan, hariIni))
            return d;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDate> BacaTanggalMasuk(const QString &teks, const QDate &hariIni)
{
    return bacaTanggal(teks, hariIni, true);
}

std::optional<QDate> BacaTanggalKetikan(const QString &teks, const QDate &hariIni)
{
    // What a clerk types is read in the regional order only.
    return bacaTanggal(teks, hariIni, false);
}

std::optional<QString> TanggalMasukKetikan(const QString &teks, const QDate &hariIni)
{
    if (teks.trimmed().isEmpty())
        return QString();
    if (const auto d = BacaTanggalKetikan(teks, hariIni))
        return TulisTanggalMasuk(*d);
    return std::nullopt;
}

} // namespace payroll

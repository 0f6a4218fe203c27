#include "payroll/Tanggal.h"

#include <QList>

namespace payroll {
namespace {

struct Bagian {
    QString teks;
    bool angka = false; // digits, or else a word (a month's name)
};

// The order of the day, month and year fields in the locale's short date
// format, as a text of three letters out of "dMy".
QString urutanRegional(const QLocale &loc)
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
    const QString regional = pemisahTanggal();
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

// The month a name stands for (1 to 12), in the regional language or in
// English, long or short, any case; 0 when it names none.
int bulanDariNama(const QString &nama)
{
    for (const QLocale &loc : {QLocale(), QLocale::c()}) {
        for (int m = 1; m <= 12; ++m) {
            for (auto fmt : {QLocale::LongFormat, QLocale::ShortFormat}) {
                for (const QString &n : {loc.monthName(m, fmt), loc.standaloneMonthName(m, fmt)}) {
                    QString bersih = n;
                    if (bersih.endsWith(QLatin1Char('.')))
                        bersih.chop(1);
                    if (!bersih.isEmpty() && bersih.compare(nama, Qt::CaseInsensitive) == 0)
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
    const QLocale loc;
    return loc.toString(tanggal, formatTanggalMasuk(loc));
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

std::optional<QDate> BacaTanggalMasuk(const QString &teks, const QDate &hariIni)
{
    const auto p = potong(teks);
    if (!p)
        return std::nullopt;
    const QString regional = urutanRegional(QLocale());

    int kata = -1;
    for (int i = 0; i < 3; ++i) {
        if (!p->at(i).angka) {
            if (kata >= 0)
                return std::nullopt;
            kata = i;
        }
    }

    if (kata >= 0) {
        // A month's name: of the two numbers, a long one is the year;
        // otherwise the regional order of day and year decides.
        const int bulan = bulanDariNama(p->at(kata).teks);
        if (bulan == 0)
            return std::nullopt;
        QStringList angka;
        for (int i = 0; i < 3; ++i) {
            if (i != kata)
                angka << p->at(i).teks;
        }
        QString h = angka.at(0), t = angka.at(1);
        if (h.size() > 2 && t.size() <= 2)
            std::swap(h, t);
        else if (h.size() <= 2 && t.size() <= 2
                 && regional.indexOf(QLatin1Char('y')) < regional.indexOf(QLatin1Char('d')))
            std::swap(h, t);
        return tanggal(h, QString::number(bulan), t, hariIni);
    }

    if (p->at(0).teks.size() == 4)
        return menurut(*p, QStringLiteral("yMd"), hariIni);
    if (p->at(0).teks.size() > 2)
        return std::nullopt;
    for (const QString &urutan : {regional, QStringLiteral("dMy"), QStringLiteral("Mdy")}) {
        if (const auto d = menurut(*p, urutan, hariIni))
            return d;
    }
    return std::nullopt;
}

} // namespace payroll

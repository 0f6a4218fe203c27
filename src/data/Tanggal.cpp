#include "data/Tanggal.h"

#include <QList>

namespace data {
namespace {

// ---- The shapes of an entry date ---------------------------------------------

// The order of the three fields.
enum class Urutan {
    Setelan,   // the reading setting's own short-date form, as it writes it
    TahunDulu, // year, month, day
    NamaBulan, // a month's name, the day and the year around it in the regional order
    Regional,  // the regional order of day, month and year (year last)
    HariDulu,  // day, month, year
    BulanDulu, // month, day, year
};

// What may stand between the fields.
enum class Pemisah {
    Setelan,  // the setting's own separators and words, as its form writes them
    Umum,     // one of / - . , or the regional separator, blanks around it or
              // blanks alone; a "." may close the text
    TitikSpasi, // ". " between the fields and "." closing the text: 20. 5. 3.
};

// The digits of the year.
enum class DigitTahun {
    SepertiSetelan, // as the setting writes it: yyyy four digits, yy two or four
    Empat,
    Dua,
    DuaAtauEmpat,
};

struct Bentuk {
    const char *contoh;
    Urutan urutan;
    Pemisah pemisah;
    DigitTahun tahun;
    bool ketikan;   // a typed date may have this shape
    bool tersimpan; // a stored date may have this shape
};

// Every text that is an entry date, in the order the shapes are tried. A day
// and a month have one or two digits. A two-digit year is placed by
// tahunMasukDuaDigit; any year must lie from kTahunMasukPertama to
// tahunMasukTerakhir.
//
// A first field of one or two digits is read as the year only in the
// setting's own form or in the dotted "yy. M. d." form (20. 5. 3.), never
// because the setting that reads it puts the year first: no such setting
// writes a/b/yy. A stored text that fits both the day-first and the
// month-first order is read in the order of the setting that reads it (a
// year-first setting: day first).
constexpr Bentuk kBentuk[] = {
    // clang-format off
    //  example                          order               separators           year                          typed  stored
    {"18/06/2004 (the setting's own)",   Urutan::Setelan,   Pemisah::Setelan,    DigitTahun::SepertiSetelan,  true,  true},
    {"2004-06-18, 2004/6/18",            Urutan::TahunDulu, Pemisah::Umum,       DigitTahun::Empat,           true,  true},
    {"04. 6. 18.",                       Urutan::TahunDulu, Pemisah::TitikSpasi, DigitTahun::Dua,             false, true},
    {"18 Juni 2004, June 18, 2004",      Urutan::NamaBulan, Pemisah::Umum,       DigitTahun::DuaAtauEmpat,    true,  true},
    {"18-6-04 (the regional order)",     Urutan::Regional,  Pemisah::Umum,       DigitTahun::DuaAtauEmpat,    true,  true},
    {"18/06/2004",                       Urutan::HariDulu,  Pemisah::Umum,       DigitTahun::DuaAtauEmpat,    false, true},
    {"6/18/2004",                        Urutan::BulanDulu, Pemisah::Umum,       DigitTahun::DuaAtauEmpat,    false, true},
    // clang-format on
};

// ---- Cutting a text into pieces ----------------------------------------------

// A date text as the readers take it: digits of any script as 0 to 9, and
// the invisible direction and joining marks some locales put between the
// fields left out.
QString bersihkan(const QString &teks)
{
    QString r;
    r.reserve(teks.size());
    bool ascii = true;
    for (const QChar c : teks) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return teks.trimmed();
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

bool angkaAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

struct Potongan {
    enum Jenis { Angka, Kata, Antara } jenis;
    QString teks;
};

// Cuts a cleaned text into runs of digits, runs of letters and what stands
// between them.
QList<Potongan> potong(const QString &t)
{
    QList<Potongan> p;
    int i = 0;
    while (i < t.size()) {
        const int awal = i;
        Potongan::Jenis j;
        if (angkaAscii(t.at(i))) {
            j = Potongan::Angka;
            while (i < t.size() && angkaAscii(t.at(i)))
                ++i;
        } else if (t.at(i).isLetter()) {
            j = Potongan::Kata;
            while (i < t.size() && (t.at(i).isLetter() || t.at(i).isMark()))
                ++i;
        } else {
            j = Potongan::Antara;
            while (i < t.size() && !angkaAscii(t.at(i)) && !t.at(i).isLetter())
                ++i;
        }
        p.append({j, t.mid(awal, i - awal)});
    }
    return p;
}

// What stands between two fields without its blanks.
QString tanpaSpasi(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (!c.isSpace())
            r += c;
    return r;
}

// The separators of the regional short-date form (its punctuation between
// the fields), found once per locale.
const QString &pemisahRegional()
{
    thread_local QLocale lokal = QLocale::c();
    thread_local QString pemisah = QStringLiteral("/");
    thread_local bool ada = false;
    const QLocale sekarang;
    if (!ada || !(sekarang == lokal)) {
        lokal = sekarang;
        pemisah.clear();
        const QString f = bersihkan(lokal.dateFormat(QLocale::ShortFormat));
        bool kutip = false;
        for (const QChar c : f) {
            if (c == u'\'')
                kutip = !kutip;
            else if (!kutip && !c.isLetterOrNumber() && !c.isSpace() && !pemisah.contains(c))
                pemisah += c;
        }
        ada = true;
    }
    return pemisah;
}

bool pemisahUmum(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.' || c == u',' || pemisahRegional().contains(c);
}

// Three fields and what stands between them: field, separator, field,
// separator, field, and perhaps something closing the text.
struct TigaMedan {
    Potongan medan[3];
    QString antara[2];
    QString penutup;
};

std::optional<TigaMedan> tigaMedan(const QList<Potongan> &p)
{
    if (p.size() != 5 && p.size() != 6)
        return std::nullopt;
    TigaMedan t;
    for (int i = 0; i < 3; ++i) {
        if (p.at(2 * i).jenis == Potongan::Antara)
            return std::nullopt;
        t.medan[i] = p.at(2 * i);
    }
    for (int i = 0; i < 2; ++i) {
        if (p.at(2 * i + 1).jenis != Potongan::Antara)
            return std::nullopt;
        t.antara[i] = p.at(2 * i + 1).teks;
    }
    if (p.size() == 6) {
        if (p.at(5).jenis != Potongan::Antara)
            return std::nullopt;
        t.penutup = p.at(5).teks;
    }
    return t;
}

bool cocokPemisah(const TigaMedan &t, Pemisah pemisah)
{
    if (pemisah == Pemisah::TitikSpasi) {
        for (const QString &a : t.antara) {
            if (a.size() < 2 || a.at(0) != u'.' || !tanpaSpasi(a.mid(1)).isEmpty())
                return false;
        }
        return t.penutup == QLatin1String(".");
    }
    for (const QString &a : t.antara) {
        const QString inti = tanpaSpasi(a);
        if (inti.size() > 1 || (inti.size() == 1 && !pemisahUmum(inti.at(0))))
            return false;
    }
    return t.penutup.isEmpty() || t.penutup == QLatin1String(".");
}

// ---- Fields --------------------------------------------------------------------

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
                    if (bersih.endsWith(u'.'))
                        bersih.chop(1);
                    if (!bersih.isEmpty() && bersihkan(bersih).compare(nama, Qt::CaseInsensitive) == 0)
                        return m;
                }
            }
        }
    }
    return 0;
}

// A day or a month: one or two digits.
int hariAtauBulan(const Potongan &p)
{
    if (p.jenis != Potongan::Angka || p.teks.isEmpty() || p.teks.size() > 2)
        return -1;
    return p.teks.toInt();
}

// A year field with the digits `digit` allows; 0 when it has others.
int tahunDari(const Potongan &p, DigitTahun digit, const QDate &hariIni)
{
    if (p.jenis != Potongan::Angka)
        return 0;
    const int n = p.teks.size();
    const bool dua = n == 2 && digit != DigitTahun::Empat;
    const bool empat = n == 4 && digit != DigitTahun::Dua;
    if (dua)
        return tahunMasukDuaDigit(p.teks.toInt(), hariIni);
    if (empat)
        return p.teks.toInt();
    return 0;
}

// A day of the calendar from its three numbers, or nothing.
std::optional<QDate> hariDari(int tahun, int bulan, int hari)
{
    if (tahun <= 0 || bulan < 1 || hari < 1)
        return std::nullopt;
    const QDate d(tahun, bulan, hari);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// ---- Reading by a shape ----------------------------------------------------------

// The setting's own form: the format's fields in its order, its separators
// (blanks around them free) and its words (which may be left out).
std::optional<QDate> menurutSetelan(const QList<Potongan> &p, const QLocale &loc, const QDate &hariIni)
{
    const QString f = bersihkan(loc.dateFormat(QLocale::ShortFormat));
    int i = 0; // the next piece of the text
    int hari = -1, bulan = -1, tahun = 0;
    bool setelahNamaBulan = false;

    // A literal of the format: punctuation must stand as the format has it
    // (the closing "." of yy. M. d. too); blanks alone and words may be left
    // out.
    auto literal = [&](const QString &lit) {
        for (const Potongan &bagian : potong(lit.trimmed().isEmpty() ? QString() : lit)) {
            if (bagian.jenis == Potongan::Kata) {
                if (i < p.size() && p.at(i).jenis == Potongan::Kata
                    && p.at(i).teks.compare(bagian.teks, Qt::CaseInsensitive) == 0)
                    ++i;
                continue;
            }
            if (bagian.jenis == Potongan::Angka)
                return false;
            QString inti = tanpaSpasi(bagian.teks);
            if (i < p.size() && p.at(i).jenis == Potongan::Antara) {
                QString ada = tanpaSpasi(p.at(i).teks);
                if (setelahNamaBulan && ada.startsWith(u'.') && !inti.startsWith(u'.'))
                    ada.remove(0, 1); // the abbreviation's own dot
                if (ada != inti)
                    return false;
                ++i;
            } else if (!inti.isEmpty()) {
                return false;
            }
            setelahNamaBulan = false;
        }
        if (lit.trimmed().isEmpty() && i < p.size() && p.at(i).jenis == Potongan::Antara) {
            if (!tanpaSpasi(p.at(i).teks).isEmpty())
                return false;
            ++i;
        }
        return true;
    };

    for (const BagianFormat &b : bagianFormat(f)) {
        const QChar c = b.medan;
        const int n = b.n;
        if (c.isNull()) {
            if (!literal(b.teks))
                return std::nullopt;
            continue;
        }
        if (i >= p.size())
            return std::nullopt;
        const Potongan &medan = p.at(i++);
        if (c == u'd' && n <= 2) {
            hari = hariAtauBulan(medan);
        } else if (c == u'd') { // the weekday's name: read, not checked
            if (medan.jenis != Potongan::Kata)
                return std::nullopt;
        } else if (c == u'M' && n <= 2) {
            bulan = hariAtauBulan(medan);
        } else if (c == u'M') {
            bulan = medan.jenis == Potongan::Kata ? bulanDariNama(medan.teks, loc) : 0;
            setelahNamaBulan = true;
        } else {
            tahun = tahunDari(medan, n <= 2 ? DigitTahun::DuaAtauEmpat : DigitTahun::Empat, hariIni);
        }
    }
    if (i != p.size())
        return std::nullopt;
    return hariDari(tahun, bulan, hari);
}

// Three fields whose order `urutan` names, as letters out of "dMy".
std::optional<QDate> menurutUrutan(const TigaMedan &t, const QString &urutan, DigitTahun digit,
                                   const QDate &hariIni)
{
    int hari = -1, bulan = -1, tahun = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = urutan.at(i);
        if (c == u'd')
            hari = hariAtauBulan(t.medan[i]);
        else if (c == u'M')
            bulan = hariAtauBulan(t.medan[i]);
        else
            tahun = tahunDari(t.medan[i], digit, hariIni);
    }
    return hariDari(tahun, bulan, hari);
}

// Three fields of which one is a month's name: of the two numbers a
// four-digit one is the year; otherwise the regional order of day and year
// decides.
std::optional<QDate> denganNamaBulan(const TigaMedan &t, DigitTahun digit, const QDate &hariIni)
{
    int kata = -1;
    for (int i = 0; i < 3; ++i) {
        if (t.medan[i].jenis == Potongan::Kata) {
            if (kata >= 0)
                return std::nullopt;
            kata = i;
        }
    }
    if (kata < 0)
        return std::nullopt;
    const int bulan = bulanDariNama(t.medan[kata].teks, QLocale());
    if (bulan == 0)
        return std::nullopt;
    QList<Potongan> angka;
    for (int i = 0; i < 3; ++i)
        if (i != kata)
            angka << t.medan[i];
    Potongan h = angka.at(0), y = angka.at(1);
    const QString regional = urutanTanggal(QLocale());
    if (h.teks.size() > 2 && y.teks.size() <= 2)
        std::swap(h, y);
    else if (h.teks.size() <= 2 && y.teks.size() <= 2 && regional.indexOf(u'y') < regional.indexOf(u'd'))
        std::swap(h, y);
    return hariDari(tahunDari(y, digit, hariIni), bulan, hariAtauBulan(h));
}

std::optional<QDate> menurutBentuk(const Bentuk &b, const QList<Potongan> &p, const std::optional<TigaMedan> &t,
                                   const QDate &hariIni)
{
    if (b.urutan == Urutan::Setelan)
        return menurutSetelan(p, QLocale(), hariIni);
    if (!t || !cocokPemisah(*t, b.pemisah))
        return std::nullopt;
    switch (b.urutan) {
    case Urutan::Setelan:
        break;
    case Urutan::TahunDulu:
        return menurutUrutan(*t, QStringLiteral("yMd"), b.tahun, hariIni);
    case Urutan::NamaBulan:
        return denganNamaBulan(*t, b.tahun, hariIni);
    case Urutan::Regional: {
        // A year-first setting's order is the year-first shape, four digits.
        const QString regional = urutanTanggal(QLocale());
        if (regional.at(0) == u'y')
            return std::nullopt;
        return menurutUrutan(*t, regional, b.tahun, hariIni);
    }
    case Urutan::HariDulu:
        return menurutUrutan(*t, QStringLiteral("dMy"), b.tahun, hariIni);
    case Urutan::BulanDulu:
        return menurutUrutan(*t, QStringLiteral("Mdy"), b.tahun, hariIni);
    }
    return std::nullopt;
}

} // namespace

QList<BagianFormat> bagianFormat(const QString &f)
{
    auto medan = [](QChar c) { return c == u'd' || c == u'M' || c == u'y'; };
    QList<BagianFormat> hasil;
    for (int k = 0; k < f.size();) {
        const QChar c = f.at(k);
        if (medan(c)) {
            BagianFormat b{c, 0, {}};
            while (k < f.size() && f.at(k) == c) {
                ++k;
                ++b.n;
            }
            hasil << b;
            continue;
        }
        BagianFormat lit;
        while (k < f.size() && !medan(f.at(k))) {
            if (f.at(k) != u'\'') {
                lit.teks += f.at(k++);
                continue;
            }
            int j = k + 1;
            for (; j < f.size(); ++j) {
                if (f.at(j) == u'\'') {
                    if (j + 1 < f.size() && f.at(j + 1) == u'\'') {
                        lit.teks += u'\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                lit.teks += f.at(j);
            }
            k = j + 1;
        }
        hasil << lit;
    }
    return hasil;
}

QString pemisahTanggal(const QLocale &locale)
{
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    auto medan = [](QChar c) { return c == u'd' || c == u'M' || c == u'y'; };
    int i = 0;
    while (i < f.size() && !medan(f.at(i)))
        ++i;
    const QChar pertama = i < f.size() ? f.at(i) : QChar();
    while (i < f.size() && f.at(i) == pertama)
        ++i;
    QString pemisah;
    while (i < f.size() && !medan(f.at(i)))
        pemisah += f.at(i++);
    pemisah.remove(u'\'');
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
    bool nama = false; // the format names the month or the weekday
    int i = 0;
    while (i < f.size()) {
        const QChar c = f.at(i);
        if (c == u'\'') {
            kutip = !kutip;
            hasil += c;
            ++i;
            continue;
        }
        if (!kutip && c == u'y') {
            while (i < f.size() && f.at(i) == u'y')
                ++i;
            hasil += QStringLiteral("yyyy");
            continue;
        }
        if (!kutip && (c == u'd' || c == u'M')) {
            int n = 0;
            while (i < f.size() && f.at(i) == c) {
                ++i;
                ++n;
            }
            nama = nama || n > 2;
            hasil += QString(n, c);
            continue;
        }
        hasil += c;
        ++i;
    }
    if (!nama)
        return hasil;
    // A name is typed letter by letter, and a date typed in digits would not
    // fit it: such a setting (the C locale's d MMM yyyy) shows the date in
    // digits, in its order, joined by its separator.
    QStringList medan;
    for (const QChar c : urutanTanggal(locale))
        medan << (c == u'd' ? QStringLiteral("dd") : c == u'M' ? QStringLiteral("MM") : QStringLiteral("yyyy"));
    return medan.join(pemisahTanggal(locale));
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
        if (c == u'\'') {
            kutip = !kutip;
            continue;
        }
        if (kutip)
            continue;
        if ((c == u'd' || c == u'M' || c == u'y') && !urutan.contains(c))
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

int tahunMasukDuaDigit(int duaDigit, const QDate &hariIni)
{
    const int batas = tahunMasukTerakhir(hariIni);
    return batas - (((batas - duaDigit) % 100) + 100) % 100;
}

std::optional<QDate> BacaTanggalGaji(const QString &teks, const QDate &hariIni)
{
    // Read for every payroll row a report sorts: one pass, nothing kept.
    const QString t = bersihkan(teks);
    int nilai[3] = {0, 0, 0};
    int digit[3] = {0, 0, 0};
    int n = 0;
    int i = 0;
    while (n < 3) {
        while (i < t.size() && angkaAscii(t.at(i))) {
            if (digit[n] < 5)
                nilai[n] = nilai[n] * 10 + (t.at(i).unicode() - u'0');
            ++digit[n];
            ++i;
        }
        if (digit[n] == 0)
            return std::nullopt;
        ++n;
        if (i == t.size())
            break;
        // Between two fields: blanks around at most one date separator.
        int tanda = 0;
        while (i < t.size() && !angkaAscii(t.at(i))) {
            const QChar c = t.at(i++);
            if (c.isSpace())
                continue;
            if (++tanda > 1 || !pemisahUmum(c))
                return std::nullopt;
        }
        if (i == t.size())
            return std::nullopt;
    }
    if (n != 3 || i != t.size() || digit[0] > 2 || digit[1] > 2 || digit[2] == 3 || digit[2] > 4)
        return std::nullopt;
    const int tahun = digit[2] == 4 ? nilai[2] : tahunPenuh(nilai[2], hariIni);
    return hariDari(tahun, nilai[0], nilai[1]);
}

BacaanTanggal BacaTanggal(const QString &teks, Penulis penulis, const QDate &hariIni)
{
    BacaanTanggal hasil;
    const QList<Potongan> p = potong(bersihkan(teks));
    if (p.isEmpty())
        return hasil;
    const std::optional<TigaMedan> t = tigaMedan(p);
    for (const Bentuk &b : kBentuk) {
        if (!(penulis == Penulis::Ketikan ? b.ketikan : b.tersimpan))
            continue;
        const std::optional<QDate> d = menurutBentuk(b, p, t, hariIni);
        if (!d)
            continue;
        hasil.tanggal = *d;
        hasil.tahun = d->year();
        hasil.hasil = d->year() >= kTahunMasukPertama && d->year() <= tahunMasukTerakhir(hariIni)
                          ? BacaanTanggal::Hasil::Tanggal
                          : BacaanTanggal::Hasil::TahunDiLuar;
        return hasil;
    }
    return hasil;
}

std::optional<QDate> BacaTanggalMasuk(const QString &teks, const QDate &hariIni)
{
    const BacaanTanggal b = BacaTanggal(teks, Penulis::Tersimpan, hariIni);
    if (!b)
        return std::nullopt;
    return b.tanggal;
}

std::optional<QDate> BacaTanggalKetikan(const QString &teks, const QDate &hariIni)
{
    const BacaanTanggal b = BacaTanggal(teks, Penulis::Ketikan, hariIni);
    if (!b)
        return std::nullopt;
    return b.tanggal;
}

std::optional<QString> TanggalMasukKetikan(const QString &teks, const QDate &hariIni)
{
    if (teks.trimmed().isEmpty())
        return QString();
    if (const auto d = BacaTanggalKetikan(teks, hariIni))
        return TulisTanggalMasuk(*d);
    return std::nullopt;
}

} // namespace data

#include "data/Perintah.h"

namespace data {
namespace {
QString kurung(const QString &kolom)
{
    return QLatin1Char('[') + kolom + QLatin1Char(']');
}
} // namespace

Perintah sisip(const QString &tabel, const QStringList &kolom, const QVariantList &nilai)
{
    Q_ASSERT(kolom.size() == nilai.size());
    QStringList nama;
    QStringList tanda;
    for (const QString &k : kolom) {
        nama << kurung(k);
        tanda << QStringLiteral("?");
    }
    return {QStringLiteral("Insert Into %1 (%2) VALUES (%3)")
                .arg(tabel, nama.join(QLatin1Char(',')), tanda.join(QStringLiteral(", "))),
            nilai};
}

Perintah ubah(const QString &tabel, const QStringList &kolomUbah, const QVariantList &nilaiUbah,
              const QString &kolomKunci, const QVariant &nilaiKunci)
{
    Q_ASSERT(kolomUbah.size() == nilaiUbah.size() && !kolomUbah.isEmpty());
    QStringList set;
    for (const QString &k : kolomUbah)
        set << kurung(k) + QStringLiteral(" = ?");
    QVariantList nilai = nilaiUbah;
    nilai << nilaiKunci;
    return {QStringLiteral("Update %1 Set %2 Where %3 = ?").arg(tabel, set.join(QStringLiteral(", ")), kurung(kolomKunci)),
            nilai};
}

Perintah hapus(const QString &tabel, const QString &kolomKunci, const QVariant &nilaiKunci)
{
    return {QStringLiteral("Delete From %1 Where %2 = ?").arg(tabel, kurung(kolomKunci)), {nilaiKunci}};
}

Perintah cariLike(const QString &daftarKolom, const QString &sumber, const QString &kolom,
                  const QString &nilai, bool awalan)
{
    return {QStringLiteral("select %1 from %2 where %3 like ?").arg(daftarKolom, sumber, kolom),
            {awalan ? nilai + QLatin1Char('%') : nilai}};
}

namespace {
// The key of a list's rows: each ordering column's value and its stored
// bytes (Qt reads a text that is not valid UTF-8 with U+FFFD in place of its
// bytes; the bytes themselves go back to SQLite), rowid last.
QString daftarKunci(const QStringList &urutan)
{
    QStringList k;
    for (const QString &u : urutan)
        k << u << QStringLiteral("cast(%1 as blob)").arg(u);
    k << QStringLiteral("rowid");
    return k.join(QLatin1Char(','));
}

QString urutkan(const QStringList &urutan)
{
    QStringList k;
    for (const QString &u : urutan)
        k << u + QStringLiteral(" collate nocase");
    k << QStringLiteral("rowid");
    return QStringLiteral(" order by ") + k.join(QLatin1Char(','));
}

// One ordering value of a key as it goes back to SQLite: a text as its stored
// bytes made a text again, anything else (a blob, a number) as it is.
struct NilaiKunci {
    bool kosong = false; // Null
    QString tanda;       // its placeholder
    QVariant nilai;      // what is bound to it
};

NilaiKunci nilaiKunci(const QVariant &dibaca, const QVariant &bita)
{
    if (dibaca.isNull())
        return {true, QString(), QVariant()};
    if (dibaca.typeId() == QMetaType::QString) {
        QByteArray b = bita.toByteArray();
        // An empty text is read as an empty blob, which Qt would bind as Null.
        if (b.isEmpty())
            return {false, QStringLiteral("?"), QVariant(QStringLiteral(""))};
        return {false, QStringLiteral("cast(? as text)"), QVariant(b)};
    }
    return {false, QStringLiteral("?"), dibaca};
}

// "(a,b,rowid) > (? collate nocase,? collate nocase,?)": after the given key,
// in the order of the index on a and b (the collation on the right leaves the
// columns bare, so the index range can start at the key). With a Null in the
// key the comparison is spelt out column by column, Null before every value.
QString sesudahKunci(const QStringList &urutan, const QVector<NilaiKunci> &kunci, QVariantList *nilai,
                     const QVariant &rowid)
{
    if (urutan.isEmpty()) {
        *nilai << rowid;
        return QStringLiteral("rowid > ?");
    }
    bool adaKosong = false;
    for (const NilaiKunci &k : kunci)
        adaKosong = adaKosong || k.kosong;
    if (!adaKosong) {
        QStringList kolom = urutan;
        kolom << QStringLiteral("rowid");
        QStringList tanda;
        for (const NilaiKunci &k : kunci) {
            tanda << k.tanda + QStringLiteral(" collate nocase");
            *nilai << k.nilai;
        }
        tanda << QStringLiteral("?");
        *nilai << rowid;
        return QStringLiteral("(%1) > (%2)").arg(kolom.join(QLatin1Char(',')), tanda.join(QLatin1Char(',')));
    }
    // a > k or a = k and (the rest after the rest of the key), from the last
    // column back; with k Null: a is not null or a is null and (...).
    QString sisa = QStringLiteral("rowid > ?");
    QVariantList nilaiSisa{rowid};
    for (qsizetype i = urutan.size() - 1; i >= 0; --i) {
        const QString &a = urutan.at(i);
        const NilaiKunci &k = kunci.at(i);
        QVariantList n;
        if (k.kosong) {
            sisa = QStringLiteral("(%1 is not null or %1 is null and %2)").arg(a, sisa);
        } else {
            sisa = QStringLiteral("(%1 > %2 collate nocase or %1 = %2 collate nocase and %3)").arg(a, k.tanda, sisa);
            n << k.nilai << k.nilai;
        }
        nilaiSisa = n + nilaiSisa;
    }
    *nilai << nilaiSisa;
    return sisa;
}

// The key of a list whose ordering values are all texts: the usual one.
QVector<NilaiKunci> kunciTeks(const QStringList &urutan)
{
    return QVector<NilaiKunci>(urutan.size(), NilaiKunci{false, QStringLiteral("cast(? as text)"), QVariant()});
}

QString sqlSesudah(const QString &pilih, const QString &syarat, const QStringList &urutan,
                   const QVector<NilaiKunci> &kunci, QVariantList *nilai, const QVariant &rowid)
{
    return pilih + QStringLiteral(" where ") + syarat + sesudahKunci(urutan, kunci, nilai, rowid) + urutkan(urutan);
}
} // namespace

Perintah Perintah::lanjutan(const QVariantList &kunci) const
{
    if (pilihLanjut.isEmpty())
        return {sqlLanjut, nilaiLanjut + kunci};
    QVector<NilaiKunci> k;
    for (qsizetype i = 0; i < urutan.size(); ++i)
        k << nilaiKunci(kunci.value(2 * i), kunci.value(2 * i + 1));
    QVariantList nilai = nilaiLanjut;
    const QString s = sqlSesudah(pilihLanjut, syaratLanjut, urutan, k, &nilai, kunci.value(kunci.size() - 1));
    return {s, nilai};
}

Perintah daftarSemua(const QString &daftarKolom, const QString &tabel, const QStringList &urutan)
{
    const QString pilih = QStringLiteral("select %1,%2 from %3").arg(daftarKolom, daftarKunci(urutan), tabel);
    Perintah p(pilih + urutkan(urutan));
    p.pilihLanjut = pilih;
    p.urutan = urutan;
    QVariantList tak;
    p.sqlLanjut = sqlSesudah(pilih, QString(), urutan, kunciTeks(urutan), &tak, QVariant());
    p.kolomKunci = 2 * int(urutan.size()) + 1;
    return p;
}

Perintah daftarLike(const QString &daftarKolom, const QString &tabel, const QString &kolom, const QString &nilai,
                    bool awalan, const QStringList &urutanLanjut)
{
    const QStringList urutan = QStringList{kolom} + urutanLanjut;
    const QString pilih = QStringLiteral("select %1,%2 from %3").arg(daftarKolom, daftarKunci(urutan), tabel);
    const QString pola = awalan ? nilai + QLatin1Char('%') : nilai;
    Perintah p(pilih + QStringLiteral(" where %1 like ?").arg(kolom) + urutkan(urutan), {pola});
    // The next batches: the pattern as a test of each row only ("+" keeps the
    // column from the index), the range of the index from the last key to the
    // end of the text's beginning.
    p.pilihLanjut = pilih;
    p.syaratLanjut = QStringLiteral("+%1 like ? and %1 < ? collate nocase and ").arg(kolom);
    p.urutan = urutan;
    p.nilaiLanjut = {pola, batasAtasLike(pola)};
    QVariantList tak;
    p.sqlLanjut = sqlSesudah(pilih, p.syaratLanjut, urutan, kunciTeks(urutan), &tak, QVariant());
    p.kolomKunci = 2 * int(urutan.size()) + 1;
    return p;
}

QVariant batasAtasLike(const QString &pola)
{
    int n = 0;
    while (n < pola.size() && pola.at(n) != QLatin1Char('%') && pola.at(n) != QLatin1Char('_'))
        ++n;
    const QString awal = pola.left(n);
    // Above every text: a blob sorts after all of them.
    const QVariant takTerbatas = QByteArray(1, '\xff');
    if (!awal.isValidUtf16())
        return takTerbatas;
    // LIKE and NOCASE both fold the ASCII capitals only: the beginning in
    // small letters, then its last character one higher (past the
    // surrogates; past the last character, the one before it).
    QList<uint> kode = awal.toUcs4();
    for (uint &c : kode)
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    while (!kode.isEmpty()) {
        uint c = kode.last() + 1;
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xE000;
        else if (c >= 'A' && c <= 'Z') // "@" + 1
            c += 'a' - 'A';
        if (c <= 0x10FFFF) {
            kode.last() = c;
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(kode.constData()), kode.size());
        }
        kode.removeLast();
    }
    return takTerbatas;
}

Perintah satuNomor(const QString &sumber, const QString &nomor, bool urutanTabel)
{
    Perintah p = cariLike(QStringLiteral("*"), sumber, QStringLiteral("NoInduk"), nomor, false);
    p.sql += urutanTabel ? QStringLiteral(" order by (NoInduk = ? collate nocase) desc, rowid limit 1")
                         : QStringLiteral(" order by (NoInduk = ? collate nocase) desc limit 1");
    p.nilai << nomor;
    return p;
}

Perintah satuBaris(const QString &tabel, const QString &kolomKunci, const QVariant &nilaiKunci)
{
    return {QStringLiteral("Select * from %1 Where %2= ?").arg(tabel, kurung(kolomKunci)), {nilaiKunci}};
}

} // namespace data

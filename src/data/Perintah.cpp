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
// The ordering columns, rowid last, as the key of a list's rows.
QString daftarKunci(const QStringList &urutan)
{
    QStringList k = urutan;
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

// "(a,b,rowid) > (? collate nocase,? collate nocase,?)": after the given key,
// in the order of the index on a and b (the collation on the right leaves the
// columns bare, so the index range can start at the key).
QString sesudahKunci(const QStringList &urutan)
{
    if (urutan.isEmpty())
        return QStringLiteral("rowid > ?");
    QStringList tanda;
    for (int i = 0; i < urutan.size(); ++i)
        tanda << QStringLiteral("? collate nocase");
    tanda << QStringLiteral("?");
    return QStringLiteral("(%1) > (%2)").arg(daftarKunci(urutan), tanda.join(QLatin1Char(',')));
}
} // namespace

Perintah daftarSemua(const QString &daftarKolom, const QString &tabel, const QStringList &urutan)
{
    const QString pilih = QStringLiteral("select %1,%2 from %3").arg(daftarKolom, daftarKunci(urutan), tabel);
    Perintah p(pilih + urutkan(urutan));
    p.sqlLanjut = pilih + QStringLiteral(" where ") + sesudahKunci(urutan) + urutkan(urutan);
    p.kolomKunci = int(urutan.size()) + 1;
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
    p.sqlLanjut = pilih
                  + QStringLiteral(" where +%1 like ? and %1 < ? collate nocase and %2").arg(kolom, sesudahKunci(urutan))
                  + urutkan(urutan);
    p.nilaiLanjut = {pola, batasAtasLike(pola)};
    p.kolomKunci = int(urutan.size()) + 1;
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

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

#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace data {

// One SQL statement and the values bound to its '?' placeholders, in order.
// Statement text is always built from fixed pieces; whatever a user typed
// travels in `nilai` and can never change what the statement does.
struct Perintah {
    QString sql;
    QVariantList nilai;

    Perintah() = default;
    Perintah(QString text, QVariantList values = {}) : sql(std::move(text)), nilai(std::move(values)) {}
};

// "Insert Into T ([a],[b]) VALUES (?, ?)"
Perintah sisip(const QString &tabel, const QStringList &kolom, const QVariantList &nilai);

// "Update T Set [a] = ?, [b] = ? Where [k] = ?"
Perintah ubah(const QString &tabel, const QStringList &kolomUbah, const QVariantList &nilaiUbah,
              const QString &kolomKunci, const QVariant &nilaiKunci);

// "Delete From T Where [k] = ?"
Perintah hapus(const QString &tabel, const QString &kolomKunci, const QVariant &nilaiKunci);

// "select <daftar> from <sumber> where <kolom> like ?". With `awalan` the value
// is bound followed by "%" (a search by prefix, where an empty value lists
// every row); without it the whole value is compared. Either way "%" and "_"
// typed by the user still act as patterns, as LIKE defines them.
Perintah cariLike(const QString &daftarKolom, const QString &sumber, const QString &kolom,
                  const QString &nilai, bool awalan);

// One row of an employee number, looked up whole ("like" without a wildcard,
// as the payroll windows compare it): the row whose number equals the text
// (without regard to case) comes before any row that only matches it as a
// pattern, so "A_1" is A_1 and not A01. With `urutanTabel` (a table, not a
// saved query) rows that tie come in the table's order, the first one first.
Perintah satuNomor(const QString &sumber, const QString &nomor, bool urutanTabel = false);

// "Select * from T Where [k]= ?": one row by key.
Perintah satuBaris(const QString &tabel, const QString &kolomKunci, const QVariant &nilaiKunci);

} // namespace data

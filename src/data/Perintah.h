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

    // A list read a batch at a time (daftarSemua, daftarLike) carries how it
    // goes on after a row: `lanjutan` gives the statement for the rows after
    // it, in the same order, with `nilaiLanjut` bound first and then that
    // row's key. The key is the last `kolomKunci` columns of the statement,
    // which a list does not show: for each ordering column its value and its
    // stored bytes, then rowid. `sqlLanjut` is the statement for a key whose
    // ordering values are all texts (the usual one); a statement built by
    // hand with `sqlLanjut` alone goes on with the key's columns bound as read.
    QString sqlLanjut;
    QVariantList nilaiLanjut;
    int kolomKunci = 0;

    Perintah() = default;
    Perintah(QString text, QVariantList values = {}) : sql(std::move(text)), nilai(std::move(values)) {}

    bool bisaLanjut() const { return kolomKunci > 0 && !sqlLanjut.isEmpty(); }

    // The statement for the rows after the row whose key columns (as read)
    // are `kunci`. The key goes back to SQLite exactly as it is stored, so
    // the next batch starts right after that row whatever its texts hold (bytes
    // that are not UTF-8, a NUL, Null), also when the row has gone meanwhile.
    Perintah lanjutan(const QVariantList &kunci) const;

    // How lanjutan builds its statement (set by daftarSemua and daftarLike):
    // "select ... from T", the conditions that come before the key's ("" or
    // "... and "), the ordering columns.
    QString pilihLanjut;
    QString syaratLanjut;
    QStringList urutan;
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

// Every row of `tabel`, read a batch at a time: in table order (rowid), or in
// the order of the text columns `urutan` (compared without regard to case,
// Null first) and then rowid, which an index on those columns gives. Each
// batch is a statement of its own that starts after the last row of the one
// before ("where (a, rowid) > (?, ?)"), so no read stays open between two
// batches.
Perintah daftarSemua(const QString &daftarKolom, const QString &tabel, const QStringList &urutan = {});

// The rows cariLike selects ("where <kolom> like ?"), read a batch at a time
// in the order of `kolom` (without regard to case), then of `urutanLanjut`,
// then rowid: the order of the index that serves the search, whose key the
// next batch starts after. The next batches keep to the range of the typed
// text's fixed beginning, so each reads only its own rows.
Perintah daftarLike(const QString &daftarKolom, const QString &tabel, const QString &kolom, const QString &nilai,
                    bool awalan, const QStringList &urutanLanjut = {});

// The least text above every text that `pola` (a LIKE pattern) can match,
// letter case aside: its beginning before the first "%" or "_", its last
// character one higher. A pattern that begins with a wildcard has no such
// text: then a value above every text (a blob).
QVariant batasAtasLike(const QString &pola);

// One row of an employee number, looked up whole ("like" without a wildcard,
// as the payroll windows compare it): the row whose number equals the text
// (without regard to case) comes before any row that only matches it as a
// pattern, so "A_1" is A_1 and not A01. With `urutanTabel` (a table, not a
// saved query) rows that tie come in the table's order, the first one first.
Perintah satuNomor(const QString &sumber, const QString &nomor, bool urutanTabel = false);

// "Select * from T Where [k]= ?": one row by key.
Perintah satuBaris(const QString &tabel, const QString &kolomKunci, const QVariant &nilaiKunci);

} // namespace data

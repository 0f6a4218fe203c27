/*
 * Builds each table's layout once, as a function-local static, so every call returns the same
 * object and a pointer to it stays valid for the whole run. semua() lists the seven layouts by
 * address in one fixed order, and cari() searches that list. The two saved queries are kept as a
 * separate list of names, not layouts.
 */
#include "data/Tabel.h"

namespace data::tabel {

const TableLayout &DataPegawai()
{
    // Keyed by NoInduk alone, so each employee has at most one row here.
    static const TableLayout t{QStringLiteral("DataPegawai"),
                               {QStringLiteral("NoInduk"), QStringLiteral("Nama"), QStringLiteral("Jabatan"),
                                QStringLiteral("Peringkat"), QStringLiteral("Agama"), QStringLiteral("JKelamin"),
                                QStringLiteral("Status"), QStringLiteral("Anak"), QStringLiteral("TglMasuk")},
                               {QStringLiteral("NoInduk")}};
    return t;
}

const TableLayout &Jabatan()
{
    // Jabatan and Tunjangan both use Peringkat_Gaji as their key. Each also has a column named
    // Jabatan, which is not the Jabatan table's name.
    static const TableLayout t{QStringLiteral("Jabatan"),
                               {QStringLiteral("Peringkat_Gaji"), QStringLiteral("Jabatan"), QStringLiteral("Nilai_gaji")},
                               {QStringLiteral("Peringkat_Gaji")}};
    return t;
}

const TableLayout &Tunjangan()
{
    static const TableLayout t{QStringLiteral("Tunjangan"),
                               {QStringLiteral("Peringkat_Gaji"), QStringLiteral("Transportasi"),
                                QStringLiteral("Jabatan"), QStringLiteral("Perumahan")},
                               {QStringLiteral("Peringkat_Gaji")}};
    return t;
}

const TableLayout &Wilayah()
{
    static const TableLayout t{QStringLiteral("Wilayah"),
                               {QStringLiteral("Kode_Wilayah"), QStringLiteral("Nama_Wilayah")},
                               {QStringLiteral("Kode_Wilayah")}};
    return t;
}

const TableLayout &UnitKerja()
{
    // The stored name is "Unit_Kerja", with an underscore, so cari("UnitKerja") finds nothing.
    static const TableLayout t{QStringLiteral("Unit_Kerja"),
                               {QStringLiteral("Kode_Unit"), QStringLiteral("Nama_UKerja")},
                               {QStringLiteral("Kode_Unit")}};
    return t;
}

const TableLayout &GajiPegawai()
{
    // The key has two columns, so one NoInduk can have one row for each Tanggal. The list holds 25
    // columns in insert order.
    static const TableLayout t{
        QStringLiteral("Gaji_Pegawai"),
        {QStringLiteral("NoInduk"),          QStringLiteral("Tanggal"),          QStringLiteral("NamaPegawai"),
         QStringLiteral("Gaji_Dasar"),       QStringLiteral("Indek_GajiDasar"),  QStringLiteral("Iuran_Pensiunan"),
         QStringLiteral("Jumlah_Gaji"),      QStringLiteral("Tunjangan_Rumah"),  QStringLiteral("Tunjangan_Transport"),
         QStringLiteral("Tunjangan_Jabatan"), QStringLiteral("Premi"),           QStringLiteral("Bahan_Pokok"),
         QStringLiteral("Widuan"),           QStringLiteral("Jumlah_Tunjangan"), QStringLiteral("Dinas"),
         QStringLiteral("Zakat"),            QStringLiteral("Qurban"),           QStringLiteral("BTN"),
         QStringLiteral("BRI"),              QStringLiteral("SP"),               QStringLiteral("DWanita"),
         QStringLiteral("Koperasi"),         QStringLiteral("Lainlain"),         QStringLiteral("JmlPotongan"),
         QStringLiteral("JmlTotalGaji")},
        {QStringLiteral("NoInduk"), QStringLiteral("Tanggal")}};
    return t;
}

const TableLayout &Login()
{
    // The name is all lower case; cari still matches "Login" because it ignores case.
    static const TableLayout t{QStringLiteral("login"),
                               {QStringLiteral("IdLogin"), QStringLiteral("User"), QStringLiteral("Sandi"),
                                QStringLiteral("HakAkses")},
                               {QStringLiteral("IdLogin")}};
    return t;
}

const QList<const TableLayout *> &semua()
{
    // This order is the order in which callers of semua() visit the tables.
    static const QList<const TableLayout *> s{&DataPegawai(), &Jabatan(),     &Tunjangan(), &Wilayah(),
                                              &UnitKerja(),   &GajiPegawai(), &Login()};
    return s;
}

const QStringList &kueriTersimpan()
{
    static const QStringList q{QStringLiteral("Q1"), QStringLiteral("Q2")};
    return q;
}

const TableLayout *cari(const QString &nama)
{
    // A linear search that returns the first match. No two names here are equal when case is
    // ignored, so at most one can match. For example, "gaji_pegawai" gives &GajiPegawai().
    for (const TableLayout *t : semua())
        if (t->nama.compare(nama, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

} // namespace data::tabel

/*
 * Describes the work units register for RegisterForm in the same way as the other registers. It
 * borrows its layout from the regions register through tataLetakWilayah, so both forms place their
 * rows and buttons alike. Its two boxes hold a unit's code and name in the UnitKerja table.
 */
#include "registers/frmUnitKerja.h"

#include "data/Tabel.h"
#include "registers/frmDtWilayah.h"

namespace registers {

AnggotaRegister frmUnitKerja::anggota()
{
    AnggotaRegister a;
    a.caption = QStringLiteral("===  ===  ===  ");
    a.captionFrame = QStringLiteral("Unit Kerja......");
    a.tabel = &data::tabel::UnitKerja();
    // The boxes keep the regions register's names and its name label.
    a.kotak = {
        {QStringLiteral("txtKodeWilayah"), QStringLiteral("Kode_Unit"), QString(), QStringLiteral("Kode Unit Kerja"),
         1320, false, false},
        {QStringLiteral("txtNamaWilayah"), QStringLiteral("Nama_UKerja"), QString(), QStringLiteral("Nama Wilayah"),
         3120, false, false},
    };
    a.teksKunciAda = QStringLiteral("Kode Wilayah Sudah Ada ");
    a.teksKunciKosong = QStringLiteral(" Kode Tidak Boleh Kosong");
    a.teksKunciTidakAda = QStringLiteral("Kode Unit Kerja Tidak Ada");
    // Enter goes from the code to the name and then to save.
    a.rantaiEnter = {QStringLiteral("txtKodeWilayah"), QStringLiteral("txtNamaWilayah"), QStringLiteral("cmdsimpan")};
    // Frame1 leads this tab list, where the allowances register puts it after the buttons.
    a.urutanTab = {QStringLiteral("Frame1"),     QStringLiteral("cmdpertama"), QStringLiteral("cmdsebelum"),
                   QStringLiteral("cmdsesudah"), QStringLiteral("cmdterakhir"), QStringLiteral("cmdubah"),
                   QStringLiteral("cmdhapus"),   QStringLiteral("cmdsimpan"),  QStringLiteral("cmdbaru"),
                   QStringLiteral("cmdexit"),    QStringLiteral("txtNamaWilayah"), QStringLiteral("txtKodeWilayah")};
    // 15 twips less tall than the regions register.
    a.letak = tataLetakWilayah(3300 - 15);
    return a;
}

frmUnitKerja::frmUnitKerja(QWidget *owner) : RegisterForm(anggota(), owner) {}

} // namespace registers

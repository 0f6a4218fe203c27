/*
 * Builds the allowances register's description and hands it to RegisterForm, which runs the form.
 * anggota() fills one AnggotaRegister with the captions, the Tunjangan table, four boxes each tied
 * to a column and a label, the key messages, the Enter chain, the tab order and the layout in
 * twips. The constructor calls it again for each form.
 */
#include "registers/frmTunjangan.h"

#include "data/Tabel.h"

namespace registers {

AnggotaRegister frmTunjangan::anggota()
{
    AnggotaRegister a;
    a.caption = QStringLiteral("Daftar Tunjangan....");
    a.captionFrame = QStringLiteral("Pendaftaran Tunjangan...");
    a.tabel = &data::tabel::Tunjangan();
    a.kotak = {
        {QStringLiteral("txtPGaji"), QStringLiteral("Peringkat_Gaji"), QString(), QStringLiteral("Peringkat Gaji"),
         900, true, true},
        {QStringLiteral("txtTransportasi"), QStringLiteral("Transportasi"), QString(), QStringLiteral("Transportasi"),
         1800, true, true},
        {QStringLiteral("txtJabatan"), QStringLiteral("Jabatan"), QString(), QStringLiteral("Jabatan"), 1800, true,
         true},
        {QStringLiteral("txtPerumahan"), QStringLiteral("Perumahan"), QString(), QStringLiteral("Perumahan"), 1800,
         true, true},
    };
    a.teksKunciAda = QStringLiteral("Kode Peringkat_Gaji Sudah Ada ");
    a.teksKunciKosong = QStringLiteral(" Peringkat Gaji Tidak Boleh Kosong");
    a.teksKunciTidakAda = QStringLiteral("Kode Peringkat_Gaji Tidak Ada");
    // Enter walks the four amount boxes in screen order and ends on the save button.
    a.rantaiEnter = {QStringLiteral("txtPGaji"), QStringLiteral("txtTransportasi"), QStringLiteral("txtJabatan"),
                     QStringLiteral("txtPerumahan"), QStringLiteral("cmdsimpan")};
    a.urutanTab = {QStringLiteral("cmdpertama"),   QStringLiteral("cmdsebelum"), QStringLiteral("cmdsesudah"),
                   QStringLiteral("cmdterakhir"),  QStringLiteral("cmdubah"),    QStringLiteral("cmdhapus"),
                   QStringLiteral("cmdsimpan"),    QStringLiteral("cmdbaru"),    QStringLiteral("cmdexit"),
                   QStringLiteral("Frame1"),       QStringLiteral("txtPerumahan"), QStringLiteral("txtJabatan"),
                   QStringLiteral("txtTransportasi"), QStringLiteral("txtPGaji")};

    TataLetakRegister &l = a.letak;
    l.lebarKlien = 5400;
    l.tinggiKlien = 3840;
    // The frame reaches down to 2520, so the navigation row at 2640 (375 tall, ending at 3015) and
    // the command row at 3180 (ending at 3675) clear it and fit within the 3840 client height.
    l.frame = QRectF(120, 120, 5160, 2400);
    l.kiriLabel = 360;
    l.kiriKotak = 2040;
    l.atasBaris = 480;
    l.jarakBaris = 450;
    l.tinggiKotak = 315;
    // Smaller navigation buttons, "<<" the widest.
    l.atasNavigasi = 2640;
    l.lebarNavigasi = 600;
    l.lebarPertama = 720;
    // Centres the row: 5400 less 720 and three 600s leaves 2880, so it starts at 1440.
    l.kiriNavigasi = (l.lebarKlien - 720 - 3 * 600) / 2;
    l.tinggiNavigasi = 375;
    l.atasPerintah = 3180;
    l.lebarPerintah = 960;
    l.jarakPerintah = 60;
    // Five 960 buttons and four 60 gaps take 5040 of the 5400, so the row starts at 180.
    l.kiriPerintah = (l.lebarKlien - 5 * 960 - 4 * 60) / 2;
    l.tinggiPerintah = 495;
    return a;
}

frmTunjangan::frmTunjangan(QWidget *owner) : RegisterForm(anggota(), owner) {}

} // namespace registers

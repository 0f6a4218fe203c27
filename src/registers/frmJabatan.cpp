/*
 * Supplies the settings for the positions register: table Jabatan with boxes for salary grade,
 * position and salary value, the key messages, the Enter chain, the tab order, and a layout of its
 * own. RegisterForm's constructor receives them through anggota().
 */
#include "registers/frmJabatan.h"

#include "data/Tabel.h"

namespace registers {

AnggotaRegister frmJabatan::anggota()
{
    AnggotaRegister a;
    a.caption = QStringLiteral("Jabatan......");
    a.captionFrame = QStringLiteral("Daftar Jabatan......");
    a.tabel = &data::tabel::Jabatan();
    a.kotak = {
        {QStringLiteral("txtPGaji"), QStringLiteral("Peringkat_Gaji"), QString(), QStringLiteral("Peringkat Gaji"),
         1200, true, true},
        {QStringLiteral("txtJabatan"), QStringLiteral("Jabatan"), QString(), QStringLiteral("Jabatan"), 3360, false,
         false},
        // Written as Nilai_gaji, read back as Nilai_Gaji: the same column.
        {QStringLiteral("txtNilaigaji"), QStringLiteral("Nilai_gaji"), QStringLiteral("Nilai_Gaji"),
         QStringLiteral("Nilai gaji"), 1800, true, true},
    };
    a.teksKunciAda = QStringLiteral("Kode Peringkat_Gaji Sudah Ada ");
    a.teksKunciKosong = QStringLiteral(" Peringkat Gaji Tidak Boleh Kosong");
    a.teksKunciTidakAda = QStringLiteral("Kode Peringkat_Gaji Tidak Ada");
    a.rantaiEnter = {QStringLiteral("txtPGaji"), QStringLiteral("txtJabatan"), QStringLiteral("txtNilaigaji"),
                     QStringLiteral("cmdsimpan")};
    a.urutanTab = {QStringLiteral("cmdexit"),    QStringLiteral("cmdbaru"),     QStringLiteral("cmdsimpan"),
                   QStringLiteral("cmdhapus"),   QStringLiteral("cmdubah"),     QStringLiteral("cmdterakhir"),
                   QStringLiteral("cmdsesudah"), QStringLiteral("cmdsebelum"),  QStringLiteral("cmdpertama"),
                   QStringLiteral("Frame1"),     QStringLiteral("txtNilaigaji"), QStringLiteral("txtJabatan"),
                   QStringLiteral("txtPGaji")};

    TataLetakRegister &l = a.letak;
    l.lebarKlien = 6270;
    l.tinggiKlien = 3900;
    // The frame leaves 120 on each side of the 6270-wide client. The three box rows sit at 540,
    // 1080 and 1620.
    l.frame = QRectF(120, 120, 6030, 2280);
    l.kiriLabel = 360;
    l.kiriKotak = 2160;
    l.atasBaris = 540;
    l.jarakBaris = 540;
    l.tinggiKotak = 315;
    l.atasNavigasi = 2520;
    l.lebarNavigasi = 600;
    l.lebarPertama = 600;
    // Unlike the regions layout, this centres on the client width, not the frame. The first button
    // is as wide as the others, so four buttons of 600 give (6270 − 2400) / 2 = 1935.
    l.kiriNavigasi = (l.lebarKlien - 4 * 600) / 2;
    l.tinggiNavigasi = 495;
    l.atasPerintah = 3180;
    l.lebarPerintah = 1095;
    l.jarakPerintah = 60;
    // Five commands of 1095 with four gaps of 60 take 5715, so the commands start at (6270 − 5715)
    // / 2 = 277.5.
    l.kiriPerintah = (l.lebarKlien - 5 * 1095 - 4 * 60) / 2;
    l.tinggiPerintah = 495;
    return a;
}

frmJabatan::frmJabatan(QWidget *owner) : RegisterForm(anggota(), owner) {}

} // namespace registers

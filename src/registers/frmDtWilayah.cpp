/*
 * Supplies the settings for the regions register: table Wilayah, its code and name boxes, the key
 * messages, the Enter chain, the tab order and a layout. RegisterForm's constructor receives them
 * through anggota(). tataLetakWilayah is also the layout the work units register shares.
 */
#include "registers/frmDtWilayah.h"

#include "data/Tabel.h"

namespace registers {

TataLetakRegister tataLetakWilayah(double tinggiKlien)
{
    TataLetakRegister l;
    l.lebarKlien = 5520;
    l.tinggiKlien = tinggiKlien;
    // The frame is 120 in from each side of the 5520-wide client, and 180 shorter than the client
    // height. With 3300 that gives 3120.
    l.frame = QRectF(120, 60, 5280, tinggiKlien - 180);
    l.kiriLabel = 240;
    l.kiriKotak = 1920;
    l.atasBaris = 540;
    l.jarakBaris = 480;
    l.tinggiKotak = 315;
    // Two 15-wide vertical rules at 1680 and 1740 fall between the label column (240) and the box
    // column (1920). Two horizontal rules at 1620 and 1680 run under the box rows at 540 and 1020.
    l.garis = {QRectF(1680, 420, 15, 1080), QRectF(1740, 420, 15, 1080), QRectF(240, 1620, 4800, 15),
               QRectF(240, 1680, 4800, 15)};
    l.tombolDalamFrame = true;
    l.atasNavigasi = 1860;
    l.lebarNavigasi = 600;
    l.lebarPertama = 720;
    // The first navigation button is 720 wide and the other three are 600 each, centred in the
    // frame: (5280 − 720 − 1800) / 2 = 1380.
    l.kiriNavigasi = (l.frame.width() - 720 - 3 * 600) / 2;
    l.tinggiNavigasi = 375;
    l.atasPerintah = 2400;
    l.lebarPerintah = 960;
    l.jarakPerintah = 60;
    // Five 960-wide commands with four gaps of 60 take 5040, so (5280 − 5040) / 2 = 120.
    l.kiriPerintah = (l.frame.width() - 5 * 960 - 4 * 60) / 2;
    l.tinggiPerintah = 495;
    return l;
}

AnggotaRegister frmDtWilayah::anggota()
{
    AnggotaRegister a;
    a.caption = QStringLiteral("===  ===  ===   ");
    a.captionFrame = QStringLiteral("Wilayah Kerja......");
    a.tabel = &data::tabel::Wilayah();
    a.kotak = {
        {QStringLiteral("txtKodeWilayah"), QStringLiteral("Kode_Wilayah"), QString(), QStringLiteral("Kode Wilayah"),
         1080, false, false},
        {QStringLiteral("txtNamaWilayah"), QStringLiteral("Nama_Wilayah"), QString(), QStringLiteral("Nama Wilayah"),
         2640, false, false},
    };
    a.teksKunciAda = QStringLiteral("Kode Wilayah Sudah Ada ");
    a.teksKunciKosong = QStringLiteral(" Kode Tidak Boleh Kosong");
    a.teksKunciTidakAda = QStringLiteral("Kode Wilayah Tidak Ada");
    a.rantaiEnter = {QStringLiteral("txtKodeWilayah"), QStringLiteral("txtNamaWilayah"), QStringLiteral("cmdsimpan")};
    a.urutanTab = {QStringLiteral("Frame1"),      QStringLiteral("txtKodeWilayah"), QStringLiteral("txtNamaWilayah"),
                   QStringLiteral("cmdexit"),     QStringLiteral("cmdbaru"),        QStringLiteral("cmdsimpan"),
                   QStringLiteral("cmdhapus"),    QStringLiteral("cmdubah"),        QStringLiteral("cmdterakhir"),
                   QStringLiteral("cmdsesudah"),  QStringLiteral("cmdsebelum"),     QStringLiteral("cmdpertama")};
    a.letak = tataLetakWilayah(3300);
    return a;
}

frmDtWilayah::frmDtWilayah(QWidget *owner) : RegisterForm(anggota(), owner) {}

} // namespace registers

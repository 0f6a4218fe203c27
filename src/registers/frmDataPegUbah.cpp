// The employee register's browse tab ("Lihat DtPegawai": the list, the typed
// and the whole-text searches) and update tab ("Update Dt Pegawai": one
// employee picked by number, changed or deleted).
#include "registers/frmDataPeg.h"

#include "app/Jam.h"
#include "data/Tabel.h"
#include "data/Tanggal.h"
#include "registers/TataDataPeg.h"
#include "ui/PapanKetik.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

namespace registers {

using namespace datapeg;

namespace {

// The two message-box titles: kPerhatianKeras goes with the empty-search and empty-delete
// refusals, and kPerhatian goes with the update tab's notices.
const QString kPerhatian = QStringLiteral("Perhatian");
const QString kPerhatianKeras = QStringLiteral("Perhatian....!!!!!!");

// The search buttons' picture: a magnifying glass.
QPixmap gambarCari()
{
    // The picture is s by s with s = ui::tw(330). The lens has radius 0.28·s and is centred at
    // (0.4·s, 0.4·s). The handle starts 0.75·r along each axis from the centre, about 1.06·r along
    // the diagonal, just past the circle, and runs to (0.9·s, 0.9·s).
    const int s = ui::tw(330);
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = s * 0.28;
    const QPointF pusat(s * 0.4, s * 0.4);
    // The handle is drawn before the lens, so the lens's filled circle and outline paint over the
    // handle's round cap where the two meet.
    p.setPen(QPen(QColor(90, 60, 20), s * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pusat + QPointF(r * 0.75, r * 0.75), QPointF(s * 0.9, s * 0.9));
    p.setPen(QPen(QColor(40, 40, 40), s * 0.08));
    p.setBrush(QColor(190, 225, 250));
    p.drawEllipse(pusat, r, r);
    return pm;
}

// Builds a button that shows only the picture. The meaning goes to the tooltip and the accessible
// name because the button has no text. Auto-default lets Enter press the button while it has
// focus.
QPushButton *tombolGambar(QWidget *parent, const char *nama, const QString &arti)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(nama));
    b->setIcon(QIcon(gambarCari()));
    b->setIconSize(QSize(ui::tw(330), ui::tw(330)));
    b->setToolTip(arti);
    b->setAccessibleName(arti);
    b->setAutoDefault(true);
    return b;
}

} // namespace

// Each character of data::urutanTanggal() becomes a word: 'd' gives hari, 'M' gives bulan, and
// anything else gives tahun. The words are joined by the regional separator, so the order "dMy"
// with "/" reads "hari/bulan/tahun". The sample day is shown in both the display form and the
// stored form. Only a TahunDiLuar reading names the year and the accepted range, which runs from
// kTahunMasukPertama to tahunMasukTerakhir(today). Every other failed reading gets the general
// "cannot be read" text.
QString datapeg::pesanTanggalMasuk(const QString &teks, const data::BacaanTanggal &bacaan)
{
    QStringList urutan;
    for (const QChar c : data::urutanTanggal())
        urutan << (c == QLatin1Char('d') ? QStringLiteral("hari")
                   : c == QLatin1Char('M') ? QStringLiteral("bulan")
                                           : QStringLiteral("tahun"));
    const QDate contoh(2004, 6, 18);
    const QString bentuk = QStringLiteral("Tulis tanggal sebagai %1, misalnya %2, atau sebagai tahun-bulan-hari, misalnya %3.")
                               .arg(urutan.join(data::pemisahTanggal()), data::TampilTanggalMasuk(contoh),
                                    data::TulisTanggalMasuk(contoh));
    if (bacaan.hasil == data::BacaanTanggal::Hasil::TahunDiLuar)
        return QStringLiteral("Tahun %1 pada tanggal masuk \"%2\" tidak dapat diterima: "
                              "tahun masuk harus dari %3 sampai %4.\n%5")
            .arg(QString::number(bacaan.tahun), teks, QString::number(data::kTahunMasukPertama),
                 QString::number(data::tahunMasukTerakhir(app::hariIni())), bentuk);
    return QStringLiteral("Tanggal masuk \"%1\" tidak dapat dibaca sebagai tanggal.\n%2").arg(teks, bentuk);
}

// Two search rows, each a box with its picture button (name, then number), sit above DG. DG shows
// m_pegawai. A key release runs perintahCariPegawai with two arguments. A button runs the same
// call with a third argument, false.
void frmDataPeg::bangunLihat(QWidget *tab)
{
    Frame3 = panelKuning(tab, "Frame3", 60, 60, 7515, 5700);

    Frame5 = new QGroupBox(QStringLiteral("Pencarian"), Frame3);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setFont(ui::hurufKontrol(false, 12));
    Frame5->setAutoFillBackground(true);
    // The group box paints its Midlight window colour only because auto-fill is switched on the
    // line before.
    warnai(Frame5, QPalette::Window, palette().color(QPalette::Midlight));
    ui::letakkan(Frame5, 120, 120, 4680, 2040);

    auto *lblNama = datapeg::label(Frame5, QStringLiteral("Nama Pegawai"), 240, 420, 255);
    lblNama->setObjectName(QStringLiteral("lblNamaPegawai"));
    txtCari = kotakTeks(Frame5, "txtCari");
    txtCari->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::letakkan(txtCari, 240, 690, 3480, 315);
    cmdCari = tombolGambar(Frame5, "cmdCari", QStringLiteral("Cari nama"));
    ui::letakkan(cmdCari, 3840, 600, 600, 495);

    auto *lblNomor = datapeg::label(Frame5, QStringLiteral("No Induk"), 240, 1200, 255);
    lblNomor->setObjectName(QStringLiteral("lblNoInduk"));
    txtReg = kotakTeks(Frame5, "txtReg");
    txtReg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::letakkan(txtReg, 240, 1470, 3480, 315);
    cmdReg = tombolGambar(Frame5, "cmdReg", QStringLiteral("Cari No Induk"));
    ui::letakkan(cmdReg, 3840, 1380, 600, 495);

    DG = new ui::GridPencarian(Frame3);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setAccessibleName(QStringLiteral("Data Pegawai"));
    // DG holds no rows of its own. Every tampilkanPegawai call replaces m_pegawai's statement, and
    // DG follows that model.
    DG->setModel(m_pegawai.get());
    ui::letakkan(DG, 120, 2280, 6255, 2655);

    // Every key release in a search box lists the employees again.
    ui::aturKeyUp(txtCari, [this] { txtCari_KeyUp(); });
    ui::aturKeyUp(txtReg, [this] { txtReg_KeyUp(); });
    connect(cmdCari, &QPushButton::clicked, this, &frmDataPeg::cmdCari_Click);
    connect(cmdReg, &QPushButton::clicked, this, &frmDataPeg::cmdReg_Click);
}

// Row i of the labels sits at atas + i·jarak = 300 + 435·i, so Tgl Masuk (i = 8) sits at 3780. The
// boxes below use the same rows, from CK at row 0 to Text5 at row 8.
void frmDataPeg::bangunUbah(QWidget *tab)
{
    Frame4 = panelKuning(tab, "Frame4", 60, 60, 7515, 5700);

    constexpr double kiriLabel = 240, kiriKotak = 1500, atas = 300, jarak = 435;
    const QStringList label{QStringLiteral("No.Induk"),  QStringLiteral("Nama"),   QStringLiteral("Jabatan"),
                            QStringLiteral("Peringkat"), QStringLiteral("Agama"),  QStringLiteral("J_Kelamin"),
                            QStringLiteral("Status"),    QStringLiteral("Anak"),   QStringLiteral("Tgl Masuk")};
    for (int i = 0; i < label.size(); ++i)
        datapeg::label(Frame4, label.at(i), kiriLabel, atas + i * jarak);

    CK = daftarBebas(Frame4, "CK", {});
    CK->setModel(m_nomor.get());
    ui::awasiBacaan(this, m_nomor.get());
    // A number typed into the list is picked by Enter only: leaving the box
    // does not load it (nor overwrite what the boxes hold).
    QObject::disconnect(CK->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    CK->setMaxVisibleItems(12);
    letakkanBerbayang(CK, kiriKotak, atas, 2160);
    Text1 = kotakTeks(Frame4, "Text1");
    letakkanBerbayang(Text1, kiriKotak, atas + jarak, 3000);
    Text3 = kotakTeks(Frame4, "Text3");
    letakkanBerbayang(Text3, kiriKotak, atas + 2 * jarak, 3000);
    Text4 = kotakTeks(Frame4, "Text4");
    letakkanBerbayang(Text4, kiriKotak, atas + 3 * jarak, 1200);
    Combo1 = daftarBebas(Frame4, "Combo1", {});
    letakkanBerbayang(Combo1, kiriKotak, atas + 4 * jarak, 1800);
    Combo2 = daftarBebas(Frame4, "Combo2", {});
    letakkanBerbayang(Combo2, kiriKotak, atas + 5 * jarak, 1800);
    // Only Status comes with fixed items. Agama and J_Kelamin start empty and get their text from
    // a pick or from typing.
    Combo3 = daftarBebas(Frame4, "Combo3", {QStringLiteral("Kawin"), QStringLiteral("Single")});
    letakkanBerbayang(Combo3, kiriKotak, atas + 6 * jarak, 1800);
    Text6 = kotakTeks(Frame4, "Text6");
    letakkanBerbayang(Text6, kiriKotak, atas + 7 * jarak, 900);
    Text5 = kotakTeks(Frame4, "Text5");
    letakkanBerbayang(Text5, kiriKotak, atas + 8 * jarak, 1800);

    // Ubah and Hapus, large, in front of an empty box.
    Text7 = kotakTeks(Frame4, "Text7");
    Text7->setReadOnly(true);
    Text7->setFocusPolicy(Qt::NoFocus);
    ui::letakkan(Text7, 5040, 300, 2160, 2520);
    // Both buttons are 1680 wide at x = 5280, inside Text7's span of 5040 to 7200. Ubah covers 480
    // to 1380 and Hapus covers 1680 to 2580, both within Text7's 300 to 2820.
    auto tombol = [this](const char *nama, const QString &caption, double atasTombol) {
        auto *b = new QPushButton(caption, Frame4);
        b->setObjectName(QLatin1String(nama));
        QFont f = huruf(true);
        f.setPointSizeF(12);
        b->setFont(f);
        b->setAutoDefault(true);
        ui::letakkan(b, 5280, atasTombol, 1680, 900);
        return b;
    };
    cmdubah = tombol("cmdubah", QStringLiteral("Ubah"), 480);
    cmdhapus = tombol("cmdhapus", QStringLiteral("Hapus"), 1680);

    // Both CK and its edit line get the filter, so eventFilter sees events sent to either one.
    // Choosing an item from the list fires activated, which runs CK_Click.
    CK->installEventFilter(this);
    CK->lineEdit()->installEventFilter(this);
    connect(CK, &QComboBox::activated, this, &frmDataPeg::CK_Click);
    connect(cmdubah, &QPushButton::clicked, this, &frmDataPeg::cmdubah_Click);
    connect(cmdhapus, &QPushButton::clicked, this, &frmDataPeg::cmdhapus_Click);
}

// ---- The employee list -------------------------------------------------------

bool frmDataPeg::tampilkanPegawai(const data::Perintah &perintah)
{
    // With no connection the grid is left as it is and false is returned.
    if (!cn)
        return false;
    // On failure the error is reported and the column widths are left untouched. The widths are
    // set again after every successful statement.
    if (!m_pegawai->setStatement(*cn, perintah)) {
        laporGagal(m_pegawai->lastError());
        return false;
    }
    aturLebarKolomDG();
    return true;
}

void frmDataPeg::aturLebarKolomDG()
{
    // The widths apply in list order to DG's first eight columns.
    DG->setLebarKolom({1500, 2400, 1800, 900, 900, 1100, 800, 600});
}

// A click on the tab bar lists every employee again, though the search boxes keep their text.
void frmDataPeg::SSTab1_Click()
{
    tampilkanPegawai(semuaPegawai());
}

// The statement runs afresh on each key release, so the grid follows the name as it is typed.
void frmDataPeg::txtCari_KeyUp()
{
    tampilkanPegawai(perintahCariPegawai(QStringLiteral("Nama"), txtCari->text()));
}

void frmDataPeg::txtReg_KeyUp()
{
    tampilkanPegawai(perintahCariPegawai(QStringLiteral("NoInduk"), txtReg->text()));
}

// The number box is emptied first, so only one search text is left showing. An empty name is
// refused, focus returns to the box, and the grid keeps its rows.
void frmDataPeg::cmdCari_Click()
{
    txtReg->setText(QString());
    if (txtCari->text().isEmpty()) {
        ui::message(this, QStringLiteral("Nama Pegawai Tidak Boleh Kosong"), kPerhatianKeras, ui::Icon::Critical);
        txtCari->setFocus(Qt::OtherFocusReason);
        return;
    }
    tampilkanPegawai(perintahCariPegawai(QStringLiteral("Nama"), txtCari->text(), false));
}

// This mirrors cmdCari_Click with the boxes swapped: the name box is emptied, and an empty number
// is refused.
void frmDataPeg::cmdReg_Click()
{
    txtCari->setText(QString());
    if (txtReg->text().isEmpty()) {
        ui::message(this, QStringLiteral("No_Induk Tidak Boleh Kosong"), kPerhatianKeras, ui::Icon::Critical);
        txtReg->setFocus(Qt::OtherFocusReason);
        return;
    }
    tampilkanPegawai(perintahCariPegawai(QStringLiteral("NoInduk"), txtReg->text(), false));
}

// ---- The number list ---------------------------------------------------------

bool frmDataPeg::isiNomor()
{
    // Every current number once, in the order the database returns them; the
    // typed text stays.
    const QString teks = CK->currentText();
    // Reloading CK's model can change its current item and its edit text. The typed text is
    // therefore saved beforehand and put back afterwards with no item selected, even when the
    // statement fails.
    const bool ok = m_nomor->setStatement(
        *cn, data::daftarSemua(QStringLiteral("NoInduk"), QStringLiteral("DataPegawai"), {QStringLiteral("NoInduk")}));
    CK->setCurrentIndex(-1);
    CK->setEditText(teks);
    return ok;
}

// A double-click reloads the number list. Without a connection nothing happens.
void frmDataPeg::CK_DblClick()
{
    if (cn && !isiNomor())
        laporGagal(m_nomor->lastError());
}

// The order must match t.kolom.mid(1), which cmdubah_Click writes these values to. TglMasuk must
// stay last because cmdubah_Click replaces the last value with the stored date.
QStringList frmDataPeg::isiUbah() const
{
    return {Text1->text(),         Text3->text(),         Text4->text(), Combo1->currentText(),
            Combo2->currentText(), Combo3->currentText(), Text6->text(), Text5->text()};
}

// The row is looked up by the text now in CK. If no row matches, both the boxes and m_nomorDimuat
// are left unchanged. A miss on a different number then still blocks Ubah, because that number
// differs from the one that was loaded.
void frmDataPeg::CK_Click()
{
    if (!cn)
        return;
    const QString nomor = CK->currentText();
    const data::TableLayout &t = data::tabel::DataPegawai();
    if (!rs.open(*cn, data::satuBaris(t.nama, QStringLiteral("NoInduk"), nomor), &t)) {
        laporGagal(rs.lastError());
        return;
    }
    if (rs.bof() && rs.eof())
        return; // no such employee: the boxes keep what they show
    rs.moveFirst();
    // A column without a value shows as the empty box.
    Text1->setText(rs.text(QStringLiteral("Nama")));
    Text3->setText(rs.text(QStringLiteral("Jabatan")));
    Text4->setText(rs.text(QStringLiteral("Peringkat")));
    Combo1->setEditText(rs.text(QStringLiteral("Agama")));
    Combo2->setEditText(rs.text(QStringLiteral("JKelamin")));
    Combo3->setEditText(rs.text(QStringLiteral("Status")));
    Text6->setText(rs.text(QStringLiteral("Anak")));
    // The date as the clerk reads and types dates; a stored text that reads
    // as no date shows as it stands.
    Text5->setText(data::TampilTanggalTersimpan(rs.text(QStringLiteral("TglMasuk")), app::hariIni()));
    // Recording the number ties the boxes to it. cmdubah_Click compares CK's text against this
    // number before it writes anything.
    m_nomorDimuat = nomor;
    m_adaDimuat = true;
}

// ---- Ubah, Hapus, Bersihkan --------------------------------------------------

void frmDataPeg::cmdubah_Click()
{
    // For example, if number A is picked and loaded and B is then typed into CK, nomor is B and
    // m_nomorDimuat is A, so the update is refused without a write.
    const QString nomor = CK->currentText();
    if (nomor.isEmpty()) {
        ui::message(this, QStringLiteral(" NoInduk Tidak Boleh Kosong"), kPerhatian, ui::Icon::Information);
        return;
    }
    // Only the values a pick loaded are written back, to the number they
    // were loaded from.
    if (!m_adaDimuat || nomor != m_nomorDimuat) {
        ui::message(this, QStringLiteral("Pilih dahulu No Induk dari daftar, lalu ubah datanya."), kPerhatian,
                    ui::Icon::Information);
        return;
    }
    // The date is stored in ISO form (an empty box stays empty); a text that
    // reads as no date, or as a year no entry date can have, is refused
    // before anything is written.
    QString tanggal;
    // A box that is empty or holds only spaces leaves tanggal empty, and an empty date is stored.
    // Otherwise the text is read as typed input against today's date, and a failed reading stops
    // here with focus back on the box.
    if (!Text5->text().trimmed().isEmpty()) {
        const data::BacaanTanggal b = data::BacaTanggal(Text5->text(), data::Penulis::Ketikan, app::hariIni());
        if (!b) {
            ui::message(this, pesanTanggalMasuk(Text5->text(), b), kPerhatian, ui::Icon::Exclamation);
            Text5->setFocus(Qt::OtherFocusReason);
            return;
        }
        tanggal = data::TulisTanggalMasuk(b.tanggal);
    }
    const data::TableLayout &t = data::tabel::DataPegawai();
    // All eight boxes go in as text, and then the date slot is swapped for the ISO form or the
    // empty string.
    QVariantList nilai;
    for (const QString &s : isiUbah())
        nilai << s;
    nilai.last() = tanggal; // TglMasuk, the last of the eight
    // The eight values are written to every column after the first, in the row whose NoInduk is
    // nomor.
    const data::DbError e = cn->execute(data::ubah(t.nama, t.kolom.mid(1), nilai, QStringLiteral("NoInduk"), nomor));
    if (!e.ok()) {
        laporGagal(e);
        return;
    }
    // No row matched, so the number is gone. The boxes keep their values, because only a
    // successful write reaches Bersihkan.
    if (cn->rowsAffected() == 0) {
        ui::message(this, QStringLiteral("No Induk Tidak Ada: data tidak diubah."), kPerhatian, ui::Icon::Information);
        return;
    }
    Bersihkan();
}

void frmDataPeg::cmdhapus_Click()
{
    // Unlike Ubah, this needs only a non-empty number in CK, not a prior pick.
    const QString nomor = CK->currentText();
    if (nomor.isEmpty()) {
        ui::message(this, QStringLiteral(" No_Induk Tidak Boleh Kosong"), kPerhatianKeras, ui::Icon::Information);
        return;
    }
    const data::DbError e = cn->execute(data::hapus(QStringLiteral("DataPegawai"), QStringLiteral("NoInduk"), nomor));
    if (!e.ok()) {
        laporGagal(e);
        return;
    }
    // The count is read before Bersihkan, and the boxes are emptied whether or not a row went. A
    // count of zero shows "Data kosong".
    const int dihapus = cn->rowsAffected();
    Bersihkan();
    if (dihapus == 0)
        ui::message(this, QStringLiteral("Data kosong."), QStringLiteral("Tidak ada record data"), ui::Icon::Information);
}

// Bersihkan empties every box except CK, whose text stays. It also clears the load marker, so Ubah
// is refused until the next pick.
void frmDataPeg::Bersihkan()
{
    for (QLineEdit *k : {Text1, Text3, Text4, Text5, Text6})
        k->setText(QString());
    for (QComboBox *c : {Combo1, Combo2, Combo3}) {
        // An editable combo can hold typed text that matches no item. Both the index and the edit
        // text are therefore cleared.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    CK->update();
    m_nomorDimuat.clear();
    m_adaDimuat = false;
}

} // namespace registers

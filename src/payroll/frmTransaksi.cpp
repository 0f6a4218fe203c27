/*
 * A salary transaction window for one employee. A search box's key release lists matching
 * employees in the grid, and a click copies the chosen row's name and number into the search
 * boxes. Proses reads the base salary (Q1), three allowances (Q2) and the entry date and name
 * (DataPegawai), then runs the staple-food, bonus and allowance rules. The derived boxes follow
 * through textChanged chains: base salary gives the salary sum, the premium or any deduction gives
 * its sum, and any of the three sums gives the total. Simpan inserts one Gaji_Pegawai row, but
 * only for the number Proses last confirmed. Form_Load must open the connection first, and every
 * database handler returns early without it.
 */
#include "payroll/frmTransaksi.h"

#include "app/CaptionMarquee.h"
#include "app/Jam.h"
#include "data/Tabel.h"
#include "payroll/AturanGaji.h"
#include "payroll/BlokPencarian.h"
#include "data/Tanggal.h"
#include "ui/Dialogs.h"
#include "ui/GridPencarian.h"
#include "ui/PapanKetik.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>

namespace payroll {
namespace {

// Title of every message box this window shows.
const QString kPerhatian = QStringLiteral("Perhatian");

// The client area the window is laid out for, in twips.
constexpr double kLebar = 11280;
// Also places the hidden boxes and Command3 below the client area.
constexpr double kTinggi = 8250;

// terkunci makes the box read-only with ClickFocus and a pale background, so Tab skips the boxes
// the rules fill. kanan aligns the text to the right.
QLineEdit *kotakAngka(QWidget *parent, const char *nama, bool terkunci, bool kanan)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nama));
    e->setReadOnly(terkunci);
    if (terkunci) {
        // Filled by the rules: the focus comes only by a click, to copy.
        e->setFocusPolicy(Qt::ClickFocus);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, QColor(246, 246, 240));
        e->setPalette(pal);
    }
    if (kanan)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QLabel *label(QWidget *parent, const QString &teks, double left, double top, double width)
{
    auto *l = new QLabel(teks, parent);
    ui::letakkan(l, left, top, width, 255);
    return l;
}

// One caption and its box, as tataFrame lays them out.
struct Baris {
    QString label;
    QLineEdit *kotak;
};

// Lays a frame out: each amount with its label on the left and its box on
// the right, a rule, then the sum. Returns the frame's height in twips.
double tataFrame(QGroupBox *frame, const QList<Baris> &baris, const Baris &jumlah, double lebarLabel,
                 double kiriKotak, double lebarKotak)
{
    // The first row starts 330 twips down to leave room for the frame's title. Each caption sits
    // 30 twips below its box's top, and rows are 375 apart. With three rows (Frame1) the rows sit
    // at 330, 705 and 1080. The rule is at 1470, the sum at 1545, and the height returned is 1545
    // + 300 + 180 = 2025.
    double y = 330;
    for (const Baris &b : baris) {
        label(frame, b.label, 180, y + 30, lebarLabel);
        ui::letakkan(b.kotak, kiriKotak, y, lebarKotak, 300);
        y += 375;
    }
    auto *garis = new QFrame(frame);
    garis->setFrameShape(QFrame::HLine);
    garis->setFrameShadow(QFrame::Plain);
    garis->setLineWidth(1);
    QPalette pal = garis->palette();
    pal.setColor(QPalette::WindowText, QColor(60, 60, 60));
    garis->setPalette(pal);
    // The rule spans only the box column, 15 twips under the last row.
    ui::letakkan(garis, kiriKotak, y + 15, lebarKotak, 30);
    y += 90;
    QLabel *l = label(frame, jumlah.label, 180, y + 30, lebarLabel);
    QFont tebal = l->font();
    tebal.setBold(true);
    l->setFont(tebal);
    ui::letakkan(jumlah.kotak, kiriKotak, y, lebarKotak, 300);
    // The sum box's 300 twips plus a 180-twip bottom margin.
    return y + 300 + 180;
}

// The search of the grid: employees whose name or number begins with the text.
data::Perintah cariPegawai(const QString &kolom, const QString &teks)
{
    // Lists the number, name and Peringkat columns of DataPegawai for the given column and text.
    return data::daftarLike(QStringLiteral("NoInduk,Nama,Peringkat"), QStringLiteral("DataPegawai"), kolom, teks, true);
}

} // namespace

frmTransaksi::frmTransaksi(QWidget *owner) : ui::Form(owner)
{
    setTengahSaatTampil(true);
    bangunTampilan();
}

frmTransaksi::~frmTransaksi()
{
    // The grid lets go of its model before the model and the connection go.
    DataGrid2->setModel(nullptr);
}

void frmTransaksi::bangunTampilan()
{
    setWindowTitle(QStringLiteral("Transaksi...."));
    setClientSizeTwips(kLebar, kTinggi);
    warnaiLatar(this);

    // Search block.
    auto *blok = new KotakBulat(this);
    blok->setObjectName(QStringLiteral("Shape1"));
    ui::letakkan(blok, 120, 120, 5280, 1440);
    label(blok, QStringLiteral("Nama"), 240, 330, 1000);
    txtNama = new QLineEdit(blok);
    txtNama->setObjectName(QStringLiteral("txtNama"));
    ui::letakkan(txtNama, 1320, 285, 2760, 315);
    label(blok, QStringLiteral("No.Induk"), 240, 810, 1000);
    txtNoInduk = new QLineEdit(blok);
    txtNoInduk->setObjectName(QStringLiteral("txtNoInduk"));
    ui::letakkan(txtNoInduk, 1320, 765, 2760, 315);
    // The Proses button, connected to cbtnProses_Click below.
    cbtnProses = buatTombolProses(blok);
    ui::letakkan(cbtnProses, 4320, 285, 780, 795);

    // Search grid.
    lblPencarian = ui::buatJudulGrid(QStringLiteral("PENCARIAN"), QStringLiteral("lblPencarian"), this);
    ui::letakkan(lblPencarian, 5520, 120, 5640, 300);
    // The grade takes what the number and the name leave.
    DataGrid2 = new ui::GridPencarian(this);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setAccessibleName(QStringLiteral("PENCARIAN"));
    ui::letakkan(DataGrid2, 5520, 405, 5640, 1875);
    // The form owns the model and the grid only points at it, which is why the destructor detaches
    // it first.
    m_pencarian = std::make_unique<data::ModelKueri>();
    DataGrid2->setModel(m_pencarian.get());
    connect(DataGrid2, &QTableView::clicked, this, &frmTransaksi::DataGrid2_Click);

    // Income.
    Frame1 = new QGroupBox(QStringLiteral("Penghasilan....."), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // All four income boxes are read-only and right-aligned: Proses and HitungGaji fill them.
    txtGajiDasar = kotakAngka(Frame1, "txtGajiDasar", true, true);
    txtIGDasar = kotakAngka(Frame1, "txtIGDasar", true, true);
    txtIPensiunan = kotakAngka(Frame1, "txtIPensiunan", true, true);
    txtJumlahGaji = kotakAngka(Frame1, "txtJumlahGaji", true, true);
    const double tinggi1 = tataFrame(Frame1,
                                     {{QStringLiteral("Gaji Dasar"), txtGajiDasar},
                                      {QStringLiteral("Indeks Gaji Dasar"), txtIGDasar},
                                      {QStringLiteral("Iuran Pensiun"), txtIPensiunan}},
                                     {QStringLiteral("Jumlah Gaji"), txtJumlahGaji}, 2280, 2520, 2580);
    ui::letakkan(Frame1, 120, 1680, 5280, tinggi1);

    // Allowances, under the income.
    Frame3 = new QGroupBox(QStringLiteral("Tunjangan....."), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    txtTRumah = kotakAngka(Frame3, "txtTRumah", true, true);
    txtTTransport = kotakAngka(Frame3, "txtTTransport", true, true);
    txtTJabatan = kotakAngka(Frame3, "txtTJabatan", true, true);
    // Staple food and bonus are read-only but left-aligned. The premium is the only allowance a
    // clerk types.
    txtBahanPokok = kotakAngka(Frame3, "txtBahanPokok", true, false);
    txtWiduan = kotakAngka(Frame3, "txtWiduan", true, false);
    txtPremi = kotakAngka(Frame3, "txtPremi", false, false);
    txtJmlTunjangan = kotakAngka(Frame3, "txtJmlTunjangan", true, true);
    const double tinggi3 = tataFrame(Frame3,
                                     {{QStringLiteral("Tunjangan Rumah"), txtTRumah},
                                      {QStringLiteral("Tunjangan Transport"), txtTTransport},
                                      {QStringLiteral("Tunjangan Jabatan"), txtTJabatan},
                                      {QStringLiteral("Bahan Pokok"), txtBahanPokok},
                                      {QStringLiteral("Widuan"), txtWiduan},
                                      {QStringLiteral("Premi"), txtPremi}},
                                     {QStringLiteral("Jumlah Tunjangan"), txtJmlTunjangan}, 2280, 2520, 2580);
    // Frame3 starts at 1680 + 2025 + 120 = 3825 and, with six rows (height 3150), ends at 6975.
    ui::letakkan(Frame3, 120, 1680 + tinggi1 + 120, 5280, tinggi3);

    // Deductions, on the right.
    Frame2 = new QGroupBox(QStringLiteral("Potongan....."), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Every deduction box is editable. Each change recomputes the deduction sum.
    txtDinas = kotakAngka(Frame2, "txtDinas", false, false);
    txtZakat = kotakAngka(Frame2, "txtZakat", false, false);
    txtQurban = kotakAngka(Frame2, "txtQurban", false, false);
    txtBtn = kotakAngka(Frame2, "txtBtn", false, false);
    txtBRI = kotakAngka(Frame2, "txtBRI", false, false);
    txtSP = kotakAngka(Frame2, "txtSP", false, false);
    txtDWanita = kotakAngka(Frame2, "txtDWanita", false, false);
    txtKoperasi = kotakAngka(Frame2, "txtKoperasi", false, false);
    txtLainlain = kotakAngka(Frame2, "txtLainlain", false, false);
    // Filled by HitungPotongan, yet editable. A direct edit also runs HitungTotalGaji through its
    // connection.
    txtJmlPotongan = kotakAngka(Frame2, "txtJmlPotongan", false, false);
    const double tinggi2 = tataFrame(Frame2,
                                     {{QStringLiteral("Dinas"), txtDinas},
                                      {QStringLiteral("Zakat/Infak"), txtZakat},
                                      {QStringLiteral("Qurban"), txtQurban},
                                      {QStringLiteral("BTN"), txtBtn},
                                      {QStringLiteral("BRI"), txtBRI},
                                      {QStringLiteral("SP"), txtSP},
                                      {QStringLiteral("D.Wanita"), txtDWanita},
                                      {QStringLiteral("Koperasi"), txtKoperasi},
                                      {QStringLiteral("Lain-lain"), txtLainlain}},
                                     {QStringLiteral("Jumlah Potongan"), txtJmlPotongan}, 2400, 2760, 2640);
    // The grid ends at 405 + 1875 = 2280, so the deductions start 120 twips below it.
    const double atas2 = 2400;
    ui::letakkan(Frame2, 5520, atas2, 5640, tinggi2);

    // The total, under the deductions and in line with their boxes.
    const double atasTotal = atas2 + tinggi2 + 120;
    QLabel *lblTotal = label(this, QStringLiteral("Jumlah Total Gaji"), 5700, atasTotal + 45, 2400);
    txtTotalGaji = kotakAngka(this, "txtTotalGaji", false, false);
    // 5520 + 2760 is Frame2's left edge plus its box column, so the total lines up with the
    // deduction boxes.
    ui::letakkan(txtTotalGaji, 5520 + 2760, atasTotal, 2640, 345);
    {
        QFont f = lblTotal->font();
        f.setBold(true);
        lblTotal->setFont(f);
        txtTotalGaji->setFont(f);
    }

    // Buttons, bottom left.
    const double atasBawah = 7275;
    cmdbaru = new QPushButton(QStringLiteral("Baru"), this);
    cmdbaru->setObjectName(QStringLiteral("cmdbaru"));
    ui::letakkan(cmdbaru, 120, atasBawah, 1200, 480);
    cmdsimpan = new QPushButton(QStringLiteral("Simpan"), this);
    cmdsimpan->setObjectName(QStringLiteral("cmdsimpan"));
    ui::letakkan(cmdsimpan, 1440, atasBawah, 1200, 480);
    cmdexit = new QPushButton(QStringLiteral("Exit"), this);
    cmdexit->setObjectName(QStringLiteral("cmdexit"));
    ui::letakkan(cmdexit, 2760, atasBawah, 1200, 480);

    // Unit and region lists, bottom right, the unit above the region.
    label(this, QStringLiteral("Kd U_Kerja"), 5520, atasBawah + 45, 1200);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Typed text is never added to the list (NoInsert). The name beside a list is looked up on
    // activation.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    ui::letakkan(Combo1, 6780, atasBawah, 1440, 315);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    ui::letakkan(Text1, 8340, atasBawah, 2820, 315);
    label(this, QStringLiteral("Kd Wilayah"), 5520, atasBawah + 465, 1200);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    ui::letakkan(Combo2, 6780, atasBawah + 420, 1440, 315);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    ui::letakkan(Text2, 8340, atasBawah + 420, 2820, 315);

    // Working values, never shown.
    auto tersembunyi = [this](const char *nama) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nama));
        e->setFocusPolicy(Qt::NoFocus);
        ui::letakkan(e, 120, kTinggi + 600, 600, 300);
        e->hide();
        return e;
    };
    txtTglKeluar = tersembunyi("txtTglKeluar");
    txtTglMasuk = tersembunyi("txtTglMasuk");
    Text9 = tersembunyi("Text9");
    Text10 = tersembunyi("Text10");
    Text13 = tersembunyi("Text13");
    Text14 = tersembunyi("Text14");
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    // Below the bottom edge at the design size: enlarging the window uncovers it.
    Command3 = new QPushButton(QStringLiteral("Command3"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::letakkan(Command3, 120, kTinggi + 120, 1200, 400);

    // Keys: the premium and the deductions take digits only, Enter moves on.
    const QList<QLineEdit *> rantai{txtPremi, txtDinas, txtZakat, txtQurban, txtBtn, txtBRI,
                                    txtSP, txtDWanita, txtKoperasi, txtLainlain, txtTotalGaji};
    for (int i = 0; i + 1 < rantai.size(); ++i) {
        ui::aturEnter(rantai.at(i), rantai.at(i + 1));
        ui::aturSaringAngka(rantai.at(i));
    }
    // Every key release in a search box lists the rows again.
    ui::aturKeyUp(txtNama, [this] { txtNama_KeyUp(); });
    ui::aturKeyUp(txtNoInduk, [this] { txtNoInduk_KeyUp(); });

    // The rules, run by the changes of the boxes.
    connect(txtGajiDasar, &QLineEdit::textChanged, this, &frmTransaksi::HitungGaji);
    connect(txtPremi, &QLineEdit::textChanged, this, &frmTransaksi::HitungTunjangan);
    for (QLineEdit *k : kotakPotongan())
        connect(k, &QLineEdit::textChanged, this, &frmTransaksi::HitungPotongan);
    // Any of the three sums changing recomputes the total, whichever rule or keystroke changed it.
    for (QLineEdit *k : {txtJumlahGaji, txtJmlTunjangan, txtJmlPotongan})
        connect(k, &QLineEdit::textChanged, this, &frmTransaksi::HitungTotalGaji);

    connect(cbtnProses, &QPushButton::clicked, this, &frmTransaksi::cbtnProses_Click);
    connect(cmdbaru, &QPushButton::clicked, this, &frmTransaksi::cmdbaru_Click);
    connect(cmdsimpan, &QPushButton::clicked, this, &frmTransaksi::cmdsimpan_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmTransaksi::cmdexit_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTransaksi::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmTransaksi::Command3_Click);
    connect(Combo1, &QComboBox::activated, this, &frmTransaksi::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &frmTransaksi::Combo2_Click);

    setTabOrder(txtNama, txtNoInduk);
    setTabOrder(txtNoInduk, cbtnProses);
    setTabOrder(cbtnProses, DataGrid2);
    setTabOrder(DataGrid2, txtPremi);
    // The chain continues over the editable boxes, the buttons and the two lists. The read-only
    // boxes stay out of it.
    QWidget *sebelum = txtPremi;
    for (QWidget *w : std::initializer_list<QWidget *>{txtDinas, txtZakat, txtQurban, txtBtn, txtBRI, txtSP, txtDWanita,
                                                       txtKoperasi, txtLainlain, txtJmlPotongan, txtTotalGaji, cmdbaru,
                                                       cmdsimpan, cmdexit, Combo1, Text1, Combo2, Text2}) {
        setTabOrder(sebelum, w);
        sebelum = w;
    }
}

// The 22 amount boxes, all required by Simpan. This is also the order their texts follow the
// number, payroll date and name in the inserted row. Premium comes before staple food here, unlike
// on screen.
QList<QLineEdit *> frmTransaksi::kotakJumlah() const
{
    return {txtGajiDasar, txtIGDasar,      txtIPensiunan, txtJumlahGaji, txtTRumah, txtTTransport,
            txtTJabatan,  txtPremi,        txtBahanPokok, txtWiduan,     txtJmlTunjangan,
            txtDinas,     txtZakat,        txtQurban,     txtBtn,        txtBRI,    txtSP,
            txtDWanita,   txtKoperasi,     txtLainlain,   txtJmlPotongan, txtTotalGaji};
}

// The nine deductions. They are used both to connect HitungPotongan and as the order of the texts
// it sums.
QList<QLineEdit *> frmTransaksi::kotakPotongan() const
{
    return {txtDinas, txtZakat, txtQurban, txtBtn, txtBRI, txtSP, txtDWanita, txtKoperasi, txtLainlain};
}

// Returns false only when no connection opens. A failed Unit_Kerja or Wilayah query just leaves
// that list empty.
bool frmTransaksi::Form_Load()
{
    cn = bukaKoneksi();
    if (!cn)
        return false;

    // The payroll date is the load day's, for as long as the window stays.
    txtTglKeluar->setText(data::TulisTanggalGaji(app::hariIni()));

    if (rsLoad.open(*cn, data::Perintah(QStringLiteral("select * from Unit_Kerja")))) {
        for (rsLoad.moveFirst(); !rsLoad.eof(); rsLoad.moveNext())
            Combo1->addItem(rsLoad.text(QStringLiteral("Kode_Unit")));
    }
    if (rsLoad1.open(*cn, data::Perintah(QStringLiteral("select * from Wilayah")))) {
        for (rsLoad1.moveFirst(); !rsLoad1.eof(); rsLoad1.moveNext())
            Combo2->addItem(rsLoad1.text(QStringLiteral("Kode_Wilayah")));
    }
    // Nothing is picked at first, so Text1 and Text2 stay empty until the clerk chooses.
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);

    // The searches are prepared now, so that the first key is answered as
    // quickly as the others.
    for (const QString &kolom : {QStringLiteral("Nama"), QStringLiteral("NoInduk")})
        m_pencarian->siapkan(*cn, cariPegawai(kolom, QString()).sql);

    m_marquee = new app::CaptionMarquee(this, {Frame1, Frame2, Frame3});
    return true;
}

// ---- Search and pick -------------------------------------------------------

void frmTransaksi::txtNama_KeyUp()
{
    cari(cariPegawai(QStringLiteral("Nama"), txtNama->text()));
}

void frmTransaksi::txtNoInduk_KeyUp()
{
    cari(cariPegawai(QStringLiteral("NoInduk"), txtNoInduk->text()));
}

// The command is remembered before it runs, so Simpan's refresh repeats the last search even if it
// failed. Column widths are reset after each successful statement.
void frmTransaksi::cari(const data::Perintah &perintah)
{
    if (!cn)
        return;
    m_cariTerakhir = perintah;
    if (!m_pencarian->setStatement(*cn, perintah)) {
        laporGagal(m_pencarian->lastError());
        return;
    }
    // Two widths for number and name. The third column, Peringkat, takes the rest.
    DataGrid2->setLebarKolom({1500, 2880});
}

void frmTransaksi::DataGrid2_Click(const QModelIndex &index)
{
    const int baris = index.row();
    // An invalid index has row -1 and fails isValid, so both cases show "data kosong".
    if (!index.isValid() || baris >= m_pencarian->rowCount()) {
        dataKosong();
        return;
    }
    const QSqlRecord rec = m_pencarian->record(baris);
    const int nama = rec.indexOf(QStringLiteral("Nama"));
    const int nomor = rec.indexOf(QStringLiteral("NoInduk"));
    if (nama < 0 || nomor < 0) {
        dataKosong();
        return;
    }
    // A column without a value copies as the empty text.
    txtNama->setText(rec.isNull(nama) ? QString() : rec.value(nama).toString());
    txtNoInduk->setText(rec.isNull(nomor) ? QString() : rec.value(nomor).toString());
    // Setting the texts runs no search, since searches follow key releases only.
    txtNama->setFocus(Qt::OtherFocusReason);
    update();
}

// ---- Proses ----------------------------------------------------------------

void frmTransaksi::kosongkanHasilProses()
{
    // Clearing the processed number and name first means any early return from Proses leaves
    // Simpan refusing the row. The premium, deductions and sums are kept.
    m_nomorDiproses.clear();
    m_namaDiproses.clear();
    for (QLineEdit *k : {txtGajiDasar, txtIGDasar, txtIPensiunan, txtJumlahGaji, txtTRumah, txtTTransport, txtTJabatan,
                         txtBahanPokok, txtWiduan, txtJmlTunjangan, Text9, Text10, txtTglMasuk, Text13, Text14})
        k->clear();
}

void frmTransaksi::cbtnProses_Click()
{
    if (!cn)
        return;
    kosongkanHasilProses();
    const QString nomor = txtNoInduk->text();
    const QString kolomNomor = QStringLiteral("NoInduk");

    // 1. The base salary, whose change runs HitungGaji.
    if (!rs.open(*cn, data::satuNomor(QStringLiteral("Q1"), nomor)))
        return laporGagal(rs.lastError());
    if (rs.eof())
        return dataKosong();
    // A field without a value reads as the empty text, and the filling goes
    // on: the boxes it leaves empty keep Simpan from storing the row.
    const QString nomorQ1 = rs.text(kolomNomor);
    // HitungGaji runs inside this setText, so the income boxes are complete before step 2.
    txtGajiDasar->setText(rs.text(QStringLiteral("Nilai_gaji")));

    // 2. The three allowances.
    if (!rs1.open(*cn, data::satuNomor(QStringLiteral("Q2"), nomor)))
        return laporGagal(rs1.lastError());
    if (rs1.eof())
        return dataKosong();
    for (const auto &[kolom, kotak] : {std::pair{QStringLiteral("Perumahan"), txtTRumah},
                                       std::pair{QStringLiteral("Transportasi"), txtTTransport},
                                       std::pair{QStringLiteral("Jabatan"), txtTJabatan}})
        kotak->setText(rs1.text(kolom));

    // 3. The entry date.
    if (!rs2.open(*cn, data::satuNomor(QStringLiteral("DataPegawai"), nomor)))
        return laporGagal(rs2.lastError());
    if (rs2.eof())
        return dataKosong();
    txtTglMasuk->setText(rs2.text(QStringLiteral("TglMasuk")));
    // The processed employee's own name, the one Simpan stores with the row.
    m_namaDiproses = rs2.text(QStringLiteral("Nama"));
    // Replaces whatever was typed into the name box with the register's name.
    txtNama->setText(m_namaDiproses);

    // 4 to 6. Staple food ends quietly on its own failures; an entry date that
    // cannot be read is told, and the bonus box stays empty.
    HitungBahanPokok();
    if (!HitungWiduan()) {
        ui::message(this,
                    QStringLiteral("Tanggal masuk pegawai tidak dapat dibaca: \"%1\"\nWiduan tidak dapat dihitung.")
                        .arg(txtTglMasuk->text()),
                    kPerhatian, ui::Icon::Exclamation);
    }
    // Called directly because only the premium's change runs it.
    HitungTunjangan();

    // A number typed with "%" or "_", or in another case, can match another
    // employee in each lookup: the row is the employee's only when all three
    // lookups found the same number.
    const QString nomorPegawai = rs2.text(kolomNomor);
    // The comparison is exact and case-sensitive. Typed "AB%" could find AB01 in Q1 and AB02 in
    // Q2, and then nothing is confirmed.
    if (nomorQ1 == nomorPegawai && rs1.text(kolomNomor) == nomorPegawai)
        m_nomorDiproses = nomorPegawai;
}

void frmTransaksi::dataKosong()
{
    ui::message(this, QStringLiteral("data kosong"), kPerhatian, ui::Icon::Exclamation);
}

void frmTransaksi::laporGagal(const data::DbError &e)
{
    ui::laporGagalData(this, e, ui::Icon::Critical);
}

// ---- The rules on the boxes ------------------------------------------------

void frmTransaksi::HitungGaji()
{
    const HasilGaji h = payroll::HitungGaji(txtGajiDasar->text());
    txtIGDasar->setText(h.indeks);
    txtIPensiunan->setText(h.pensiun);
    txtJumlahGaji->setText(h.jumlah);
}

void frmTransaksi::HitungBahanPokok()
{
    // Returns quietly without a connection, on a failed query or when no row is found. The box is
    // set only when the rule gives a value.
    if (!cn || !rs.open(*cn, data::satuNomor(QStringLiteral("DataPegawai"), txtNoInduk->text())) || rs.eof())
        return;
    Text9->setText(rs.text(QStringLiteral("Status")));
    Text10->setText(rs.text(QStringLiteral("Anak")));
    if (const std::optional<QString> b = payroll::HitungBahanPokok(Text9->text(), Text10->text()))
        txtBahanPokok->setText(*b);
}

bool frmTransaksi::HitungWiduan()
{
    const HasilWiduan h =
        payroll::HitungWiduan(txtTglKeluar->text(), txtTglMasuk->text(), txtGajiDasar->text(), app::hariIni());
    // False only for unreadable dates. Text13, Text14 and the bonus box then stay as Proses
    // cleared them.
    if (!h.tanggalTerbaca)
        return false;
    Text13->setText(h.selisihTahun);
    Text14->setText(h.selisihBulan);
    // A readable date without a bonus amount leaves the bonus box empty, which makes Simpan
    // refuse.
    if (h.widuan)
        txtWiduan->setText(*h.widuan);
    return true;
}

void frmTransaksi::HitungTunjangan()
{
    txtJmlTunjangan->setText(payroll::HitungTunjangan(txtTJabatan->text(), txtTRumah->text(), txtTTransport->text(),
                                                      txtBahanPokok->text(), txtWiduan->text(), txtPremi->text()));
}

void frmTransaksi::HitungPotongan()
{
    QStringList teks;
    for (QLineEdit *k : kotakPotongan())
        teks << k->text();
    txtJmlPotongan->setText(payroll::HitungPotongan(teks));
}

void frmTransaksi::HitungTotalGaji()
{
    txtTotalGaji->setText(payroll::HitungTotalGaji(txtJumlahGaji->text(), txtJmlTunjangan->text(), txtJmlPotongan->text()));
}

// ---- Unit and region -------------------------------------------------------

void frmTransaksi::tampilkanNama(QComboBox *combo, const QString &tabel, const QString &kolomKunci,
                                 const QString &kolomNama, QLineEdit *tujuan)
{
    if (!cn || !rs.open(*cn, data::satuBaris(tabel, kolomKunci, combo->currentText())))
        return;
    if (!rs.eof())
        tujuan->setText(rs.text(kolomNama));
}

void frmTransaksi::Combo1_Click()
{
    tampilkanNama(Combo1, QStringLiteral("Unit_Kerja"), QStringLiteral("Kode_Unit"), QStringLiteral("Nama_UKerja"), Text1);
}

void frmTransaksi::Combo2_Click()
{
    tampilkanNama(Combo2, QStringLiteral("Wilayah"), QStringLiteral("Kode_Wilayah"), QStringLiteral("Nama_Wilayah"), Text2);
}

// ---- Simpan and Exit -------------------------------------------------------

void frmTransaksi::cmdsimpan_Click()
{
    const QList<QLineEdit *> jumlah = kotakJumlah();
    for (QLineEdit *k : jumlah) {
        // Every amount must hold text, so a premium or deduction of nothing has to be typed as a
        // value such as 0.
        if (k->text().isEmpty()) {
            ui::message(this, QStringLiteral("Data Harus Diisi semua"), kPerhatian, ui::Icon::Information);
            return;
        }
    }
    // Employee numbers compare without regard to letter case, as the keys do.
    if (txtNoInduk->text().isEmpty() || txtNoInduk->text().compare(m_nomorDiproses, Qt::CaseInsensitive) != 0) {
        // Name the number that was processed, so that a number typed in
        // another case or with a pattern can be put right.
        const QString pesan = m_nomorDiproses.isEmpty()
                                  ? QStringLiteral("No Induk Harus Diproses Dahulu")
                                  : QStringLiteral("No Induk harus sama dengan No Induk yang diproses: %1").arg(m_nomorDiproses);
        ui::message(this, pesan, kPerhatian, ui::Icon::Information);
        return;
    }
    if (ui::message(this, QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"), kPerhatian, ui::Icon::Question,
                    ui::Buttons::OkCancel)
        != ui::Answer::Ok) {
        // Cancel returns to the number box and stores nothing.
        txtNoInduk->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The row is the processed employee's: the number as the register holds
    // it, and the name Proses read with it.
    QVariantList nilai{m_nomorDiproses, txtTglKeluar->text(), m_namaDiproses};
    for (QLineEdit *k : jumlah)
        nilai << k->text();
    const data::TableLayout &t = data::tabel::GajiPegawai();
    const data::DbError e = cn->execute(data::sisip(t.nama, t.kolom, nilai));
    if (e.ok()) {
        // The grid shows its search afresh.
        if (m_cariTerakhir)
            cari(*m_cariTerakhir);
    } else if (e.isKeyViolation()) {
        ui::message(this, QStringLiteral("No Induk Sudah Ada "), QStringLiteral("Kesalahan Input Data"), ui::Icon::Critical);
        // A duplicate key empties the number box, so the next Simpan asks for the number again.
        txtNoInduk->clear();
    } else {
        laporGagal(e);
    }
    // Reached after success, duplicate or failure alike.
    txtNoInduk->setFocus(Qt::OtherFocusReason);
}

void frmTransaksi::cmdexit_Click()
{
    close();
}

} // namespace payroll

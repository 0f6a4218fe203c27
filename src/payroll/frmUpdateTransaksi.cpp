#include "payroll/frmUpdateTransaksi.h"

#include "app/CaptionMarquee.h"
#include "data/Tabel.h"
#include "payroll/AturanGaji.h"
#include "payroll/BlokPencarian.h"
#include "ui/Dialogs.h"
#include "ui/PapanKetik.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace payroll {
namespace {

// The client area the window is laid out for, in twips.
constexpr double kLebar = 7770;
constexpr double kTinggi = 4590;

// Two columns: the search block and the income and allowance frames on the
// left, the grid, the deductions, the total and the buttons on the right.
constexpr double kKiri = 120;
constexpr double kLebarKiri = 3720;
constexpr double kKanan = 3960;
constexpr double kLebarKanan = 3690;

const QString kKolomNomor = QStringLiteral("NoInduk");
const QString kKolomNama = QStringLiteral("NamaPegawai");

QLabel *label(QWidget *parent, const QString &teks, double left, double top, double width)
{
    auto *l = new QLabel(teks, parent);
    ui::letakkan(l, left, top, width, 255);
    return l;
}

// Where the box of a frame's sum starts, in the frame.
constexpr double kKiriKotak = 2160;

// A frame holding one sum: its label on the left, in bold as in the entry
// window's sums, its box on the right.
QGroupBox *frameJumlah(QWidget *parent, const char *nama, const QString &caption, const QString &teksLabel,
                       QLineEdit *&kotak, const char *namaKotak, bool terkunci, double lebar)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(nama));
    QLabel *l = label(frame, teksLabel, 180, 420, kKiriKotak - 240);
    QFont tebal = l->font();
    tebal.setBold(true);
    l->setFont(tebal);
    kotak = new QLineEdit(frame);
    kotak->setObjectName(QLatin1String(namaKotak));
    if (terkunci) {
        kotak->setReadOnly(true);
        kotak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette pal = kotak->palette();
        pal.setColor(QPalette::Base, QColor(246, 246, 240));
        kotak->setPalette(pal);
    }
    ui::letakkan(kotak, kKiriKotak, 390, lebar - kKiriKotak - 150, 315);
    return frame;
}

} // namespace

frmUpdateTransaksi::frmUpdateTransaksi(QWidget *owner) : ui::Form(owner)
{
    setTengahSaatTampil(true);
    bangunTampilan();
}

frmUpdateTransaksi::~frmUpdateTransaksi()
{
    // The grid lets go of its model before the model and the connection go.
    DataGrid2->setModel(nullptr);
}

void frmUpdateTransaksi::bangunTampilan()
{
    setWindowTitle(QStringLiteral("===  ===  ===    "));
    setClientSizeTwips(kLebar, kTinggi);
    warnaiLatar(this);

    // Search block.
    auto *blok = new KotakBulat(this);
    blok->setObjectName(QStringLiteral("Shape1"));
    ui::letakkan(blok, kKiri, 120, kLebarKiri, 1200);
    label(blok, QStringLiteral("Nama"), 180, 270, 840);
    txtNama = new QLineEdit(blok);
    txtNama->setObjectName(QStringLiteral("txtNama"));
    ui::letakkan(txtNama, 1020, 225, 1920, 315);
    label(blok, QStringLiteral("No.Induk"), 180, 690, 840);
    txtNoInduk = new QLineEdit(blok);
    txtNoInduk->setObjectName(QStringLiteral("txtNoInduk"));
    ui::letakkan(txtNoInduk, 1020, 645, 1920, 315);
    cbtnProses = buatTombolProses(blok);
    ui::letakkan(cbtnProses, 3060, 225, 540, 735);

    // Search grid.
    lblPencarian = ui::buatJudulGrid(QStringLiteral("PENCARIAN"), QStringLiteral("lblPencarian"), this);
    ui::letakkan(lblPencarian, kKanan, 120, kLebarKanan, 300);
    DataGrid2 = new ui::GridPencarian(this);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setAccessibleName(QStringLiteral("PENCARIAN"));
    DataGrid2->setTabKeyNavigation(false); // Tab leaves the grid for the next control
    ui::letakkan(DataGrid2, kKanan, 405, kLebarKanan, 1500);
    m_pencarian = std::make_unique<data::ModelKueri>();
    DataGrid2->setModel(m_pencarian.get());
    // A row is picked by a click, or by Enter on the grid's current row.
    connect(DataGrid2, &QTableView::clicked, this, &frmUpdateTransaksi::DataGrid2_Click);
    connect(DataGrid2, &QTableView::activated, this, &frmUpdateTransaksi::DataGrid2_Click);

    // The three sums: income and allowances on the left, deductions on the right.
    Frame1 = frameJumlah(this, "Frame1", QStringLiteral("Penghasilan....."), QStringLiteral("Jumlah Gaji"), txtJumlahGaji,
                         "txtJumlahGaji", true, kLebarKiri);
    ui::letakkan(Frame1, kKiri, 1440, kLebarKiri, 960);
    Frame3 = frameJumlah(this, "Frame3", QStringLiteral("Tunjangan....."), QStringLiteral("Jumlah Tunjangan"),
                         txtJmlTunjangan, "txtJmlTunjangan", true, kLebarKiri);
    ui::letakkan(Frame3, kKiri, 2520, kLebarKiri, 960);
    Frame2 = frameJumlah(this, "Frame2", QStringLiteral("Potongan....."), QStringLiteral("Jumlah Potongan"), txtJmlPotongan,
                         "txtJmlPotongan", false, kLebarKanan);
    ui::letakkan(Frame2, kKanan, 2025, kLebarKanan, 960);

    // The total under the deductions, in line with their box; its label
    // above it, ending where the box ends.
    const double kiriTotal = kKanan + kKiriKotak;
    const double lebarTotal = kLebarKanan - kKiriKotak - 150;
    lblTotal = new QLabel(QStringLiteral("Jumlah Total Gaji"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QFont f = lblTotal->font();
        f.setPointSize(12);
        f.setBold(true);
        f.setUnderline(true);
        lblTotal->setFont(f);
        QPalette pal = lblTotal->palette();
        pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
        lblTotal->setPalette(pal);
    }
    ui::letakkan(lblTotal, kKanan, 3060, kLebarKanan - 150, 360);
    txtTotalGaji = new QLineEdit(this);
    txtTotalGaji->setObjectName(QStringLiteral("txtTotalGaji"));
    {
        QFont f = txtTotalGaji->font();
        f.setBold(true);
        txtTotalGaji->setFont(f);
    }
    ui::letakkan(txtTotalGaji, kiriTotal, 3450, lebarTotal, 345);

    // The buttons under the total, the last one ending with it. Enter on a
    // focused button presses it, as Space does.
    const double kananTombol = kiriTotal + lebarTotal;
    cmdbaru = new QPushButton(QStringLiteral("Hapus"), this);
    cmdbaru->setObjectName(QStringLiteral("cmdbaru"));
    ui::letakkan(cmdbaru, kananTombol - 2520, 3960, 1200, 480);
    cmdexit = new QPushButton(QStringLiteral("Exit"), this);
    cmdexit->setObjectName(QStringLiteral("cmdexit"));
    ui::letakkan(cmdexit, kananTombol - 1200, 3960, 1200, 480);
    for (QPushButton *b : {cbtnProses, cmdbaru, cmdexit})
        b->setAutoDefault(true);

    // Every key release in a search box lists the rows again.
    ui::aturKeyUp(txtNama, [this] { txtNama_KeyUp(); });
    ui::aturKeyUp(txtNoInduk, [this] { txtNoInduk_KeyUp(); });

    // The total follows every change of the three sums, typed or set.
    for (QLineEdit *k : {txtJumlahGaji, txtJmlTunjangan, txtJmlPotongan})
        connect(k, &QLineEdit::textChanged, this, &frmUpdateTransaksi::HitungTotalGaji);

    connect(cbtnProses, &QPushButton::clicked, this, &frmUpdateTransaksi::cbtnProses_Click);
    connect(cmdbaru, &QPushButton::clicked, this, &frmUpdateTransaksi::cmdbaru_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmUpdateTransaksi::cmdexit_Click);

    QWidget *sebelum = cmdexit;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdbaru, txtTotalGaji, txtJmlTunjangan, txtJmlPotongan, cbtnProses,
                                                       txtJumlahGaji, txtNoInduk, txtNama, DataGrid2}) {
        setTabOrder(sebelum, w);
        sebelum = w;
    }
    // The window opens with the focus on Exit.
    cmdexit->setFocus(Qt::OtherFocusReason);
}

namespace {
// The search of the grid: payroll rows whose name or number begins with the text
// (the rows of one number in the order of the key's index, by date).
data::Perintah cariGaji(const QString &kolom, const QString &teks)
{
    return data::daftarLike(kKolomNomor + QLatin1Char(',') + kKolomNama, data::tabel::GajiPegawai().nama, kolom, teks,
                            true, kolom == kKolomNomor ? QStringList{QStringLiteral("Tanggal")} : QStringList());
}
} // namespace

bool frmUpdateTransaksi::Form_Load()
{
    cn = bukaKoneksi();
    if (!cn)
        return false;
    // The searches are prepared now, so that the first key is answered as
    // quickly as the others.
    for (const QString &kolom : {kKolomNama, kKolomNomor})
        m_pencarian->siapkan(*cn, cariGaji(kolom, QString()).sql);
    m_marquee = new app::CaptionMarquee(this, {Frame1, Frame2, Frame3});
    return true;
}

// ---- Search and pick -------------------------------------------------------

void frmUpdateTransaksi::txtNama_KeyUp()
{
    cari(cariGaji(kKolomNama, txtNama->text()));
}

void frmUpdateTransaksi::txtNoInduk_KeyUp()
{
    cari(cariGaji(kKolomNomor, txtNoInduk->text()));
}

void frmUpdateTransaksi::cari(const data::Perintah &perintah)
{
    if (!cn)
        return;
    m_cariTerakhir = perintah;
    if (!m_pencarian->setStatement(*cn, perintah)) {
        laporGagal(m_pencarian->lastError());
        return;
    }
    DataGrid2->setLebarKolom({1500});
}

void frmUpdateTransaksi::cariLagi()
{
    if (m_cariTerakhir)
        cari(*m_cariTerakhir);
}

void frmUpdateTransaksi::DataGrid2_Click(const QModelIndex &index)
{
    const int baris = index.row();
    const QSqlRecord rec = m_pencarian->record();
    const int nama = rec.indexOf(kKolomNama);
    const int nomor = rec.indexOf(kKolomNomor);
    if (!index.isValid() || baris >= m_pencarian->rowCount() || nama < 0 || nomor < 0) {
        ui::message(this, QStringLiteral("data kosong"), QStringLiteral("Perhatian"), ui::Icon::Exclamation);
        return;
    }
    // The row picked in the grid, whatever Proses looked up since; a column
    // without a value copies as the empty text.
    txtNama->setText(m_pencarian->text(baris, kKolomNama));
    txtNoInduk->setText(m_pencarian->text(baris, kKolomNomor));
    txtNama->setFocus(Qt::OtherFocusReason);
    update();
}

// ---- Proses ----------------------------------------------------------------

void frmUpdateTransaksi::cbtnProses_Click()
{
    if (!cn)
        return;
    // The whole number; only its first row is read.
    if (!rs.open(*cn, data::satuNomor(data::tabel::GajiPegawai().nama, txtNoInduk->text(), true)))
        return laporGagal(rs.lastError());
    if (rs.eof())
        return; // no payroll row of that number: nothing changes

    // The box then holds the number of the row shown ("P0%" becomes the
    // P0001 whose sums are on screen), so that Hapus deletes that number.
    txtNoInduk->setText(rs.text(kKolomNomor));
    // Each of the three sums runs the total rule; the stored total comes last.
    // A column without a value gives the empty text.
    txtJumlahGaji->setText(rs.text(QStringLiteral("Jumlah_Gaji")));
    txtJmlTunjangan->setText(rs.text(QStringLiteral("Jumlah_Tunjangan")));
    txtJmlPotongan->setText(rs.text(QStringLiteral("JmlPotongan")));
    txtTotalGaji->setText(rs.text(QStringLiteral("JmlTotalGaji")));
}

void frmUpdateTransaksi::HitungTotalGaji()
{
    txtTotalGaji->setText(
        payroll::HitungTotalGaji(txtJumlahGaji->text(), txtJmlTunjangan->text(), txtJmlPotongan->text()));
}

// ---- Hapus and Exit --------------------------------------------------------

void frmUpdateTransaksi::Bersihkan()
{
    txtJumlahGaji->clear();
    txtJmlTunjangan->clear();
    txtJmlPotongan->clear();
    txtTotalGaji->clear();
}

void frmUpdateTransaksi::cmdbaru_Click()
{
    const QString nomor = txtNoInduk->text();
    if (nomor.isEmpty()) {
        ui::message(this, QStringLiteral(" No_Induk Tidak Boleh Kosong"), QStringLiteral("Perhatian....!!!!!!"),
                    ui::Icon::Information);
        return;
    }
    if (!cn)
        return;

    // The grid reads over a connection of its own, so a search whose rows it
    // has not all fetched holds back neither this delete nor the window's
    // view of the table. It lets go of its rows and its read before the
    // delete and lists its search again after it, so that it shows the table
    // as the delete left it.
    m_pencarian->clearRows();
    // Exactly the rows of this number: compared whole, never as a pattern.
    const data::DbError e = cn->execute(data::hapus(data::tabel::GajiPegawai().nama, kKolomNomor, nomor));
    if (!e.ok()) {
        cariLagi();
        return laporGagal(e);
    }
    const int terhapus = cn->rowsAffected();
    Bersihkan();
    cariLagi();
    if (terhapus == 0)
        ui::message(this, QStringLiteral("Data kosong."), QStringLiteral("Tidak ada record data"), ui::Icon::Information);
}

void frmUpdateTransaksi::cmdexit_Click()
{
    close();
}

void frmUpdateTransaksi::laporGagal(const data::DbError &e)
{
    ui::laporGagalData(this, e, ui::Icon::Critical);
}

} // namespace payroll

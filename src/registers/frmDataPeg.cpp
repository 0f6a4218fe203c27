// The employee register: the window, its load, and the entry tab with the
// position lookup. The browse and update tabs are in frmDataPegUbah.cpp.
#include "registers/frmDataPeg.h"

#include "app/CaptionMarquee.h"
#include "data/Tabel.h"
#include "data/Tanggal.h"
#include "registers/TataDataPeg.h"
#include "ui/Dialogs.h"
#include "ui/PapanKetik.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

namespace registers {

using namespace datapeg;

namespace {

const QString kPerhatian = QStringLiteral("Perhatian");

// The client area and the tab control, in twips.
constexpr double kLebar = 7725;
constexpr double kTinggi = 7200;
constexpr double kLebarTab = 7695;
constexpr double kTinggiTab = 6375;

// The boxes of the entry panel, one line each.
constexpr double kKiriLabel = 240;
constexpr double kKiriKotak = 1620;
constexpr double kAtasBaris = 240;
constexpr double kJarakBaris = 405;

// Rows start 240 down and lie 405 apart, so row 6 (the entry date) starts at 240 + 6 × 405 = 2670
// and its 315-high box ends at 2985, inside Frame1's 3240 height.
double barisKe(int i)
{
    return kAtasBaris + i * kJarakBaris;
}

} // namespace

// The three tabs are built before aturUrutanTab, because its chain names widgets from the browse
// and update tabs too. currentChanged is connected last, so building the tabs and setting index 0
// never runs SSTab1_Click.
frmDataPeg::frmDataPeg(QWidget *owner) : ui::Form(owner)
{
    setTengahSaatTampil(true);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Data Pegawai......."));
    setFont(huruf());
    setFixedSize(ui::twSize(kLebar, kTinggi));

    // The models must exist before bangunEntry, which hands m_jabatan to DataGrid2.
    m_jabatan = std::make_unique<data::ModelKueri>();
    m_pegawai = std::make_unique<data::ModelKueri>();
    m_nomor = std::make_unique<data::ModelKueri>();

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    ui::letakkan(SSTab1, 0, 0, kLebarTab, kTinggiTab);
    // The pages are made without a parent; addTab gives them to SSTab1, which then owns them.
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("tabEntry"));
    auto *lihat = new QWidget;
    lihat->setObjectName(QStringLiteral("tabLihat"));
    auto *ubah = new QWidget;
    ubah->setObjectName(QStringLiteral("tabUbah"));
    SSTab1->addTab(entry, QStringLiteral("Entry Dt Pegawai"));
    SSTab1->addTab(lihat, QStringLiteral("Lihat DtPegawai"));
    SSTab1->addTab(ubah, QStringLiteral("Update Dt Pegawai"));

    bangunEntry(entry);
    bangunLihat(lihat);
    bangunUbah(ubah);
    aturUrutanTab();

    SSTab1->setCurrentIndex(0);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmDataPeg::SSTab1_Click);
}

frmDataPeg::~frmDataPeg()
{
    // The views let go of their models before the models and the connection go.
    DataGrid2->setModel(nullptr);
    DG->setModel(nullptr);
    // Blocking CK's signals keeps its handlers from running while the form's members are torn
    // down.
    CK->blockSignals(true);
}

void frmDataPeg::bangunEntry(QWidget *tab)
{
    Frame1 = panelKuning(tab, "Frame1", 60, 60, 7515, 3240);

    const QStringList label{QStringLiteral("No.Induk"), QStringLiteral("Nama"),     QStringLiteral("Jabatan"),
                            QStringLiteral("Peringkat"), QStringLiteral("Agama"),   QStringLiteral("J_Kelamin"),
                            QStringLiteral("Tanggal Masuk")};
    // Seven captions, one per row 0–6, level with the boxes placed on the same rows below.
    for (int i = 0; i < label.size(); ++i)
        datapeg::label(Frame1, label.at(i), kKiriLabel, barisKe(i));

    txtNoInduk = kotakTeks(Frame1, "txtNoInduk");
    // kotakTeks lifts the length limit, so the 12 set here must come after it; txtNoInduk_KeyPress
    // accepts exactly this length.
    txtNoInduk->setMaxLength(12);
    letakkanBerbayang(txtNoInduk, kKiriKotak, barisKe(0), 1800);
    // The hint sits 165 right of the number box's end (1620 + 1800 + 165 = 3585), centred on the
    // row as label() centres captions.
    lblPetunjuk = new QLabel(QStringLiteral("00/00/000/A"), Frame1);
    lblPetunjuk->setObjectName(QStringLiteral("lblPetunjuk"));
    lblPetunjuk->setFont(huruf());
    lblPetunjuk->adjustSize();
    lblPetunjuk->move(ui::tw(kKiriKotak + 1800 + 165), ui::tw(barisKe(0)) + (ui::tw(315) - lblPetunjuk->height()) / 2);

    txtNama = kotakTeks(Frame1, "txtNama");
    letakkanBerbayang(txtNama, kKiriKotak, barisKe(1), 3000);
    txtJabatan = kotakTeks(Frame1, "txtJabatan");
    letakkanBerbayang(txtJabatan, kKiriKotak, barisKe(2), 3000);
    txtPeringkat = kotakTeks(Frame1, "txtPeringkat");
    letakkanBerbayang(txtPeringkat, kKiriKotak, barisKe(3), 1200);
    // Both lists start empty; Form_Load fills them and clears the choice.
    cboAgama = daftarBebas(Frame1, "cboAgama", {});
    letakkanBerbayang(cboAgama, kKiriKotak, barisKe(4), 1800);
    cboJKelamin = daftarBebas(Frame1, "cboJKelamin", {});
    letakkanBerbayang(cboJKelamin, kKiriKotak, barisKe(5), 1800);

    DTPicker1 = new ui::KotakTanggal(Frame1);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setFont(huruf());
    DTPicker1->setCalendarPopup(true);
    // Shown as the update tab shows a stored date: the regional short form
    // with the year in full (the stored text is the ISO form).
    DTPicker1->setDisplayFormat(data::formatTanggalMasuk());
    // Form_Load sets this date again after the state is chosen.
    DTPicker1->setDate(tanggalAwal());
    letakkanBerbayang(DTPicker1, kKiriKotak, barisKe(6), 1800);

    // Status, in the panel's upper right corner.
    Frame2 = new QGroupBox(QStringLiteral("Status"), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(huruf(true));
    Frame2->setAutoFillBackground(true);
    warnai(Frame2, QPalette::Window, palette().color(QPalette::Base));
    // Left is 7515 − 120 − 2640 = 4755, so the box keeps 120 from Frame1's right edge and 120 from
    // its top.
    ui::letakkan(Frame2, 7515 - 120 - 2640, 120, 2640, 1320);
    OptiSingle = new QRadioButton(QStringLiteral("Single"), Frame2);
    OptiSingle->setObjectName(QStringLiteral("OptiSingle"));
    OptiSingle->setFont(huruf());
    // Single starts checked, matching the "Single" that Form_Load writes into txtStatus.
    OptiSingle->setChecked(true);
    ui::letakkan(OptiSingle, 150, 360, 990, 285);
    OptKawin = new QRadioButton(QStringLiteral("Kawin"), Frame2);
    OptKawin->setObjectName(QStringLiteral("OptKawin"));
    OptKawin->setFont(huruf());
    ui::letakkan(OptKawin, 150, 780, 990, 285);
    lblJumlahAnak = new QLabel(QStringLiteral("Jumlah Anak  :"), Frame2);
    lblJumlahAnak->setObjectName(QStringLiteral("lblJumlahAnak"));
    lblJumlahAnak->setFont(huruf());
    ui::letakkan(lblJumlahAnak, 1260, 360, 1260, 285);
    lblJumlahAnak->hide();
    // TxtJumlahAnak and txtStatus share one rectangle and both start hidden; OptKawin_Click shows
    // the count box.
    TxtJumlahAnak = kotakTeks(Frame2, "TxtJumlahAnak");
    TxtJumlahAnak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::letakkan(TxtJumlahAnak, 1260, 720, 900, 315);
    TxtJumlahAnak->hide();
    // txtStatus is never shown here and takes no focus; it only carries the status text that
    // cmdsimpan_Click checks and stores.
    txtStatus = kotakTeks(Frame2, "txtStatus");
    txtStatus->setFocusPolicy(Qt::NoFocus);
    ui::letakkan(txtStatus, 1260, 720, 900, 315);
    txtStatus->hide();

    // The lookup grid under the panel, with its caption.
    lblDataGrid2 = ui::buatJudulGrid(QStringLiteral("Jabatan"), QStringLiteral("lblDataGrid2"), tab);
    lblDataGrid2->setFont(huruf(true));
    // Frame1 ends at 60 + 3240 = 3300; the caption row starts at 3390 and the grid 270 lower, at
    // 3660.
    ui::letakkan(lblDataGrid2, 60, 3390, 7515, 285);
    DataGrid2 = new ui::GridPencarian(tab);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setAccessibleName(QStringLiteral("Jabatan"));
    DataGrid2->setModel(m_jabatan.get());
    ui::letakkan(DataGrid2, 60, 3660, 7515, 1560);

    // The commands along the bottom.
    auto tombol = [tab](const char *nama, const QString &caption, double kiri) {
        auto *b = new QPushButton(caption, tab);
        b->setObjectName(QLatin1String(nama));
        b->setFont(huruf());
        b->setAutoDefault(true); // Enter on a focused button presses it
        ui::letakkan(b, kiri, 5340, 1215, 420);
        return b;
    };
    // Buttons step by 1275, their width of 1215 plus a gap of 60: 60, 1335, 2610.
    cmdbaru = tombol("cmdbaru", QStringLiteral("Baru"), 60);
    cmdsimpan = tombol("cmdsimpan", QStringLiteral("Simpan"), 1335);
    // Simpan stays off until Form_Load picks a state through setelKondisi.
    cmdsimpan->setEnabled(false);
    cmdexit = tombol("cmdexit", QStringLiteral("Exit"), 2610);

    // Keys.
    ui::aturKeyPress(txtNoInduk, [this](QKeyEvent *e) { return txtNoInduk_KeyPress(e); });
    // Enter moves the focus from Nama to Jabatan and from Jabatan to Peringkat.
    ui::aturEnter(txtNama, txtJabatan);
    ui::aturEnter(txtJabatan, txtPeringkat);
    ui::aturSaringAngka(TxtJumlahAnak);
    // Every key release in a lookup box lists the positions again.
    ui::aturKeyUp(txtJabatan, [this] { txtJabatan_KeyUp(); });
    ui::aturKeyUp(txtPeringkat, [this] { txtPeringkat_KeyUp(); });
    // Keys reach the grid itself and mouse presses its viewport, so both are filtered; eventFilter
    // tells them apart by `watched`.
    DataGrid2->installEventFilter(this);
    DataGrid2->viewport()->installEventFilter(this);

    connect(cmdbaru, &QPushButton::clicked, this, &frmDataPeg::cmdbaru_Click);
    connect(cmdsimpan, &QPushButton::clicked, this, &frmDataPeg::cmdsimpan_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmDataPeg::cmdexit_Click);
    connect(OptiSingle, &QRadioButton::clicked, this, &frmDataPeg::OptiSingle_Click);
    connect(OptKawin, &QRadioButton::clicked, this, &frmDataPeg::OptKawin_Click);
    // clicked comes only for a click on a cell; a click in an empty grid is caught by the viewport
    // filter instead.
    connect(DataGrid2, &QTableView::clicked, this, &frmDataPeg::DataGrid2_Click);
}

// setTabOrder(a, b) puts b after a, so the chain runs from the tab bar through the entry, browse
// and update tabs in list order.
void frmDataPeg::aturUrutanTab()
{
    const QList<QWidget *> urutan{txtNoInduk, txtNama,   txtJabatan, txtPeringkat, cboAgama, cboJKelamin,
                                  DTPicker1,  OptiSingle, OptKawin,  TxtJumlahAnak, DataGrid2, cmdbaru,
                                  cmdsimpan,  cmdexit,    txtCari,   cmdCari,      txtReg,   cmdReg,
                                  DG,         CK,         Text1,     Text3,        Text4,    Combo1,
                                  Combo2,     Combo3,     Text6,     Text5,        cmdubah,  cmdhapus};
    QWidget *sebelum = SSTab1;
    for (QWidget *w : urutan) {
        setTabOrder(sebelum, w);
        sebelum = w;
    }
}

// Every failing step reports and returns false; the marquee is created only when all steps
// succeed.
bool frmDataPeg::Form_Load()
{
    cn = bukaKoneksi();
    // Without a connection the load stops at once with false.
    if (!cn)
        return false;
    // Reports a failed read with the database path and returns false, so each step can end with
    // `return gagalBuka(...)`.
    auto gagalBuka = [this](const data::DbError &e) {
        ui::laporGagalBaca(this, cn->path(), e);
        return false;
    };

    // The number list of the update tab, then the browse list.
    if (!isiNomor())
        return gagalBuka(m_nomor->lastError());
    if (!m_pegawai->setStatement(*cn, semuaPegawai()))
        return gagalBuka(m_pegawai->lastError());
    aturLebarKolomDG();

    const QStringList agama{QStringLiteral("Islam"), QStringLiteral("Kristen"), QStringLiteral("Katholik"),
                            QStringLiteral("Hindu"), QStringLiteral("Budha"),   QStringLiteral("Lain-lain")};
    const QStringList kelamin{QStringLiteral("Laki-Laki"), QStringLiteral("Perempuan")};
    // The entry tab's lists and the update tab's Combo1/Combo2 get the same items, with nothing
    // chosen.
    for (QComboBox *c : {cboAgama, Combo1}) {
        c->addItems(agama);
        c->setCurrentIndex(-1);
    }
    for (QComboBox *c : {cboJKelamin, Combo2}) {
        c->addItems(kelamin);
        c->setCurrentIndex(-1);
    }

    // The entry tab starts browsing when there are employees, ready for an
    // entry when there are none. Whether there are is all that is read.
    {
        QSqlQuery q;
        if (!cn->select(q, data::Perintah(QStringLiteral("select NoInduk from DataPegawai limit 1"))))
            return gagalBuka(cn->lastError());
        // One row found means employees exist: Simpan off with caption Baru. No row clears the
        // boxes, turns Simpan on and puts "Batal" on cmdbaru.
        if (q.next()) {
            setelKondisi(Kondisi::HanyaTampilkan);
            cmdbaru->setFocus(Qt::OtherFocusReason);
        } else {
            KondisiRecordKosong();
            txtNoInduk->setFocus(Qt::OtherFocusReason);
        }
    }
    // These defaults match the checked Single option.
    txtStatus->setText(QStringLiteral("Single"));
    TxtJumlahAnak->setText(QStringLiteral("0"));
    DTPicker1->setDate(tanggalAwal());

    // The searches by a key are prepared now, so that the first key is
    // answered as quickly as the others.
    for (const QString &kolom : {QStringLiteral("Jabatan"), QStringLiteral("Peringkat_Gaji")})
        m_jabatan->siapkan(*cn, perintahCariJabatan(kolom, QString()).sql);
    for (const QString &kolom : {QStringLiteral("Nama"), QStringLiteral("NoInduk")})
        m_pegawai->siapkan(*cn, perintahCariPegawai(kolom, QString()).sql);

    m_marquee = new app::CaptionMarquee(this);
    return true;
}

// Only Enter on DataGrid2 or CK is consumed; every event, consumed or not in other branches,
// otherwise goes on to the base filter.
bool frmDataPeg::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *e = static_cast<QKeyEvent *>(event);
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (watched == DataGrid2 && enter) {
            // Enter picks the grid's current row, as a click does.
            DataGrid2_Click(DataGrid2->currentIndex());
            return true;
        }
        if (watched == CK) {
            if (enter) {
                // A number typed and confirmed is picked as one chosen from the list.
                CK_Click();
                return true;
            }
            // The list is read as far as the keys go.
            if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_PageDown) && CK->currentIndex() >= CK->count() - 1
                && m_nomor->canFetchMore())
                m_nomor->fetchMore();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // A click in the lookup grid where no row is: the pick finds nothing.
        if (watched == DataGrid2->viewport() && m_jabatan->rowCount() == 0
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            DataGrid2_Click(QModelIndex());
        break;
    case QEvent::MouseButtonDblClick:
        // A double click on the list or its edit box runs CK_DblClick but is not consumed.
        if (watched == CK || watched == CK->lineEdit())
            CK_DblClick();
        break;
    default:
        break;
    }
    return ui::Form::eventFilter(watched, event);
}

void frmDataPeg::laporGagal(const data::DbError &e)
{
    ui::laporGagalData(this, e);
}

// ---- States ------------------------------------------------------------------

void frmDataPeg::setelKondisi(Kondisi k)
{
    // The state lives only in these two properties: Simpan is off only when browsing, and cmdbaru
    // reads "Batal" only for RecordKosong.
    cmdsimpan->setEnabled(k != Kondisi::HanyaTampilkan);
    cmdbaru->setText(k == Kondisi::RecordKosong ? QStringLiteral("Batal") : QStringLiteral("Baru"));
}

frmDataPeg::Kondisi frmDataPeg::kondisi() const
{
    // Read back from the controls: Simpan on with caption "Baru" is BatalIsi, the state
    // cmdbaru_Click leaves after Batal.
    if (!cmdsimpan->isEnabled())
        return Kondisi::HanyaTampilkan;
    return cmdbaru->text() == QLatin1String("Batal") ? Kondisi::RecordKosong : Kondisi::BatalIsi;
}

void frmDataPeg::KondisiRecordKosong()
{
    setelKondisi(Kondisi::RecordKosong);
    // Clears only the boxes and lists; the status option, txtStatus and the date keep their
    // values, and the count box is reset to "0" even when it is shown.
    for (QLineEdit *k : {txtNama, txtNoInduk, txtJabatan, txtPeringkat})
        k->setText(QString());
    for (QComboBox *c : {cboAgama, cboJKelamin}) {
        c->setCurrentIndex(-1);
        // The lists are editable, so the typed text must be cleared as well as the choice.
        c->setEditText(QString());
    }
    TxtJumlahAnak->setText(QStringLiteral("0"));
}

// ---- Entry tab -----------------------------------------------------------------

void frmDataPeg::cmdbaru_Click()
{
    // Baru clears and sets "Batal". Batal clears, which sets "Batal" again, then puts back "Baru",
    // leaving Simpan enabled (BatalIsi). Any other caption does nothing.
    const QString caption = cmdbaru->text();
    if (caption == QLatin1String("Baru")) {
        KondisiRecordKosong();
        txtNoInduk->setFocus(Qt::OtherFocusReason);
    } else if (caption == QLatin1String("Batal")) {
        KondisiRecordKosong();
        cmdbaru->setText(QStringLiteral("Baru"));
    }
}

bool frmDataPeg::txtNoInduk_KeyPress(QKeyEvent *e)
{
    // Keys other than Enter return false and are handled normally; Enter is always consumed.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // The box holds at most 12, so only a full-length number moves on to Nama; a shorter one keeps
    // the focus.
    if (txtNoInduk->text().size() == 12) {
        txtNama->setFocus(Qt::OtherFocusReason);
        ui::message(this, QStringLiteral("Kode anda benar"), QString(), ui::Icon::None);
    } else {
        ui::message(this, QStringLiteral("kode anda kurang dari 12"), QString(), ui::Icon::None);
    }
    return true;
}

QString frmDataPeg::tanggalMasuk() const
{
    // The picker's date in the form the table stores.
    return data::TulisTanggalMasuk(DTPicker1->date());
}

void frmDataPeg::cmdsimpan_Click()
{
    // Only the empty text is empty: blanks are a value.
    const QStringList isi{txtNama->text(),          txtNoInduk->text(),         txtJabatan->text(),
                          txtPeringkat->text(),     cboAgama->currentText(),    cboJKelamin->currentText(),
                          txtStatus->text(),        TxtJumlahAnak->text()};
    // Any empty value refuses the save; OptKawin_Click empties the count, so Kawin needs a number
    // typed.
    for (const QString &s : isi) {
        if (s.isEmpty()) {
            ui::message(this, QStringLiteral("Data Harus Diisi semua"), kPerhatian, ui::Icon::Information);
            return;
        }
    }
    // The picker must hold a whole date of an entry date's years; what it
    // shows otherwise stays there to be mended.
    const data::BacaanTanggal tanggal = DTPicker1->bacaan();
    // A failed reading shows the picker's text and the reason, and the focus goes back to it.
    if (!tanggal) {
        ui::message(this, pesanTanggalMasuk(DTPicker1->text(), tanggal), kPerhatian, ui::Icon::Exclamation);
        DTPicker1->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Cancel skips the insert but still reaches the clearing below, so the typed entry is lost.
    if (ui::message(this, QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"), kPerhatian, ui::Icon::Question,
                    ui::Buttons::OkCancel)
        == ui::Answer::Ok) {
        // NoInduk first and the date last; the list goes to sisip along with DataPegawai's column
        // list.
        const QVariantList nilai{txtNoInduk->text(),      txtNama->text(),     txtJabatan->text(),
                                 txtPeringkat->text(),    cboAgama->currentText(), cboJKelamin->currentText(),
                                 txtStatus->text(),       TxtJumlahAnak->text(), tanggalMasuk()};
        const data::TableLayout &t = data::tabel::DataPegawai();
        const data::DbError e = cn->execute(data::sisip(t.nama, t.kolom, nilai));
        // A taken number returns before the clearing, so everything typed stays.
        if (e.isKeyViolation()) {
            // The typed number stays, selected, to be put right.
            ui::message(this, QStringLiteral("No Induk Sudah Ada "), QStringLiteral("Kesalahan Input Data"),
                        ui::Icon::Critical);
            txtNoInduk->setFocus(Qt::OtherFocusReason);
            txtNoInduk->selectAll();
            return;
        }
        // Any other failure is reported and the entry likewise stays.
        if (!e.ok()) {
            laporGagal(e);
            return;
        }
        // The lookup shows its rows afresh.
        if (m_cariJabatan && m_jabatan->setStatement(*cn, *m_cariJabatan))
            DataGrid2->setLebarKolom({1500, 3600});
    }
    // After a save or a Cancel the boxes empty and cmdbaru reads "Batal".
    KondisiRecordKosong();
    txtNoInduk->setFocus(Qt::OtherFocusReason);
}

void frmDataPeg::cmdexit_Click()
{
    close();
}

// ---- Position lookup -------------------------------------------------------------

void frmDataPeg::cariJabatan(const QString &kolom, const QString &teks)
{
    // Key releases before Form_Load opens the connection do nothing.
    if (!cn)
        return;
    // Kept so cmdsimpan_Click can run the same search again after an insert.
    m_cariJabatan = perintahCariJabatan(kolom, teks);
    if (!m_jabatan->setStatement(*cn, *m_cariJabatan)) {
        laporGagal(m_jabatan->lastError());
        return;
    }
    // The widths are set again after each new statement.
    DataGrid2->setLebarKolom({1500, 3600});
}

void frmDataPeg::txtJabatan_KeyUp()
{
    // Each release searches again by prefix: typing "Ka" lists positions whose Jabatan begins with
    // "Ka".
    cariJabatan(QStringLiteral("Jabatan"), txtJabatan->text());
}

void frmDataPeg::txtPeringkat_KeyUp()
{
    cariJabatan(QStringLiteral("Peringkat_Gaji"), txtPeringkat->text());
}

void frmDataPeg::DataGrid2_Click(const QModelIndex &index)
{
    auto gagal = [this] {
        ui::message(this, QStringLiteral("data kosong"), kPerhatian, ui::Icon::Exclamation);
    };
    // An invalid index or a row past the model's end shows "data kosong" and copies nothing.
    if (!index.isValid() || index.row() >= m_jabatan->rowCount())
        return gagal();
    // The stored value: a column without one is a failure here.
    const QSqlRecord rec = m_jabatan->record();
    auto nilai = [&](const QString &kolom) {
        // A column missing from the record gives −1, which yields a null value and so the failure
        // message.
        const int c = rec.indexOf(kolom);
        return c < 0 ? QVariant() : m_jabatan->nilai(index.row(), c);
    };
    const QVariant jabatan = nilai(QStringLiteral("Jabatan"));
    if (jabatan.isNull())
        return gagal();
    txtJabatan->setText(jabatan.toString());
    const QVariant peringkat = nilai(QStringLiteral("Peringkat_Gaji"));
    if (peringkat.isNull())
        return gagal(); // the position stays copied
    txtPeringkat->setText(peringkat.toString());
    // Both values are copied, so the focus moves on to the name.
    txtNama->setFocus(Qt::OtherFocusReason);
}

// ---- Status ----------------------------------------------------------------------

void frmDataPeg::OptiSingle_Click()
{
    lblJumlahAnak->hide();
    TxtJumlahAnak->hide();
    // Single means no children: the count goes back to "0" and out of sight.
    TxtJumlahAnak->setText(QStringLiteral("0"));
    txtStatus->setText(QStringLiteral("Single"));
}

void frmDataPeg::OptKawin_Click()
{
    lblJumlahAnak->show();
    TxtJumlahAnak->show();
    // The count is emptied so the save refuses Kawin until a number is typed.
    TxtJumlahAnak->setText(QString());
    TxtJumlahAnak->setFocus(Qt::OtherFocusReason);
    txtStatus->setText(QStringLiteral("Kawin"));
}

} // namespace registers

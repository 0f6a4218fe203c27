#include "payroll/frmLapGaji.h"

#include "data/Koneksi.h"
#include "data/Lokasi.h"
#include "data/Recordset.h"
#include "data/Tabel.h"
#include "payroll/DataControl.h"
#include "report/Report.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>

#include <algorithm>

namespace payroll {

namespace {
template <typename W>
W *control(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Employee numbers are twelve characters long.
constexpr int kPanjangNomor = 12;

QComboBox *numberCombo(QWidget *parent, const char *name)
{
    auto *c = control<QComboBox>(parent, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Completing a typed number would walk the whole list of a large table.
    c->setCompleter(nullptr);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(kPanjangNomor);
    c->setMaxVisibleItems(12);
    // The list shows whole numbers, never with their middle left out.
    c->view()->setTextElideMode(Qt::ElideNone);
    return c;
}

// Places a number list and the name box beside it. The list is made as wide
// as a whole employee number needs in the font in use (wider than its design
// width where the font is larger); the name box then starts after it.
void letakkanNomorDanNama(QComboBox *c, QLineEdit *nama)
{
    ui::letakkan(c, 120, 555, 1695, 345);
    ui::letakkan(nama, 1935, 555, 2340, 345);
    const int perlu = c->minimumSizeHint().width();
    if (perlu > c->width()) {
        const int tambah = perlu - c->width();
        c->resize(perlu, c->height());
        nama->setGeometry(nama->x() + tambah, nama->y(), std::max(nama->width() - tambah, ui::tw(600)), nama->height());
    }
    // The drop-down list at least as wide as a whole number with its scroll bar.
    c->view()->setMinimumWidth(c->width());
}
} // namespace

frmLapGaji::frmLapGaji(QWidget *owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Mencetak Gaji Karyawan"));
    setClientSizeTwips(4635, 3750);

    // A frame without caption in the tooltip colour fills the client area.
    Frame3 = control<QFrame>(this, "Frame3");
    Frame3->setFrameShape(QFrame::NoFrame);
    Frame3->setAutoFillBackground(true);
    QPalette pal = Frame3->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    Frame3->setPalette(pal);
    ui::letakkan(Frame3, 0, 0, 4635, 3750);

    Frame1 = control<QGroupBox>(Frame3, "Frame1");
    Frame1->setTitle(QStringLiteral("Mulai Dari"));
    ui::letakkan(Frame1, 120, 60, 4395, 1095);
    Label1 = control<QLabel>(Frame1, "Label1");
    Label1->setText(QStringLiteral("No_Induk"));
    ui::letakkan(Label1, 120, 300, 1695, 255);
    DataCombo1 = numberCombo(Frame1, "DataCombo1");
    Label2 = control<QLabel>(Frame1, "Label2");
    Label2->setText(QStringLiteral("Nama"));
    Txt_Nama1 = control<QLineEdit>(Frame1, "Txt_Nama1");
    letakkanNomorDanNama(DataCombo1, Txt_Nama1);
    ui::letakkan(Label2, 1935, 300, 2340, 255);
    Label2->move(Txt_Nama1->x(), Label2->y());

    Frame2 = control<QGroupBox>(Frame3, "Frame2");
    Frame2->setTitle(QStringLiteral("Sampai Dengan"));
    ui::letakkan(Frame2, 120, 1275, 4395, 1095);
    Label3 = control<QLabel>(Frame2, "Label3");
    Label3->setText(QStringLiteral("No_Induk"));
    ui::letakkan(Label3, 120, 300, 1695, 255);
    DataCombo2 = numberCombo(Frame2, "DataCombo2");
    Label4 = control<QLabel>(Frame2, "Label4");
    Label4->setText(QStringLiteral("Nama"));
    Txt_Nama2 = control<QLineEdit>(Frame2, "Txt_Nama2");
    letakkanNomorDanNama(DataCombo2, Txt_Nama2);
    ui::letakkan(Label4, 1935, 300, 2340, 255);
    Label4->move(Txt_Nama2->x(), Label4->y());

    Ado_Permintaan = control<DataControl>(Frame3, "Ado_Permintaan");
    Ado_Permintaan->setCaption(QStringLiteral("                   Cetak Gaji"));
    ui::letakkan(Ado_Permintaan, 120, 2535, 4395, 375);

    Cmd_Cetak = control<QPushButton>(Frame3, "Cmd_Cetak");
    Cmd_Cetak->setText(QStringLiteral("Cetak"));
    ui::letakkan(Cmd_Cetak, 1042, 3075, 1215, 495);
    Cmd_Batal = control<QPushButton>(Frame3, "Cmd_Batal");
    Cmd_Batal->setText(QStringLiteral("Batal"));
    ui::letakkan(Cmd_Batal, 2377, 3075, 1215, 495);
    // Enter on a focused button presses it, as Space does.
    Cmd_Cetak->setAutoDefault(true);
    Cmd_Batal->setAutoDefault(true);

    Crp_Permintaan = new report::Report(this);
    Crp_Permintaan->setObjectName(QStringLiteral("Crp_Permintaan"));
    Crp_Permintaan->setReportFileName(QDir(data::programFolder()).filePath(QStringLiteral("GajiKaryawan.rpt")));

    setTabOrder(Cmd_Batal, Cmd_Cetak);
    setTabOrder(Cmd_Cetak, Txt_Nama2);
    setTabOrder(Txt_Nama2, DataCombo2);
    setTabOrder(DataCombo2, Txt_Nama1);
    setTabOrder(Txt_Nama1, DataCombo1);

    connect(Cmd_Cetak, &QPushButton::clicked, this, &frmLapGaji::Cmd_Cetak_Click);
    connect(Cmd_Batal, &QPushButton::clicked, this, &frmLapGaji::Cmd_Batal_Click);
}

bool frmLapGaji::Form_Load()
{
    std::unique_ptr<data::Koneksi> cn = bukaKoneksi();
    if (!cn)
        return false;
    QString why;
    if (!Ado_Permintaan->open(std::move(cn), data::tabel::GajiPegawai(), &why)) {
        ui::laporGagalBuka(this, data::pesanGagalBuka(data::databasePath(), why));
        return false;
    }
    for (QComboBox *c : {DataCombo1, DataCombo2}) {
        c->setModel(Ado_Permintaan->listModel(QStringLiteral("NoInduk")));
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    connect(DataCombo1, &QComboBox::currentTextChanged, this, &frmLapGaji::DataCombo1_Change);
    connect(DataCombo2, &QComboBox::currentTextChanged, this, &frmLapGaji::DataCombo2_Change);
    centerOnScreen();
    return true;
}

void frmLapGaji::showEvent(QShowEvent *e)
{
    ui::Form::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        Cmd_Batal->setFocus(Qt::OtherFocusReason);
    }
}

void frmLapGaji::resizeEvent(QResizeEvent *e)
{
    ui::Form::resizeEvent(e);
    Frame3->setGeometry(rect()); // the coloured frame fills the window at any size
}

QString frmLapGaji::nilai(const QComboBox *combo)
{
    // One quoted text, whatever was typed: a quote in it is doubled, so the
    // value can never end the text early and change what is selected.
    return data::teksBerkutip(combo->currentText());
}

void frmLapGaji::cariNama(const QComboBox *combo, QLineEdit *nama)
{
    // No message is shown. The name box shows the name of the row found, and
    // is emptied when no payroll row has the number (or the search failed):
    // it never keeps a name beside a number it does not belong to.
    TableCursor &rs = Ado_Permintaan->recordset();
    const bool ketemu = rs.findFromFirst(QStringLiteral("NoInduk=") + data::teksBerkutip(combo->currentText()));
    nama->setText(ketemu && rs.hasCurrent() ? rs.text(QStringLiteral("NamaPegawai")) : QString());
}

void frmLapGaji::DataCombo1_Change()
{
    cariNama(DataCombo1, Txt_Nama1);
}

void frmLapGaji::DataCombo2_Change()
{
    cariNama(DataCombo2, Txt_Nama2);
}

void frmLapGaji::Cmd_Cetak_Click()
{
    const QString formula = QStringLiteral("{ Gaji_Pegawai.NoInduk}>=") + nilai(DataCombo1) + QStringLiteral("and")
                            + QStringLiteral("{Gaji_Pegawai.NoInduk}<=") + nilai(DataCombo2);
    Crp_Permintaan->setSelectionFormula(formula);
    Crp_Permintaan->setDestination(report::Report::Preview); // 2
    Crp_Permintaan->reload();
    Crp_Permintaan->setAction(report::Report::Run); // 1: starts the report
}

void frmLapGaji::Cmd_Batal_Click()
{
    close();
}

} // namespace payroll

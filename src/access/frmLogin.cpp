#include "access/frmLogin.h"

#include "access/GerbangSetting.h"
#include "access/HakAkses.h"
#include "access/Sandi.h"
#include "app/MDIFrmMain.h"
#include "data/Koneksi.h"
#include "data/Tabel.h"
#include "ui/Dialogs.h"
#include "ui/PapanKetik.h"
#include "ui/Twips.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>

namespace access {

frmLogin::frmLogin(QWidget *owner) : ui::Form(owner)
{
    // A fixed dialog frame with only a close box, kept out of the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A tool window would otherwise not keep the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowTitle(QStringLiteral("Login"));
    setFixedSize(ui::twSize(3750, 1860));

    setAutoFillBackground(true);
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/gambar/latar.png"))));
    setPalette(p);

    auto label = [this](int index, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QStringLiteral("lblLabels"));
        l->setProperty("Index", index);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, lp.color(QPalette::HighlightedText));
        l->setPalette(lp);
        return l;
    };
    lblLabels[0] = label(0, QStringLiteral("&User Name:"));
    lblLabels[0]->move(ui::tw(120), ui::tw(240));
    lblLabels[0]->adjustSize();

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    ui::letakkan(txtUserName, 1200, 135, 2325, 345);

    lblLabels[1] = label(1, QStringLiteral("&Password:"));
    ui::letakkan(lblLabels[1], 105, 540, 1080, 270);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    ui::letakkan(txtPassword, 1200, 525, 2325, 345);

    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    ui::letakkan(cmdOK, 495, 1020, 1140, 390);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    ui::letakkan(cmdCancel, 2100, 1020, 1140, 390);

    // Enter presses OK, except on Cancel, which then looks and acts as the
    // default button itself (see keyPressEvent).
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdOK->setDefault(true);
    cmdCancel->installEventFilter(this);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ui::letakkan(ProgressBar1, 480, 1560, 2820, 255);
    ProgressBar1->hide();

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    ui::aturF7(txtUserName, txtPassword);
    ui::aturF7(txtPassword, cmdOK);
    ui::aturF6(txtPassword, txtUserName);
    ui::aturF6(cmdOK, txtPassword);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);

    moveToTwips(3700, 2500);
    txtUserName->setFocus();
}

bool frmLogin::Form_Load()
{
    cn = bukaKoneksi();
    return cn != nullptr;
}

void frmLogin::Form_Activate()
{
    moveToTwips(3700, 2500);
}

void frmLogin::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (!e->modifiers() || (e->modifiers() & Qt::KeypadModifier && e->key() == Qt::Key_Enter))) {
        (focusWidget() == cmdCancel ? cmdCancel : cmdOK)->click();
        return;
    }
    if (e->matches(QKeySequence::Cancel)) {
        cmdCancel->click();
        return;
    }
    ui::Form::keyPressEvent(e);
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmdCancel) {
        if (event->type() == QEvent::FocusIn) {
            cmdOK->setDefault(false);
            cmdCancel->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            cmdCancel->setDefault(false);
            cmdOK->setDefault(true);
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void frmLogin::kosongkanIsian()
{
    txtUserName->clear();
    txtPassword->clear();
    aktifkanLagi();
}

void frmLogin::aktifkanLagi()
{
    // Closing a message box lets the window manager activate another window
    // (often the main window, as this one is a tool window); the next keys
    // belong in the user-name box all the same.
    if (!isVisible())
        return;
    raise();
    activateWindow();
    ui::pindahFokus(txtUserName);
}

void frmLogin::cmdCancel_Click()
{
    close();
}

void frmLogin::cmdOK_Click()
{
    if (txtPassword->text().size() != PanjangLogin || txtUserName->text().size() != PanjangLogin) {
        ui::message(this, QStringLiteral("Akses Anda Ditolak"), QStringLiteral("Password"), ui::Icon::Critical);
        kosongkanIsian();
        return;
    }
    snama = txtUserName->text();
    spassword = txtPassword->text();

    // A character without a single-byte code gives no code at all, which no
    // account holds.
    hpassword = SandikanLogin(spassword);
    hnama = SandikanLogin(snama);

    // Every attempt reads the accounts afresh over a connection of its own.
    // A file that cannot be read keeps the window open with what was typed.
    std::unique_ptr<data::Koneksi> baru = bukaKoneksi();
    if (!baru) {
        aktifkanLagi();
        return;
    }
    rs.close();
    cn = std::move(baru);
    if (!rs.open(*cn, data::Perintah(QStringLiteral("select * from login")), &data::tabel::Login())) {
        ui::laporGagalBaca(this, cn->path(), rs.lastError());
        aktifkanLagi();
        return;
    }

    // The first row whose User is the code of the name; with none, or with no
    // row at all, the recordset stands at its end.
    rs.moveFirst();
    if (!hnama || !rs.findValue(QStringLiteral("User"), *hnama)) {
        ui::message(this, QStringLiteral("Data Nama User Tidak Ada"), QString(), ui::Icon::None);
        kosongkanIsian();
        return;
    }

    const bool cocok = rs.text(1) == *hnama && hpassword && !rs.value(2).isNull() && rs.text(2) == *hpassword;
    if (cocok) {
        hakses = rs.text(3); // a Null rights string grants nothing
        jalankanProgressBar();
        // An account for whom Setting stays closed ends an open account
        // editor before its rights take effect; what the editor showed
        // unsaved is dropped.
        if (!settingBoleh(ringkasAkun(), hakses))
            tutupEditorAkun();
        TerapkanHakAkses();
    } else {
        ui::message(this, QStringLiteral("Password salah"), QString(), ui::Icon::None);
    }
    // Closing (not hiding first) lets the program end when this was its last
    // window.
    close();
}

RingkasanAkun frmLogin::ringkasAkun()
{
    RingkasanAkun akun;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        tambahAkun(akun, rs.text(1), rs.text(2), rs.text(3));
    return akun;
}

void frmLogin::jalankanProgressBar()
{
    ProgressBar1->setMinimum(0);
    ProgressBar1->setMaximum(3000);
    ProgressBar1->show();
    ProgressBar1->setValue(ProgressBar1->minimum());
    // Runs to the end without handling any other event; the bar repaints
    // itself as it grows.
    for (int i = 0; i <= 3000; ++i)
        ProgressBar1->setValue(i);
    ProgressBar1->hide();
    ProgressBar1->setValue(ProgressBar1->minimum());
}

void frmLogin::TerapkanHakAkses()
{
    for (int i = 0; i < JumlahHak; ++i)
        ck[size_t(i)] = nilaiPosisi(hakses, i + 1);

    app::MDIFrmMain *m = app::MDIFrmMain::current();
    if (!m)
        return;
    ingatHakAksesMasuk(hakses);

    auto diberi = [this](Hak h) { return nilaiDiberikan(ck[size_t(h - 1)], h); };
    m->mnDtPegawai()->setEnabled(diberi(HakDataPegawai));
    m->mnJabatan()->setEnabled(diberi(HakJabatan));
    m->mnTunjangan()->setEnabled(diberi(HakDaftarTunjangan));
    m->mnWilayah()->setEnabled(diberi(HakWilayah));
    m->mnUKerja()->setEnabled(diberi(HakUnitKerja));
    m->Toolbar1()->setVisible(diberi(HakToolbar));
    m->mnTransaksi()->menuAction()->setEnabled(diberi(HakTransaksi));
    m->mnCGaji()->setEnabled(diberi(HakCetak));
}

} // namespace access

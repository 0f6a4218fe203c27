/*
 * Builds the main window and keeps a weak pointer to the most recently constructed one. The
 * constructor creates the menus, the hidden toolbar, the banner and picture panels and the status
 * bar. It then starts a 100 ms timer, and each tick moves the two banner labels right and wraps
 * them back to the left edge. Menu items and toolbar buttons carry only a window name, which
 * tampilkan hands to WindowRegistry to create or raise that window. The Data items, the Transaksi
 * menu and the print item start disabled and the toolbar starts hidden; accessors expose them so a
 * sign-in can change them.
 */
#include "app/MDIFrmMain.h"

#include "access/GerbangSetting.h"
#include "app/WindowRegistry.h"
#include "ui/KeyIndicators.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace app {
namespace {
// A QPointer turns null by itself once the window is deleted. Each constructor overwrites it, so
// it names the latest window built.
QPointer<MDIFrmMain> g_current;

// Used both in the window title and as the banner's second line.
const QString kOrganisasi = QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi");
} // namespace

// Worked example: left 2280, step 160 and limit 10800 give 2440. Left 10720 gives 10880, which
// exceeds 10800, so the result is 0. A sum exactly equal to the limit is kept.
int langkahBanner(int left, int step, double limit)
{
    left += step;
    return left > limit ? 0 : left;
}

MDIFrmMain *MDIFrmMain::current()
{
    return g_current.data();
}

MDIFrmMain::MDIFrmMain(QWidget *parent) : QMainWindow(parent)
{
    // A main window built later replaces this one as current().
    g_current = this;
    setObjectName(QStringLiteral("MDIFrmMain"));
    // main() creates the window with new and never deletes it, so this attribute is what frees it
    // once a close is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    // The caption is 70 spaces followed by the organisation name.
    setWindowTitle(QString(70, QLatin1Char(' ')) + kOrganisasi);
    setWindowIcon(QIcon(QStringLiteral(":/gambar/ikon.png")));
    // Together with createPopupMenu returning nullptr, a right-click offers no menu through which
    // the toolbar could be shown.
    setContextMenuPolicy(Qt::NoContextMenu);

    // The menus must exist before the resize below, because it adds the menu bar's size hint to
    // the client height.
    buildMenus();
    buildToolbar();
    buildCentral();

    // Restored, the client area below the menu bar is 10635 x 8190 twips; it
    // opens maximised.
    resize(ui::tw(10635), ui::tw(8190) + menuBar()->sizeHint().height());

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(ui::tw(375));
    bar->setSizeGripEnabled(false);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    bar->setFont(f);
    // Kept in m_status so that statusPanels() can hand it out.
    m_status = new ui::StatusPanels(bar, QStringLiteral("PT.Ardenta (Persero) Unit Keltrasi"), QStringLiteral("VANDRO"));

    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    // At 100 ms per tick, the steps of 160 and 90 twips move the labels 1600 and 900 twips per
    // second.
    m_timer2->setInterval(100);
    connect(m_timer2, &QTimer::timeout, this, &MDIFrmMain::Timer2_Timer);
    // Runs for the window's whole life; every tick reads the current frame width.
    m_timer2->start();
}

void MDIFrmMain::buildMenus()
{
    QMenuBar *mb = menuBar();

    QMenu *mnFile = mb->addMenu(QStringLiteral("&File"));
    mnFile->setObjectName(QStringLiteral("mnFile"));
    QAction *mnLogin = mnFile->addAction(QStringLiteral("&Login"));
    mnLogin->setObjectName(QStringLiteral("mnLogin"));
    // Login opens with owned left false, so the login window has no owner.
    connect(mnLogin, &QAction::triggered, this, [this] { tampilkan(QStringLiteral("frmLogin")); });
    QAction *mnKeluar = mnFile->addAction(QStringLiteral("&Keluar"));
    mnKeluar->setObjectName(QStringLiteral("mnKeluar"));
    // An accepted close deletes this window (WA_DeleteOnClose); per main(), the process ends once
    // the last window has closed.
    connect(mnKeluar, &QAction::triggered, this, &QWidget::close);

    QMenu *mnInput = mb->addMenu(QStringLiteral("&Data"));
    mnInput->setObjectName(QStringLiteral("mnInput"));
    // Adds an action that starts disabled and opens `window` when triggered. The pointer is
    // returned so it can be stored for a sign-in to enable. The name is captured by value because
    // the connection outlives this call.
    auto item = [this](QMenu *menu, const char *name, const QString &caption, const QString &window) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, window] { tampilkan(window); });
        return a;
    };
    m_mnDtPegawai = item(mnInput, "mnDtPegawai", QStringLiteral("Data Pegawai"), QStringLiteral("frmDataPeg"));
    m_mnJabatan = item(mnInput, "mnJabatan", QStringLiteral("Jabatan"), QStringLiteral("frmJabatan"));
    mnInput->addSeparator()->setObjectName(QStringLiteral("mn1"));
    m_mnTunjangan = item(mnInput, "mnTunjangan", QStringLiteral("Daftar Tunjangan"), QStringLiteral("frmTunjangan"));
    mnInput->addSeparator()->setObjectName(QStringLiteral("mn2"));
    m_mnWilayah = item(mnInput, "mnWilayah", QStringLiteral("Wilayah"), QStringLiteral("frmDtWilayah"));
    m_mnUKerja = item(mnInput, "mnUKerja", QStringLiteral("Unit Kerja"), QStringLiteral("frmUnitKerja"));

    m_mnTransaksi = mb->addMenu(QStringLiteral("&Transaksi"));
    m_mnTransaksi->setObjectName(QStringLiteral("mnTransaksi"));
    m_mnTransaksi->menuAction()->setObjectName(QStringLiteral("mnTransaksiAction"));
    QAction *mnEntry = m_mnTransaksi->addAction(QStringLiteral("Entry Transaksi"));
    mnEntry->setObjectName(QStringLiteral("mnEntry"));
    // Both transaction items pass owned true, so a newly created window is owned by this main
    // window and stays above it.
    connect(mnEntry, &QAction::triggered, this, [this] { tampilkan(QStringLiteral("frmTransaksi"), true); });
    QAction *mnHapus = m_mnTransaksi->addAction(QStringLiteral("Hapus Transaksi"));
    mnHapus->setObjectName(QStringLiteral("mnHapus"));
    connect(mnHapus, &QAction::triggered, this, [this] { tampilkan(QStringLiteral("frmUpdateTransaksi"), true); });
    // Disabling the menu's own action greys out the whole Transaksi menu, while its two items stay
    // enabled inside it.
    m_mnTransaksi->menuAction()->setEnabled(false);

    // Setting is an action placed directly on the menu bar, not a menu, so a click runs it at
    // once.
    QAction *mnSetting = mb->addAction(QStringLiteral("&Setting"));
    mnSetting->setObjectName(QStringLiteral("mnSetting"));
    // Gated: open while no account exists, then only for right 16 (GerbangSetting).
    connect(mnSetting, &QAction::triggered, this, [] { access::bukaSetting(); });

    QMenu *mnCetak = mb->addMenu(QStringLiteral("&Cetak"));
    mnCetak->setObjectName(QStringLiteral("mnCetak"));
    m_mnCGaji = item(mnCetak, "mnCGaji", QStringLiteral("Cetak Gaji"), QStringLiteral("frmLapGaji"));

    // About is also a direct menu-bar action.
    QAction *dtAbout = mb->addAction(QStringLiteral("&About"));
    dtAbout->setObjectName(QStringLiteral("dtAbout"));
    connect(dtAbout, &QAction::triggered, this, [this] { tampilkan(QStringLiteral("frmAbout")); });
}

void MDIFrmMain::buildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->setFixedHeight(ui::tw(660));
    // With the toggle action disabled, the user cannot show or hide the toolbar; only code calling
    // setVisible on Toolbar1() can.
    m_toolbar->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    struct Tombol {
        const char *key;
        const char *tip;
        const char *gambar;
    };
    // Each entry gives the action's object name and dispatch key, its tooltip text, and the icon
    // name, which becomes :/gambar/<name>.png.
    const Tombol tombol[] = {{"Keluar", "Keluar", "W95mbx01"},
                             {"DtPegawai", "Data Pegawai", "LapKyw"},
                             {"DtTunjangan", "Data Tunjangan", "Misc28"},
                             {"Jabatan", "Jabatan", "LapPlg"},
                             {"Transaksi", "Transaksi", "Note14"}};
    for (const Tombol &t : tombol) {
        QAction *a = m_toolbar->addAction(QIcon(QStringLiteral(":/gambar/%1.png").arg(QLatin1String(t.gambar))),
                                          QString::fromLatin1(t.tip));
        a->setObjectName(QLatin1String(t.key));
        a->setToolTip(QString::fromLatin1(t.tip));
        const QString key = QString::fromLatin1(t.key);
        // Every button goes through Toolbar1_ButtonClick, so code can run a button by its key
        // without touching the toolbar.
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    // Stays hidden until code shows it through Toolbar1().
    m_toolbar->setVisible(false);
}

void MDIFrmMain::buildCentral()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("clientArea"));
    central->setAutoFillBackground(true);
    QPalette cp = central->palette();
    // The client area's own colour shows in the stretch below the two fixed-height panels.
    cp.setColor(QPalette::Window, QColor(220, 231, 14));
    central->setPalette(cp);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Picture1: the title banner, in the tooltip background colour.
    m_picture1 = new QWidget(central);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    // The layout stacks this 1275-twip banner above the 4080-twip picture panel, and the trailing
    // stretch takes any remaining height.
    m_picture1->setFixedHeight(ui::tw(1275));
    m_picture1->setAutoFillBackground(true);
    QPalette bp = m_picture1->palette();
    bp.setColor(QPalette::Window, bp.color(QPalette::ToolTipBase));
    m_picture1->setPalette(bp);

    QFont corsiva(QStringLiteral("Monotype Corsiva"));
    corsiva.setPointSizeF(26.25);
    corsiva.setBold(true);
    corsiva.setItalic(true);
    // Both banner labels share this font and the blue text colour. adjustSize fixes each label to
    // its text once, because the banner moves them by hand rather than through a layout.
    auto label = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, m_picture1);
        l->setObjectName(QLatin1String(name));
        l->setFont(corsiva);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(0, 0, 255));
        l->setPalette(lp);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->adjustSize();
        return l;
    };
    m_label1 = label("Label1", QStringLiteral("SISTEM INFORMASI  KALVORA"));
    m_label2 = label("Label2", kOrganisasi);
    // Places the labels at their starting lefts of 2280 and 1560 twips before the first tick.
    placeBanner();
    layout->addWidget(m_picture1);

    // Picture2: the picture panel.
    auto *picture2 = new QWidget(central);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setFixedHeight(ui::tw(4080));
    picture2->setAutoFillBackground(true);
    QPalette pp = picture2->palette();
    pp.setColor(QPalette::Window, pp.color(QPalette::Button));
    picture2->setPalette(pp);
    auto *image1 = new QLabel(picture2);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setScaledContents(true);
    image1->setPixmap(QPixmap(QStringLiteral(":/gambar/image1.png")));
    // Left, top, width and height are given in twips within Picture2.
    ui::letakkan(image1, 1800, 120, 8400, 3660);
    layout->addWidget(picture2);
    layout->addStretch(1);

    setCentralWidget(central);
}

void MDIFrmMain::placeBanner()
{
    // Label2 always sits 600 twips below Label1; only the left positions change.
    m_label1->move(ui::tw(m_left1), 0);
    m_label2->move(ui::tw(m_left2), ui::tw(600));
}

void MDIFrmMain::closeEvent(QCloseEvent *e)
{
    // The check runs after the base call so it can see whether the close was accepted. A refused
    // close leaves current() pointing at this window.
    QMainWindow::closeEvent(e);
    // Closed is gone: nothing may write to it any more, though Qt deletes it
    // only once the event loop comes round.
    if (e->isAccepted() && g_current == this)
        g_current = nullptr;
}

void MDIFrmMain::Timer2_Timer()
{
    // The limit is the window's outer width, read afresh on every tick.
    const double width = ui::keTwips(frameGeometry().width());
    // Label1 moves faster than Label2, and each wraps to 0 on its own once its left passes the
    // width.
    m_left1 = langkahBanner(m_left1, 160, width);
    m_left2 = langkahBanner(m_left2, 90, width);
    placeBanner();
}

void MDIFrmMain::Toolbar1_ButtonClick(const QString &key)
{
    // Keys are compared exactly; an unmatched key falls through every branch and nothing happens.
    // The Transaksi button opens frmTransaksi without an owner.
    if (key == QLatin1String("Keluar"))
        close();
    else if (key == QLatin1String("DtPegawai"))
        tampilkan(QStringLiteral("frmDataPeg"));
    else if (key == QLatin1String("DtTunjangan"))
        tampilkan(QStringLiteral("frmTunjangan"));
    else if (key == QLatin1String("Jabatan"))
        tampilkan(QStringLiteral("frmJabatan"));
    else if (key == QLatin1String("Transaksi"))
        tampilkan(QStringLiteral("frmTransaksi"));
}

void MDIFrmMain::tampilkan(const QString &nama, bool owned)
{
    // owned selects this window or no window as the owner. The owner matters only when the window
    // is first created, since an already open window is just raised.
    WindowRegistry::instance().tampilkan(nama, owned ? this : nullptr);
}

} // namespace app

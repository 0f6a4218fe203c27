/*
 * Builds the About window and its scrolling credits. susunKredit joins the credit pieces with CR,
 * LF and CR LF separators, and barisKredit turns those into plain line breaks for Label2. Timer1
 * moves Label2 up 45 twips every 80 ms and puts it back below the panel once it has risen far
 * enough. The constructor only lays out the widgets. Form_Load sets the text, resets the top,
 * starts the timer and creates a CaptionMarquee for the window with Frame1.
 */
#include "app/frmAbout.h"

#include "app/CaptionMarquee.h"
#include "ui/Gaya.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace app {
namespace {

const QColor kMerahTua(192, 0, 0);

// Returns a font with the given family and point size, an explicit Bold or Normal weight, and
// italic on or off.
QFont huruf(const QString &nama, double ukuran, bool tebal = false, bool miring = false)
{
    QFont f(nama);
    f.setPointSizeF(ukuran);
    f.setWeight(tebal ? QFont::Bold : QFont::Normal);
    f.setItalic(miring);
    return f;
}

} // namespace

// Worked example from 3000: after 222 ticks the top is -6990, still not below -7000; tick 223
// gives -7035, and tick 224 jumps to 3400. A top of exactly -7000 still rises.
float langkahKredit(float top)
{
    if (top < -7000.0f)
        return 3400.0f;
    return top - 45.0f;
}

// The order of the pieces matters, because susunKredit pairs each separator with a piece by
// position.
QStringList potonganKredit()
{
    // A dedication, thanks to those who helped, closing thanks.
    return {
        QStringLiteral("Program ini dipersembahkan untuk"),             // P1
        QStringLiteral("keluarga tercinta"),                            // P2
        QStringLiteral("XXXXXX"),                                       // P3
        QStringLiteral("serta para sahabat"),                           // P4
        QStringLiteral("yang selalu memberi semangat."),                // P5
        QStringLiteral("TERIMA KASIH KEPADA"),                          // P6
        QStringLiteral("Pimpinan PT. Ardenta (Persero) Unit Keltrasi"), // P7
        QStringLiteral("Bagian Keuangan dan Bagian Kepegawaian"),       // P8
        QStringLiteral("Rekan-rekan kerja di Unit Keltrasi"),           // P9
        QStringLiteral("Teman-teman yang mencoba program ini"),         // P10
        QStringLiteral("dan semua pihak yang telah membantu,"),         // P11
        QStringLiteral(" sehingga program ini dapat selesai."),         // P12
        QStringLiteral("Semoga program ini"),                           // P13
        QStringLiteral("bermanfaat bagi pekerjaan sehari-hari."),       // P14
        QStringLiteral("Kritik dan saran"),                             // P15
        QStringLiteral("selalu diterima dengan senang hati."),          // P16
        QStringLiteral("Terima kasih."),                                // P17
        QStringLiteral("Sistem Informasi Kalvora"),                     // P18
    };
}

QString susunKredit(const QStringList &potongan)
{
    // The separators are built from character codes 13 and 10, so each one is exactly CR or LF.
    const QString cr(QChar(13));
    const QString lf(QChar(10));
    const QString crlf = cr + lf;
    // The separator after each piece, P1 to P17.
    const QString pemisah[17] = {
        crlf,        // P1 - P2
        cr,          // P2 - P3
        crlf,        // P3 - P4
        cr,          // P4 - P5
        cr + cr,     // P5 - P6
        crlf + crlf, // P6 - P7
        cr + cr,     // P7 - P8
        cr + cr,     // P8 - P9
        cr + cr,     // P9 - P10
        cr + cr,     // P10 - P11
        QString(),   // P11 - P12: one paragraph
        cr + cr,     // P12 - P13
        cr + cr,     // P13 - P14
        cr + cr,     // P14 - P15
        cr + cr,     // P15 - P16
        cr + cr,     // P16 - P17
        cr + cr,     // P17 - P18
    };
    QString teks;
    // The limit of 18 matches the 17 separators. Extra pieces are dropped, an empty list gives
    // empty text, and a shorter list simply ends early with no trailing separator.
    for (int i = 0; i < potongan.size() && i < 18; ++i) {
        // Separator i-1 goes before piece i, so nothing precedes the first piece. For example, P5
        // is followed by CR CR and then P6.
        if (i > 0)
            teks += pemisah[i - 1];
        teks += potongan.at(i);
    }
    return teks;
}

QString teksKredit()
{
    return susunKredit(potonganKredit());
}

QString barisKredit(const QString &teks)
{
    QString s = teks;
    // CR LF pairs must be replaced before lone CRs; otherwise each pair would become two breaks.
    // For example, the CR LF CR LF between P6 and P7 becomes two breaks, and the single CR between
    // P2 and P3 becomes one.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

frmAbout::frmAbout(QWidget *owner) : ui::Form(owner)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("===   ===  ===    "));
    setFont(ui::hurufKontrol());
    setAutoFillBackground(true);
    ui::warnai(this, QPalette::Window, QColor(192, 192, 0));

    Label1 = new QLabel(QStringLiteral("Sistem Informasi Kalvora"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label7 = new QLabel(QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    // "Terminal" in the OEM character set; a fixed-pitch font stands in.
    QFont terminal = huruf(QStringLiteral("Terminal"), 9);
    terminal.setStyleHint(QFont::TypeWriter);
    Label1->setFont(terminal);
    Label7->setFont(huruf(QStringLiteral("Times New Roman"), 9, true));
    // Both heading labels get the same plain-text, centred, dark-red setup.
    for (QLabel *l : {Label1, Label7}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        ui::warnai(l, QPalette::WindowText, kMerahTua);
        l->adjustSize(); // sized to its text, on the window's colour
    }
    Label1->move(ui::tw(2040), ui::tw(240));
    Label7->move(ui::tw(2400), ui::tw(480));

    Frame1 = new QGroupBox(QStringLiteral("PEMBUAT PROGRAM............."), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(huruf(QStringLiteral("Monotype Corsiva"), 12, false, true));
    Frame1->setAutoFillBackground(true);
    {
        QPalette p = Frame1->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Base));       // the system's window colour
        p.setColor(QPalette::WindowText, p.color(QPalette::Text));   // and its window text
        Frame1->setPalette(p);
    }
    ui::letakkan(Frame1, 0, 960, 7215, 4215);

    // The credits viewport: it clips Label2 to its own rectangle.
    Frame2 = new QFrame(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::NoFrame);
    Frame2->setAutoFillBackground(true);
    {
        QPalette p = Frame2->palette();
        // The panel's background takes Frame1's text colour, with white text.
        p.setColor(QPalette::Window, Frame1->palette().color(QPalette::Text));
        p.setColor(QPalette::WindowText, Qt::white);
        Frame2->setPalette(p);
    }
    ui::letakkan(Frame2, 360, 360, 6495, 3240);

    Label2 = new QLabel(Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(ui::hurufKontrol());
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setAutoFillBackground(true);
    {
        QPalette p = Label2->palette();
        p.setColor(QPalette::Window, Qt::black);
        p.setColor(QPalette::WindowText, QColor(255, 255, 0));
        Label2->setPalette(p);
    }
    // Width 4215 and height 7080 twips. The label is much taller than the 3240-twip panel, so
    // Frame2 shows only part of it at a time.
    Label2->setFixedSize(ui::twSize(4215, 7080));
    // Placed at the start position here too, so the layout is already right before the first load.
    setLabel2Top(AwalKredit);

    Command1 = new QPushButton(QStringLiteral("OK"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(ui::hurufKontrol());
    {
        QPalette p = Command1->palette();
        p.setColor(QPalette::Button, QColor(255, 255, 192));
        p.setColor(QPalette::ButtonText, Qt::black);
        Command1->setPalette(p);
    }
    ui::letakkan(Command1, 3000, 3720, 1575, 375);
    connect(Command1, &QPushButton::clicked, this, &frmAbout::Command1_Click);

    // Parented to Frame2, so it is deleted along with the widget tree. It only starts running when
    // Form_Load starts it.
    Timer1 = new QTimer(Frame2);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(80);
    connect(Timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);

    // The client area is 7200 x 5475 twips, and the window is then centred on the screen.
    setClientSizeTwips(7200, 5475);
    centerOnScreen();
}

bool frmAbout::Form_Load()
{
    // m_kredit keeps the CR and LF form; only the label's copy gets plain line breaks.
    m_kredit = teksKredit();
    Label2->setText(barisKredit(m_kredit));
    // Resets the top so that every load starts the scroll at AwalKredit.
    setLabel2Top(AwalKredit);
    Timer1->start();
    // Form_Load always returns true, so the registry never refuses to show this window.
    m_marquee = new CaptionMarquee(this, {Frame1});
    return true;
}

void frmAbout::setLabel2Top(float top)
{
    m_top = top;
    // The top is stored in twips as a float; the left stays fixed at 1200 twips within Frame2.
    Label2->move(ui::tw(1200), ui::tw(top));
}

void frmAbout::Timer1_Timer()
{
    setLabel2Top(langkahKredit(m_top));
}

void frmAbout::Command1_Click()
{
    close();
}

} // namespace app

#pragma once

#include "ui/Form.h"

#include <QString>
#include <QStringList>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace app {

class CaptionMarquee;

// The first top of the credits text after a load: its first 240 twips show at
// the bottom of the panel.
inline constexpr float AwalKredit = 3000.0f;

// One tick of the credits scroll: a top below -7000 (strictly) jumps back to
// 3400, 160 twips below the panel; any other top rises by 45 twips.
float langkahKredit(float top);

// The eighteen pieces P1 to P18 of the credits; P3 is "XXXXXX" and P12 begins
// with a blank (it goes on P11's paragraph).
QStringList potonganKredit();

// Eighteen pieces joined by the separators of the About window (CR, LF and
// CR LF, each ending a line), nothing before the first piece and nothing after
// the last.
QString susunKredit(const QStringList &potongan);

// The credits text: susunKredit of potonganKredit.
QString teksKredit();

// The credits text as the label shows it: every CR LF pair, CR and LF becomes
// one line break.
QString barisKredit(const QString &teks);

// The About window: the application's title, the organisation's name and the
// credits, which scroll up through a dark panel for as long as the window is
// loaded. It holds no data.
class frmAbout : public ui::Form
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *owner = nullptr);

    bool Form_Load() override;

    // One tick of Timer1.
    void Timer1_Timer();
    void Command1_Click();

    // Label2's top, in twips relative to Frame2.
    float label2Top() const { return m_top; }
    void setLabel2Top(float top);
    // The credits as set at load (with their CR and LF).
    QString kredit() const { return m_kredit; }

    QLabel *Label1 = nullptr;
    QLabel *Label7 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;

    CaptionMarquee *marquee() const { return m_marquee; }

private:
    float m_top = 0;
    QString m_kredit;
    CaptionMarquee *m_marquee = nullptr;
};

} // namespace app

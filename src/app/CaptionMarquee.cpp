#include "app/CaptionMarquee.h"

#include "app/Acak.h"

#include <QChildEvent>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

const char *const kForeColor = "foreColor";
constexpr QPalette::ColorGroup kGroups[3] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Gives a widget its own WindowText, so that a colour set on its parent no
// longer flows down into it.
void pin(QWidget *w, const QColor (&warna)[3])
{
    QPalette p = w->palette();
    for (int g = 0; g < 3; ++g)
        p.setColor(kGroups[g], QPalette::WindowText, warna[g]);
    w->setPalette(p);
}

void pinAsIs(QWidget *w)
{
    QColor warna[3];
    for (int g = 0; g < 3; ++g)
        warna[g] = w->palette().color(kGroups[g], QPalette::WindowText);
    pin(w, warna);
}

void setForeColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    w->setPalette(p);
    w->setProperty(kForeColor, c);
}

// Runs `ubah` on `w` without the repaint of the whole widget, and of every
// control on it, that Qt schedules for a new palette or title: a tick would
// otherwise cost the window several milliseconds twice a second, and a key
// typed meanwhile would wait for it. The caller repaints what did change.
template <typename F>
void tanpaLukisUlang(QWidget *w, F ubah)
{
    const bool sebelum = w->testAttribute(Qt::WA_UpdatesDisabled);
    w->setAttribute(Qt::WA_UpdatesDisabled, true);
    ubah();
    w->setAttribute(Qt::WA_UpdatesDisabled, sebelum);
}

// The band at the top of a frame that its title stands in.
QRect jalurJudul(const QGroupBox *f)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(f);
    opt.text = f->title();
    opt.textAlignment = f->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.features = f->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect label = f->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, f);
    return QRect(0, 0, f->width(), std::max(label.bottom(), f->fontMetrics().height()) + 4);
}

} // namespace

int kanalWarna(float x)
{
    const float p = x * 155.0f;
    const float bawah = std::floor(p);
    const float sisa = p - bawah;
    int n = int(bawah);
    if (sisa > 0.5f || (sisa == 0.5f && (n % 2) != 0))
        ++n;
    return n;
}

QColor WarnaAcak()
{
    const int r = kanalWarna(acak());
    const int g = kanalWarna(acak());
    const int b = kanalWarna(acak());
    return QColor(r, g, b);
}

QString PutarCaption(const QString &caption)
{
    const int n = (caption.size() >= 2 && caption.at(0).isHighSurrogate() && caption.at(1).isLowSurrogate()) ? 2 : 1;
    if (caption.size() <= n)
        return caption;
    return caption.mid(n) + caption.left(n);
}

CaptionMarquee::CaptionMarquee(QWidget *window, QList<QGroupBox *> frames) : QObject(window), m_window(window)
{
    for (QGroupBox *f : frames)
        m_frames << f;

    // A colour set on a widget's palette flows down into every child that has
    // no colour of its own. The frames keep their design colour until Timer2
    // gives them one; the controls on the window and in the frames keep theirs
    // for good. Deeper controls take theirs from these.
    m_asal.insert(window, {});
    for (QGroupBox *f : frames)
        m_asal.insert(f, {});
    for (auto it = m_asal.begin(); it != m_asal.end(); ++it) {
        const QWidget *w = static_cast<const QWidget *>(it.key());
        for (int g = 0; g < 3; ++g)
            it->warna[g] = w->palette().color(kGroups[g], QPalette::WindowText);
    }
    for (QGroupBox *f : frames)
        pinAsIs(f);
    jaga(window);
    for (QGroupBox *f : frames)
        jaga(f);

    m_timer3 = new QTimer(this);
    m_timer3->setObjectName(QStringLiteral("Timer3"));
    m_timer3->setInterval(500);
    connect(m_timer3, &QTimer::timeout, this, &CaptionMarquee::Timer3_Timer);
    m_timer3->start();

    if (!m_frames.isEmpty()) {
        m_timer2 = new QTimer(this);
        m_timer2->setObjectName(QStringLiteral("Timer2"));
        m_timer2->setInterval(1000);
        connect(m_timer2, &QTimer::timeout, this, &CaptionMarquee::Timer2_Timer);
        m_timer2->start();
    }
}

void CaptionMarquee::Timer3_Timer()
{
    if (!m_window)
        return;
    // The window's own fore colour colours nothing that is drawn (every
    // control keeps its own): nothing needs repainting.
    const QColor c = WarnaAcak();
    tanpaLukisUlang(m_window, [&] { setForeColor(m_window, c); });
    m_window->setWindowTitle(PutarCaption(m_window->windowTitle()));
}

void CaptionMarquee::Timer2_Timer()
{
    // One colour for every frame, then every caption as it read before.
    const QColor c = WarnaAcak();
    QStringList captions;
    for (const auto &f : m_frames) {
        if (f)
            tanpaLukisUlang(f, [&] { setForeColor(f, c); });
    }
    for (const auto &f : m_frames)
        captions << (f ? f->title() : QString());
    for (int i = 0; i < m_frames.size(); ++i) {
        if (QGroupBox *f = m_frames.at(i)) {
            tanpaLukisUlang(f, [&] { f->setTitle(PutarCaption(captions.at(i))); });
            // Only the title changed: its band is repainted, not the controls below.
            f->update(jalurJudul(f));
        }
    }
}

void CaptionMarquee::jaga(QWidget *w)
{
    for (QObject *o : w->children()) {
        if (!o->isWidgetType() || m_asal.contains(o))
            continue;
        auto *child = static_cast<QWidget *>(o);
        if (!child->isWindow())
            pinAsIs(child);
    }
    w->installEventFilter(this);
}

bool CaptionMarquee::eventFilter(QObject *watched, QEvent *event)
{
    // A control added later takes the design colour of the window or frame it
    // lands in, unless it came with a palette of its own.
    if (event->type() == QEvent::ChildAdded) {
        QObject *o = static_cast<QChildEvent *>(event)->child();
        const auto asal = m_asal.constFind(watched);
        if (o && o->isWidgetType() && asal != m_asal.constEnd() && !m_asal.contains(o)) {
            auto *child = static_cast<QWidget *>(o);
            if (!child->isWindow() && !child->testAttribute(Qt::WA_SetPalette))
                pin(child, asal->warna);
        }
    }
    return QObject::eventFilter(watched, event);
}

QColor CaptionMarquee::foreColor(const QWidget *w)
{
    return w->property(kForeColor).value<QColor>();
}

} // namespace app

#include "app/CaptionMarquee.h"

#include "app/Acak.h"

#include <QGroupBox>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace app {
namespace {

const char *const kForeColor = "foreColor";

// A colour set on a window's palette would flow down into every control that
// has not set its own; give each control its own text colours first, so that
// only the window's (or frame's) own text changes colour.
void pinTextColours(QWidget *root, const QList<QPointer<QGroupBox>> &frames)
{
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        bool isFrame = false;
        for (const auto &f : frames)
            isFrame = isFrame || f == w;
        if (isFrame)
            continue;
        QPalette p = w->palette();
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                p.setColor(group, role, p.color(group, role));
        }
        w->setPalette(p);
    }
}

void setForeColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    w->setPalette(p);
    w->setProperty(kForeColor, c);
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
    if (caption.size() < 2)
        return caption;
    return caption.mid(1) + caption.at(0);
}

CaptionMarquee::CaptionMarquee(QWidget *window, QList<QGroupBox *> frames) : QObject(window), m_window(window)
{
    for (QGroupBox *f : frames)
        m_frames << f;
    pinTextColours(window, m_frames);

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
    setForeColor(m_window, WarnaAcak());
    m_window->setWindowTitle(PutarCaption(m_window->windowTitle()));
}

void CaptionMarquee::Timer2_Timer()
{
    // One colour for every frame, then every caption as it read before.
    const QColor c = WarnaAcak();
    QStringList captions;
    for (const auto &f : m_frames) {
        if (f)
            setForeColor(f, c);
    }
    for (const auto &f : m_frames)
        captions << (f ? f->title() : QString());
    for (int i = 0; i < m_frames.size(); ++i) {
        if (m_frames.at(i))
            m_frames.at(i)->setTitle(PutarCaption(captions.at(i)));
    }
}

QColor CaptionMarquee::foreColor(const QWidget *w)
{
    return w->property(kForeColor).value<QColor>();
}

} // namespace app

#include "ui/KeyIndicators.h"

#include "app/Jam.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>


namespace ui {

// Caps Lock as the X11 keyboard reports it: 1 on, 0 off, -1 not known here.
int capsLockX11();

KeyIndicators &KeyIndicators::instance()
{
    static KeyIndicators *k = new KeyIndicators; // lives with the application
    return *k;
}

KeyIndicators::KeyIndicators()
{
    qApp->installEventFilter(this);
}

bool KeyIndicators::capsLock() const
{
    const int fromKeyboard = capsLockX11();
    return fromKeyboard >= 0 ? fromKeyboard == 1 : m_capsTracked;
}

bool KeyIndicators::eventFilter(QObject *watched, QEvent *event)
{
    // Every key press reaches the application filter once per receiver on its
    // way up; count it only at the widget that has the focus.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (!e->isAutoRepeat()) {
            if (e->key() == Qt::Key_Insert) {
                m_insert = !m_insert;
                emit changed();
            } else if (e->key() == Qt::Key_CapsLock) {
                m_capsTracked = !m_capsTracked;
                emit changed();
            } else if (e->text().size() == 1 && e->text().at(0).isLetter()) {
                // A letter typed without Shift in capitals (or with Shift in
                // small letters) tells that Caps Lock is on.
                const QChar c = e->text().at(0);
                if (c.isUpper() != c.isLower()) {
                    const bool shift = e->modifiers() & Qt::ShiftModifier;
                    const bool on = c.isUpper() != shift;
                    if (on != m_capsTracked) {
                        m_capsTracked = on;
                        emit changed();
                    }
                }
            }
        }
    }
    return false;
}

StatusPanels::StatusPanels(QStatusBar *bar, const QString &text5, const QString &text6) : QObject(bar)
{
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(bar);
        l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        l->setAlignment(i == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        m_panels[i] = l;
        bar->addPermanentWidget(l, i == 4 ? 1 : 0);
    }
    m_panels[2]->setText(QStringLiteral("CAPS"));
    m_panels[3]->setText(QStringLiteral("INS"));
    m_panels[4]->setText(text5);
    m_panels[5]->setText(text6);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &StatusPanels::refresh);
    m_timer->start();
    connect(&KeyIndicators::instance(), &KeyIndicators::changed, this, &StatusPanels::refresh);
    refresh();
}

void StatusPanels::refresh()
{
    const QDateTime now = app::sekarang();
    const QLocale loc;
    m_panels[0]->setText(loc.toString(now.time(), QLocale::ShortFormat));
    m_panels[1]->setText(loc.toString(now.date(), QLocale::ShortFormat));
    m_panels[2]->setEnabled(KeyIndicators::instance().capsLock());
    m_panels[3]->setEnabled(KeyIndicators::instance().insert());
}

} // namespace ui

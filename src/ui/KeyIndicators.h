#pragma once

#include <QObject>

class QLabel;
class QStatusBar;
class QTimer;

namespace ui {

// The state of the Caps Lock and Insert keys for a status bar. Caps Lock is
// read from the keyboard where the windowing system tells it (X11), and
// otherwise followed from the keys typed; Insert is a toggle that every press
// of the Insert key turns over, starting off.
class KeyIndicators : public QObject
{
    Q_OBJECT
public:
    static KeyIndicators &instance();

    bool capsLock() const;
    bool insert() const { return m_insert; }

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyIndicators();
    bool m_insert = false;
    bool m_capsTracked = false;
};

// The six panels of the main window's status bar: the time, the date, "CAPS",
// "INS" and two fixed texts, the fifth taking the width the others leave. The
// first four keep themselves current (a key's panel is greyed while it is off).
class StatusPanels : public QObject
{
    Q_OBJECT
public:
    StatusPanels(QStatusBar *bar, const QString &text5, const QString &text6);

    QLabel *panel(int i) const { return m_panels[i - 1]; } // 1 to 6
    void refresh();

private:
    QLabel *m_panels[6] = {};
    QTimer *m_timer = nullptr;
};

} // namespace ui

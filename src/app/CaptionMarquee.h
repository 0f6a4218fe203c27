#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QGroupBox;
class QTimer;
class QWidget;

namespace app {

// One colour channel from a random number x in [0, 1): x times 155 as a
// single-precision product, rounded to the nearest whole number, a half going
// to the even one. Always 0 to 155.
int kanalWarna(float x);

// A random colour: three numbers drawn in the order red, green, blue.
QColor WarnaAcak();

// The caption rotated left by one character (the first character moved to the
// end; a character outside the basic plane moves whole). The empty caption
// stays empty.
QString PutarCaption(const QString &caption);

// The decoration of a window: every 500 ms (Timer3) the window takes a random
// fore colour and its caption rotates; with frames, every 1000 ms (Timer2) the
// frames take one random colour for their titles and each frame's caption
// rotates. The fore colour is the window's (or frame's) own text colour
// (WindowText of its palette): the controls inside keep theirs, those added
// later included, and the frames change colour with Timer2 only.
class CaptionMarquee : public QObject
{
    Q_OBJECT
public:
    // Starts the timers at once.
    explicit CaptionMarquee(QWidget *window, QList<QGroupBox *> frames = {});

    void Timer3_Timer();
    void Timer2_Timer();

    QTimer *timer3() const { return m_timer3; }
    QTimer *timer2() const { return m_timer2; }

    // The fore colour last given to a window or frame.
    static QColor foreColor(const QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Asal {
        QColor warna[3]; // the design WindowText: active, inactive, disabled
    };
    void jaga(QWidget *w);

    QHash<const QObject *, Asal> m_asal; // the window and its frames
    QPointer<QWidget> m_window;
    QList<QPointer<QGroupBox>> m_frames;
    QTimer *m_timer3 = nullptr;
    QTimer *m_timer2 = nullptr;
};

} // namespace app

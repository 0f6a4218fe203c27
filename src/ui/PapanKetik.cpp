/*
 * Attaches key rules to a widget through one hidden event filter per widget, created on first use
 * by any atur function and found again among the widget's children, so later calls add to the same
 * rules. Key presses are checked in order: F7 jumps, Enter jumps, refused characters are
 * swallowed, then the hook decides. F6 acts on release, and any other release calls keyUp. Text an
 * input method commits is filtered as well.
 */
#include "ui/PapanKetik.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ui {
namespace {

class KeyRules : public QObject
{
public:
    // Parented to the box, so it is destroyed with it.
    explicit KeyRules(QWidget *box) : QObject(box) { box->installEventFilter(this); }

    QPointer<QWidget> enterNext;
    // Kept apart from enterNext: once set, Enter is swallowed even when its target is null or
    // destroyed, since pindahFokus then does nothing.
    bool hasEnter = false;
    SaringKarakter boleh;
    QPointer<QWidget> f7;
    QPointer<QWidget> f6;
    KeyHook hook;
    std::function<void()> keyUp;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod && boleh)
            return saringInputMethod(watched, static_cast<QInputMethodEvent *>(event));
        if (event->type() == QEvent::KeyPress) {
            auto *e = static_cast<QKeyEvent *>(event);
            // This order means the hook never sees F7, Enter or a refused character while those
            // rules are set.
            if (f7 && e->key() == Qt::Key_F7) {
                pindahFokus(f7);
                return true;
            }
            if (hasEnter && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
                pindahFokus(enterNext);
                return true;
            }
            if (boleh && isTypedCharacter(e) && !diterima(e))
                return true;
            if (hook)
                return hook(e);
        } else if (event->type() == QEvent::KeyRelease) {
            auto *e = static_cast<QKeyEvent *>(event);
            // Auto-repeated releases are swallowed without moving the focus again, and F6 never
            // reaches keyUp.
            if (f6 && e->key() == Qt::Key_F6) {
                if (!e->isAutoRepeat())
                    pindahFokus(f6);
                return true;
            }
            if (keyUp)
                keyUp();
        }
        return false;
    }

private:
    bool diterima(const QKeyEvent *e) const
    {
        // Backspace passes whatever text it carries, so it can still delete under a filter.
        if (e->key() == Qt::Key_Backspace)
            return true;
        const QString t = e->text();
        if (t.isEmpty())
            return false;
        for (const QChar c : t)
            if (!boleh(c))
                return false;
        return true;
    }

    // Text an input method commits reaches the box without a key press:
    // the refused characters are taken out of it, the rest goes on.
    bool saringInputMethod(QObject *watched, QInputMethodEvent *e)
    {
        // The rebuilt event passes through this same filter; the flag lets it through untouched.
        if (m_resending || e->commitString().isEmpty())
            return false;
        QString kept;
        for (const QChar c : e->commitString())
            if (boleh(c))
                kept += c;
        // With the digit filter, a commit of "12a" is resent as "12", and the original event is
        // swallowed.
        if (kept == e->commitString())
            return false;
        // The preedit and attributes are kept, so an ongoing composition is not lost.
        QInputMethodEvent filtered(e->preeditString(), e->attributes());
        filtered.setCommitString(kept, e->replacementStart(), e->replacementLength());
        m_resending = true;
        QCoreApplication::sendEvent(watched, &filtered);
        m_resending = false;
        return true;
    }

    bool m_resending = false;
};

KeyRules *rulesOf(QWidget *box)
{
    for (QObject *c : box->children())
        if (auto *r = dynamic_cast<KeyRules *>(c))
            return r;
    return new KeyRules(box);
}

} // namespace

// Keys that carry text but move, delete or leave are not typed characters, so a filter never
// blocks them.
bool isTypedCharacter(const QKeyEvent *e)
{
    if (e->text().isEmpty())
        return false;
    switch (e->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
        return false;
    default:
        break;
    }
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F35)
        return false;
    return true;
}

bool SaringAngka(QChar c)
{
    // Only ASCII digits pass; digits of other scripts are refused.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool pindahFokus(QWidget *to)
{
    // A disabled, hidden or unfocusable target leaves the focus where it is.
    if (!to || !to->isEnabled() || !to->isVisible() || to->focusPolicy() == Qt::NoFocus)
        return false;
    to->setFocus(Qt::OtherFocusReason);
    return true;
}

void aturEnter(QWidget *box, QWidget *next)
{
    KeyRules *r = rulesOf(box);
    r->hasEnter = true;
    r->enterNext = next;
}

void aturSaring(QWidget *box, SaringKarakter boleh)
{
    // A filter that tests false turns character filtering off.
    rulesOf(box)->boleh = std::move(boleh);
}

void aturSaringAngka(QWidget *box)
{
    aturSaring(box, SaringAngka);
}

void aturF7(QWidget *from, QWidget *to)
{
    rulesOf(from)->f7 = to;
}

void aturF6(QWidget *from, QWidget *to)
{
    rulesOf(from)->f6 = to;
}

void aturKeyUp(QWidget *box, std::function<void()> keyUp)
{
    rulesOf(box)->keyUp = std::move(keyUp);
}

void aturKeyPress(QWidget *box, KeyHook hook)
{
    rulesOf(box)->hook = std::move(hook);
}

} // namespace ui

#include "ui/SatuBaris.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <optional>

namespace ui {
namespace {

bool pemisahBaris(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// Puts a text from outside (the clipboard, a drop) into `box` as one line,
// where the caret is or over the selection. The box's length limit counts the
// text with its blanks, so a line break takes the room of one blank and the
// text keeps every character that fits.
void sisipkan(QLineEdit *box, const QString &teks)
{
    if (!teks.isEmpty() || box->hasSelectedText())
        box->insert(jadikanSatuBaris(teks));
}

// The Paste of a box's own menu: the one whose text (before its shortcut) is
// QLineEdit's own, in the language the program runs in.
QAction *aksiTempel(QMenu *menu)
{
    const QString teks = QLineEdit::tr("&Paste");
    for (QAction *a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == teks)
            return a;
    return nullptr;
}

// The rule as a validator: QLineEdit asks it after every change, whichever
// way the text came in, and takes the text it gives back. It accepts every
// text, so it never refuses a key nor holds back Enter.
//
// QLineEdit cuts a text to its length limit before the validator sees it: a
// CR LF would count as two characters and the text's last character would be
// lost. So the validator also watches the box for the ways a text is pasted
// or dropped, and makes the text one line before the limit counts.
class SaringSatuBaris : public QValidator
{
public:
    explicit SaringSatuBaris(QLineEdit *box) : QValidator(box), m_box(box) { box->installEventFilter(this); }

    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj != m_box || m_box->isReadOnly())
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            // Ctrl+V goes its usual way, through the window's own filters
            // too (a box that refuses it stays as it is): the validator then
            // puts the pasted text in as one line.
            m_tempel.reset();
            if (static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste)) {
                const int awal = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
                m_tempel = Tempel{QGuiApplication::clipboard()->text(QClipboard::Clipboard), m_box->text(), awal,
                                  int(m_box->selectedText().size())};
            }
            return false;
        case QEvent::KeyRelease:
            m_tempel.reset();
            return false;
        case QEvent::MouseButtonRelease:
            // The X11 selection, pasted by the middle button.
            if (static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                m_box->deselect();
                sisipkan(m_box, QGuiApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            return false;
        case QEvent::ContextMenu: {
            // The box's own menu, whose Paste goes the same way.
            QMenu *menu = m_box->createStandardContextMenu();
            if (!menu)
                return false;
            menu->setAttribute(Qt::WA_DeleteOnClose);
            if (QAction *tempel = aksiTempel(menu)) {
                tempel->disconnect();
                QLineEdit *box = m_box;
                QObject::connect(tempel, &QAction::triggered, box,
                                 [box] { sisipkan(box, QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
            }
            menu->popup(static_cast<QContextMenuEvent *>(e)->globalPos());
            return true;
        }
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(e);
            // A text dragged within the box is one line already.
            if (d->source() == m_box || !d->mimeData()->hasText())
                return false;
            m_box->deselect();
            m_box->setCursorPosition(m_box->cursorPositionAt(d->position().toPoint()));
            sisipkan(m_box, d->mimeData()->text());
            d->acceptProposedAction();
            m_box->setFocus(Qt::MouseFocusReason);
            return true;
        }
        default:
            return false;
        }
    }

    State validate(QString &input, int &pos) const override
    {
        if (m_tempel) {
            // Ctrl+V: QLineEdit cut the text to the length limit before it
            // became one line; it is put in again, one line first.
            const Tempel t = *m_tempel;
            m_tempel.reset();
            if (input != t.sebelum) {
                QString hasil = t.sebelum;
                hasil.remove(t.awal, t.panjangPilihan);
                const QString masuk =
                    jadikanSatuBaris(t.teks).left(std::max(0, m_box->maxLength() - int(hasil.size())));
                hasil.insert(t.awal, masuk);
                input = hasil;
                pos = t.awal + int(masuk.size());
                return Acceptable;
            }
        }
        if (!perluDiubah(input))
            return Acceptable;
        pos = jadikanSatuBaris(input.left(pos)).size();
        input = jadikanSatuBaris(input);
        return Acceptable;
    }

private:
    QLineEdit *m_box;
    // A Ctrl+V under way: the clipboard's text, and the box's text and where
    // the pasted text goes (over the selection, if any) before it.
    struct Tempel {
        QString teks;
        QString sebelum;
        int awal = 0;
        int panjangPilihan = 0;
    };
    mutable std::optional<Tempel> m_tempel;

    static bool perluDiubah(const QString &s)
    {
        for (const QChar c : s)
            if (c == u'\t' || pemisahBaris(c))
                return true;
        return false;
    }
};

} // namespace

QString jadikanSatuBaris(const QString &teks)
{
    QString r;
    r.reserve(teks.size());
    for (int i = 0; i < teks.size(); ++i) {
        const QChar c = teks.at(i);
        if (c == u'\r' && i + 1 < teks.size() && teks.at(i + 1) == u'\n')
            continue; // CR LF is one line break: its LF gives the blank
        r += (c == u'\t' || pemisahBaris(c)) ? QChar(u' ') : c;
    }
    return r;
}

void aturSatuBaris(QLineEdit *box)
{
    if (!box || box->validator())
        return;
    box->setValidator(new SaringSatuBaris(box));
}

void aturSatuBarisSemua(QWidget *jendela)
{
    if (!jendela)
        return;
    for (QLineEdit *box : jendela->findChildren<QLineEdit *>()) {
        // A spin box or a date picker reads its box by its own rules.
        if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        aturSatuBaris(box);
    }
}

} // namespace ui

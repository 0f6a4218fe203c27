#include "ui/KotakTanggal.h"

#include "app/Jam.h"
#include "data/Tanggal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace ui {

KotakTanggal::KotakTanggal(QWidget *parent) : QDateEdit(parent)
{
    lineEdit()->installEventFilter(this);
}

bool KotakTanggal::selaras() const
{
    return text() == textFromDateTime(dateTime());
}

QList<KotakTanggal::Medan> KotakTanggal::medan() const
{
    // The display format as literals and fields: lit, field, lit, field,
    // lit, field, lit.
    const QString f = displayFormat();
    QStringList lit{QString()};
    QString jenis;
    for (const data::BagianFormat &b : data::bagianFormat(f)) {
        if (b.medan.isNull()) {
            lit.last() += b.teks;
            continue;
        }
        if (b.n > 2 && b.medan != u'y') // a name: typed as any date box types it
            return {};
        jenis += b.medan;
        lit << QString();
    }
    if (jenis.size() != 3 || lit.at(1).isEmpty() || lit.at(2).isEmpty())
        return {};

    const QString t = text();
    if (!t.startsWith(lit.at(0)) || !t.endsWith(lit.at(3)))
        return {};
    QList<Medan> hasil;
    int pos = lit.at(0).size();
    for (int i = 0; i < 3; ++i) {
        const int akhir = i < 2 ? t.indexOf(lit.at(i + 1), pos) : t.size() - lit.at(3).size();
        if (akhir < pos)
            return {};
        hasil.append({pos, akhir - pos, jenis.at(i)});
        pos = akhir + (i < 2 ? lit.at(i + 1).size() : 0);
    }
    return hasil;
}

int KotakTanggal::medanDi(int posisi) const
{
    const QList<Medan> f = medan();
    for (int i = 0; i < f.size(); ++i) {
        if (posisi <= f.at(i).awal + f.at(i).panjang)
            return i;
    }
    return f.isEmpty() ? -1 : int(f.size()) - 1;
}

void KotakTanggal::tulis(const QString &teks, int kursor)
{
    // Written past the box's own reading, which would put another day in
    // place of a text that is not yet a whole date.
    const QSignalBlocker blok(lineEdit());
    lineEdit()->setText(teks);
    lineEdit()->setCursorPosition(kursor);
    m_sebelum = teks;
}

void KotakTanggal::pilihMedan(int i)
{
    const QList<Medan> f = medan();
    if (i < 0 || i >= f.size())
        return;
    m_medan = i;
    m_segar = true;
    const QSignalBlocker blok(lineEdit());
    lineEdit()->setSelection(f.at(i).awal, f.at(i).panjang);
}

void KotakTanggal::mulaiKetik()
{
    if (m_medan >= 0)
        return;
    QLineEdit *e = lineEdit();
    m_medan = medanDi(e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
    m_segar = true;
    m_majuSendiri = false;
    m_setelahPemisah = false;
}

void KotakTanggal::ketikAngka(QChar angka)
{
    const QList<Medan> f = medan();
    const Medan m = f.at(m_medan);
    QString t = text();
    QString isi = m_segar ? QString() : t.mid(m.awal, m.panjang);
    const int paling = m.jenis == u'y' ? 4 : 2;
    if (isi.size() >= paling)
        return; // a full field takes no more digits
    isi += angka;
    t.replace(m.awal, m.panjang, isi);
    m_segar = false;
    // A field is full at its last digit, or when no digit can follow the
    // first (a day from 4, a month from 2).
    const int nilai = angka.digitValue();
    const bool penuh = isi.size() == paling
                       || (isi.size() == 1 && ((m.jenis == u'd' && nilai > 3) || (m.jenis == u'M' && nilai > 1)));
    tulis(t, m.awal + int(isi.size()));
    m_setelahPemisah = false;
    m_majuSendiri = penuh && m_medan + 1 < f.size();
    if (m_majuSendiri)
        pilihMedan(m_medan + 1);
}

void KotakTanggal::ketikPemisah()
{
    // A run of separator characters (". " between the fields of 5. 7. 2019)
    // is one separator.
    if (m_setelahPemisah)
        return;
    m_setelahPemisah = true;
    // Right after a field moved on by itself, the separator belongs to it.
    if (m_majuSendiri) {
        m_majuSendiri = false;
        return;
    }
    if (m_medan + 1 < medan().size())
        pilihMedan(m_medan + 1);
}

void KotakTanggal::hapusMundur()
{
    m_majuSendiri = false;
    m_setelahPemisah = false;
    const QList<Medan> f = medan();
    Medan m = f.at(m_medan);
    QString t = text();
    if (m_segar && m.panjang > 0) {
        // The chosen field goes as a whole.
        t.remove(m.awal, m.panjang);
        m_segar = false;
        tulis(t, m.awal);
        return;
    }
    if (m.panjang == 0) {
        // From an empty field, back into the one before it.
        if (m_medan == 0)
            return;
        m = f.at(--m_medan);
        m_segar = false;
        if (m.panjang == 0) {
            tulis(t, m.awal);
            return;
        }
    }
    t.remove(m.awal + m.panjang - 1, 1);
    tulis(t, m.awal + m.panjang - 1);
}

bool KotakTanggal::ketik(QChar c)
{
    if (c.isDigit()) {
        ketikAngka(QChar(u'0' + c.digitValue()));
        return true;
    }
    if (!c.isNull() && !c.isLetterOrNumber() && (c.isPunct() || c.isSymbol() || c == u' ')) {
        ketikPemisah();
        return true;
    }
    return false;
}

void KotakTanggal::tempel(const QString &teks)
{
    const QString t = teks.trimmed();
    if (t.isEmpty() || isReadOnly())
        return;
    // Digits alone are typed into the fields, as the keys would type them;
    // any other text takes the place of the box's text as it is, to be read
    // whole when the box is left.
    if (medan().size() == 3 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) {
        mulaiKetik();
        for (const QChar c : t)
            ketik(c);
        return;
    }
    m_medan = -1;
    m_majuSendiri = false;
    m_setelahPemisah = false;
    tulis(t, int(t.size()));
}

bool KotakTanggal::tetapkan()
{
    m_medan = -1;
    if (selaras())
        return true;
    const data::BacaanTanggal b = data::BacaTanggal(text(), data::Penulis::Ketikan, app::hariIni());
    if (b && b.tanggal >= minimumDate() && b.tanggal <= maximumDate())
        setDate(b.tanggal);
    return selaras();
}

data::BacaanTanggal KotakTanggal::bacaan()
{
    tetapkan();
    return data::BacaTanggal(text(), data::Penulis::Ketikan, app::hariIni());
}

void KotakTanggal::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        tempel(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const QString t = e->text();
    const bool polos = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QChar c = t.size() == 1 ? t.at(0) : QChar();
    const bool angka = polos && c.isDigit();
    const bool pemisah = polos && !c.isNull() && !c.isLetterOrNumber() && (c.isPunct() || c.isSymbol() || c == u' ');
    const bool hapus = polos && e->key() == Qt::Key_Backspace;
    if ((angka || pemisah || hapus) && medan().size() == 3) {
        mulaiKetik();
        if (hapus)
            hapusMundur();
        else
            ketik(c);
        e->accept();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!selaras() && medan().size() == 3) {
            mulaiKetik();
            pilihMedan(qBound(0, m_medan + (e->key() == Qt::Key_Left ? -1 : 1), 2));
            m_majuSendiri = false;
            m_setelahPemisah = false;
            e->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only a whole date is stepped or confirmed.
        if (!tetapkan()) {
            e->accept();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        break;
    default:
        if (!selaras()) { // no other key edits a text that is not yet a date
            e->accept();
            return;
        }
        break;
    }
    m_medan = -1;
    QDateEdit::keyPressEvent(e);
}

void KotakTanggal::focusInEvent(QFocusEvent *e)
{
    m_medan = -1;
    m_majuSendiri = false;
    m_setelahPemisah = false;
    if (selaras()) {
        QDateEdit::focusInEvent(e);
        return;
    }
    {
        const QSignalBlocker blok(lineEdit());
        static_cast<QObject *>(lineEdit())->event(e);
    }
    QWidget::focusInEvent(e);
    const int n = int(medan().size());
    if (n > 0 && e->reason() != Qt::MouseFocusReason)
        pilihMedan(e->reason() == Qt::BacktabFocusReason ? n - 1 : 0);
}

bool KotakTanggal::focusNextPrevChild(bool next)
{
    // Tab moves between the fields of a whole date; from a text that is not
    // one, it leaves the box.
    if (!tetapkan())
        return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

void KotakTanggal::focusOutEvent(QFocusEvent *e)
{
    if (tetapkan()) {
        QDateEdit::focusOutEvent(e);
        return;
    }
    // The text stays as typed, to be mended: the line edit only hears that
    // it lost the focus.
    {
        const QSignalBlocker blok(lineEdit());
        static_cast<QObject *>(lineEdit())->event(e);
    }
    QWidget::focusOutEvent(e);
}

void KotakTanggal::wheelEvent(QWheelEvent *e)
{
    if (!tetapkan()) {
        e->accept();
        return;
    }
    QDateEdit::wheelEvent(e);
}

bool KotakTanggal::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (watched == lineEdit() && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
        // The X selection pasted by the middle button, as the keyboard's
        // paste is.
        QClipboard *papan = QGuiApplication::clipboard();
        if (t == QEvent::MouseButtonRelease && papan->supportsSelection()) {
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
            tempel(papan->text(QClipboard::Selection));
        }
        return true;
    }
    const bool tetikus = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick
                         || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove;
    if (tetikus && watched == lineEdit() && !selaras() && medan().size() == 3) {
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
            // A click picks the field to mend.
            auto *m = static_cast<QMouseEvent *>(event);
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
            pilihMedan(medanDi(lineEdit()->cursorPositionAt(m->position().toPoint())));
            m_majuSendiri = false;
            m_setelahPemisah = false;
        }
        return true;
    }
    return QDateEdit::eventFilter(watched, event);
}

QValidator::State KotakTanggal::validate(QString &input, int &pos) const
{
    // The box's own reading may mend a text (31/06 read as 30/06); the text
    // stays as it is and is read whole when the box is left.
    const QString asli = input;
    const int posAsli = pos;
    QValidator::State s = QDateEdit::validate(input, pos);
    if (input != asli) {
        input = asli;
        pos = posAsli;
        if (s == QValidator::Acceptable)
            s = QValidator::Intermediate;
    }
    // More than one character at once (the menu's Paste, a drop): the text
    // stays as it came, to be read whole, rather than being turned away and
    // leaving the day shown before in its place.
    if (s == QValidator::Invalid) {
        const qsizetype n = asli.size(), m = m_sebelum.size();
        qsizetype awal = 0, akhir = 0;
        while (awal < n && awal < m && asli.at(awal) == m_sebelum.at(awal))
            ++awal;
        while (akhir < n - awal && akhir < m - awal && asli.at(n - 1 - akhir) == m_sebelum.at(m - 1 - akhir))
            ++akhir;
        if (n - awal - akhir > 1)
            s = QValidator::Intermediate;
    }
    if (s != QValidator::Invalid)
        m_sebelum = input;
    return s;
}

void KotakTanggal::fixup(QString &input) const
{
    // A typed text is read whole by tetapkan, never mended into another day.
    if (medan().size() == 3)
        return;
    QDateEdit::fixup(input);
}

} // namespace ui

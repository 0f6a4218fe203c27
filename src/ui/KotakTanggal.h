#pragma once

#include "data/Tanggal.h"

#include <QDateEdit>

namespace ui {

// A date picker that takes an entry date typed as it is shown. Its digits go
// into the field being typed as they are typed: a field that is full (a day
// or a month of two digits, or of one that no second digit can follow, a
// year of four) moves on to the next by itself, and a separator typed right
// after that only moves on from the field that moved on; a separator typed
// into a field that is not full moves on from it; separator characters in a
// row (". " in 5. 7. 2019) are one separator. What is typed stays as it
// was typed until it is read, when the box is left, on Enter or when the
// window asks (bacaan): a text that names a day becomes the box's date, and
// any other text stays in the box, as typed, until it is mended. Nothing
// typed is replaced by another day. A text pasted with the keyboard or the
// middle button is taken the same way: digits alone are typed into the
// fields, any other text takes the place of the box's text, to be read whole.
// Text that comes in by another route (the menu's Paste, a drop) stays as it
// came, to be read with the rest. The calendar, the arrow keys and the wheel work as in any
// date box once the box holds a whole date.
class KotakTanggal : public QDateEdit
{
    Q_OBJECT
public:
    explicit KotakTanggal(QWidget *parent = nullptr);

    // The box's text read as a typed entry date; when it names a day the box
    // can hold, date() is that day from now on.
    data::BacaanTanggal bacaan();

    // Whether the text shows the box's own date, as the box writes it.
    bool selaras() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    struct Medan {
        int awal = 0;
        int panjang = 0;
        QChar jenis; // 'd', 'M' or 'y'
    };
    // The fields of the text, in the display format's order; empty when the
    // text does not stand in the format's shape (or the format names the
    // month, which the box then types as any date box does).
    QList<Medan> medan() const;
    int medanDi(int posisi) const;
    void mulaiKetik();
    void ketikAngka(QChar angka);
    void ketikPemisah();
    void hapusMundur();
    // Types `c` as a key would: a digit, a separator; false for any other.
    bool ketik(QChar c);
    void tempel(const QString &teks);
    void pilihMedan(int i);
    void tulis(const QString &teks, int kursor);
    // Reads the text; a day the box can hold becomes its date.
    bool tetapkan();

    int m_medan = -1;     // the field being typed; -1 between typings
    bool m_segar = true;  // the next digit replaces the field
    bool m_majuSendiri = false; // the last digit filled its field, which moved on
    bool m_setelahPemisah = false; // the last key typed was a separator
    mutable QString m_sebelum;  // the text the box held before the change validate is asked about
};

} // namespace ui

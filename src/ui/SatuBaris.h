#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// One-line boxes hold one line: whatever reaches them (pasted, dropped,
// committed by an input method or set by the program) has its line breaks and
// tabs turned into blanks, so a name is never stored over two lines and no
// key gets a line break in it.
namespace ui {

// `teks` as one line: every line break (LF, CR, CR LF as one, and the other
// line and paragraph separators) and every tab becomes one blank.
QString jadikanSatuBaris(const QString &teks);

// Puts the rule on `box`, unless it checks its input in its own way already
// (a validator of its own, as the box of a spin box or a date picker has).
void aturSatuBaris(QLineEdit *box);

// Puts the rule on every one-line box inside `jendela`: the text boxes and the
// typing parts of its lists. Every window of the program does this when it is
// first shown.
void aturSatuBarisSemua(QWidget *jendela);

} // namespace ui

#pragma once

#include "ui/PapanKetik.h"

class QLineEdit;

// A box for a short code-like text (a user name, a password): it holds only
// the characters a rule accepts, and no more of them than a limit, whichever
// way the text came in: typed, pasted with the keyboard, the mouse's middle
// button or the box's menu, dropped, committed by an input method, or set by
// the program.
namespace ui {

// Puts the rule on `box`. The characters `boleh` refuses are dropped from what
// comes in before the limit counts; of the rest, only as many as fit in
// `panjang` are taken, from the front, as typing them one by one would take
// them. The rule takes the place of the box's own length limit. Line breaks
// and tabs are characters like any other here: `boleh` decides.
void aturIsianTerbatas(QLineEdit *box, SaringKarakter boleh, int panjang);

} // namespace ui

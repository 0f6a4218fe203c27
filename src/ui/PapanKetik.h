#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

// Keyboard rules shared by the windows: the Enter chain, the character filters
// (the digit filter SaringAngka), and the F7 / F6 focus moves along a window's fixed chain.
namespace ui {

// True when a key press types a character into a box (Backspace and control
// characters included), as opposed to a caret move, Delete, Tab, Esc or a
// function key, which type nothing.
bool isTypedCharacter(const QKeyEvent *e);

// The digit filter: the characters an amount box takes, "0" to "9" (and,
// through aturSaring, Backspace).
bool SaringAngka(QChar c);

// Moves the focus to `to` when it can take it (enabled and shown); otherwise
// the focus stays where it is. Returns whether it moved.
bool pindahFokus(QWidget *to);

// Enter in `box` moves the focus to `next` (when it can take it); the Enter is
// then used up.
void aturEnter(QWidget *box, QWidget *next);
// A character filter: only characters `boleh` accepts, and Backspace, can be
// typed into `box` (after the Enter step); every other typed character, the
// control characters included, is dropped. It holds for characters composed by
// an input method (dead keys, compose sequences) as much as for typed keys.
// Pasted text is not filtered.
using SaringKarakter = std::function<bool(QChar)>;
void aturSaring(QWidget *box, SaringKarakter boleh);

// Only "0" to "9" and Backspace can be typed into `box` (after the Enter step).
void aturSaringAngka(QWidget *box);
// F7, when it goes down in `from`, moves the focus to `to`; auto-repeat moves on.
void aturF7(QWidget *from, QWidget *to);
// F6, when it comes up in `from`, moves the focus to `to`; the releases of an
// auto-repeating key are ignored, so holding F6 moves once, on release.
void aturF6(QWidget *from, QWidget *to);

// Runs `keyUp` on every key release in `box`, whatever the key (the search
// boxes list their rows on every key release); the key goes on as usual.
void aturKeyUp(QWidget *box, std::function<void()> keyUp);

// Called for a key that reached a box through its rules but which they did not
// use; lets a window add its own handling to a box (after the Enter step and
// the filter). Returning true uses the key up.
using KeyHook = std::function<bool(QKeyEvent *)>;
void aturKeyPress(QWidget *box, KeyHook hook);

} // namespace ui

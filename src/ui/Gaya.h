#pragma once

#include <QFont>
#include <QPalette>

class QColor;
class QWidget;

// The look the windows share.
namespace ui {

// The font of the windows' own controls, "MS Sans Serif" 8.25 pt (or a free
// stand-in), with every attribute set: nothing of a frame's script font
// reaches the controls inside it.
QFont hurufKontrol(bool tebal = false, double ukuran = 8.25);

// Sets one colour of a widget's palette.
void warnai(QWidget *w, QPalette::ColorRole role, const QColor &c);

} // namespace ui

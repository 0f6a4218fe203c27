#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Layout positions and sizes are written in twips (1440 to the inch) and
// turned into pixels by the screen's logical DPI.
namespace ui {

int tw(double twips);            // twips -> pixels
double keTwips(int pixels);      // pixels -> twips
QRect twRect(double left, double top, double width, double height);
QSize twSize(double width, double height);
QPoint twPoint(double left, double top);

// Places a widget at a position and size given in twips.
void letakkan(QWidget *w, double left, double top, double width, double height);

// The logical DPI used for the conversion (the primary screen's, 96 without one).
double logicalDpi();

} // namespace ui

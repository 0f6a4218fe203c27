/*
 * Converts twips to pixels and back at the primary screen's logical horizontal DPI, read again on
 * every call, and builds rectangles, sizes, points and widget geometry from twips, rounding each
 * value on its own.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace ui {

double logicalDpi()
{
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        const double dpi = s->logicalDotsPerInchX();
        if (dpi > 0)
            return dpi;
    }
    return 96.0;
}

int tw(double twips)
{
    // At 96 DPI, 1440 twips give 96 pixels and 15 twips one; lround rounds halves away from zero,
    // so 7.5 twips (0.5 px) gives 1.
    return int(std::lround(twips * logicalDpi() / 1440.0));
}

double keTwips(int pixels)
{
    return pixels * 1440.0 / logicalDpi();
}

QRect twRect(double left, double top, double width, double height)
{
    return QRect(tw(left), tw(top), tw(width), tw(height));
}

QSize twSize(double width, double height)
{
    return QSize(tw(width), tw(height));
}

QPoint twPoint(double left, double top)
{
    return QPoint(tw(left), tw(top));
}

void letakkan(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(twRect(left, top, width, height));
}

} // namespace ui

/*
 * Supplies the shared look of a window: a rounded, filled box, a background in the palette's
 * tool-tip colour, and the Proses button with a calculator icon painted at run time.
 */
#include "payroll/BlokPencarian.h"

#include "ui/Twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace payroll {
namespace {

// A small calculator.
QPixmap gambarProses()
{
    const int s = ui::tw(480);
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF badan(s * 0.18, s * 0.06, s * 0.64, s * 0.88);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(badan, s * 0.08, s * 0.08);
    p.setBrush(QColor(190, 230, 190));
    p.drawRect(QRectF(badan.left() + s * 0.08, badan.top() + s * 0.08, badan.width() - s * 0.16, s * 0.2));
    // Key side: the body's width less two 0.08 margins and two 0.04 gaps, divided by three: (0.64
    // - 0.16 - 0.08) / 3 is about 0.133 of the side. The three rows then end 0.84 below the body's
    // top, inside its 0.88 height.
    const double k = (badan.width() - s * 0.16 - s * 0.08) / 3.0;
    for (int baris = 0; baris < 3; ++baris) {
        for (int kolom = 0; kolom < 3; ++kolom) {
            p.setBrush(baris == 2 && kolom == 2 ? QColor(230, 120, 40) : QColor(235, 235, 235));
            p.drawRect(QRectF(badan.left() + s * 0.08 + kolom * (k + s * 0.04),
                              badan.top() + s * 0.36 + baris * (k + s * 0.04), k, k));
        }
    }
    return pm;
}

} // namespace

void KotakBulat::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = ui::tw(240);
    QPainterPath path;
    // Inset by half a pixel so the one-pixel outline falls on pixel centres and is not clipped at
    // the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    p.fillPath(path, QColor(255, 236, 200));
    p.setPen(QPen(QColor(160, 110, 40), 1));
    p.drawPath(path);
}

void warnaiLatar(QWidget *window)
{
    // Without this, the palette's Window colour is not painted behind the window.
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    window->setPalette(pal);
}

QPushButton *buatTombolProses(QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("cbtnProses"));
    b->setIcon(QIcon(gambarProses()));
    b->setIconSize(QSize(ui::tw(480), ui::tw(480)));
    b->setToolTip(QStringLiteral("Proses"));
    b->setAccessibleName(QStringLiteral("Proses"));
    // The focus rule thickens the border so keyboard focus still shows once the style sheet
    // replaces the button's native frame.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(255, 200, 140); border: 1px solid rgb(160, 110, 40);"
                                    " border-radius: 4px; }"
                                    "QPushButton:hover { background-color: rgb(255, 214, 165); }"
                                    "QPushButton:pressed { background-color: rgb(240, 176, 110); }"
                                    "QPushButton:focus { border: 2px solid rgb(60, 90, 160); }"));
    return b;
}

} // namespace payroll

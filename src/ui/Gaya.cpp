/*
 * Builds the controls' fully specified font and sets single palette colours on widgets.
 */
#include "ui/Gaya.h"

#include <QColor>
#include <QWidget>

namespace ui {

QFont hurufKontrol(bool tebal, double ukuran)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(ukuran);
    f.setItalic(false);
    f.setWeight(tebal ? QFont::Bold : QFont::Normal);
    f.setUnderline(false);
    return f;
}

void warnai(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    // Copied, changed and set back whole, so the other roles keep their colours.
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

} // namespace ui

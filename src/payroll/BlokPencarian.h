#pragma once

#include <QWidget>

class QPushButton;

namespace payroll {

// The rounded rectangle the search block of the payroll windows sits on.
class KotakBulat : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override;
};

// The payroll windows' background, the colour of tooltips.
void warnaiLatar(QWidget *window);

// The process button of the payroll windows: a calculator picture and no
// text; its name is its tip and its accessible name, "Proses".
QPushButton *buatTombolProses(QWidget *parent);

} // namespace payroll

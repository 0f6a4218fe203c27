#include "ui/Dialogs.h"

#include "ui/SatuBaris.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace ui {
namespace {

// The width a box needs to show its whole title. The window manager draws
// the title in a font of its own, commonly bold and larger than the
// program's, between the window's icon and its buttons; Qt's own allowance for
// them is too small for the program's title in a box with a short text.
int lebarJudul(const QWidget *box, const QString &judul)
{
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 1.25);
    const QFontMetrics fm(f);
    // The icon at the left and up to three buttons at the right, each about
    // a line high and a little more, and the margins.
    const int lebar = fm.horizontalAdvance(judul) + 6 * fm.height();
    const QScreen *layar = box->screen();
    return layar ? std::min(lebar, layar->availableGeometry().width() * 9 / 10) : lebar;
}

class RealDialogs : public Dialogs
{
public:
    Answer message(QWidget *parent, const Message &m) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(m.title);
        box.setText(m.text);
        switch (m.icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        switch (m.buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        case Buttons::YesNoDefaultNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
        }
        // The box is at least as wide as its whole title needs.
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
            grid->addItem(new QSpacerItem(lebarJudul(&box, m.title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
        }
    }

    QString input(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText) override
    {
        QInputDialog box(parent);
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setInputMode(QInputDialog::TextInput);
        box.setTextValue(defaultText);
        // Its box is a one-line box like every other.
        for (QLineEdit *e : box.findChildren<QLineEdit *>())
            aturSatuBaris(e);
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
    }
};

RealDialogs &real()
{
    static RealDialogs r;
    return r;
}

Dialogs *&installed()
{
    static Dialogs *d = nullptr;
    return d;
}

} // namespace

QString applicationTitle()
{
    return QStringLiteral("Sistem Informasi Kalvora");
}

Dialogs &Dialogs::current()
{
    return installed() ? *installed() : real();
}

void Dialogs::install(Dialogs *service)
{
    installed() = service;
}

Answer message(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons)
{
    return Dialogs::current().message(parent, Message{text, title.isEmpty() ? applicationTitle() : title, icon, buttons});
}

QString inputBox(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText)
{
    return Dialogs::current().input(parent, prompt, title.isEmpty() ? applicationTitle() : title, defaultText);
}

FakeDialogs::FakeDialogs() : m_previous(installed())
{
    Dialogs::install(this);
}

FakeDialogs::~FakeDialogs()
{
    Dialogs::install(m_previous);
}

Answer FakeDialogs::message(QWidget *, const Message &m)
{
    messages << m;
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    if (m.buttons == Buttons::Ok)
        return Answer::Ok;
    if (m.buttons == Buttons::YesNo || m.buttons == Buttons::YesNoDefaultNo)
        return m_fallback == Answer::Ok ? Answer::Yes : (m_fallback == Answer::Cancel ? Answer::No : m_fallback);
    return m_fallback;
}

QString FakeDialogs::input(QWidget *, const QString &prompt, const QString &title, const QString &defaultText)
{
    inputs << InputCall{prompt, title, defaultText};
    return m_inputs.isEmpty() ? QString() : m_inputs.takeFirst();
}

} // namespace ui

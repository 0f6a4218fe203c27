#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace ui {
namespace {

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
        }
        switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
        }
    }

    QString input(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
        return ok ? text : QString();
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
    if (m.buttons == Buttons::YesNo)
        return m_fallback == Answer::Ok ? Answer::Yes : (m_fallback == Answer::Cancel ? Answer::No : m_fallback);
    return m_fallback;
}

QString FakeDialogs::input(QWidget *, const QString &prompt, const QString &title, const QString &defaultText)
{
    inputs << InputCall{prompt, title, defaultText};
    return m_inputs.isEmpty() ? QString() : m_inputs.takeFirst();
}

} // namespace ui

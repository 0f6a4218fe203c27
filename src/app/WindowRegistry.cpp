/*
 * Keeps one factory per window name and one weak pointer per loaded window, so each name has at
 * most one live window at a time.
 */
#include "app/WindowRegistry.h"

#include "ui/Form.h"

namespace app {

WindowRegistry &WindowRegistry::instance()
{
    // A function-local static, built on first use and shared by every caller.
    static WindowRegistry r;
    return r;
}

void WindowRegistry::daftar(const QString &nama, Factory factory)
{
    m_factories.insert(nama, std::move(factory));
}

ui::Form *WindowRegistry::jendela(const QString &nama) const
{
    // The QPointer of a deleted window reads null, so a closed window counts as not loaded.
    return m_open.value(nama).data();
}

ui::Form *WindowRegistry::tampilkan(const QString &nama, QWidget *owner)
{
    if (ui::Form *w = jendela(nama)) {
        if (w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    const auto f = m_factories.constFind(nama);
    if (f == m_factories.constEnd())
        return nullptr;
    ui::Form *w = (*f)(owner);
    w->setObjectName(nama);
    // A refused load deletes the window and records nothing, so the next call builds it again.
    if (!w->Form_Load()) {
        delete w;
        return nullptr;
    }
    m_open.insert(nama, w);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void WindowRegistry::clear()
{
    m_factories.clear();
    m_open.clear();
}

} // namespace app

#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace ui {
class Form;
}

namespace app {

// Every window class has one instance. Showing a window that is not loaded
// creates it, runs its load and shows it; showing one that is open only brings
// it to the front (its load does not run again). A closed window is gone, so
// the next showing loads it afresh.
class WindowRegistry
{
public:
    using Factory = std::function<ui::Form *(QWidget *owner)>;

    static WindowRegistry &instance();

    void daftar(const QString &nama, Factory factory);
    bool terdaftar(const QString &nama) const { return m_factories.contains(nama); }

    // Shows the window `nama`; a new window is owned by `owner` (stays above
    // it), or has none. Returns the window, or nullptr when it is unknown or
    // its load refused to open it. Never waits for the window.
    ui::Form *tampilkan(const QString &nama, QWidget *owner = nullptr);

    // The loaded instance of `nama`, or nullptr.
    ui::Form *jendela(const QString &nama) const;

    // Forgets every factory (tests).
    void clear();

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<ui::Form>> m_open;
};

// Registers every window of the program.
void daftarSemuaJendela();

} // namespace app

#include "app/Aplikasi.h"
#include "app/MDIFrmMain.h"
#include "app/WindowRegistry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication a(argc, argv);
    app::siapkanAplikasi();
    app::daftarSemuaJendela();

    auto *main = new app::MDIFrmMain; // deletes itself when closed
    main->showMaximized();
    // The process ends when its last window has closed.
    return a.exec();
}

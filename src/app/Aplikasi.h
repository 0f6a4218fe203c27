#pragma once

class QLocale;

// Settings every run of the program shares, the tests included: the style,
// the application's names, the stand-ins for fonts this system lacks, and
// Qt's own dialogs in Indonesian where the regional setting is Indonesian.
namespace app {
void siapkanAplikasi();

// Installs the program's Indonesian for the texts of Qt's own dialogs (the
// save and print dialogs, the buttons of every box) when `lokal` is
// Indonesian; whether it is installed.
bool pasangTerjemahanQt(const QLocale &lokal);
}

/*
 * Registers frmAbout by name; each request builds a new one for the given owner.
 */
#include "app/WindowRegistry.h"
#include "app/frmAbout.h"

namespace app {

void daftarJendelaApp(WindowRegistry &r)
{
    r.daftar(QStringLiteral("frmAbout"), [](QWidget *owner) -> ui::Form * { return new frmAbout(owner); });
}

} // namespace app

/*
 * Registers the login and change-login windows with the window registry, each built by a factory
 * parented to the given owner.
 */
#include "access/frmGantiLogin.h"
#include "access/frmLogin.h"
#include "app/WindowRegistry.h"

namespace app {

void daftarJendelaAkses(WindowRegistry &r)
{
    r.daftar(QStringLiteral("frmLogin"), [](QWidget *owner) -> ui::Form * { return new access::frmLogin(owner); });
    r.daftar(QStringLiteral("frmGantiLogin"),
             [](QWidget *owner) -> ui::Form * { return new access::frmGantiLogin(owner); });
}

} // namespace app

#include "access/frmLogin.h"
#include "app/WindowRegistry.h"

namespace app {

void daftarJendelaAkses(WindowRegistry &r)
{
    r.daftar(QStringLiteral("frmLogin"), [](QWidget *owner) -> ui::Form * { return new access::frmLogin(owner); });
}

} // namespace app

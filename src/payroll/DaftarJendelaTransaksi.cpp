#include "app/WindowRegistry.h"
#include "payroll/frmTransaksi.h"

namespace app {

void daftarJendelaTransaksi(WindowRegistry &r)
{
    r.daftar(QStringLiteral("frmTransaksi"), [](QWidget *owner) -> ui::Form * { return new payroll::frmTransaksi(owner); });
}

} // namespace app

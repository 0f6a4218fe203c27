#include "app/WindowRegistry.h"
#include "payroll/frmLapGaji.h"

namespace app {

void daftarJendelaCetak(WindowRegistry &r)
{
    // Opened from Cetak > Cetak Gaji, modeless and without an owner.
    r.daftar(QStringLiteral("frmLapGaji"), [](QWidget *owner) -> ui::Form * { return new payroll::frmLapGaji(owner); });
}

} // namespace app

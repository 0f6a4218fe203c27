/*
 * Registers the two transaction windows with the window registry, each under its class name, built
 * by a factory that passes on the owner widget.
 */
#include "app/WindowRegistry.h"
#include "payroll/frmTransaksi.h"
#include "payroll/frmUpdateTransaksi.h"

namespace app {

void daftarJendelaTransaksi(WindowRegistry &r)
{
    r.daftar(QStringLiteral("frmTransaksi"), [](QWidget *owner) -> ui::Form * { return new payroll::frmTransaksi(owner); });
    r.daftar(QStringLiteral("frmUpdateTransaksi"),
             [](QWidget *owner) -> ui::Form * { return new payroll::frmUpdateTransaksi(owner); });
}

} // namespace app

/*
 * Registers each of the five register windows under its class name with a factory that builds it
 * for a given owner, so the window registry can create any of them from that name alone.
 */
#include "app/WindowRegistry.h"
#include "registers/frmDataPeg.h"
#include "registers/frmDtWilayah.h"
#include "registers/frmJabatan.h"
#include "registers/frmTunjangan.h"
#include "registers/frmUnitKerja.h"

namespace app {

void daftarJendelaRegister(WindowRegistry &r)
{
    // Each factory only constructs the window; it neither loads it nor shows it.
    r.daftar(QStringLiteral("frmDataPeg"), [](QWidget *owner) -> ui::Form * { return new registers::frmDataPeg(owner); });
    r.daftar(QStringLiteral("frmJabatan"), [](QWidget *owner) -> ui::Form * { return new registers::frmJabatan(owner); });
    r.daftar(QStringLiteral("frmTunjangan"),
             [](QWidget *owner) -> ui::Form * { return new registers::frmTunjangan(owner); });
    r.daftar(QStringLiteral("frmDtWilayah"),
             [](QWidget *owner) -> ui::Form * { return new registers::frmDtWilayah(owner); });
    r.daftar(QStringLiteral("frmUnitKerja"),
             [](QWidget *owner) -> ui::Form * { return new registers::frmUnitKerja(owner); });
}

} // namespace app

#include "app/WindowRegistry.h"

namespace app {

// Each part of the program registers its own windows.
void daftarJendelaAkses(WindowRegistry &r);     // src/access
void daftarJendelaRegister(WindowRegistry &r);  // src/registers
void daftarJendelaTransaksi(WindowRegistry &r); // src/payroll
void daftarJendelaCetak(WindowRegistry &r);     // src/payroll (salary printing)
void daftarJendelaApp(WindowRegistry &r);       // src/app (About)

void daftarSemuaJendela()
{
    WindowRegistry &r = WindowRegistry::instance();
    daftarJendelaAkses(r);
    daftarJendelaRegister(r);
    daftarJendelaTransaksi(r);
    daftarJendelaCetak(r);
    daftarJendelaApp(r);
}

} // namespace app

#include "app/WindowRegistry.h"

namespace app {

void daftarJendelaTransaksi([[maybe_unused]] WindowRegistry &r)
{
}

} // namespace app

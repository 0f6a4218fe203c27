#include "app/WindowRegistry.h"

namespace app {

void daftarJendelaAkses([[maybe_unused]] WindowRegistry &r)
{
}

} // namespace app

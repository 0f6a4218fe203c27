#include "app/WindowRegistry.h"

namespace app {

void daftarJendelaRegister([[maybe_unused]] WindowRegistry &r)
{
}

} // namespace app

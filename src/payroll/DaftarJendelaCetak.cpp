#include "app/WindowRegistry.h"

namespace app {

void daftarJendelaCetak([[maybe_unused]] WindowRegistry &r)
{
}

} // namespace app

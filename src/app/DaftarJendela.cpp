#include "app/WindowRegistry.h"

namespace app {

// One line per window: its name and how to build it.
void daftarSemuaJendela()
{
    [[maybe_unused]] WindowRegistry &r = WindowRegistry::instance();
}

} // namespace app

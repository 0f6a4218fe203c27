#pragma once

// Settings every run of the program shares, the tests included: the style,
// the application's names and the stand-ins for fonts this system lacks.
namespace app {
void siapkanAplikasi();
}

#include "app/WindowRunner.h"

namespace app {
// The window comes with the presentation layer; until then there is no display to open.
int runWindow(const Options&, engine::Runtime&) { return -1; }
}  // namespace app

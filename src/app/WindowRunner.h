#pragma once
#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

// Opens the window and runs the frame loop until quit (or `frames`). Returns the exit code.
// Returns -1 without touching the runtime when no display can be opened.
int runWindow(const Options& options, engine::Runtime& runtime);

}  // namespace app

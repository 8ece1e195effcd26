#pragma once
#include <functional>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

// Opens the window and runs the frame loop until quit (or `frames`), with the sound device the
// caller lent the runtime (pausing pauses it). Returns the exit code.
// Returns -1 without touching the runtime when no display can be opened.
// `alongside` (opening the sound device, say) runs on a thread of its own while the renderer
// is made, and has finished before the first frame; it is not run when no window opens. It may
// start SDL subsystems of its own, not video or input.
//
// In the browser the page drives the loop, one frame per display frame, and this call never
// returns: `ended` is called with the exit code when the loop is over, and the program exits
// with what it returns. On the desktop `ended` is not called.
int runWindow(const Options& options, engine::Runtime& runtime, const std::function<void()>& alongside = {},
              const std::function<int(int)>& ended = {});

// Whether a window can be shown: the video system starts, on a real display or on the
// offscreen driver when that was asked for. What the system's libraries print while they look
// for a display is held back.
bool displayAvailable();

}  // namespace app

#pragma once

namespace game {
// Shown in the settings popup and the log at start-up.
const char* gameVersion();
}  // namespace game

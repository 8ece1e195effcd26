#include "game/core/GameVersion.h"

namespace game {
const char* gameVersion() { return "0.1.0"; }
}  // namespace game

#include "game/core/GameVersion.h"

namespace game {
// The build gives the project's version; a file compiled on its own still names one.
#ifndef BOWDUEL_VERSION
#define BOWDUEL_VERSION "0.1.0"
#endif
const char* gameVersion() { return BOWDUEL_VERSION; }
}  // namespace game

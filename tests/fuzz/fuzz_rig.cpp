// Arbitrary text as the character layout file: it is used or refused with a message naming the
// file, and a refused file leaves what the caller held, never a crash or a half-read layout.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/scenes/RigLayoutTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    game::RigLayout r;
    std::string error;
    bool ok = game::RigLayout::parseText(text, "rig.json", r, error);
    if (!ok && error.rfind("rig.json: ", 0) != 0) __builtin_trap();
    if (!ok && !r.parts.empty()) __builtin_trap();
    if (ok && !(r.rootScale > 0.f)) __builtin_trap();
    // A rig that is used names the parts the game reaches by id.
    if (ok && (!r.part("body") || !r.part("arrowParrent"))) __builtin_trap();
    // Every part's parent comes before it, so walking up from any part ends.
    for (auto& p : r.parts) (void)r.pathFromBody(p.id);
    return 0;
}

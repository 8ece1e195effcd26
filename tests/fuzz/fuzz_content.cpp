// Arbitrary text as each content table: the loader reports, never crashes or reads out of range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ShippedContent.h"
#include "game/data/GameContent.h"

namespace {
const char* const kFiles[] = {game::GameContent::kHeroes,  game::GameContent::kWeapons,
                              game::GameContent::kEnemies, game::GameContent::kMissions,
                              game::GameContent::kLucky,   game::GameContent::kAchievements,
                              game::GameContent::kProfile, game::GameContent::kDailyGift};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the table; the rest is its text, read over the shipped tables.
    const char* file = kFiles[data[0] % 8];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    game::GameContent g = fuzzsupport::shipped();
    std::vector<std::string> errors;
    bool ok = game::loadContentText(file, text, g, errors);
    if (ok != errors.empty()) __builtin_trap();
    // Whatever was read, the whole check runs over it without harm.
    errors.clear();
    game::checkContent(g, errors);
    return 0;
}

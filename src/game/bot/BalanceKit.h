#pragma once
#include <string>
#include <string_view>

#include "game/data/GameContent.h"

namespace game {

// What the hero carries into a balance run. `start` is a fresh profile, exactly as a first start
// stores it. `best` is a player who has bought everything and upgraded it to the top of the
// upgrade tables: the strongest hero at its top damage and hit-point levels, the best bow at its
// top level, equipped. Only the equipment changes; coins, gems and counters stay the starting
// profile's, so the two kits differ in nothing a battle could buy.
enum class BalanceKit { start, best };

// "start" or "best".
const char* balanceKitName(BalanceKit kit);
// Reads a kit's name; false for anything else.
bool parseBalanceKit(std::string_view text, BalanceKit& kit);

// The upgrade tables give one gain per tier of ten levels, ten tiers: at level 100 every tier is
// bought, and each later level only repeats the last gain. That is the top level of a kit.
constexpr int kKitTopLevel = 100;

// The hero the best kit plays: the one with the most damage times hit points at the top levels
// (the later one of equals). -1 when the table has no hero.
int strongestHero(const HeroData& heroes);
// The bow the best kit plays: the one that throws the most arrows at a release (a doubling bow
// throws two), then the one the shop shows with the most damage at the top level, then the later
// one. -1 when the table has no bow.
int bestBow(const WeaponesData& weapons);

// The profile a kit plays with: the content's starting profile, changed for `best` as above
// (every hero and weapon owned, the furthest level unlocked).
GameData balanceKitProfile(const GameContent& content, BalanceKit kit);

}  // namespace game

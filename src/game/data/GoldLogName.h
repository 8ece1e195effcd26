/*
 * Gives each listed reason for a coin change one fixed text, so code can name a reason by constant
 * instead of repeating the literal. The constants are inline, so every includer shares one
 * definition, and they point at string literals that last for the whole run.
 */
#pragma once

namespace game {

// Names of the reasons for a change of the coin balance; each value is its own name.
namespace GoldLogName {
// The compiler does not check that a text matches its constant's name, so change both together.
inline constexpr const char* INGAME_UPGRADE_BOW = "INGAME_UPGRADE_BOW";
inline constexpr const char* INGAME_UPGRADE_HERO = "INGAME_UPGRADE_HERO";
inline constexpr const char* INGAME_UPGRADE_SUPERSKILL = "INGAME_UPGRADE_SUPERSKILL";
inline constexpr const char* WATCH_VIDEO_X4 = "WATCH_VIDEO_X4";
inline constexpr const char* COMPENSATION = "COMPENSATION";
inline constexpr const char* RECEIVE_LEVEL_PASS = "RECEIVE_LEVEL_PASS";
inline constexpr const char* COIN_EARN_LEVEL = "COIN_EARN_LEVEL";
inline constexpr const char* COIN_SPIN = "COIN_SPIN";
// A different text from INGAME_UPGRADE_BOW, which keeps the two reasons apart.
inline constexpr const char* UPGRADE_BOW = "UPGRADE_BOW";
inline constexpr const char* UPGRADE_HERO = "UPGRADE_HERO";
inline constexpr const char* UPGRADE_SUPERSKILL = "UPGRADE_SUPERSKILL";
inline constexpr const char* UNLOCK_BOW = "UNLOCK_BOW";
inline constexpr const char* UNLOCK_HERO = "UNLOCK_HERO";
inline constexpr const char* BUY_DEAL = "BUY_DEAL";
inline constexpr const char* SPIN_GIFT = "SPIN_GIFT";
inline constexpr const char* NOTIFICATION_COMEBACK = "NOTIFICATION_COMEBACK";
inline constexpr const char* ACHIEVEMENT_COIN = "ACHIEVEMENT_COIN";
inline constexpr const char* DAILY_GIFT = "DAILY_GIFT";
inline constexpr const char* WATCH_VIDEO_FROM_CHEAST = "WATCH_VIDEO_FROM_CHEAST";
inline constexpr const char* WATCH_VIDEO_ENEMY_DIE = "WATCH_VIDEO_ENEMY_DIE";
}  // namespace GoldLogName

}  // namespace game

/*
 * Holds the keys under which the game looks up its translated messages, and the full list of keys
 * that the localization table must cover. The game's messages take their key from a constant in
 * Term, or from Term::weekdays by index. kAllTerms spells the same keys out again as literals, its
 * first thirteen entries being the six constants and the seven weekdays, and then adds the label
 * keys. Nothing in the code ties the two together, so a new constant also needs an entry in
 * kAllTerms and a larger array size. A size set too high would compile and leave empty keys at the
 * end, while one set too low does not compile.
 */
#pragma once
#include <array>
#include <string_view>

namespace game {

// Localization term keys. Case-sensitive and used exactly as written, leading underscores included.
namespace Term {
// Looked up by the game's own messages.
inline constexpr const char* NOT_ENOUGH_COIN = "NOT_ENOUGH_COIN";
// The value is a key and not a sentence to show: the words come from the localization table.
// TextGame::video_notReady holds a fixed text of its own in two languages, and neither header
// refers to the other, so editing that text leaves the wording behind this key as it was.
inline constexpr const char* VIDEO_NOT_READY = "VIDEO_NOT_READY";
// Renaming a key takes an edit in both places. If only this literal changed, the game would look
// up the new key while kAllTerms still demanded the old one, here its third entry, and a table
// that satisfies the list could lack the key in use. The table's own entries need the same change.
inline constexpr const char* PLAY_MAX_LEVEL = "PLAY_MAX_LEVEL";
// The constants are plain character pointers, so == between two of them compares addresses and not
// letters. The entries of kAllTerms are string views: kAllTerms[3] == Term::GET_GIFT_SUCCESS
// converts the pointer and compares the characters. Wrap one side in std::string_view when
// comparing a constant with text from elsewhere.
inline constexpr const char* GET_GIFT_SUCCESS = "GET_GIFT_SUCCESS";
// The identifier copies the key letter for letter, mixed case included. DAILY_GIFT_RECEIVED would
// be a different key, and _DAILY_GIFTS in kAllTerms is a separate term as well, so do not bring
// the spelling into line with the upper-case constants around it.
inline constexpr const char* Daily_gift_received = "Daily_gift_received";
// The weekday that goes with this message is picked by position in the array below, from 0 for
// Monday to 6 for Sunday. A day number that counts from Sunday as 0 must be shifted first, for
// example with (day + 6) % 7: Sunday 0 becomes 6 and Monday 1 becomes 0. The array does no range
// check through [], so the index must stay within 0 to 6.
inline constexpr const char* Please_wait_until = "Please_wait_until";
// Weekday names of the calendar's "Please_wait_until" message, Monday first.
inline constexpr std::array<const char*, 7> weekdays{"_Monday", "_Tuesday",  "_Wednesday", "_Thursday",
                                                     "_Friday", "_Saturday", "_Sunday"};
}  // namespace Term

// Every term the localization table must offer in each language: the ones above and those the
// screens' labels use.
inline constexpr std::array<std::string_view, 92> kAllTerms{"NOT_ENOUGH_COIN",
                                                            "VIDEO_NOT_READY",
                                                            "PLAY_MAX_LEVEL",
                                                            "GET_GIFT_SUCCESS",
                                                            "Daily_gift_received",
                                                            "Please_wait_until",
                                                            "_Monday",
                                                            "_Tuesday",
                                                            "_Wednesday",
                                                            "_Thursday",
                                                            "_Friday",
                                                            "_Saturday",
                                                            "_Sunday",
                                                            "BOSS_COMING",
                                                            "BOW",
                                                            "COMEBACK",
                                                            "DAILY_SPIN_EACH_DAY!",
                                                            "DEFEATED",
                                                            "EQIUP",
                                                            "HAVING_FUN",
                                                            "Hero",
                                                            "IF_YOU_LIKE",
                                                            "IMPORTANT",
                                                            "LEVEL_REWARD",
                                                            "Max",
                                                            "NO_THANK",
                                                            "PLEASE_COMEBACK_GET_REWARD",
                                                            "REFUNDED",
                                                            "Select_hero",
                                                            "TAP_TO_START",
                                                            "VIDEO_REWARD",
                                                            "WANTED",
                                                            "WANT_TO_EXIT",
                                                            "YOUR_SCORE",
                                                            "YOU_DIED",
                                                            "_ACHIVEMENT",
                                                            "_BEST",
                                                            "_CANCEL",
                                                            "_CLAIM",
                                                            "_COIN",
                                                            "_CONTINUE",
                                                            "_DAILY_GIFTS",
                                                            "_DONE",
                                                            "_LEVEL_FM",
                                                            "_MUSIC",
                                                            "_OK",
                                                            "_QUIT",
                                                            "_RATE_US",
                                                            "_RESUME",
                                                            "_SETTING",
                                                            "_SOUND",
                                                            "_SPIN",
                                                            "_UPGRADE",
                                                            "_Watch",
                                                            "_language",
                                                            "_vibrate",
                                                            "wanted_kill_all",
                                                            "ATTACK_BOOST",
                                                            "ATTACK_BOOST_DES",
                                                            "HP_BOOST",
                                                            "HP_BOOST_DES",
                                                            "YOU_RECEIVE",
                                                            "COIN_CONST",
                                                            "UP_TO",
                                                            "BONUS_ATTACK",
                                                            "BONUS_DEFENSE",
                                                            "DURATION",
                                                            "COOLDOWN",
                                                            "NOT_MONEY",
                                                            "MISSION_1",
                                                            "DES_MISSION_1",
                                                            "MISSION_2",
                                                            "MISSION_3",
                                                            "MISSION_4",
                                                            "DES_MISSION_2",
                                                            "DES_MISSION_3",
                                                            "DES_MISSION_4",
                                                            "THANK_FOR_RATING",
                                                            "Coming_soon",
                                                            "Unlock",
                                                            "ATTACK_POINT",
                                                            "HP_POINT",
                                                            "LEVEL",
                                                            "UNLOCK_SUCCESS",
                                                            "BUY_SUCCESS",
                                                            "War",
                                                            "mission_not_completed",
                                                            "des_lighting_bow",
                                                            "des_freezing_bow",
                                                            "des_curse_bow",
                                                            "des_burning_bow",
                                                            "SURVIVAL_MODE"};

}  // namespace game

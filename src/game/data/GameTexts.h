#pragma once
#include <array>
#include <string>

namespace engine {
class Localization;
struct Services;
}  // namespace engine

namespace game {

// A text the game writes on a screen itself: the term key it is looked up by and its English
// words. The English stays exactly as written here; the other languages give their own under the
// key. A text with "{n}" carries a number: each language places it where its own words want it.
struct GameText {
    const char* key;
    const char* english;
};

// The texts, as (name, term key, English). One table, so the list the tests walk and the
// constants the code uses cannot drift apart.
#define BOWDUEL_GAME_TEXTS(X)                                                                              \
    X(DailyWait, "DAILY_WAIT", "Wait")                                                                     \
    X(DailyDone, "DAILY_DONE", "Done")                                                                     \
    X(DailyMiss, "DAILY_MISS", "Miss")                                                                     \
    X(DailyGet, "DAILY_GET", "Get")                                                                        \
    X(DailyWatchAsk, "DAILY_WATCH_ASK", "Would you like to watch a short video to receive a gift?")        \
    X(SpinFree, "SPIN_FREE", "FREE")                                                                       \
    X(SpinButton, "SPIN_BUTTON", "SPIN")                                                                   \
    X(SpinWatchToSpin, "SPIN_WATCH_TO_SPIN", "WATCH TO SPIN")                                              \
    X(SpinPleaseWait, "SPIN_PLEASE_WAIT", "Please Wait")                                                   \
    X(AchieCompleted, "ACHIE_COMPLETED", "Completed")                                                      \
    X(AchieCompletedToast, "ACHIE_COMPLETED_TOAST", "Achievement completed")                               \
    X(AchieNotYet, "ACHIE_NOT_YET", "You have not completed your achievements.")                           \
    X(ShopNotEnoughGem, "SHOP_NOT_ENOUGH_GEM", "Not enough Gem")                                           \
    X(ShopNotEnoughGold, "SHOP_NOT_ENOUGH_GOLD", "Not enough Gold")                                        \
    X(ShopNotEnoughCoin, "SHOP_NOT_ENOUGH_COIN", "Not enough Coin")                                        \
    X(ShopHeroUnlocked, "SHOP_HERO_UNLOCKED", "Unlock Hero Success!\n Do you want to use this Hero now?")  \
    X(ShopWeaponUnlocked, "SHOP_WEAPON_UNLOCKED", "Unlock success!\n Do you want to use this weapon now?") \
    X(ShopNeedLevel3, "SHOP_NEED_LEVEL_3", "You need passed level 3 in adventure mode to unlock weapon!")  \
    X(ShopNeedLevel5, "SHOP_NEED_LEVEL_5", "You need passed level 5 in adventure mode to unlock weapon!")  \
    X(ShopNumArrow, "SHOP_NUM_ARROW", "NUM ARROW:")                                                        \
    X(ShopArrow, "SHOP_ARROW", "ARROW:")                                                                   \
    X(ShopNotStored, "SHOP_NOT_STORED",                                                                    \
      "The game could not be saved, so nothing was paid.\n Please try again.")                             \
    X(HomeSpinPaidCoinsFm, "HOME_SPIN_PAID_COINS_FM", "Your last spin's prize is paid: {n} coins")         \
    X(HomeSpinPaidGemsFm, "HOME_SPIN_PAID_GEMS_FM", "Your last spin's prize is paid: {n} gems")            \
    X(RateStoreFailed, "RATE_STORE_FAILED", "The store page could not be opened")                          \
    X(AdTitle, "AD_TITLE", "Advertisement")                                                                \
    X(AdTitleRewarded, "AD_TITLE_REWARDED", "Rewarded video")                                              \
    X(AdRewardEarned, "AD_REWARD_EARNED", "Reward earned - close the video")                               \
    X(AdOver, "AD_OVER", "Advert over - close it")                                                         \
    X(AdRewardInFm, "AD_REWARD_IN_FM", "Reward in {n} s (closing now forgoes it)")                         \
    X(AdEndsInFm, "AD_ENDS_IN_FM", "Advert ends in {n} s")                                                 \
    X(BattleLevelFm, "BATTLE_LEVEL_FM", "Level : {n}")                                                     \
    X(BattleScoreFm, "BATTLE_SCORE_FM", "Score : {n}")                                                     \
    X(BattleCoinFm, "BATTLE_COIN_FM", "Coin : {n}")                                                        \
    X(BattleVictory, "BATTLE_VICTORY", "Victory!!!")                                                       \
    X(BattleLose, "BATTLE_LOSE", "You Lose!")                                                              \
    X(BattleSkillUsed, "BATTLE_SKILL_USED", "Skill used!")                                                 \
    X(BattleHpFull, "BATTLE_HP_FULL", "HP is full!")                                                       \
    X(BattleOneContinue, "BATTLE_ONE_CONTINUE", "You can only watch the video once per play!")             \
    X(BattleBoss, "BATTLE_BOSS", "BOSS")                                                                   \
    X(BattleContinueAsk, "BATTLE_CONTINUE_ASK", "Continue?")                                               \
    X(BattleWatchVideo, "BATTLE_WATCH_VIDEO", "Watch video")                                               \
    X(BattleNoThanks, "BATTLE_NO_THANKS", "No thanks")                                                     \
    X(BattleDoubleCoins, "BATTLE_DOUBLE_COINS", "x2 Coins")                                                \
    X(BattleReplay, "BATTLE_REPLAY", "Replay")                                                             \
    X(BattleNext, "BATTLE_NEXT", "Next")                                                                   \
    X(BattleHome, "BATTLE_HOME", "Home")                                                                   \
    X(PauseTitle, "PAUSE_TITLE", "Paused")                                                                 \
    X(PauseResume, "PAUSE_RESUME", "Press Esc or click to resume")

namespace GameTexts {
#define BOWDUEL_GAME_TEXT_CONSTANT(name, key, english) inline constexpr GameText name{key, english};
BOWDUEL_GAME_TEXTS(BOWDUEL_GAME_TEXT_CONSTANT)
#undef BOWDUEL_GAME_TEXT_CONSTANT

#define BOWDUEL_GAME_TEXT_ENTRY(name, key, english) GameText{key, english},
inline constexpr std::array kAll{BOWDUEL_GAME_TEXTS(BOWDUEL_GAME_TEXT_ENTRY)};
#undef BOWDUEL_GAME_TEXT_ENTRY

// The text in the current language: the table's entry under the key, or the English words when the
// language lacks it or there is no table (so the English never hangs on a file).
std::string get(const engine::Localization* table, const GameText& text);
std::string get(const engine::Services* services, const GameText& text);
// The same with its "{n}" replaced by `n`.
std::string get(const engine::Services* services, const GameText& text, const std::string& n);
std::string get(const engine::Services* services, const GameText& text, long long n);
}  // namespace GameTexts

}  // namespace game

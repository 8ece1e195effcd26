#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AchievementPopup;
class BattlePause;
class DailyGift;
class BattleWallet;
class RateUs;
class RedNodeControl;
class RewardPopup;
class Spin;
class UiFocus;
class VideoRewardPopup;

// Scene content of the reward screens, on the UI kit with places from layouts/rewards.json:
// the home screen's gift calendar, lucky wheel and achievements with their badges, and the
// battle's end-of-level reward, daily video ladder and rating prompt. Each popup is built
// inactive under a UI parent (a canvas of its own on "Popup" keeps it above the screen) and is
// opened by activating its object.
struct RewardsUi {
    // A red dot at the top-right corner of a button, of the given kind.
    static RedNodeControl* addBadge(engine::GameObject* button, int type);

    static DailyGift* buildDailyGift(engine::GameObject* parent, RedNodeControl* badge,
                                     engine::GameObject* fade = nullptr);
    static Spin* buildSpin(engine::GameObject* parent, engine::GameObject* fade = nullptr);
    static AchievementPopup* buildAchievements(engine::GameObject* parent, RedNodeControl* badge,
                                               engine::GameObject* fade = nullptr);

    // Hangs on the home screen, at every build: the daily gift, lucky wheel and achievements
    // buttons in the places it leaves for them, the two badges, and the three popups (Escape
    // closes them). Once per run, before Home is first built.
    static void installHome();

    // The battle's popups. The reward's close pays through the battle and may open `rate`.
    static RateUs* buildRateUs(engine::GameObject* parent);
    static RewardPopup* buildRewardPopup(engine::GameObject* parent, BattleWallet* wallet,
                                         engine::GameObject* rate, int coins);
    static VideoRewardPopup* buildVideoRewardPopup(engine::GameObject* parent, BattleWallet* wallet);

    // The battle scene's share: a canvas above the HUD with the three popups, the ladder's gift
    // button on the HUD (the scene hands the rating prompt and the boss reward to the battle's
    // controller); the battle's pause holds the battle while any of them shows. Also the battle's
    // keyboard and pad focus (the only one the battle has): each popup keeps it inside while it
    // shows and Escape closes it where the popup can be closed.
    struct Battle {
        RewardPopup* reward = nullptr;
        VideoRewardPopup* ladder = nullptr;
        RateUs* rate = nullptr;
        engine::GameObject* ladderButton = nullptr;
        UiFocus* focus = nullptr;
        engine::GameObject* ratePending = nullptr;  // holds the rating back while the coins' panel shows
    };
    static Battle buildBattle(engine::Scene& scene, BattleWallet* wallet, BattlePause* pause);
    // The result panel under the boss reward, the coins' panel and the rating prompt is hidden
    // while any of them shows, and back when the last one closes.
    static void hideUnderPopups(engine::GameObject* resultRoot, const Battle& b);

    // Coins of the reward offered after a boss level is won.
    static constexpr int kBossRewardCoins = 200;
};

}  // namespace game

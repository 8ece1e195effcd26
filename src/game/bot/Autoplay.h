#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "game/bot/BotRules.h"
#include "game/bot/CampaignPolicy.h"

namespace engine {
class Scene;
class GameObject;
class Collider2D;
class BoxCollider2D;
}  // namespace engine

namespace game {

class Enemy;
class GameManager;
class ObstaclesBase;

// The game's own player. It looks at the screen the way a person does (the hero, the enemies,
// the dotted path, the buttons found by their names) and plays through the same input a person
// uses: pointer presses, drags and releases at logical screen positions, queued into the input
// at the start of a frame exactly as a replayed record is. A record of an autoplayed run thus
// replays it without the bot. Its decisions are BotRules; its draws come from its own random
// stream (seeded from the run's seed), so the game's own draws are untouched and the same seed
// plays the same run.
class Autoplay : public engine::Input::Source {
  public:
    struct Options {
        float skill = 0.8f;
        uint64_t seed = 1;
        // Take the continue offer (watch the video) or refuse it.
        bool takeContinue = true;
        // Quit the game once this many attempts have ended (0: play on).
        int attempts = 0;
        // The mode button pressed on Home: survival, else adventure.
        bool survival = false;
        // Go back Home from the result panel after this many attempts in a row (0: never), and
        // from there into the mode again.
        int homeEvery = 0;
        // One JSON line per ended attempt (empty: none).
        std::string reportPath;
        // A session of the campaign: on Home the errands of this policy (gifts, the wheel,
        // achievements, the shops), then adventure (and the policy's share of survival) for
        // `sessionMinutes` of game time, Home's errands again, and quit. Null: the plain player.
        const CampaignPolicy* policy = nullptr;
        double sessionMinutes = 15.0;
    };

    // Seconds of game time the bot waits for a control it needs before it gives up.
    static constexpr double kGiveUpSeconds = 10.0;
    // A campaign session's last attempt is played out, unless it drags on this long past the
    // session's time: then the player leaves it for Home, as a person with somewhere to be does.
    static constexpr double kLeaveAttemptSeconds = 180.0;

    // What one ended attempt came to, as the bot saw it.
    struct Attempt {
        int mode = 0;  // GameMode
        int level = 0;
        bool won = false;
        double seconds = 0;  // live battle time
        float hp = 0.f;
        int hpMax = 0;
        int coins = 0;
        int continues = 0;
        int shots = 0;
    };

    explicit Autoplay(Options options);
    ~Autoplay() override;
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // False (with `error` naming the file) when the report cannot be created.
    bool open(std::string* error);
    // Closes the report; false when some of it could not be written (said once in the log).
    bool close();

    // Plays the run of these scenes through its input, and ends the run when it is done.
    void attach(engine::Input& input, engine::SceneManager& scenes, engine::RunControl& run) {
        scenes_ = &scenes;
        run_ = &run;
        input.setSource(this);
    }
    void detach(engine::Input& input) { input.setSource(nullptr); }
    void fill(engine::Input& input, int64_t frame) override;

    int attemptsEnded() const { return attemptsEnded_; }
    const Attempt& lastAttempt() const { return last_; }
    // Shots released so far.
    int shots() const { return shots_; }
    // The bot stopped because a control it needed never showed (it asked the game to quit); the
    // one line that says which, on which screen.
    bool gaveUp() const { return !gaveUp_.empty(); }
    const std::string& gaveUpReason() const { return gaveUp_; }

  private:
    enum class Aim { None, Pressed, Adjusting, Holding, Release };
    struct Zones {
        const Enemy* enemy = nullptr;
        engine::BoxCollider2D* head = nullptr;
        engine::BoxCollider2D* chest = nullptr;
        engine::Vec2 lastChest;
        int64_t lastFrame = -1;
        engine::Vec2 velocity;
        float low = 0.f, high = 0.f;
    };

    void rebind(engine::Scene* scene);
    void battle(engine::Input& input, GameManager& gm);
    void menus(engine::Input& input);
    engine::GameObject* findButton(const char* name) const;
    bool clickWidget(engine::Input& input, engine::GameObject* widget);
    // A press (released on the next frame) at `at` on the screen.
    void pressAt(engine::Input& input, engine::Vec2 at);
    // Whether a person could press `widget` at the screen point `at`: on the screen, and nothing
    // of its own screen over it.
    bool reachable(engine::GameObject* widget, engine::Vec2 at) const;
    // A press on the slider `widget` where its bar shows `value`.
    bool slideTo(engine::Input& input, engine::GameObject* widget, float value);
    void press(engine::Input& input, engine::Vec2 screen);
    void drag(engine::Input& input, engine::Vec2 screen);
    void release(engine::Input& input, engine::Vec2 screen);

    // Battle sight.
    int seeFoes(GameManager& gm);
    Zones& zonesOf(const Enemy* e);
    void seeObstacle(GameManager& gm);
    bool pathClear(const BotRules::Launch& from, const BotRules::Shot& shot, float toX) const;
    bool planShot(GameManager& gm, const BotRules::Launch& from, float minEl, float maxEl,
                  BotRules::Shot& out);
    // A clear shot at `point` on `foe`; the first solvable but blocked one goes to `blocked`.
    bool tryTarget(const BotRules::Foe& foe, engine::Vec2 point, float force0, bool lob0,
                   const BotRules::Launch& from, float minEl, float maxEl, BotRules::Shot& out, bool& outLob,
                   BotRules::Shot* blocked) const;
    bool startAim(engine::Input& input, GameManager& gm);
    void adjustAim(engine::Input& input, GameManager& gm);
    engine::Vec2 dragPoint(const BotRules::Shot& shot) const;
    void endAttempt(GameManager& gm);

    // Waiting for what the bot needs: a press of `w` when it shows, else the wait goes on; past
    // kGiveUpSeconds (adverts not counted) the bot gives up naming `screen` and `control`.
    bool tap(engine::Input& input, engine::GameObject* w, const char* screen, const char* control);
    void waitFor(const char* screen, const char* control);
    void giveUp(const std::string& why);
    engine::GameObject* at(const char* root, const char* path) const;

    // The campaign's Home visit: one errand after another, each a few presses.
    enum class Errand { Gift, Wheel, Achievements, Exchange, BuyHero, BuyBow, Upgrade, Play, Quit };
    void homeVisit(engine::Input& input);
    bool errandGift(engine::Input& input);
    bool errandWheel(engine::Input& input);
    bool errandAchievements(engine::Input& input);
    bool errandExchange(engine::Input& input);
    struct ShopWalk;
    bool errandBuy(engine::Input& input, const ShopWalk& walk, bool wanted, int next);
    bool errandBuyHero(engine::Input& input);
    bool errandBuyBow(engine::Input& input);
    bool errandUpgrade(engine::Input& input);
    void nextStep(int step);
    // The campaign's choices on the result panel: videos by policy, then on or Home. True when
    // it pressed something.
    bool campaignResult(engine::Input& input, engine::GameObject*& next);
    bool ladder(engine::Input& input);
    bool timeUp() const;
    double timeUpAt() const;  // seconds into the session when the mode under way is done

    Options options_;
    engine::Random rng_;
    std::FILE* report_ = nullptr;
    bool reportFailed_ = false;
    double now_ = 0;  // seconds of frames seen
    int64_t frame_ = 0;

    // The scene the cached widgets belong to.
    engine::Scene* scene_ = nullptr;
    engine::SceneManager* scenes_ = nullptr;
    engine::RunControl* run_ = nullptr;
    uint64_t sceneId_ = 0;  // a new scene may be made where the last one was
    engine::GameObject* battleCanvas_ = nullptr;
    engine::GameObject* btnContinue_ = nullptr;
    engine::GameObject* btnCancelContinue_ = nullptr;
    engine::GameObject* continueGroup_ = nullptr;
    engine::GameObject* gameResult_ = nullptr;
    engine::GameObject* btnNext_ = nullptr;
    engine::GameObject* btnReplay_ = nullptr;
    engine::GameObject* objWin_ = nullptr;
    engine::GameObject* btnHeal_ = nullptr;
    engine::GameObject* btnShield_ = nullptr;
    engine::GameObject* btnFire_ = nullptr;
    engine::GameObject* btnFreeze_ = nullptr;
    engine::GameObject* dialogOk_ = nullptr;
    engine::GameObject* dialog_ = nullptr;
    // The popups over the result panel: the boss reward's claim, the coins' panel, the rating's "no".
    engine::GameObject* rewardClaim_ = nullptr;
    engine::GameObject* giftOk_ = nullptr;
    engine::GameObject* rateCancel_ = nullptr;
    engine::GameObject* advert_ = nullptr;
    engine::GameObject* btnHomeResult_ = nullptr;
    engine::GameObject* homeMode_ = nullptr;
    double homeLookAt_ = 0;  // when to look for the mode button again
    int attemptsSinceHome_ = 0;

    // A button press waiting for its release.
    bool clickPending_ = false;
    engine::Vec2 clickAt_;
    double nextUiAt_ = 0;  // no button before this time (a person takes a moment)
    double resultSeenAt_ = -1;
    bool resultDone_ = false;  // the result panel's button is pressed
    bool continueAsked_ = false;
    double continueAskedAt_ = 0;

    // Aiming.
    Aim aim_ = Aim::None;
    int adjustments_ = 0;
    bool easedOff_ = false;  // the aim was given up: the release shoots nothing
    double holdUntil_ = 0;
    double nextShotAt_ = 0;
    engine::Vec2 pressAt_;       // screen
    engine::Vec2 dragAt_;        // screen, last drag
    float angleOffset_ = 84.8f;  // drag angle minus the flight's elevation, as last seen
    const Enemy* target_ = nullptr;
    bool aimHead_ = false;
    float force_ = 10.f;
    bool lob_ = false;  // the target was last reached by the lob
    int64_t lastLook_ = -1000;
    BotRules::Shot planned_;

    // Sight of the field, reused every frame.
    std::array<BotRules::Foe, 16> foes_{};
    int foeCount_ = 0;
    std::vector<Zones> zones_;
    const ObstaclesBase* obstacle_ = nullptr;
    std::vector<engine::Collider2D*> obstacleColliders_;

    // Waiting for a control, and giving up.
    std::string waiting_;
    double waitingSince_ = 0;
    std::string gaveUp_;

    // The campaign session.
    std::vector<Errand> errands_;
    size_t errand_ = 0;
    int step_ = 0;
    double stepAt_ = 0;  // when the step began
    int stepCount_ = 0;  // presses within the errand (a bound on loops)
    int visits_ = 0;
    bool survivalNext_ = false;  // the adventure's share is played: survival, if any, next
    bool freeSpinTaken_ = false;
    int paidSpins_ = 0;
    int giftPanelsClosed_ = 0;
    int giftPanelsAtStep_ = 0;
    bool advertSeen_ = false;
    bool achievementsDry_ = false;
    int claimsThisOpen_ = 0;
    int exchangeGems_ = 0;  // the gems the exchange under way is for
    std::array<bool, 7> giftTried_{};
    bool resultVideoTried_ = false;
    bool rewardVideoTried_ = false;
    bool ladderDone_ = false;
    bool ladderOpen_ = false;
    int ladderTaps_ = 0;
    double ladderTapAt_ = 0;

    // The attempt under way.
    bool wasLive_ = false;
    double liveSeconds_ = 0;
    int attemptShots_ = 0;
    int attemptsEnded_ = 0;
    int shots_ = 0;
    Attempt last_;
};

}  // namespace game

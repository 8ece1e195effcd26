#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core.h"
#include "game/actors/BattleListener.h"
#include "game/battle/BattleViews.h"
#include "game/battle/PosPlatform.h"
#include "game/battle/SlotLanes.h"
#include "game/core/BattleWallet.h"
#include "game/core/E_Behaviour.h"
#include "game/data/SurvivalRun.h"

namespace game {

enum class GameMode : int32_t;
enum class Obstacles : int32_t;
class Hero;
class Enemy;
class DataHolder;
class GameData;
struct Mission;
struct BattleChoice;
struct EnemyMission;
struct E_AudioClip;
class ObstaclesBase;
class TrajectoryParrent;
class UIIngame;
class BattleContext;

// The controller of the battle scene: the opening, the waves (adventure) or the paced stream of
// generated enemies (survival), the seven enemy slots, obstacles, boss levels, the progress bar,
// score and coins; the aiming input; the end of an attempt, the continue, replay and next level;
// the four paid skills. Its source is split by concern: GameManager.cpp (start-up and waves),
// GameManagerAim.cpp, GameManagerOutcome.cpp, GameManagerSkills.cpp.
//
// The scene's views are a private base, so the controller's code names them directly and no one
// else can change them after the scene handed them over.
class GameManager : public E_Behaviour, public BattleListener, public BattleWallet, private BattleViews {
  public:
    GameManager();
    ~GameManager() override;

    // The scene's objects, handed over once before the first frame.
    void setViews(const BattleViews& views);
    const BattleViews& views() const { return *this; }

    // The controller of the running battle scene, null between battles.
    static engine::Current<GameManager> active;

    // Three columns of two slots and one slot alone, far enough apart in x that no platform's
    // picture or figure reaches into the next column, and in each column far enough apart in
    // height that the tallest kind stands clear under the picture of the platform above, with
    // room for both to move. Each column's pair stands about as far from the field's bottom and
    // top as from each other's share, so a sine swing has room both ways. Slot 2, alone, stands
    // under the top-right buttons.
    static constexpr std::array<engine::Vec2, 7> posBefore{{{4.25f, -2.55f},
                                                            {4.25f, 2.41f},
                                                            {8.75f, -0.6f},
                                                            {6.5f, 2.61f},
                                                            {6.5f, -2.35f},
                                                            {2.f, 2.51f},
                                                            {2.f, -2.45f}}};

    // The survival generator's tallies: enemies generated in this attempt and the bases the
    // next one's damage and hit points grow from.
    struct SurvivalTallies {
        int countEnemySurvial = 0;
        int dameSaveSurvial = 75;
        int hpSaveSurvial = 100;
    };

    // --- what the battle stands at (read only; the controller alone changes it)
    // The attempt is live: combat, aiming and skills act only while it is.
    bool battleRunning() const { return is_gameStart; }
    // The adventure level chosen for this battle (the profile's, or the one asked for), before it
    // is clamped to the table (see levelIndex()).
    int missionNumber() const { return MISSION_NUM; }
    // Adventure: the wave on the field, -1 before the first. Survival: 0.
    int round() const { return currentRound; }
    // Adventure: the level record of the table. Survival: `missionSurvial`, rebuilt per enemy.
    const Mission* mission() const { return currentMission; }
    // The enemies spawned in this battle that have not died.
    const std::vector<Enemy*>& enemies() const { return enemiesIns; }
    int getScore() const { return score; }
    // Coins picked up in this attempt.
    int coinsEarned() const { return coinEarnLevel; }
    // Continues bought in this attempt.
    int continuesUsed() const { return numWatchVideoContinue; }
    // The obstacle on the field, or null.
    ObstaclesBase* obstacle() const { return obstaclesBase; }
    // The seven enemy slots.
    const std::vector<PosPlatform>& slots() const { return posPlatforms; }
    const SurvivalTallies& survivalTallies() const { return survival_; }
    // What skill `index` (0 shield, 1 heal, 2 fire, 3 freeze) costs now.
    int skillPrice(int index) const { return numCoinSkillValue[size_t(index)]; }
    // Where the press that began the current draw was, in the world.
    engine::Vec2 pressPoint() const { return pointStart; }

    // --- the few ways in from outside the controller's own flow
    // The seven slots, all free, at `posBefore` (before the first frame).
    void buildSlots();
    // The attempt goes live: aiming, combat and skills act, and its standing time, kills and
    // enemy numbers count from zero. The opening's onStartGame begins with it.
    void beginAttempt();
    // An enemy out of the pool joins the battle: listed, reporting here, numbered for the events.
    void enlist(Enemy& enemy);
    // Survival: the generator's tallies back to an attempt's start, and the next enemy generated
    // into `missionSurvial` (what nextRound does before it spawns).
    void resetSurvivalTallies();
    void generateSurvivalEnemy();

    // --- start-up and wave flow
    void onStartGameEff();
    void wellcomeGame();
    void onStartGame();
    void nextRound();
    void instanceObstales();
    void UpgradeMissionSurvial();
    void onResetPlatformMove();
    void tweenvalue(float from, float to, float time);
    void tweenValueOnUpdateCallBack(float value);
    void AddScore(int num);
    void addCoin(int num) override;
    int getCoin() const override { return coin; }
    void camVibrate();
    void playAudio(const std::string& clip);
    void btn_QuitGame();
    void btn_home();

    // --- aiming (in world units; the scene's input surface converts screen points)
    void setTrajectoryPoints(engine::Vec2 pStartPosition, engine::Vec2 pVelocity,
                             TrajectoryParrent* trajectoryParrent);
    void disableActiveDot();
    // The same press (true when it was taken), drag and release at points of the world: the
    // pointer's go through them, and so do the keys' (a drag from a point they choose).
    bool aimDown(engine::Vec2 world);
    void aimDrag(engine::Vec2 world);
    void aimUp();
    // The drag angle and force of the last shot that left the bow; until the first, a little
    // above level and about halfway across the field.
    static constexpr float kFirstShotAngle = 115.f;
    static constexpr float kFirstShotForce = 9.f;
    float lastShotAngle() const { return lastShotAngle_; }
    float lastShotForce() const { return lastShotForce_; }

    // --- outcome
    void gameWin();
    void gameLose();
    void saveData() override;
    void onShowDialogGameLose();
    void onWatchVideoToContinue();
    void onWatchVideoFail();
    void btn_Continue();
    void onWatchVideoGetCoin();
    void watchVideoSuccess(int coin);
    void watchVideoFail();
    void replay();
    void NextLevel();

    // --- skills (index 0 shield, 1 heal, 2 fire, 3 freeze)
    void onClickProtect();
    void onClickBtnHealing();
    void onClickBtnFire();
    void onClickBtnFrezze();
    void UpdateTextCoinSkill(int index);
    // Whether the balance pays for skill `index` at its current price.
    bool canAffordSkill(int index) const;

    // --- helpers for the scene, tests and the event stream
    // The survival record the generator fills; `currentMission` points at it in survival.
    Mission& missionSurvial();
    // The level index actually played (MISSION_NUM clamped to the table).
    int levelIndex() const { return levelIndex_; }
    bool isBossLevel() const;
    // "Boss is coming..." in the player's language.
    const std::string& bossComingText() const;
    // The wave on the field is the last wave of a boss level (its kills count as boss kills).
    bool isBossWave() const;
    int freeSlotCount() const;
    GameData* profile() const;
    // The mode and level this run chose for its battle (the defaults without a data holder).
    const BattleChoice& choice() const;
    // The enemy number the next spawn gets (events number enemies from 0 within a battle).
    int nextEnemyEventId() const { return nextEnemyEventId_; }
    // The double-coins reward of the current result panel was already granted.
    bool doubleCoinTaken() const { return doubleCoinTaken_; }

    // --- what the actors report (BattleListener)
    void fell(Person& who, const LandedBlow* killingBlow) override;
    void nextWave() override { nextRound(); }
    void coinCollected() override;
    void blowLanded(const LandedBlow& blow) override;
    engine::Vec2 heroPosition() const override;
    const engine::GameObject* coinTarget() const override { return targetCoinPosition; }
    bool bossWave() const override { return isBossWave(); }
    void leavePlatform(Person& person) override;
    // This attempt so far: the seconds the hero has stood (continues included, the offer's wait
    // left out) and the enemies killed.
    SurvivalRun attemptRun() const;

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    // An enemy's fall in the books: its slot, its place in the wave, the next wave, the counts.
    void enemyDied(Enemy& enemy);
    // A free slot drawn at random, or null when every slot is taken.
    PosPlatform* GetPosPlatform();

    bool is_gameStart = false;
    // The attempt goes live or ends: the battle's context, which the actors read, says so too.
    void setGameStart(bool live);
    // Kept from the profile (or the command line) before the first frame and by NextLevel.
    int MISSION_NUM = 0;
    engine::Current<GameManager>::Claim activeClaim_;
    engine::Vec2 pointStart;
    DataHolder* dataHolder = nullptr;
    int currentRound = -1;
    const Mission* currentMission = nullptr;
    std::vector<Enemy*> enemiesIns;
    int coin = 0;
    std::unique_ptr<E_AudioClip> e_AudioClip;
    ObstaclesBase* obstaclesBase = nullptr;
    float imgProcessAmountValue = 0.f;
    int numWatchVideoContinue = 0;
    int coinEarnLevel = 0;
    int score = 0;
    std::vector<PosPlatform> posPlatforms;
    std::vector<int> indexPosNotUses;
    SurvivalTallies survival_;
    std::array<int, 4> numSupport{0, 0, 0, 0};
    std::array<int, 4> numCoinBefore{100, 100, 50, 50};
    std::array<int, 4> numCoinSkillValue{100, 100, 50, 50};
    int coinSaved_ = 0;  // the coins as the last save stored them
    // The i-th enemy of the wave on its slot, its platform moving within `lane`.
    void spawnEnemy(const EnemyMission& m, int i, bool presentedBoss, PosPlatform& slot,
                    const SlotLane& lane);
    // A free slot where a figure this tall stands under the HUD's top strip and under whatever is
    // above it, the highest its platform may then rise in `top`; any free slot when none has room.
    PosPlatform* roomySlot(float height, float& top);
    void endAttemptCommon();
    void takeDownObstacle();
    void returnListedEnemiesToPool();
    void bossPresentation();
    void levelWon();
    void freeAllSlots();
    // Survival: the next generated enemy after the pause the run's pace asks for.
    void scheduleSurvivalRound();
    // A result panel is on screen: its double-coins offer opens again.
    void resultShown();
    // Camera back home and the hero up in the air, ready to drop in.
    void resetForNextAttempt();
    void refreshSkillLooks();
    // The shooting hint: in full until the player has shot in a battle, then a short reminder.
    void showHelp();
    // The store's note that the player has shot in a battle before (the hint then only reminds).
    static constexpr const char* kHelpShotKey = "help_shot";
    void noteFirstShot();
    // Skill purchase in the fixed order of checks; `index` 0..3.
    void buySkill(int index);

    std::unique_ptr<Mission> missionSurvial_;
    int levelIndex_ = 0;
    int nextEnemyEventId_ = 0;
    bool doubleCoinTaken_ = false;
    bool doubleCoinPending_ = false;
    // Adventure: the hero fell after the wave on the field was cleared; its change is owed to
    // the continue.
    bool waveOwed_ = false;
    bool helpShotNoted_ = false;
    float lastShotAngle_ = kFirstShotAngle, lastShotForce_ = kFirstShotForce;
    // A level won whose result panel has not shown yet: its `win` event waits for the panel, so
    // that it carries the coins that land after the last kill, as the panel does.
    bool winUnreported_ = false;
    // Each slot's lane for its moving platform, from the platforms' own pictures (start-up).
    std::array<SlotLane, 7> slotLanes_{};
    SlotFootprint slotFootprint_{};
    // The presented boss's slot, taken before the rest of its wave draws theirs, and its lane's top.
    PosPlatform* bossSlot_ = nullptr;
    float bossTop_ = 0.f;
    // The wave being spawned: each enemy's slot, and the lanes of the slots it fills.
    std::array<PosPlatform*, 7> waveSlots_{};
    std::array<SlotLane, 7> waveLanes_{};
    void reportWin();
    // The attempt's standing time before its last fall, when it last stood up, and its kills.
    double stoodSeconds_ = 0.0;
    double standingSince_ = 0.0;
    int attemptKills_ = 0;
};

}  // namespace game

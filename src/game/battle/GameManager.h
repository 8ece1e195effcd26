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
#include "game/core/BattleWallet.h"
#include "game/core/E_Behaviour.h"
#include "game/data/SurvivalRun.h"

namespace engine {
class GameObject;
class Animator;
class LineRenderer;
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

enum class GameMode : int32_t;
enum class Obstacles : int32_t;
class Hero;
class Enemy;
class DataHolder;
class GameData;
struct Mission;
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
    void setViews(const BattleViews& views) { static_cast<BattleViews&>(*this) = views; }
    const BattleViews& views() const { return *this; }

    // --- statics that outlive the scene
    static bool is_gameStart;
    static int MISSION_NUM;
    // The controller of the running battle scene, null between battles.
    static GameManager* active;

    // --- the battle's state
    engine::Vec2 pointStart;
    DataHolder* dataHolder = nullptr;
    int currentRound = -1;
    // Adventure: the level record of the table. Survival: `missionSurvial`, rebuilt per enemy.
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
    // Slots of one column stand far enough apart for the tallest kind to stand under the
    // platform above it (2, 3, 4 and 5 were moved a little for that).
    static constexpr std::array<engine::Vec2, 7> posBefore{{{4.52f, -1.65f},
                                                            {4.f, 1.4f},
                                                            {7.35f, -0.6f},
                                                            {6.25f, 2.45f},
                                                            {6.3f, -3.65f},
                                                            {2.f, 2.25f},
                                                            {2.19f, -0.8f}}};
    std::vector<int> indexPosNotUses;
    int countEnemySurvial = 0;
    int dameSaveSurvial = 75;
    int hpSaveSurvial = 100;
    std::array<int, 4> numSupport{0, 0, 0, 0};
    std::array<int, 4> numCoinBefore{100, 100, 50, 50};
    std::array<int, 4> numCoinSkillValue{100, 100, 50, 50};

    // --- start-up and wave flow
    void onStartGameEff();
    void wellcomeGame();
    void onStartGame();
    void nextRound();
    // A free slot drawn at random, or null when every slot is taken.
    PosPlatform* GetPosPlatform();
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
    // The enemy number the next spawn gets (events number enemies from 0 within a battle).
    int nextEnemyEventId() const { return nextEnemyEventId_; }
    // The double-coins reward of the current result panel was already granted.
    bool doubleCoinTaken() const { return doubleCoinTaken_; }

    // --- what the actors report (BattleListener)
    void enemyDied(Enemy& enemy) override;
    void nextWave() override { nextRound(); }
    void scored(int amount) override { AddScore(amount); }
    void coinCollected() override;
    void bossHitPoints(float ratio) override;
    void headHit() override { camVibrate(); }
    void heroFell() override { gameLose(); }
    engine::Vec2 heroPosition() const override;
    const engine::GameObject* coinTarget() const override { return targetCoinPosition; }
    bool bossWave() const override { return isBossWave(); }
    bool battleRunning() const override { return is_gameStart; }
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
    int coinSaved_ = 0;  // the coins as the last save stored them
    void spawnEnemy(const EnemyMission& m, int i, bool lastOfWave);
    // A free slot with at least `height` of room above it (a random one of those), else any.
    PosPlatform* roomySlot(float height);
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
    void reportWin();
    // The attempt's standing time before its last fall, when it last stood up, and its kills.
    double stoodSeconds_ = 0.0;
    double standingSince_ = 0.0;
    int attemptKills_ = 0;
};

}  // namespace game

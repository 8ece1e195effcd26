// Battle controller: start-up, the opening, waves and the survival stream, slots, obstacles,
// boss levels, progress bar, score and coins.
#include "game/battle/GameManager.h"

#include <algorithm>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/actors/ActorUtil.h"
#include "game/actors/BattleContext.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/BattleServices.h"
#include "game/battle/ObstaclesBase.h"
#include "game/battle/PlatformDynamic.h"
#include "game/battle/SlotLanes.h"
#include "game/battle/UIIngame.h"
#include "game/core/BattleChoice.h"
#include "game/core/BattleLayout.h"
#include "game/core/Enums.h"
#include "game/core/RandomDraw.h"
#include "game/data/DataHolder.h"
#include "game/data/E_AudioClip.h"
#include "game/data/GameTexts.h"
#include "game/data/MissionData.h"
#include "game/data/TextGame.h"
#include "game/ui/GemControl.h"

namespace game {

namespace {
// The survival title, from the language files (the mode's own spelling stays in the code).
constexpr const char* kSurvivalTitleTerm = "SURVIVAL_MODE";
// The wave's last enemy calls for the next wave this long after its fall.
constexpr float kNextWaveDelay = 2.f;
// Each slot's lane for its moving platform (the field's own bounds of straight motion outside).
// How much taller than an ordinary figure a presented boss may stand (its kind's size included).
constexpr float kPresentedBossScale = 1.5f;
// An ordinary figure's height up to its hit-point bar, a little room over that, and the HUD's top
// strip (counters, title, bars) a boss's bar should stay under.
constexpr float kFigureHeight = 2.43f;
constexpr float kBarAbove = 0.15f;
constexpr float kHudTopStrip = 1.2f;
// The lowest a platform goes (where straight movers turn at the lowest), the highest the figure of
// the tallest kind (3.15 high with its hit-point bar) may stand with its bar inside the view (a
// straight mover turns at 2.7 at the highest; a sine swing may rise further), and the highest under
// the top-right buttons ("Hud.Setting", "Hud.Home": 76 px down from the top, from x = 7.9), the
// bar 8 px under them.
constexpr float kFieldBottom = -3.2f;
constexpr float kFieldTop = BattleLayout::kViewTop - 0.1f - 3.15f;
constexpr float kUnderCornerButtons =
    BattleLayout::kViewTop - (76.f + 8.f) * (2.f * BattleLayout::kCameraHalfHeight / 720.f) - 3.15f;
constexpr std::array<float, 7> kSlotCeilings{kFieldTop, kFieldTop, kUnderCornerButtons, kFieldTop, kFieldTop,
                                             kFieldTop, kFieldTop};
}  // namespace

engine::Current<GameManager> GameManager::active;

GameManager::GameManager()
    : e_AudioClip(std::make_unique<E_AudioClip>()), missionSurvial_(std::make_unique<Mission>()) {}
GameManager::~GameManager() = default;

Mission& GameManager::missionSurvial() { return *missionSurvial_; }

// Null when there is no DataHolder; callers test for that and use defaults.
GameData* GameManager::profile() const { return dataHolder ? &dataHolder->gameData : nullptr; }

const BattleChoice& GameManager::choice() const {
    static constexpr BattleChoice kNone{};
    return dataHolder ? dataHolder->battleChoice : kNone;
}

void GameManager::setViews(const BattleViews& views) {
    static_cast<BattleViews&>(*this) = views;
    if (battle) battle->setRunning(is_gameStart);
}

void GameManager::setGameStart(bool live) {
    is_gameStart = live;
    if (battle) battle->setRunning(live);
}

void GameManager::awake() {
    activeClaim_.take(active, this);
    dataHolder = DataHolder::ins;
    if (hero) hero->gameManager = this;
    setGameStart(false);
    bindCall("nextRound", [this] { nextRound(); });
}

void GameManager::start() {
    GameData* gd = profile();
    coin = gd ? gd->coin : 0;
    coinSaved_ = coin;
    addCoin(0);
    MISSION_NUM = gd ? gd->missionNum : 0;
    if (choice().levelOverride >= 0) {
        // A level asked for from outside stays within the table.
        const int last = dataHolder ? int(dataHolder->missionData.missions.size()) - 1 : 0;
        MISSION_NUM = std::max(0, std::min(choice().levelOverride, last));
    }
    buildSlots();
    onStartGameEff();
}

void GameManager::buildSlots() {
    posPlatforms.clear();
    for (int i = 0; i < int(posBefore.size()); ++i)
        posPlatforms.push_back(PosPlatform{i, posBefore[size_t(i)], true});
    // The lanes keep clear of the platforms' pictures, as deep and wide as they are drawn.
    if (battle && battle->pool && !battle->pool->platformDynamics.empty() &&
        battle->pool->platformDynamics[0])
        slotFootprint_ = footprintOfLooks(battle->pool->platformDynamics[0]->platformSprs);
    slotLanes_ = slotLanes(posBefore, slotFootprint_, kFieldBottom, kFieldTop, &kSlotCeilings);
}

// --- opening

void GameManager::onStartGameEff() {
    coinEarnLevel = 0;
    score = 0;
    AddScore(0);
    if (hero) hero->init();
    // The drop starts at 0.7 s and the battle opens at 1.8 s; the first nextRound follows 0.5 s
    // after that, about 2.3 s after the start.
    delayFunction(0.7f, [this] { wellcomeGame(); });
    delayFunction(1.8f, [this] { onStartGame(); });
}

void GameManager::wellcomeGame() {
    if (!hero) return;
    const engine::Vec3 spot = BattleLayout::kHeroSpot;
    hero->transform()->setPosition({spot.x, BattleLayout::kHeroDropHeight, spot.z});
    if (PlatformDynamic* p = hero->platformDynamic) {
        p->gameObject()->setActive(true);
        p->transform()->setPosition(spot);
    }
    // The hero drops onto its platform.
    tweens().move(hero->gameObject(), spot, BattleLayout::kHeroDropTime).setEase(engine::Ease::Linear);
    hero->playAnim("startGame");
    showHelp();
    delayFunction(0.3f, [this] {
        if (hero) hero->playAudio(hero->audio_start);
    });
    BattleServices::playMusicIfStopped();
}

void GameManager::beginAttempt() {
    setGameStart(true);
    nextEnemyEventId_ = 0;
    waveOwed_ = false;
    stoodSeconds_ = 0.0;
    standingSince_ = time();
    attemptKills_ = 0;
}

void GameManager::onStartGame() {
    beginAttempt();
    if (txtLevel) txtLevel->gameObject()->setActive(true);
    if (ui_Controller && ui_Controller->fillHpBoss) {
        if (auto* c = ui_Controller->fillHpBoss->transform()->parent()) c->gameObject()->setActive(false);
    }
    if (choice().mode == GameMode::survial) {
        resetSurvivalTallies();
        currentRound = 0;
        currentMission = missionSurvial_.get();
        invoke("nextRound", 0.5f);
        if (txtLevel) txtLevel->setText(BattleServices::text(scene()->services(), kSurvivalTitleTerm));
    } else if (choice().mode == GameMode::adventure) {
        static const std::vector<Mission> kNoMissions;
        const std::vector<Mission>& missions = dataHolder ? dataHolder->missionData.missions : kNoMissions;
        levelIndex_ = MISSION_NUM;
        int last = int(missions.size()) - 1;
        GameData* gd = profile();
        // A profile beyond the table plays the last level; so does a level index out of it.
        if ((gd && gd->missionNum > last) || levelIndex_ > last) levelIndex_ = last;
        if (levelIndex_ < 0) levelIndex_ = 0;
        currentMission = missions.empty() ? nullptr : &missions[size_t(levelIndex_)];
        currentRound = -1;
        invoke("nextRound", 0.5f);
        imgProcessAmountValue = 0.f;
        if (txtLevel)
            txtLevel->setText(GameTexts::get(scene()->services(), GameTexts::BattleLevelFm, MISSION_NUM + 1));
        if (imgFillProcess) imgFillProcess->setFillAmount(0.f);
        if (!currentMission) engine::Log::error("The level table is empty: the battle has no waves to play");
    }
    if (imgFillProcess) {
        if (auto* c = imgFillProcess->transform()->parent())
            c->gameObject()->setActive(choice().mode == GameMode::adventure);
    }
    if (txtNameHero) txtNameHero->gameObject()->setActive(false);
    numWatchVideoContinue = 0;
    for (int i = 0; i < 4; ++i) {
        numSupport[size_t(i)] = 0;
        UpdateTextCoinSkill(i);
    }
}

const std::string& GameManager::bossComingText() const {
    const TextGame& texts = TextGame::get();
    GameData* gd = profile();
    // Just this exact language code gives the Vietnamese text. Other codes, and a battle without a
    // profile, get the English one.
    return gd && gd->languageCode == "VIETNAMESE" ? texts.bossIsComing.content_VN
                                                  : texts.bossIsComing.content_EN;
}

bool GameManager::isBossLevel() const {
    return choice().mode == GameMode::adventure && (MISSION_NUM + 1) % 5 == 0;
}

bool GameManager::isBossWave() const {
    if (!isBossLevel() || !currentMission) return false;
    // With four turns, the boss wave is round 3.
    return currentRound == int(currentMission->EnemyTurns.size()) - 1;
}

void GameManager::showHelp() {
    if (!helpGroup) return;
    // Once the player has shot in a battle, a later one only reminds him.
    helpGroup->play(BattleServices::prefInt(scene()->services(), kHelpShotKey) > 0 ? "HelpRemind"
                                                                                   : "HelpOpen");
}

// --- waves

int GameManager::freeSlotCount() const {
    int n = 0;
    for (auto& p : posPlatforms) n += p.isEmpty;
    return n;
}

void GameManager::nextRound() {
    if (!is_gameStart) return;
    const bool survival = choice().mode == GameMode::survial;
    if (GetPosPlatform() != nullptr) {
        if (survival) {
            generateSurvivalEnemy();
            currentMission = missionSurvial_.get();
        } else if (choice().mode == GameMode::adventure) {
            if (!currentMission) return;
            currentRound += 1;
            takeDownObstacle();
        } else {
            return;  // challenge mode has no flow
        }

        const int waves = currentMission ? int(currentMission->EnemyTurns.size()) : 0;
        if (!survival) {
            const int divisor = isBossLevel() ? waves - 1 : waves;
            // A boss level of a single wave has nothing before its boss: the bar is full.
            float target = divisor > 0 ? float(currentRound) / float(divisor) : 1.f;
            target = std::clamp(target, 0.f, 1.f);
            tweenvalue(imgProcessAmountValue, target, 0.5f);
            imgProcessAmountValue = target;
            if (currentRound >= waves) {
                levelWon();
                return;
            }
            battle->events.emit("wave", {{"index", currentRound}, {"progress", target}, {"waves", waves}});
            enemiesIns.clear();
        }

        const EnemyTurn& turn = currentMission->EnemyTurns[size_t(currentRound)];
        if (hero) hero->moveType = turn.moveTypeHero;
        const int wanted = int(turn.enemyMissions.size());
        const int platforms = int(battle->pool->platformDynamics.size());
        const int fit = std::min({wanted, freeSlotCount(), survival ? wanted : platforms});
        if (fit < wanted) {
            engine::Log::error("Wave {} of {} has {} enemies but only {} can stand: spawning {}",
                               currentRound + 1,
                               survival ? std::string("survival") : fmt::format("level {}", levelIndex_ + 1),
                               wanted, fit, fit);
        }
        // The boss a boss level presents (its last wave's last enemy) stands taller: its slot, one
        // with the headroom for it, is taken before the rest of the wave draws theirs.
        bossSlot_ = nullptr;
        if (!survival && fit == wanted && fit > 0 && isBossWave()) {
            bossSlot_ = roomySlot(kFigureHeight * kPresentedBossScale + kBarAbove, bossTop_);
            if (bossSlot_) bossSlot_->isEmpty = false;
        }
        // Every enemy's slot is drawn before any of them stands. An adventure wave's platforms
        // share their columns only with the wave's own (the next wave comes after the last of
        // them has fallen), so one alone in its column moves over the column's whole height.
        // Survival enemies come one by one into a field of others: each slot keeps its share.
        std::array<bool, 7> taken{};
        for (int i = 0; i < fit; ++i) {
            PosPlatform* slot = bossSlot_ && i == wanted - 1 ? bossSlot_ : GetPosPlatform();
            if (slot) {
                slot->isEmpty = false;
                taken[size_t(slot->index)] = true;
            }
            waveSlots_[size_t(i)] = slot;
        }
        if (!survival)
            waveLanes_ =
                slotLanes(posBefore, slotFootprint_, kFieldBottom, kFieldTop, &kSlotCeilings, &taken);
        const std::array<SlotLane, 7>& lanes = survival ? slotLanes_ : waveLanes_;
        for (int i = 0; i < fit; ++i)
            if (PosPlatform* slot = waveSlots_[size_t(i)])
                spawnEnemy(turn.enemyMissions[size_t(i)], i, slot == bossSlot_, *slot,
                           lanes[size_t(slot->index)]);
        bossSlot_ = nullptr;
        if (survival && hero && !turn.enemyMissions.empty())
            hero->moveType = turn.enemyMissions[0].platformMoveType;

        instanceObstales();

        if (!survival && isBossLevel()) {
            if (currentRound == waves - 1) {
                delayFunction(0.5f, [this] { bossPresentation(); });
            } else if (currentRound == waves - 2) {
                if (txtNameHero) {
                    txtNameHero->setText(bossComingText());
                    txtNameHero->gameObject()->setActive(true);
                }
                if (txtNameHeroAnim) txtNameHeroAnim->play("effectRun");
            }
        }
    }
    if (survival) scheduleSurvivalRound();
}

void GameManager::resetSurvivalTallies() { survival_ = SurvivalTallies{}; }

void GameManager::generateSurvivalEnemy() {
    survival_.countEnemySurvial = engine::satAdd(survival_.countEnemySurvial, 1);
    UpgradeMissionSurvial();
}

void GameManager::enlist(Enemy& enemy) {
    enemiesIns.push_back(&enemy);
    enemy.gameManager = this;
    enemy.eventTarget = EventValue(nextEnemyEventId_++);
}

void GameManager::scheduleSurvivalRound() {
    int n = 3 - survival_.countEnemySurvial / 20;
    float lower = n >= 1 ? float(n) : 1.f;
    invoke("nextRound", randomFloat(random(), lower, lower + 1.5f));
}

PosPlatform* GameManager::roomySlot(float height, float& top) {
    // Free slots where that height fits under the HUD's top strip and under the lowest the
    // picture of a platform above in the column comes down; its own platform may rise as far as
    // that leaves room.
    indexPosNotUses.clear();
    const SlotFootprint& f = slotFootprint_;
    auto highest = [&](const PosPlatform& p) {
        float t = std::min(slotLanes_[size_t(p.index)].max, BattleLayout::kViewTop - kHudTopStrip - height);
        for (auto& q : posPlatforms)
            if (q.pos.y > p.pos.y &&
                std::abs(q.pos.x - p.pos.x) < f.platformHalfWidth + 1.5f * f.figureHalfWidth)
                t = std::min(t, slotLanes_[size_t(q.index)].min - f.platformHang - height);
        return t;
    };
    for (auto& p : posPlatforms)
        if (p.isEmpty && highest(p) >= p.pos.y) indexPosNotUses.push_back(p.index);
    PosPlatform* slot =
        indexPosNotUses.empty()
            ? GetPosPlatform()
            : &posPlatforms[size_t(
                  indexPosNotUses[size_t(randomInt(random(), 0, int(indexPosNotUses.size())))])];
    top = slot ? std::max(slot->pos.y, highest(*slot)) : 0.f;
    return slot;
}

void GameManager::spawnEnemy(const EnemyMission& m, int i, bool presentedBoss, PosPlatform& slot,
                             const SlotLane& lane) {
    ObjectPooling* pool = battle->pool;
    Enemy* enemy = pool->getEnemy();
    if (enemy) {
        enemy->gameObject()->setActive(true);
        pool->removeEnemy(enemy);
    } else {
        enemy = pool->getTemplateEnemy();
    }
    // No one to stand there: the slot drawn for it stays free.
    if (!enemy) {
        slot.isEmpty = true;
        return;
    }
    enlist(*enemy);

    enemy->takeStats(m);
    enemy->init();

    const bool survival = choice().mode == GameMode::survial;
    const size_t pi = size_t(survival ? slot.index : i);
    if (pi >= pool->platformDynamics.size()) {
        slot.isEmpty = true;
        return;
    }
    PlatformDynamic* platform = pool->platformDynamics[pi];
    enemy->platformDynamic = platform;
    if (!survival && isBossLevel()) {
        enemy->isBoss = true;
        if (presentedBoss) enemy->applyLooksScale(true);
    }

    platform->platformMoveType = m.platformMoveType;
    platform->isMove = false;
    enemy->transform()->setParent(platform->transform(), false);
    enemy->transform()->setLocalPosition({0.f, 0.f, 0.f});
    platform->transform()->setPosition({slot.pos.x, slot.pos.y, 0.f});
    slot.isEmpty = false;
    platform->indexPos = slot.index;
    platform->laneMin = lane.min;
    platform->laneMax = presentedBoss ? std::min(lane.max, bossTop_) : lane.max;
    platform->gameObject()->setActive(true);
    platform->OnSetup();

    battle->events.emit("spawn", {{"enemy", enemy->eventTarget},
                                  {"kind", int(m.enemyName)},
                                  {"weapon", int(m.weapon)},
                                  {"hp", m.hp},
                                  {"dame", m.dame},
                                  {"rateHit", m.rateHit},
                                  {"minTime", m.minTime},
                                  {"maxTime", m.maxTime},
                                  {"superSkill", int(m.superSkill)},
                                  {"platformMoveType", int(m.platformMoveType)},
                                  {"slot", slot.index},
                                  {"isBoss", enemy->isBoss}});
    enemy->startAttact();
}

PosPlatform* GameManager::GetPosPlatform() {
    indexPosNotUses.clear();
    for (auto& p : posPlatforms)
        if (p.isEmpty) indexPosNotUses.push_back(p.index);
    if (indexPosNotUses.empty()) return nullptr;
    int j = randomInt(random(), 0, int(indexPosNotUses.size()));
    return &posPlatforms[size_t(indexPosNotUses[size_t(j)])];
}

namespace {
// Where each obstacle kind goes up: on its parent (the mount, the hinge) or on itself, and how far
// above the hero's height, drawn in [min, max] (no draw when they are equal).
struct ObstaclePlacement {
    ObstaclesBase* BattleViews::*member;
    bool onParent;
    float offsetMin, offsetMax;
};
constexpr std::array<ObstaclePlacement, 7> kObstaclePlacement{{
    {nullptr, false, 0.f, 0.f},                  // none
    {&BattleViews::shaw, true, 1.f, 1.f},        // shaw
    {&BattleViews::wood, true, 0.f, 1.f},        // wood
    {&BattleViews::rope, true, 5.f, 6.f},        // rope
    {&BattleViews::drill, false, 2.f, 3.f},      // drill
    {&BattleViews::shawBlade, false, 1.f, 2.f},  // shawBlade
    {&BattleViews::swing, false, 1.f, 2.f},      // swing
}};
constexpr float kObstacleX = -1.5f;
}  // namespace

void GameManager::instanceObstales() {
    if (!currentMission || currentRound < 0 || currentRound >= int(currentMission->EnemyTurns.size())) return;
    const int kind = int(currentMission->EnemyTurns[size_t(currentRound)].obstacles);
    if (kind <= 0 || kind >= int(kObstaclePlacement.size())) return;
    const ObstaclePlacement& place = kObstaclePlacement[size_t(kind)];
    ObstaclesBase* obj = views().*place.member;
    if (!obj) return;
    const float y = hero ? hero->transform()->position().y : 0.f;
    const float offset = place.offsetMin == place.offsetMax
                             ? place.offsetMin
                             : randomFloat(random(), place.offsetMin, place.offsetMax);
    obstaclesBase = obj;
    engine::GameObject* placed = obj->gameObject();
    if (place.onParent && obj->transform()->parent()) placed = obj->transform()->parent()->gameObject();
    placed->transform()->setPosition({kObstacleX, y + offset, 0.f});
    // The same obstacle may have been taken down a moment ago and still be going away: switching
    // it off first ends that and shows it afresh (its activation restores its look and collider).
    placed->setActive(false);
    placed->setActive(true);
}

void GameManager::takeDownObstacle() {
    if (obstaclesBase) obstaclesBase->onDisbleObj();
    // Cleared, so that after a wave with no obstacle the old one is not dismissed a second time.
    obstaclesBase = nullptr;
}

void GameManager::UpgradeMissionSurvial() {
    Mission& mission = *missionSurvial_;
    const int k = survival_.countEnemySurvial;
    // The one wave is rewritten in place: a new wave every few seconds allocates nothing.
    if (mission.EnemyTurns.size() != 1) mission.EnemyTurns.assign(1, EnemyTurn{});
    EnemyTurn& turn = mission.EnemyTurns[0];
    turn.obstacles = Obstacles::none;
    turn.moveTypeHero = PlatformMoveType::none;
    turn.enemyMissions.assign(1, EnemyMission{});
    EnemyMission& m = turn.enemyMissions[0];
    // Bounds that grow with k are computed wide, so a very long run saturates instead of wrapping.
    auto bound = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    m.dame = engine::satAdd(survival_.dameSaveSurvial,
                            randomInt(random(), bound(int64_t(k) + 10), bound(int64_t(k) + 20)));
    m.hp = engine::satAdd(survival_.hpSaveSurvial,
                          randomInt(random(), bound(int64_t(k) + 20), bound(2 * int64_t(k) + 50)));
    m.rateHit = randomInt(random(), std::min(bound(int64_t(k) + 15), 40), 40);
    m.weapon = Weapons(randomInt(random(), 0, 3));
    m.minTime = randomFloat(random(), 2.3f, 4.f);
    m.maxTime = m.minTime + randomFloat(random(), 0.5f, 2.f);
    m.enemyName = randomInt(random(), 0, 10) >= 8 ? EnemyName(randomInt(random(), 1, 8)) : EnemyName::darkMan;
    const int r = randomInt(random(), 0, 10);
    m.platformMoveType = r <= 5   ? PlatformMoveType::none
                         : r <= 7 ? PlatformMoveType::linear
                                  : PlatformMoveType::sin;
    if (k % 5 == 0) {
        survival_.dameSaveSurvial = m.dame;
        survival_.hpSaveSurvial = m.hp;
        m.dame = engine::satAdd(m.dame, engine::truncToInt(randomFloat(random(), 0.5f, 1.f) * float(m.dame)));
        m.hp = engine::satAdd(m.hp, engine::truncToInt(randomFloat(random(), 1.2f, 2.f) * float(m.hp)));
        m.rateHit = randomInt(random(), 30, 50);
        m.minTime = randomFloat(random(), 2.f, 3.f);
        m.maxTime = m.minTime + randomFloat(random(), 0.5f, 1.5f);
        if (m.enemyName == EnemyName::darkMan && randomInt(random(), 0, 10) <= 7)
            m.enemyName = EnemyName(randomInt(random(), 1, 8));
    }
}

// Swaps the level's progress bar for the boss's hit-point bar, set to full, and shows the boss's
// name where the warning stood.
void GameManager::bossPresentation() {
    if (imgFillProcess) {
        if (auto* c = imgFillProcess->transform()->parent()) c->gameObject()->setActive(false);
    }
    if (ui_Controller) {
        if (ui_Controller->fillHpBoss) {
            if (auto* c = ui_Controller->fillHpBoss->transform()->parent()) c->gameObject()->setActive(true);
        }
        ui_Controller->SetPercentFillBoss(1.f);
    }
    if (txtNameHero) {
        // The back of the list is the latest spawned enemy still standing. The list may be empty,
        // as this runs half a second after the wave came up.
        if (!enemiesIns.empty()) txtNameHero->setText(enemiesIns.back()->_name);
        txtNameHero->gameObject()->setActive(true);
    }
    if (txtNameHeroAnim) txtNameHeroAnim->play("effectIdle");
}

void GameManager::leavePlatform(Person& person) {
    PlatformDynamic* p = person.platformDynamic;
    // An inactive platform has been left already, so a repeated call does nothing.
    if (!p || !p->gameObject()->activeSelf()) return;
    // The person has to be detached first: as a child of the platform, it would vanish with it
    // when the platform is switched off.
    actor::detach(person.transform());
    p->isMove = false;
    p->gameObject()->setActive(false);
}

void GameManager::onResetPlatformMove() {
    if (hero) hero->onResetPlatformMove();
    for (Enemy* e : enemiesIns)
        if (e) e->onResetPlatformMove();
}

void GameManager::tweenvalue(float from, float to, float time) {
    // The steps reach the bar through the callback, which tests the image each time, so a missing
    // bar does no harm.
    tweens()
        .value(gameObject(), from, to, time, [this](float v) { tweenValueOnUpdateCallBack(v); })
        .setEase(engine::Ease::QuadOut);
}

void GameManager::tweenValueOnUpdateCallBack(float value) {
    if (imgFillProcess) imgFillProcess->setFillAmount(value);
}

// --- what the actors report

void GameManager::fell(Person& who, const LandedBlow* killingBlow) {
    if (who.isHero) {
        gameLose();
    } else {
        enemyDied(static_cast<Enemy&>(who));
    }
    if (killingBlow) blowLanded(*killingBlow);
}

void GameManager::enemyDied(Enemy& enemy) {
    if (PlatformDynamic* p = enemy.platformDynamic) {
        const int i = p->indexPos;
        if (i >= 0 && size_t(i) < posPlatforms.size()) posPlatforms[size_t(i)].isEmpty = true;
    }
    enemiesIns.erase(std::remove(enemiesIns.begin(), enemiesIns.end(), &enemy), enemiesIns.end());
    // The wave's last enemy asks for the next one (adventure; survival brings its own).
    if (enemiesIns.empty() && choice().mode == GameMode::adventure) enemy.invoke("nextRount", kNextWaveDelay);
    attemptKills_ = engine::satAdd(attemptKills_, 1);
    if (GameData* gd = profile()) {
        gd->numEnemyKill = engine::satAdd(gd->numEnemyKill, 1);
        // Each enemy of a boss level's last wave counts toward the boss-kill achievement.
        if (isBossWave()) gd->numKillBoss = engine::satAdd(gd->numKillBoss, 1);
    }
}

void GameManager::coinCollected() {
    addCoin(1);
    coinEarnLevel = engine::satAdd(coinEarnLevel, 1);
    battle->events.emit("coin", {{"balance", coin}, {"earned", coinEarnLevel}});
}

void GameManager::blowLanded(const LandedBlow& blow) {
    if (blow.head) camVibrate();
    if (!blow.onEnemy) return;
    // The score and the boss's bar reach the HUD in one call.
    score = engine::satAdd(score, blow.damage);
    if (ui_Controller) ui_Controller->OnShowBlow(score, blow.onBoss, blow.bossShare);
}

engine::Vec2 GameManager::heroPosition() const {
    return hero ? hero->transform()->position().xy() : engine::Vec2();
}

// --- score, coins, feedback

void GameManager::AddScore(int num) {
    score = engine::satAdd(score, num);
    if (ui_Controller) ui_Controller->OnShowScore(score);
}

void GameManager::addCoin(int num) {
    coin = engine::satAdd(coin, num);
    // The balance is never shown or stored below zero.
    if (coin < 0) coin = 0;
    if (GemControl::ins) GemControl::ins->SetTextGold(coin);
    refreshSkillLooks();
    if (GameData* gd = profile()) {
        // A gain raises the lifetime total but leaves the stored balance alone. The stored balance
        // catches up, gains included, at the next call with 0 or a negative amount.
        if (num >= 1) gd->numEarnGolds = engine::satAdd(gd->numEarnGolds, num);
        if (num <= 0) gd->coin = coin;
    }
}

void GameManager::camVibrate() {
    if (camAnim) camAnim->play("cameraVir");
    GameData* gd = profile();
    if (gd && gd->is_vibrate) BattleServices::vibrate(scene()->services(), 150);
}

void GameManager::playAudio(const std::string& clip) {
    if (!audioSource) return;
    // These clips share one source, so a new clip takes the place of the one before it.
    audioSource->setClip(engine::loadClip(*scene(), clip));
    GameData* gd = profile();
    audioSource->setVolume(gd ? gd->soundVolume : 1.f);
    audioSource->play();
}

void GameManager::btn_QuitGame() {
    reportWin();
    if (engine::RunControl* run = scene()->run()) run->quit();
}

void GameManager::btn_home() {
    // Leaving before the result panel: the win is still on the record, with the coins so far.
    reportWin();
    BattleServices::showInterstitial();
    if (ui_Controller) ui_Controller->LoadSceneHome();
}

}  // namespace game

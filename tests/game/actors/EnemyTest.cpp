// Enemy behaviour: the attack routine and its aim, freezing, burning, the super skills, and the
// death sequence (coins, slot, next wave, counters).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Arrow.h"
#include "game/actors/BattleListener.h"
#include "game/actors/Coin.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjBase.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/GameManager.h"
#include "game/data/DataHolder.h"
#include "game/data/MissionData.h"
#include "game/scenes/RigLayoutTemplate.h"
#include "support/ActorFixture.h"

using namespace game;
using actortest::EnemyStats;

namespace {

struct Enemies : actortest::ActorFixture {
    Arrow* heroArrow(ArrowSkill skill = ArrowSkill::none) {
        Arrow* a = pool->getArrow(Weapons::Archery, 0);
        a->fromHero = true;
        a->arrowSkill = skill;
        return a;
    }
    int activeCoins() const {
        int n = 0;
        for (auto* c : pool->listCoin) n += c->gameObject()->activeSelf();
        return n;
    }
};

EnemyStats shooter(Weapons w = Weapons::Archery, int rateHit = 100) {
    EnemyStats s;
    s.weapon = w;
    s.rateHit = rateHit;
    s.minTime = 1.f;
    s.maxTime = 1.f;
    return s;
}

}  // namespace

// Aimed shots: the straight line to the hero plus u x distance degrees; force 12. The arm then
// settles on that angle after its overshoot.
namespace {
struct AimedShotCase {
    const char* name;
    Weapons w;
    float lo, hi;
};
const AimedShotCase kAimedShots[] = {{"Archery", Weapons::Archery, 97.f, 103.f},
                                     {"Axe", Weapons::axe, 94.f, 101.f},
                                     {"Spear", Weapons::Spear, 86.f, 95.5f}};

struct AimedShots : Enemies, ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(AimedShots, LeadByTheFamilyBand) {
    const AimedShotCase& c = kAimedShots[GetParam()];
    seed = 100 + uint64_t(c.w);
    build();
    for (int i = 0; i < 8; ++i) {
        Enemy* e = spawnEnemy({4.f, -1.f}, shooter(c.w));  // distance 10 at the hero's height
        seconds(1.06);                                     // pause 1 s, then 0.05 s of rest, then the aim
        EXPECT_TRUE(e->isArcheryUp);
        EXPECT_GE(e->angleFire, c.lo);
        EXPECT_LE(e->angleFire, c.hi);
        EXPECT_FLOAT_EQ(e->force, 12.f);
        seconds(0.95);
        EXPECT_NEAR(e->angleCurrent, e->angleFire, 1.f);
        e->disableObj();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, AimedShots, ::testing::Range(0, int(std::size(kAimedShots))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kAimedShots[i.param].name);
                         });

TEST_F(Enemies, WildShotsWhenRateHitIsZero) {
    build();
    for (int i = 0; i < 20; ++i) {
        Enemy* e = spawnEnemy({4.f, -1.f}, shooter(Weapons::Archery, 0));
        seconds(1.06);
        EXPECT_GE(e->angleFire, 0.f);
        EXPECT_LE(e->angleFire, 180.f);
        EXPECT_GE(e->force, 5.f);
        EXPECT_LE(e->force, 12.f);
        e->disableObj();
    }
}

// One attack takes the pause plus 1.05 s, then the next pause begins.
TEST_F(Enemies, ShootsAfterPausePlusOnePointZeroFive) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f}, shooter());
    seconds(2.0);
    EXPECT_EQ(EventStream::ins->count("shot"), 0);
    seconds(0.1);
    ASSERT_EQ(EventStream::ins->count("shot"), 1);
    EXPECT_EQ(EventStream::ins->first("shot")->getInt("by"), e->eventTarget.i);
    EXPECT_NEAR(EventStream::ins->first("shot")->t, 2.05 + 1.0 / 60, 0.02);
    seconds(2.05);
    EXPECT_EQ(EventStream::ins->count("shot"), 2);
}

// What an enemy adds to the throw pose as it draws back is the rig file's: the shipped head tilt
// and straight front thigh, then the values of an edited file, while the enemy aims.
TEST_F(Enemies, AThrowersDrawnBackPoseAddsTheRigFilesEnemyPose) {
    struct Restore {
        ~Restore() {
            std::string e;
            RigLayout::install(RigLayout::defaultPath(), e);
        }
    } restore;
    std::string text, error;
    ASSERT_TRUE(engine::readTextFile(RigLayout::defaultPath(), RigLayout::kMaxBytes, text, error)) << error;
    nlohmann::json rig = nlohmann::json::parse(text);
    rig["poses"]["enemyThrow"] = {{{"id", "head"}, {"localRotation", 17}},
                                  {{"id", "Right-Foot"}, {"localRotation", -6}}};
    const std::string edited =
        ::testing::TempDir() + "rig_enemy_pose_" + std::to_string(::getpid()) + ".json";
    std::ofstream(edited, std::ios::trunc) << rig.dump();

    struct Case {
        const char* rig;
        float head, thigh;
    } cases[] = {{"shipped", 10.f, 0.f}, {"edited", 17.f, -6.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rig);
        ASSERT_TRUE(
            RigLayout::install(c.rig == std::string("edited") ? edited : RigLayout::defaultPath(), error))
            << error;
        build();
        Enemy* e = spawnEnemy({4.f, -1.f}, shooter(Weapons::axe));
        engine::GameObject* head = e->gameObject()->find("body/than_tren/head");
        engine::GameObject* thigh = e->gameObject()->find("body/Right-Foot");
        ASSERT_TRUE(head && thigh);
        seconds(1.5);  // drawn back at 1.05 s, aiming until 2.05 s
        ASSERT_TRUE(e->isArcheryUp);
        EXPECT_FLOAT_EQ(head->transform()->localRotation(), c.head);
        EXPECT_FLOAT_EQ(thigh->transform()->localRotation(), c.thigh);
    }
    std::remove(edited.c_str());
}

TEST_F(Enemies, ArrowSnakeShootsDoubleVolleys) {
    build();
    EnemyStats s = shooter();
    s.superSkill = SuperSkillEnemies::arrowSnake;
    spawnEnemy({4.f, -1.f}, s);
    seconds(2.06);
    EXPECT_EQ(flying(), 1);
    seconds(0.15);
    EXPECT_EQ(flying(), 2);
}

// A freeze stops the routine for 5 s; the next shot comes 5 s + pause + 1.05 s after it.
TEST_F(Enemies, FreezeHoldsFireForFiveSeconds) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f}, shooter());
    seconds(0.5);
    e->hit(10, BodyParts::Body, heroArrow(ArrowSkill::freeze));
    EXPECT_TRUE(e->effect_frezee->activeSelf());
    EXPECT_EQ(EventStream::ins->count("freeze"), 1);
    // A second freeze changes nothing.
    e->hit(10, BodyParts::Body, heroArrow(ArrowSkill::freeze));
    EXPECT_EQ(EventStream::ins->count("freeze"), 1);
    seconds(4.98);
    EXPECT_TRUE(e->effect_frezee->activeSelf());
    EXPECT_EQ(EventStream::ins->count("shot"), 0);
    seconds(0.05);
    EXPECT_FALSE(e->effect_frezee->activeSelf());
    EXPECT_TRUE(pool->listEffectIceImpact.size() == 1 && pool->listEffectIceImpact[0]->activeSelf());
    seconds(1.9);
    EXPECT_EQ(EventStream::ins->count("shot"), 0);
    seconds(0.2);
    EXPECT_EQ(EventStream::ins->count("shot"), 1);
}

// A burn: 5 ticks of 50 at 0, 1, 2, 3 and 4 s; no score; a second fire projectile restarts
// the count without a second chain.
TEST_F(Enemies, BurnTakesFiveTimesFifty) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{1000, 10});
    e->hit(10, BodyParts::Body, heroArrow(ArrowSkill::fire));
    EXPECT_TRUE(e->effect_fire->activeSelf());
    EXPECT_FLOAT_EQ(e->HP_current, 1000.f - 10.f - 50.f);
    int score = gm->getScore();
    seconds(4.02);
    EXPECT_EQ(EventStream::ins->count("burn"), 5);
    EXPECT_FLOAT_EQ(e->HP_current, 1000.f - 10.f - 250.f);
    EXPECT_FALSE(e->effect_fire->activeSelf());
    EXPECT_EQ(gm->getScore(), score);
    EXPECT_EQ(e->bodyParts_latest, BodyParts::Body);
    seconds(2.0);
    EXPECT_EQ(EventStream::ins->count("burn"), 5);

    EventStream::ins->clear();
    e->hit(10, BodyParts::Body, heroArrow(ArrowSkill::fire));
    seconds(2.02);
    e->hit(10, BodyParts::Body, heroArrow(ArrowSkill::fire));  // count back to 0, same chain
    seconds(6.0);
    EXPECT_EQ(EventStream::ins->count("burn"), 3 + 5);
}

TEST_F(Enemies, BurnKillCountsByTheLastBodyPartAndStops) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{100, 10});
    e->hit(10, BodyParts::Head, heroArrow(ArrowSkill::fire));  // 20 + 50
    seconds(1.02);                                             // 50 more: dead at -20
    EXPECT_TRUE(e->is_die);
    const auto* death = EventStream::ins->first("death");
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->getString("part"), "Head");
    EXPECT_GE(death->getInt("coins"), 10);
    EXPECT_FALSE(e->effect_fire->activeSelf());
    seconds(5.0);
    EXPECT_EQ(EventStream::ins->count("burn"), 2);
}

// Healing: once per life, the first time a hit leaves it below half; exactly half is not below.
TEST_F(Enemies, HealsOncePerLifeBelowHalf) {
    build();
    EnemyStats s{100, 10};
    s.superSkill = SuperSkillEnemies::healing;
    Enemy* e = spawnEnemy({4.f, -1.f}, s);
    e->hit(50, BodyParts::Body, heroArrow());
    EXPECT_FLOAT_EQ(e->HP_current, 50.f);
    EXPECT_EQ(EventStream::ins->count("heal"), 0);
    e->hit(1, BodyParts::Body, heroArrow());
    EXPECT_FLOAT_EQ(e->HP_current, 100.f);
    EXPECT_EQ(EventStream::ins->count("heal"), 1);
    EXPECT_TRUE(e->eff_hp->activeSelf());
    e->hit(60, BodyParts::Body, heroArrow());
    EXPECT_FLOAT_EQ(e->HP_current, 40.f);
    EXPECT_EQ(EventStream::ins->count("heal"), 1);

    // A new life re-arms it.
    e->disableObj();
    Enemy* again = spawnEnemy({4.f, -1.f}, s);
    ASSERT_EQ(again, e);
    again->hit(60, BodyParts::Body, heroArrow());
    EXPECT_FLOAT_EQ(again->HP_current, 100.f);
}

TEST_F(Enemies, ShieldsOncePerLifeForFiveSeconds) {
    build();
    EnemyStats s{100, 10};
    s.superSkill = SuperSkillEnemies::protect;
    Enemy* e = spawnEnemy({4.f, -1.f}, s);
    e->hit(60, BodyParts::Body, heroArrow());
    EXPECT_TRUE(e->protect->activeSelf());
    EXPECT_EQ(EventStream::ins->count("shield"), 1);
    seconds(4.98);
    EXPECT_TRUE(e->protect->activeSelf());
    seconds(0.05);
    EXPECT_FALSE(e->protect->activeSelf());
    e->hit(5, BodyParts::Body, heroArrow());
    EXPECT_FALSE(e->protect->activeSelf());
    EXPECT_EQ(EventStream::ins->count("shield"), 1);
}

TEST_F(Enemies, ShieldGoesDownAtDeath) {
    build();
    EnemyStats s{100, 10};
    s.superSkill = SuperSkillEnemies::protect;
    Enemy* e = spawnEnemy({4.f, -1.f}, s);
    e->hit(60, BodyParts::Body, heroArrow());
    ASSERT_TRUE(e->protect->activeSelf());
    e->hit(60, BodyParts::Body, heroArrow());
    EXPECT_TRUE(e->is_die);
    EXPECT_FALSE(e->protect->activeSelf());
}

// Coins: 10 to 19 for a head kill, 5 to 9 for any other.
TEST_F(Enemies, HeadKillsDropTenToNineteenCoins) {
    build();
    int minHead = 100, maxHead = 0, minBody = 100, maxBody = 0;
    for (int i = 0; i < 40; ++i) {
        bool head = i % 2 == 0;
        Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{10, 10});
        EventStream::ins->clear();
        e->hit(50, head ? BodyParts::Head : BodyParts::Foot, heroArrow());
        ASSERT_TRUE(e->is_die);
        int coins = int(EventStream::ins->first("death")->getInt("coins"));
        EXPECT_EQ(activeCoins(), coins);
        (head ? minHead : minBody) = std::min(head ? minHead : minBody, coins);
        (head ? maxHead : maxBody) = std::max(head ? maxHead : maxBody, coins);
        for (auto* c : pool->listCoin) c->gameObject()->setActive(false);
        e->disableObj();
        EXPECT_TRUE(gm->enemies().empty());  // the fallen enemy left the battle's list
    }
    EXPECT_GE(minHead, 10);
    EXPECT_LE(maxHead, 19);
    EXPECT_GE(minBody, 5);
    EXPECT_LE(maxBody, 9);
    EXPECT_LT(minHead, maxHead);
}

// The last enemy of an adventure wave asks for the next wave 2 s after it dies; survival does not.
TEST_F(Enemies, LastEnemyOfAWaveSchedulesTheNextWave) {
    build();
    Enemy* a = spawnEnemy({4.f, -1.f}, EnemyStats{10, 10});
    Enemy* b = spawnEnemy({6.f, -1.f}, EnemyStats{10, 10});
    a->hit(50, BodyParts::Body, heroArrow());
    EXPECT_FALSE(a->isInvoking("nextRount"));
    b->hit(50, BodyParts::Body, heroArrow());
    EXPECT_TRUE(b->isInvoking("nextRount"));
    EXPECT_TRUE(gm->enemies().empty());
    EXPECT_EQ(data->gameData.numEnemyKill, 2);

    data->battleChoice.mode = GameMode::survial;
    Enemy* c = spawnEnemy({4.f, 1.f}, EnemyStats{10, 10});
    c->hit(50, BodyParts::Body, heroArrow());
    EXPECT_FALSE(c->isInvoking("nextRount"));
}

// A second init of a dead enemy stands the ragdoll up again: static bodies, rest pose, full health.
TEST_F(Enemies, SecondInitRestoresADeadRagdoll) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{10, 10});
    float headRest = e->rigids[1]->transform()->localRotation();
    engine::Vec3 bowRest = e->arrowParrent->transform()->localPosition();
    e->hit(50, BodyParts::Body, heroArrow());
    seconds(0.8);
    EXPECT_NE(e->rigBody->transform()->localPosition().y, 3.f);
    e->init();
    EXPECT_FALSE(e->is_die);
    EXPECT_FLOAT_EQ(e->HP_current, 10.f);
    for (auto* rb : e->rigids) EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(e->rigBody->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FLOAT_EQ(e->rigBody->transform()->localPosition().y, 3.f);
    EXPECT_NEAR(e->rigids[1]->transform()->localRotation(), headRest, 1e-3);
    EXPECT_EQ(e->arrowParrent->transform()->parent(), e->handLeft_rotate->transform());
    EXPECT_NEAR(e->arrowParrent->transform()->localPosition().y, bowRest.y, 1e-3);
}

namespace {
// A battle that only listens: what an enemy reports, and nothing else to edit.
struct Recorder : game::BattleListener {
    int died = 0, waves = 0, scoredTotal = 0, coins = 0, heads = 0, falls = 0;
    std::vector<float> bossBar;
    engine::GameObject* target = nullptr;
    void fell(game::Person& who, const game::LandedBlow* killingBlow) override {
        ++(who.isHero ? falls : died);
        if (killingBlow) blowLanded(*killingBlow);
    }
    void nextWave() override { ++waves; }
    void coinCollected() override { ++coins; }
    void blowLanded(const game::LandedBlow& b) override {
        if (b.onEnemy) scoredTotal += b.damage;
        if (b.onBoss) bossBar.push_back(b.bossShare);
        heads += b.head;
    }
    engine::Vec2 heroPosition() const override { return {-6.f, -1.f}; }
    const engine::GameObject* coinTarget() const override { return target; }
    bool bossWave() const override { return false; }
    void leavePlatform(game::Person&) override {}
};
}  // namespace

TEST_F(Enemies, AnEnemyReportsItsHitsDeathAndCoinsToTheBattleItServes) {
    build();
    Recorder battle;
    battle.target = coinTarget;
    addBox("Ground", "DeadLine", {0.f, -3.f}, {40.f, 1.f});  // where the coins land
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{60, 10});
    e->gameManager = &battle;
    e->isBoss = true;
    shootZone(e, BodyParts::Head, 10, true);  // 20 of 60
    steps(2);
    EXPECT_EQ(battle.scoredTotal, 20);
    EXPECT_EQ(battle.heads, 1);
    ASSERT_EQ(battle.bossBar.size(), 1u);
    EXPECT_NEAR(battle.bossBar[0], 40.f / 60.f, 1e-4);
    shootZone(e, BodyParts::Body, 50, true);
    steps(2);
    EXPECT_TRUE(e->is_die);
    EXPECT_EQ(battle.died, 1);
    // Its coins land, fly to the counter and each reports itself once.
    const int dropped = activeCoins();
    ASSERT_GT(dropped, 0);
    seconds(6.0);
    EXPECT_EQ(battle.coins, dropped);
    // The fixture's controller kept no books of this death.
    EXPECT_TRUE(std::find(gm->enemies().begin(), gm->enemies().end(), e) != gm->enemies().end());
}

// A kill, however it comes, is told to the battle once, after its blow's (or tick's) event and
// its death: a blow's kill with the blow (it scores, a boss's bar empties), a burn's without.
struct KillCase {
    const char* name;
    bool burn;    // the last tick of a burn kills, not the blow
    bool frozen;  // the enemy is frozen when it dies: the freeze ends with the fall
};

struct Kills : Enemies, ::testing::WithParamInterface<KillCase> {};

TEST_P(Kills, AKillIsToldOnceAfterItsEventAndItsDeath) {
    const KillCase& c = GetParam();
    build();
    Recorder battle;
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{100, 10});
    e->gameManager = &battle;
    e->isBoss = true;
    if (c.frozen) {
        e->hit(10, BodyParts::Body, heroArrow(ArrowSkill::freeze));
        ASSERT_TRUE(e->effect_frezee->activeSelf());
    }
    const int scoredBefore = battle.scoredTotal;
    EventStream::ins->clear();
    if (c.burn) {
        e->hit(10, BodyParts::Body, heroArrow(ArrowSkill::fire));  // 10 + 50, then 50 a second on
        seconds(1.02);
    } else {
        shootZone(e, BodyParts::Body, 100, true);
        steps(2);
    }
    ASSERT_TRUE(e->is_die);
    EXPECT_EQ(battle.died, 1);
    EXPECT_FALSE(e->effect_frezee->activeSelf());
    EXPECT_FALSE(e->effect_fire->activeSelf());
    // What the battle scored: the burn's first blow only, or the killing blow.
    EXPECT_EQ(battle.scoredTotal - scoredBefore, c.burn ? 10 : 100);
    ASSERT_FALSE(battle.bossBar.empty());
    // A burn's kill leaves the bar where its first blow put it (the freeze's blow took 10).
    const float barAfterBlow = (100.f - (c.frozen ? 10.f : 0.f) - 10.f - 50.f) / 100.f;
    EXPECT_FLOAT_EQ(battle.bossBar.back(), c.burn ? barAfterBlow : 0.f);

    const auto& events = EventStream::ins->captured();
    auto death = std::find_if(events.begin(), events.end(), [](const auto& r) { return r.event == "death"; });
    ASSERT_NE(death, events.end());
    ASSERT_NE(death, events.begin());
    EXPECT_EQ(std::prev(death)->event, c.burn ? "burn" : "hit");
    EXPECT_EQ(EventStream::ins->count("death"), 1);
    EXPECT_EQ(death->getInt("coins"), activeCoins());
}

INSTANTIATE_TEST_SUITE_P(EveryKill, Kills,
                         ::testing::Values(KillCase{"blow", false, false}, KillCase{"burn", true, false},
                                           KillCase{"frozen_blow", false, true},
                                           KillCase{"frozen_burn", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

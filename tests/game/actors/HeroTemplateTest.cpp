// The hero's strength from the profile, its one-shot skills, and the states the templates author.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/platform/JsonRecord.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Arrow.h"
#include "game/actors/BattleContext.h"
#include "game/actors/Coin.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/NumberSpr.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/GameManager.h"
#include "game/data/DataHolder.h"
#include "game/data/GameConfig.h"
#include "game/scenes/ActorTemplates.h"
#include "game/scenes/RigLayoutTemplate.h"
#include "support/ActorFixture.h"

using namespace game;

using Heroes = actortest::ActorFixture;

// The fixture's starting profile has to add no points, because the first half expects the bare
// dameBefore and hpBefore. The second half raises the levels and expects getPoint's share on top
// of them.
TEST_F(Heroes, StrengthComesFromTheEquippedHerosLevels) {
    build();
    const HeroInfo& robin = data->heroData.heroInfos[0];
    EXPECT_EQ(hero->dame, robin.dameBefore);
    EXPECT_EQ(hero->HP_before, robin.hpBefore);
    EXPECT_FLOAT_EQ(hero->HP_current, float(robin.hpBefore));

    // Two heroes owned; the second one, listed second, is equipped with its own levels.
    auto& gd = data->gameData;
    // Hero 2 sits at position 1 of heroUnlocks, so the equipped id has to be matched against the
    // entries, not used as an index. The unequal damage levels, 9 and 3, show which entry was
    // read.
    gd.heroUnlocks = {HeroUnlock(0), HeroUnlock(2)};
    gd.heroUnlocks[0].levelDame = 9;
    gd.heroUnlocks[1].levelDame = 3;
    gd.heroUnlocks[1].levelHp = 12;
    gd.idHeroEquiped = 2;
    // The strength fields are worked out in init(), so the edited profile counts only once it is
    // run again.
    hero->init();
    // heroInfos, unlike heroUnlocks, is indexed by the hero's id.
    const HeroInfo& mira = data->heroData.heroInfos[2];
    EXPECT_EQ(hero->id, 2);
    EXPECT_EQ(hero->dame, GameConfig::getPoint(3, mira.addPointDame) + mira.dameBefore);
    EXPECT_EQ(hero->HP_before, GameConfig::getPoint(12, mira.addPointHp) + mira.hpBefore);
}

TEST_F(Heroes, ArrowSkillsRideOnOneVolley) {
    build();
    hero->addFireArrow();
    EXPECT_EQ(hero->skillOfArrow, ArrowSkill::fire);
    EXPECT_TRUE(hero->arrows[0]->fireEff->activeSelf());
    // Drawing any number of times keeps it loaded.
    for (int i = 0; i < 3; ++i) {
        // Drawing and letting go through archeryDown() and archeryUp() does not spend the skill;
        // only attack(), further down, does.
        hero->archeryDown();
        hero->archeryUp(8.f, 100.f);
    }
    EXPECT_EQ(hero->skillOfArrow, ArrowSkill::fire);
    hero->AddFreezeSkill();  // replaces fire
    EXPECT_FALSE(hero->arrows[0]->fireEff->activeSelf());
    EXPECT_TRUE(hero->arrows[0]->iceEff->activeSelf());
    // The pointer is taken before attack(), so the check follows the projectile that flew,
    // whatever the hero's list holds afterwards. The skill moves to the shot while the hero's own
    // field goes back to none.
    Arrow* shot = hero->arrows[0];
    hero->attack();
    EXPECT_EQ(shot->arrowSkill, ArrowSkill::freeze);
    EXPECT_EQ(hero->skillOfArrow, ArrowSkill::none);
    EXPECT_EQ(EventStream::ins->last("shot")->getInt("skill"), int(ArrowSkill::freeze));

    // Winning ends the battle without killing the hero, so the refusal of the new skill below can
    // only come from the battle being over. The two assertions pin down that starting point.
    gm->gameWin();  // the attempt is over, the hero still standing
    ASSERT_FALSE(gm->battleRunning());
    ASSERT_FALSE(hero->is_die);
    hero->addFireArrow();
    EXPECT_EQ(hero->skillOfArrow, ArrowSkill::none);
}

TEST_F(Heroes, DeathDropsTheShieldAndLosesTheBattle) {
    build();
    // Shield and skill are set directly so that death has something to clear. The raised shield
    // does not stop a direct hit() call: the blow below still kills.
    hero->protect->setActive(true);
    hero->skillOfArrow = ArrowSkill::fire;
    Arrow* a = pool->getArrow(Weapons::Archery, 0);
    // The projectile must belong to the enemy side, since a hit from the hero's own side changes
    // nothing.
    a->fromHero = false;
    // A body hit counts at its full value, so damage equal to HP_before brings the hero to exactly
    // zero, which is already death.
    hero->hit(hero->HP_before, BodyParts::Body, a);
    EXPECT_TRUE(hero->is_die);
    EXPECT_FALSE(hero->protect->activeSelf());
    EXPECT_EQ(hero->skillOfArrow, ArrowSkill::none);
    EXPECT_FALSE(gm->battleRunning());
    EXPECT_EQ(EventStream::ins->last("death")->getString("target"), "hero");
    // A continue stands it up again at full health.
    gm->btn_Continue();
    EXPECT_TRUE(gm->battleRunning());
    EXPECT_FALSE(hero->is_die);
    EXPECT_FLOAT_EQ(hero->HP_current, float(hero->HP_before));
}

TEST_F(Heroes, RevivalEffectShowsForASecond) {
    build();
    hero->onShowEffContinue();
    EXPECT_TRUE(hero->effectContinue->activeSelf());
    // The extra 0.02 s is a little more than one step of 1/60 s, enough to get past the full
    // second.
    seconds(1.02);
    EXPECT_FALSE(hero->effectContinue->activeSelf());
}

// Every state the combatants, projectiles and numbers ask for exists, and moves something.
TEST_F(Heroes, TemplatesAuthorEveryNamedState) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f});
    // ASSERT macros return from the function they stand in, here the lambda. A missing state
    // therefore ends only this one call, and the other animators are still checked.
    auto check = [](engine::Animator* a, std::initializer_list<const char*> names) {
        ASSERT_NE(a, nullptr);
        for (const char* n : names) {
            // This has to stop on failure, because the next line follows the clip pointer of the
            // same state.
            ASSERT_TRUE(a->hasState(n)) << n;
            EXPECT_FALSE(a->clip(n)->tracks().empty()) << n;
        }
    };
    // Both pointers are cast to Person* because a braced list in a range-for needs a single
    // element type.
    for (Person* p : {static_cast<Person*>(hero), static_cast<Person*>(e)}) {
        check(p->body_animator, {"Idle", "darting", "HP+", "startGame", "hitHead", "hitFoot", "hitBody"});
        check(p->imgHPfade, {"hpIdle", "hpHit", "sl_hp+"});
    }
    Arrow* a = pool->getArrow(Weapons::axe, 0);
    check(a->anim, {"arrowIdle", "arrowFade"});
    check(a->animFake, {"axeRotation"});
    check(pool->getEffNum()->animator, {"numAnim"});
    // Sprites of every part come from the character's set.
    for (auto* r : e->sprsCharater) EXPECT_NE(r->sprite(), nullptr);
}

// The shipped pool starts with enough objects that a busy battle makes none.
TEST(ActorPoolPrefill, PrefilledPoolStartsWithInactiveObjects) {
    engine::Runtime rt(3);
    rt.scenes.registerScene("s", [](engine::Scene&) {});
    engine::Scene* s = rt.scenes.loadSceneNow("s");
    // The battle context comes first, since the pool's template takes a reference to it.
    BattleContext* battle = templates::makeBattleContext(*s);
    ObjectPooling* pool = templates::makeObjectPooling(*s, *battle);
    EXPECT_EQ(ObjectPooling::ins, pool);
    // These are lower bounds, so a larger prefill still passes.
    EXPECT_GE(pool->arrow_idle.size(), 40u);
    EXPECT_GE(pool->listCoin.size(), 60u);
    for (auto* a : pool->arrow_idle) EXPECT_FALSE(a->gameObject()->activeSelf());
    for (auto* c : pool->listCoin) EXPECT_FALSE(c->gameObject()->activeSelf());
    // The total is taken after the prefill. One arrow, one coin and one number are then drawn, and
    // a single new object of any kind would raise it.
    int made = pool->created().total();
    Arrow* a = pool->getArrow(Weapons::Archery, 0);
    pool->getCoin();
    pool->getEffNum();
    EXPECT_EQ(pool->created().total(), made);
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

// The drawn-back poses are the rig file's: a thrower built from an edited file takes up the
// edited pose before each throw, and an archer's arrows sit on the edited nock.
TEST_F(Heroes, TheDrawnBackPoseIsTheRigFilesOwn) {
    std::string text, error;
    ASSERT_TRUE(engine::readTextFile(RigLayout::defaultPath(), RigLayout::kMaxBytes, text, error)) << error;
    nlohmann::json rig = nlohmann::json::parse(text);
    // In nlohmann's brace syntax a pair of numbers becomes an array, while a list of pairs that
    // each start with a string becomes an object, as with throwHeld below.
    rig["poses"]["arrowNock"] = {-0.6, 0.1};
    rig["poses"]["throwHeld"] = {{"localPosition", {-0.9, 1.2}}, {"localRotation", -31}};
    // The entry is addressed by its place in the list, so reordering throwRest in the shipped file
    // would edit another part and break the forearm check.
    rig["poses"]["throwRest"][4]["localRotation"] = 44;  // the throwing forearm ("hand")
    // The process id keeps test processes running side by side from writing the same file.
    const std::string path = ::testing::TempDir() + "rig_edited_pose_" + std::to_string(::getpid()) + ".json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before install() reads it.
    std::ofstream(path, std::ios::trunc) << rig.dump();
    ASSERT_TRUE(RigLayout::install(path, error)) << error;
    // The installed layout outlives this test, so the destructor puts the default back on every
    // way out, including the early return of a failed ASSERT.
    struct Restore {
        ~Restore() {
            std::string e;
            RigLayout::install(RigLayout::defaultPath(), e);
        }
    } restore;

    // The weapon and the layout must both be set before build(), which creates the hero from them.
    heroWeapon = Weapons::Spear;
    build();
    hero->archeryDown();
    ASSERT_FALSE(hero->arrows.empty());
    ASSERT_NE(hero->arrows[0], nullptr);
    EXPECT_FLOAT_EQ(hero->arrows[0]->transform()->localPosition().x, -0.9f);
    EXPECT_FLOAT_EQ(hero->arrows[0]->transform()->localPosition().y, 1.2f);
    EXPECT_FLOAT_EQ(hero->arrows[0]->transform()->localRotation(), -31.f);
    engine::GameObject* forearm = hero->gameObject()->find("body/than_tren/handLeft_rotate/left-hand/hand");
    ASSERT_NE(forearm, nullptr);
    EXPECT_FLOAT_EQ(forearm->transform()->localRotation(), 44.f);

    // The same hero changes weapon through the profile and init(), without a rebuild. Its next
    // draw must then use the edited nock (-0.6, 0.1) and not the throwing pose.
    data->gameData.weaponsEquiped = Weapons::Archery;
    data->gameData.idWeaponeEquiped = 0;
    hero->init();
    ASSERT_EQ(hero->weapons, Weapons::Archery);
    hero->archeryDown();
    ASSERT_NE(hero->arrows[0], nullptr);
    EXPECT_FLOAT_EQ(hero->arrows[0]->transform()->localPosition().x, -0.6f);
    EXPECT_FLOAT_EQ(hero->arrows[0]->transform()->localPosition().y, 0.1f);
    std::remove(path.c_str());
}

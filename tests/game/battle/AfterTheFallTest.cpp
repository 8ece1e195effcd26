// What a fall leaves behind: the hero's bow, the waves and the survival stream, a burning enemy,
// and everybody else's tweens, through a continue or a replay. Every fall here is a real projectile
// in a real hit zone, with the frames of the fall stepped before the next attempt.
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/actors/Arrow.h"
#include "support/BattleFixture.h"

using namespace battletest;
using engine::Vec2;
using game::BodyParts;
using game::EventStream;
using game::GameManager;

namespace {

struct AfterTheFall : BattleFixture {
    game::UIIngame* ui() const { return gm->views().ui_Controller; }
    // The loss leads to the offer 2 s later; its watch button buys the continue.
    void continueAfterTheOffer() {
        seconds(2.1);
        ASSERT_TRUE(ui()->continueGroup->activeSelf());
        gm->onWatchVideoToContinue();
        ASSERT_TRUE(gm->battleRunning());
    }
    // Where the next shot leaves and where it goes, drawn from (0, 0) back to `to` over half a
    // second, as a player draws.
    struct Shot {
        Vec2 from, velocity;
    };
    Shot shoot(Vec2 to) {
        press({0.f, 0.f});
        for (int k = 1; k <= 30; ++k) drag(to * (float(k) / 30.f));
        game::Arrow* a = hero()->arrows.empty() ? nullptr : hero()->arrows[0];
        release(to);
        if (!a || !a->rigid) return {};
        return {a->transform()->position().xy(), a->rigid->velocity()};
    }
};

}  // namespace

TEST_F(AfterTheFall, TheNextAttemptShootsFromTheHerosHands) {
    missions = {level(2, 1)};
    enum class Next { Continue, Replay };
    for (Next next : {Next::Continue, Next::Replay}) {
        SCOPED_TRACE(next == Next::Continue ? "continue" : "replay");
        start();
        untilFirstWave();
        heroFalls();
        ASSERT_TRUE(hero()->is_die);
        seconds(1.0);  // the bow falls with the ragdoll
        if (next == Next::Continue) {
            seconds(0.1);
            continueAfterTheOffer();
            seconds(0.5);
        } else {
            seconds(1.1);
            gm->onShowDialogGameLose();
            gm->replay();
            seconds(2.4);
        }
        ASSERT_TRUE(gm->battleRunning());
        ASSERT_TRUE(hero()->canAttack);
        const Vec2 heroAt = hero()->transform()->position().xy();
        Shot s = shoot({-3.f, -1.f});
        // The arrow leaves from the bow in the hero's hands, toward the right and a little up.
        EXPECT_NEAR(s.from.x, heroAt.x, 1.5f);
        EXPECT_GT(s.from.y, heroAt.y);
        EXPECT_LT(s.from.y, heroAt.y + 3.5f);
        const Vec2 aim = Vec2(3.f, 1.f).normalized();
        ASSERT_GT(s.velocity.length(), 1.f);
        EXPECT_GT(s.velocity.normalized().x * aim.x + s.velocity.normalized().y * aim.y, 0.98f)
            << "velocity " << s.velocity.x << "," << s.velocity.y;
    }
}

TEST_F(AfterTheFall, SurvivalGoesOnAfterAContinue) {
    mode = game::GameMode::survial;
    start();
    seconds(6.0);
    ASSERT_GE(EventStream::ins->count("spawn"), 1);
    heroFalls();
    continueAfterTheOffer();
    const int before = EventStream::ins->count("spawn");
    seconds(10.0);
    EXPECT_GE(EventStream::ins->count("spawn"), before + 2) << "the stream brings enemies again";
}

TEST_F(AfterTheFall, AWaveChangeTheLossSwallowedComesWithTheContinue) {
    missions = {level(3, 1)};
    start();
    untilFirstWave();
    ASSERT_EQ(gm->enemies().size(), 1u);
    enemyFalls(gm->enemies()[0]);
    ASSERT_TRUE(gm->enemies().empty());
    seconds(1.0);
    heroFalls();  // before the next wave came
    seconds(1.5);
    EXPECT_EQ(EventStream::ins->count("wave"), 1);
    continueAfterTheOffer();
    seconds(2.5);
    EXPECT_EQ(EventStream::ins->count("wave"), 2);
    EXPECT_EQ(gm->round(), 1);
    EXPECT_EQ(gm->enemies().size(), 1u);
}

TEST_F(AfterTheFall, ALevelWhoseLastEnemyFellFirstIsWon) {
    missions = {level(1, 1), level(1, 1)};
    start();
    untilFirstWave();
    enemyFalls(gm->enemies()[0]);
    seconds(1.0);
    heroFalls();
    seconds(3.0);
    EXPECT_EQ(EventStream::ins->count("win"), 1);
    EXPECT_EQ(EventStream::ins->count("lose"), 0);
    EXPECT_EQ(profile().missionNum, 1);
    EXPECT_TRUE(ui()->gameResult->activeSelf());
    EXPECT_FALSE(ui()->continueGroup->activeSelf());
}

// The hero who fell with the level's last enemy won it; the next level starts with him standing,
// as a replay does, not with a fallen hero the enemies shoot at for ever.
TEST_F(AfterTheFall, TheNextLevelAfterAWinTheHeroFellInStartsWithTheHeroStanding) {
    missions = {level(1, 1), level(1, 1)};
    start();
    untilFirstWave();
    enemyFalls(gm->enemies()[0]);
    seconds(1.0);
    heroFalls();
    seconds(3.0);
    ASSERT_EQ(EventStream::ins->count("win"), 1);
    gm->NextLevel();
    seconds(2.6);
    ASSERT_TRUE(gm->battleRunning());
    EXPECT_FALSE(hero()->is_die);
    EXPECT_GT(hero()->HP_current, 0.f);
    ASSERT_TRUE(hero()->canAttack);
    Shot s = shoot({-3.f, -1.f});
    EXPECT_GT(s.velocity.length(), 1.f);
}

// The last kill and the hero's fall a few frames apart: the level is won, and whichever way the
// player goes on, the hero stands again at full strength and shoots.
TEST_F(AfterTheFall, AWonLevelWhoseHeroFellGoesOnWithAStandingHero) {
    enum class Next { NextLevel, Replay };
    for (Next next : {Next::NextLevel, Next::Replay}) {
        SCOPED_TRACE(next == Next::NextLevel ? "next level" : "replay");
        missions = {level(1, 1), level(1, 1)};
        start();
        untilFirstWave();
        enemyFalls(gm->enemies()[0]);
        heroFalls();
        ASSERT_TRUE(hero()->is_die);
        seconds(3.0);  // the fall and the result panel
        ASSERT_EQ(EventStream::ins->count("win"), 1);
        ASSERT_EQ(EventStream::ins->count("lose"), 0);
        ASSERT_TRUE(ui()->gameResult->activeSelf());
        if (next == Next::NextLevel)
            gm->NextLevel();
        else
            gm->replay();
        seconds(3.2);  // the drop, the start and the first wave
        ASSERT_TRUE(gm->battleRunning());
        ASSERT_EQ(gm->enemies().size(), 1u);
        EXPECT_FALSE(hero()->is_die);
        EXPECT_EQ(hero()->HP_current, float(hero()->HP_before));
        ASSERT_TRUE(hero()->canAttack);
        const int shots = EventStream::ins->count("shot");
        shoot({-3.f, -1.f});
        EXPECT_EQ(EventStream::ins->count("shot"), shots + 1) << "the hero shoots again";
        // And he can fall again: the next loss is a loss.
        heroFalls();
        EXPECT_TRUE(hero()->is_die);
        EXPECT_EQ(EventStream::ins->count("lose"), 1);
    }
}

// A hero who won on his feet goes into the next level with the hit points he had.
TEST_F(AfterTheFall, NextLevelKeepsAStandingHerosHitPoints) {
    missions = {level(1, 1), level(1, 1)};
    start();
    untilFirstWave();
    strike(hero(), BodyParts::Body, 5, false);
    const float wounded = hero()->HP_current;
    ASSERT_LT(wounded, float(hero()->HP_before));
    killAll();
    seconds(5.0);  // the next wave's call wins the level; the panel follows
    ASSERT_TRUE(ui()->gameResult->activeSelf());
    gm->NextLevel();
    seconds(3.2);
    ASSERT_TRUE(gm->battleRunning());
    EXPECT_FALSE(hero()->is_die);
    EXPECT_EQ(hero()->HP_current, wounded);
}

TEST_F(AfterTheFall, AnEnemyBurningAtTheFallBurnsAgainAfterTheContinue) {
    missions = {level(1, 1)};
    start();
    untilFirstWave();
    game::Enemy* e = gm->enemies()[0];
    e->HP_before = 100000;
    e->HP_current = 100000.f;
    strike(e, BodyParts::Body, 1, true, game::ArrowSkill::fire);
    ASSERT_TRUE(e->effect_fire->activeSelf());
    seconds(1.5);
    heroFalls();
    continueAfterTheOffer();
    EXPECT_FALSE(e->effect_fire->activeSelf()) << "no flames left over from the last attempt";
    const int burns = EventStream::ins->count("burn");
    strike(e, BodyParts::Body, 1, true, game::ArrowSkill::fire);
    EXPECT_TRUE(e->effect_fire->activeSelf());
    seconds(4.5);
    EXPECT_EQ(EventStream::ins->count("burn"), burns + 5);
}

TEST_F(AfterTheFall, AFallStopsOnlyTheFallensTweens) {
    missions = {level(1, 3)};
    coins = 1000;
    start();
    untilFirstWave();
    ASSERT_EQ(gm->enemies().size(), 3u);
    game::Enemy* aimer = gm->enemies()[1];
    // The hero loses a fifth of his hit points and buys a heal; an enemy starts aiming.
    hero()->HP_current = 0.8f * float(hero()->HP_before);
    hero()->updatePercent();
    aimer->betweenTurnAtackMin = aimer->betweenTurnAtackMax = 0.f;
    aimer->reAttack();
    aimer->betweenTurnAtackMin = aimer->betweenTurnAtackMax = 1000.f;  // one shot only
    steps(6);  // into its aim: the arm swings on a tween
    ASSERT_TRUE(aimer->isArcheryUp);
    const float aimedAt = aimer->angleFire;
    gm->onClickBtnHealing();
    steps(6);
    enemyFalls(gm->enemies()[0]);  // another enemy falls meanwhile
    seconds(1.0);
    EXPECT_NEAR(hero()->imgHPfill->transform()->localScale().x, 1.f, 1e-3) << "the bar fills to the end";
    // The arm settled on its aim before the shot.
    auto shots = EventStream::ins->all("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]->getFloat("angle"), aimedAt, 1.0f);
}

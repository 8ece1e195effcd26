// Drawing, aiming and releasing: the fan of a multi-arrow bow, the double volley, a release
// with too little force, and the clamps of the aim.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Arrow.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjBase.h"
#include "game/actors/ObjectPooling.h"
#include "support/ActorFixture.h"

using namespace game;

namespace {

float headingDeg(const Arrow* a) {
    engine::Vec2 d = a->getArrowNormalize();
    return std::atan2(d.y, d.x) * engine::kRad2Deg;
}

struct Volley : actortest::ActorFixture {
    void drawAndAim(float force, float angle) {
        hero->archeryDown();
        hero->archeryUp(force, angle);
    }
};

}  // namespace

// Bow 2 shoots three arrows, bow 1 two: they fan out around the middle one.
TEST_F(Volley, ThreeArrowBowFansAtMinusEightZeroPlusEight) {
    heroWeaponId = 2;
    build();
    ASSERT_EQ(hero->numArrow, 3);
    ASSERT_EQ(hero->arrows.size(), 3u);
    drawAndAim(12.f, 100.f);
    float mid = headingDeg(hero->arrows[1]);
    EXPECT_NEAR(headingDeg(hero->arrows[0]) - mid, -8.f, 1e-3);
    EXPECT_NEAR(headingDeg(hero->arrows[2]) - mid, 8.f, 1e-3);

    hero->attack();
    EXPECT_EQ(flying(), 3);
    const auto* shot = EventStream::ins->last("shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getString("by"), "hero");
    EXPECT_EQ(shot->getInt("count"), 3);
    EXPECT_FLOAT_EQ(shot->getFloat("force"), 12.f);
}

TEST_F(Volley, TwoArrowBowFansAtPlusMinusFive) {
    heroWeaponId = 1;
    build();
    ASSERT_EQ(hero->numArrow, 2);
    drawAndAim(12.f, 100.f);
    EXPECT_NEAR(headingDeg(hero->arrows[1]) - headingDeg(hero->arrows[0]), 10.f, 1e-3);
    EXPECT_NEAR(hero->arrows[0]->transform()->localRotation(), -5.f, 1e-4);
    EXPECT_NEAR(hero->arrows[1]->transform()->localRotation(), 5.f, 1e-4);
}

// The duplicate skill: the volley now, one more projectile 0.15 s later from where slot 0 was,
// in the same direction, with no skill.
TEST_F(Volley, DoubleVolleyLeavesAFifteenthOfASecondLater) {
    build();
    drawAndAim(12.f, 100.f);
    Arrow* first = hero->arrows[0];
    engine::Vec2 pos = first->transform()->position().xy();
    engine::Vec2 dir = first->getArrowNormalize();
    hero->skillOfArrow = ArrowSkill::duplicate;
    hero->attack();
    EXPECT_EQ(hero->skillOfArrow, ArrowSkill::none);
    EXPECT_EQ(flying(), 1);
    ASSERT_EQ(pool->arrow_play.size(), 2u);
    Arrow* extra = pool->arrow_play[1] == first ? pool->arrow_play[0] : pool->arrow_play[1];
    EXPECT_FALSE(extra->isFire);
    EXPECT_NEAR(extra->transform()->position().x, pos.x, 1e-4);
    EXPECT_NEAR(extra->transform()->position().y, pos.y, 1e-4);

    steps(8);  // 0.133 s: still waiting
    EXPECT_FALSE(extra->isFire);
    steps(1);  // 0.15 s
    EXPECT_TRUE(extra->isFire);
    EXPECT_EQ(extra->arrowSkill, ArrowSkill::none);
    engine::Vec2 v = extra->rigid->velocity().normalized();
    EXPECT_NEAR(v.x, dir.x, 1e-3);
    EXPECT_NEAR(v.y, dir.y, 1e-3);
    EXPECT_EQ(EventStream::ins->count("shot"), 2);
}

// Bow 3 doubles every release without a skill.
TEST_F(Volley, DuplicateBowDoublesEveryRelease) {
    heroWeaponId = 3;
    build();
    ASSERT_TRUE(hero->bowDuplicate());
    drawAndAim(12.f, 100.f);
    hero->attack();
    steps(10);
    EXPECT_EQ(flying(), 2);
}

TEST_F(Volley, WeakReleaseLaunchesNothingAndClearsTheSkill) {
    build();
    hero->AddFreezeSkill();
    drawAndAim(0.2f, 100.f);
    EXPECT_FLOAT_EQ(hero->force, 0.35f);
    hero->attack();
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(hero->skillOfArrow, ArrowSkill::none);
    EXPECT_TRUE(hero->canAttack);
    EXPECT_FLOAT_EQ(hero->force, 0.f);
    EXPECT_EQ(EventStream::ins->count("shot"), 0);
}

TEST_F(Volley, AimClampsForcePullAndArm) {
    build();
    drawAndAim(20.f, 30.f);
    EXPECT_FLOAT_EQ(hero->force, 12.f);
    EXPECT_NEAR(hero->handLeft_rotate->transform()->rotation(), 40.f, 1e-3);
    EXPECT_NEAR(hero->arrows[0]->transform()->localPosition().x, -2.1f, 1e-5);
    EXPECT_FALSE(hero->rightHand->activeSelf());
    EXPECT_TRUE(hero->rightHandFake->activeSelf());

    drawAndAim(0.2f, 160.f);
    EXPECT_FLOAT_EQ(hero->force, 0.35f);
    EXPECT_NEAR(hero->handLeft_rotate->transform()->rotation(), 145.f, 1e-3);
    EXPECT_NEAR(hero->arrows[0]->transform()->localPosition().x, -0.7f, 1e-5);
}

// After a bow shot the combatant is ready again 0.3 s later with a fresh arrow.
TEST_F(Volley, BowReloadsAfterThreeTenths) {
    build();
    drawAndAim(12.f, 100.f);
    hero->attack();
    EXPECT_FALSE(hero->canAttack);
    EXPECT_EQ(hero->arrows[0], nullptr);
    seconds(0.3);
    EXPECT_TRUE(hero->canAttack);
    ASSERT_NE(hero->arrows[0], nullptr);
    EXPECT_FALSE(hero->arrows[0]->isFire);
}

// Axes and spears come back to hand 0.4 s after the throw (at once after init).
TEST_F(Volley, ThrownWeaponRearmsAfterFourTenths) {
    heroWeapon = Weapons::axe;
    build();
    EXPECT_TRUE(hero->canAttack);
    drawAndAim(12.f, 100.f);
    hero->attack();
    ASSERT_NE(hero->arrows[0], nullptr);
    EXPECT_FALSE(hero->canAttack);
    EXPECT_FALSE(hero->arrows[0]->animFake->gameObject()->activeSelf());
    seconds(0.4);
    EXPECT_TRUE(hero->canAttack);
    EXPECT_TRUE(hero->arrows[0]->animFake->gameObject()->activeSelf());
}

// A facing-left thrower's projectile is mirrored, so its heading offset is 180 and its drawing
// stays aligned with its flight.
TEST_F(Volley, FacingLeftProjectileTurnsWithOffset180) {
    build();
    Arrow* a = launch(false, {3.f, 0.f}, {-6.f, 3.f}, 10);
    EXPECT_EQ(a->sub, 180);
    EXPECT_LT(a->transform()->lossyScale().x, 0.f);
    steps(5);
    engine::Vec2 v = a->rigid->velocity().normalized();
    engine::Vec2 h = a->getArrowNormalize();
    EXPECT_NEAR(v.x, h.x, 1e-3);
    EXPECT_NEAR(v.y, h.y, 1e-3);
}

TEST_F(Volley, LaunchVelocityIsHeadingTimesForce) {
    build();
    Arrow* a =
        launch(true, {0.f, 0.f},
               {12.f * std::cos(30.f * engine::kDeg2Rad), 12.f * std::sin(30.f * engine::kDeg2Rad)}, 10);
    engine::Vec2 v = a->rigid->velocity();
    EXPECT_NEAR(v.x, 12.f * std::cos(30.f * engine::kDeg2Rad), 1e-3);
    EXPECT_NEAR(v.y, 6.f, 1e-3);
}

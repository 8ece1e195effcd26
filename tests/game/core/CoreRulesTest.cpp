/*
 * Checks three small rules: random draws that repeat for a given run seed, points on a throw's
 * parabola, and which way an object faces once its parent's mirroring counts. The draw and facing
 * tests build a real Runtime, because the generator and the transforms are reached through its
 * scenes. The parabola test is plain arithmetic and needs none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Ballistics.h"
#include "game/core/Facing.h"
#include "game/core/RandomDraw.h"

using namespace game;

TEST(RandomDraw, FollowsTheRunsSeedAndTakesEitherOrderOfBounds) {
    // Seeded like the runtime below, so the two stay in step as long as nothing else draws from
    // rt.random before the first loop.
    engine::Random same(21);
    engine::Runtime rt(21);
    // A component draws from its run's generator, which its scene is handed.
    engine::Scene* scene = rt.scenes.persistentScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->random(), &rt.random);
    engine::Random& draws = *scene->random();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(randomInt(draws, 0, 100), same.range(0, 100));
    for (int i = 0; i < 200; ++i) {
        const float f = randomFloat(draws, 5.f, 2.f);  // the larger bound first is still a draw between them
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 5.f);
        const int n = randomInt(draws, -3, 3);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 3);
    }
    // Whole-number draws leave out the upper bound, and equal or reversed bounds give back the
    // first: (9, 4) yields 9.
    EXPECT_EQ(randomInt(draws, 7, 7), 7);
    EXPECT_EQ(randomInt(draws, 9, 4), 9);
}

TEST(Ballistics, APointOnTheParabolaMatchesTheClosedForm) {
    struct Case {
        engine::Vec2 p0, v;
        float t;
    };
    // With gravity at 8, the first case gives x = 3 * 0.5 = 1.5 and y = 4 * 0.5 - 0.5 * 8 * 0.25 =
    // 1.
    for (const Case& c :
         {Case{{0, 0}, {3, 4}, 0.5f}, Case{{-2, 1}, {-6, 2}, 1.25f}, Case{{1, 1}, {0, 9}, 2.f}}) {
        const engine::Vec2 p = Ballistics::pointAt(c.p0, c.v, c.t);
        EXPECT_NEAR(p.x, c.p0.x + c.v.x * c.t, 1e-4f);
        EXPECT_NEAR(p.y, c.p0.y + c.v.y * c.t - 0.5f * Ballistics::kGravity * c.t * c.t, 1e-4f);
    }
    // Straight up at 8 u/s: the top is reached after one second, at half a second's worth of speed.
    EXPECT_NEAR(Ballistics::pointAt({0, 0}, {0, 8}, 1.f).y, 4.f, 1e-4f);
    EXPECT_EQ(Ballistics::pointAt({2, 3}, {5, 5}, 0.f), (engine::Vec2{2, 3}));
}

TEST(Facing, AMirroredParentTurnsEveryChildAround) {
    engine::Runtime rt(1);
    rt.scenes.registerScene("Test", [](engine::Scene&) {});
    engine::Scene* s = rt.scenes.loadSceneNow("Test");
    auto* body = s->createObject("body");
    auto* bow = s->createObject("bow", body);
    EXPECT_TRUE(facesRight(*bow->transform()));
    EXPECT_EQ(facingSign(*bow->transform()), 1.f);
    // The bow's own scale is untouched here, so its facing has to come from the scale combined
    // with its parent's.
    body->transform()->setLocalScale({-1.f, 1.f, 1.f});
    EXPECT_FALSE(facesRight(*bow->transform()));
    EXPECT_EQ(facingSign(*bow->transform()), -1.f);
    bow->transform()->setLocalScale({-1.f, 1.f, 1.f});  // mirrored twice faces right again
    EXPECT_TRUE(facesRight(*bow->transform()));
}

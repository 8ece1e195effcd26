// The projectile's tag table, deflection, sticking, leaving the field, and its flight against
// the aiming preview.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Arrow.h"
#include "game/actors/BoxTrigger.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjectPooling.h"
#include "game/core/Ballistics.h"
#include "game/core/BattleLayout.h"
#include "support/ActorFixture.h"

using namespace game;
using engine::Vec2;

namespace {

struct Projectiles : actortest::ActorFixture {
    bool inPool(const Arrow* a) const {
        for (auto* x : pool->arrow_idle)
            if (x == a) return true;
        return false;
    }
};

}  // namespace

// Each side's shield stops the other side only; a deflected projectile tumbles back and returns
// to the pool 1.5 s later.
TEST_F(Projectiles, ShieldsDeflectTheOtherSideOnly) {
    build();
    hero->protect->setActive(true);
    Vec2 heroShield = hero->protect->transform()->position().xy();
    // From outside the shield (radius 1.38), as shots come.
    Arrow* enemyShot = launch(false, {heroShield.x + 2.2f, heroShield.y}, {-3.f, 0.f}, 10);
    Arrow* heroShot = launch(true, {heroShield.x - 0.2f, heroShield.y + 0.6f}, {3.f, 0.f}, 10);
    for (int i = 0; i < 30 && enemyShot->isFire; ++i) steps(1);
    EXPECT_FALSE(enemyShot->isFire);
    EXPECT_TRUE(heroShot->isFire);
    steps(3);
    // Pushed back the way it came, and up.
    EXPECT_GT(enemyShot->rigid->velocity().x, 0.f);
    EXPECT_GT(enemyShot->rigid->velocity().y, 0.f);
    EXPECT_FLOAT_EQ(hero->HP_current, float(hero->HP_before));
    seconds(1.5);
    EXPECT_TRUE(inPool(enemyShot));

    Enemy* e = spawnEnemy({4.f, -1.f});
    e->protect->setActive(true);
    Vec2 enemyShield = e->protect->transform()->position().xy();
    Arrow* h2 = launch(true, {enemyShield.x - 2.2f, enemyShield.y}, {3.f, 0.f}, 10);
    Arrow* e2 = launch(false, {enemyShield.x + 0.2f, enemyShield.y + 0.6f}, {-3.f, 0.f}, 10);
    for (int i = 0; i < 30 && h2->isFire; ++i) steps(1);
    EXPECT_FALSE(h2->isFire);
    EXPECT_TRUE(e2->isFire);
    steps(3);
    EXPECT_LT(h2->rigid->velocity().x, 0.f);
    EXPECT_FLOAT_EQ(e->HP_current, 100.f);
}

// A projectile no longer in flight does nothing at a hit zone.
TEST_F(Projectiles, DeflectedProjectileHurtsNobody) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f});
    steps(1);
    Arrow* a = shootZone(e, BodyParts::Body, 15, true);
    a->disableFromProtect();
    steps(3);
    EXPECT_FLOAT_EQ(e->HP_current, 100.f);
    EXPECT_EQ(EventStream::ins->count("hit"), 0);
}

// A fallen combatant's hit zones stop nothing: a projectile flies on through the ragdoll, of
// either side, and nobody is hit.
TEST_F(Projectiles, AFallenCombatantsZonesLetProjectilesThrough) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f});
    steps(1);
    struct Case {
        const char* what;
        Person* target;
        bool fromHero;
    } cases[] = {{"an enemy's body, the hero's arrow", e, true},
                 {"the hero's body, an enemy's arrow", hero, false}};
    for (const Case& c : cases) {
        c.target->HP_current = 0.f;
        c.target->die();
        ASSERT_TRUE(c.target->is_die) << c.what;
        Arrow* a = shootZone(c.target, BodyParts::Body, 10, c.fromHero);
        steps(2);
        EXPECT_TRUE(a->isFire) << c.what;
        EXPECT_EQ(a->transform()->parent(), nullptr) << c.what;
        EXPECT_EQ(EventStream::ins->count("hit"), 0) << c.what;
    }
}

TEST_F(Projectiles, SawDeflectsBothSides) {
    build();
    addBox("Saw", "shaw", {0.f, 0.f}, {0.6f, 0.6f}, true);
    Arrow* h = launch(true, {-0.8f, 0.f}, {2.f, 0.f}, 10);
    Arrow* e = launch(false, {0.8f, 0.1f}, {-2.f, 0.f}, 10);
    steps(4);
    EXPECT_FALSE(h->isFire);
    EXPECT_FALSE(e->isFire);
    EXPECT_EQ(h->transform()->parent(), nullptr);  // deflected, not stuck
}

// Wood stops both sides; each side's platform only stops the other side's projectiles.
TEST_F(Projectiles, WoodAndPlatformsStickByTheTable) {
    build();
    engine::GameObject* wood = addBox("Wood", "wood", {0.f, 2.f}, {0.4f, 1.f});
    engine::GameObject* heroPlat = addBox("PlatformHero", "PlatformHero", {-2.f, -3.f}, {1.f, 0.4f});
    engine::GameObject* enemyPlat = addBox("PlatformEnemies", "PlatformEnemies", {2.f, -3.f}, {1.f, 0.4f});

    Arrow* intoWood = launch(true, {-0.85f, 2.f}, {2.f, 0.f}, 10);
    Arrow* heroIntoHeroPlat = launch(true, {-2.8f, -3.f}, {2.f, 0.f}, 10);
    Arrow* enemyIntoHeroPlat = launch(false, {-1.2f, -3.05f}, {-2.f, 0.f}, 10);
    Arrow* heroIntoEnemyPlat = launch(true, {1.2f, -3.05f}, {2.f, 0.f}, 10);
    Arrow* enemyIntoEnemyPlat = launch(false, {2.8f, -3.f}, {-2.f, 0.f}, 10);
    steps(3);
    EXPECT_EQ(intoWood->transform()->parent(), wood->transform());
    EXPECT_TRUE(intoWood->parrentWood);
    EXPECT_TRUE(heroIntoHeroPlat->isFire);
    EXPECT_EQ(enemyIntoHeroPlat->transform()->parent(), heroPlat->transform());
    EXPECT_EQ(heroIntoEnemyPlat->transform()->parent(), enemyPlat->transform());
    EXPECT_TRUE(enemyIntoEnemyPlat->isFire);
    // Stuck ones fade and return 1.5 s later.
    seconds(1.5);
    EXPECT_TRUE(inPool(intoWood));
    EXPECT_FALSE(intoWood->parrentWood);
    EXPECT_TRUE(inPool(enemyIntoHeroPlat));
}

// A projectile stuck in wood that is switched off before the fade ends leaves when the wood
// comes back.
TEST_F(Projectiles, StuckInASwitchedOffObstacleReturnsWhenItWakes) {
    build();
    engine::GameObject* wood = addBox("Wood", "wood", {0.f, 2.f}, {0.4f, 1.f});
    Arrow* a = launch(true, {-0.85f, 2.f}, {2.f, 0.f}, 10);
    steps(3);
    ASSERT_EQ(a->transform()->parent(), wood->transform());
    wood->setActive(false);
    seconds(2.0);
    EXPECT_FALSE(inPool(a));
    wood->setActive(true);
    steps(1);
    EXPECT_TRUE(inPool(a));
    EXPECT_EQ(wood->transform()->childCount(), 0);
}

TEST_F(Projectiles, LeavingTheFieldReturnsAtOnceAndNotBefore) {
    build();
    namespace L = game::BattleLayout;
    struct Case {
        Vec2 from, v;
    } cases[] = {{{0.f, -5.9f}, {0.f, -6.f}},
                 {{9.6f, 0.f}, {6.f, 0.f}},
                 {{-9.6f, 0.f}, {-6.f, 0.f}},
                 {{9.9f, 3.f}, {3.f, 1.f}},
                 {{-9.9f, 3.f}, {-3.f, 1.f}}};
    for (const auto& c : cases) {
        Arrow* a = launch(true, c.from, c.v, 10);
        for (int i = 0; i < 40 && a->isFire; ++i) {
            steps(1);
            engine::Vec3 p = a->transform()->position();
            bool outside = p.y < L::kFieldMinY || p.x < L::kFieldMinX || p.x > L::kFieldMaxX;
            if (outside) {
                EXPECT_TRUE(inPool(a)) << "out at " << p.x << ", " << p.y << " but not returned";
            }
            // Still in the picture: still in play (arrows used to vanish 0.3 units before the edge).
            if (std::abs(p.x) <= L::kViewHalfWidth && p.y >= L::kViewBottom) {
                EXPECT_FALSE(inPool(a)) << "returned at " << p.x << ", " << p.y << " inside the view";
            }
        }
        EXPECT_TRUE(inPool(a));
        EXPECT_FALSE(a->gameObject()->activeSelf());
    }
}

// The preview draws dot k at p + v t - 4 t^2 (t = 0.1 (k + 1)); the projectile really flies so.
TEST_F(Projectiles, ShotLandsWhereItsDotsPoint) {
    build();
    Vec2 p{-5.f, -1.f};
    for (Vec2 v : {Vec2{10.f, 0.f}, Vec2{8.f, 7.f}, Vec2{11.f, 3.f}}) {
        Arrow* a = launch(true, p, v, 10);
        Vec2 start = a->transform()->position().xy();
        for (int k = 0; k < 10; ++k) {
            steps(6);
            float t = 0.1f * float(k + 1);
            Vec2 dot = game::Ballistics::pointAt(start, v, t);
            Vec2 at = a->transform()->position().xy();
            // Box2D's step integrates the fall a little short of the parabola: g dt t / 2.
            EXPECT_NEAR(at.x, dot.x, 1e-3) << "dot " << k;
            EXPECT_NEAR(at.y, dot.y, 8.f * (1.f / 60.f) * t * 0.5f + 2e-3f) << "dot " << k;
        }
        a->destroyArrowNow();
    }
}

TEST(ArrowTrails, ByWeaponId) {
    Arrow a;
    engine::GameObject* fake[4] = {
        reinterpret_cast<engine::GameObject*>(1), reinterpret_cast<engine::GameObject*>(2),
        reinterpret_cast<engine::GameObject*>(3), reinterpret_cast<engine::GameObject*>(4)};
    for (int i = 0; i < 4; ++i) a.trailEff[size_t(i)] = fake[i];
    struct Case {
        int id, trail;
    } cases[] = {{1, 1}, {15, 1}, {18, 1}, {2, 2}, {6, 2}, {21, 2},
                 {3, 3}, {5, 3},  {20, 3}, {0, 0}, {7, 0}, {4, 0}};
    for (const auto& c : cases) EXPECT_EQ(a.getEffect(c.id), fake[c.trail]) << "id " << c.id;
}

// A dead enemy's body landing on the DeadLine is removed 1 s later, on a platform 3 s later;
// later touches schedule nothing more.
TEST_F(Projectiles, DeadBodyLandingSchedulesRemovalOnce) {
    build();
    addBox("DeadLine", "DeadLine", {4.f, -3.f}, {6.f, 0.4f});
    Enemy* e = spawnEnemy({4.f, -1.f}, actortest::EnemyStats{10, 10});
    steps(1);
    shootZone(e, BodyParts::Body, 15, true);
    steps(2);
    ASSERT_TRUE(e->is_die);
    int landed = -1;
    for (int i = 0; i < 180 && landed < 0; ++i) {
        steps(1);
        if (e->callDisObj) landed = i;
    }
    ASSERT_GE(landed, 0) << "the body never reached the DeadLine";
    seconds(0.9);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    seconds(0.15);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    ASSERT_EQ(pool->listPeron.size(), 1u);
    EXPECT_EQ(pool->listPeron[0], e);
}

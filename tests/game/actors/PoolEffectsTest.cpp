// The pools, damage numbers, coin pickups and the timed components.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Arrow.h"
#include "game/actors/AutoDisable.h"
#include "game/actors/Coin.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/NumberSpr.h"
#include "game/actors/ObjBase.h"
#include "game/actors/ObjTimeLifeFunctionUpdate.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/GameManager.h"
#include "game/core/E_Behaviour.h"
#include "game/scenes/RigLayoutTemplate.h"
#include "support/ActorFixture.h"

using namespace game;
using actortest::EnemyStats;
using engine::Vec3;

namespace {

// Adds a shortcut for a projectile marked as the hero's. The side has to be set after taking it
// from the pool, because a hit on an enemy counts only from the hero's side.
struct Pools : actortest::ActorFixture {
    Arrow* heroArrow() {
        Arrow* a = pool->getArrow(Weapons::Archery, 0);
        a->fromHero = true;
        return a;
    }
};

// What the digit renderers of a number show: the active ones, left to right.
std::string shown(const NumberSpr* n, std::vector<float>* xs = nullptr) {
    std::string s;
    for (auto* r : n->sprs) {
        // Digit places a short number does not need are switched off, so their leftover sprites
        // must not be read.
        if (!r->gameObject()->activeSelf()) continue;
        // A digit is recognised by its sprite pointer: numSprs[d] is the picture of d. A sprite
        // outside that set adds a position but no character, so the text would come out too short.
        for (int d = 0; d < 10; ++d)
            if (r->sprite() == n->numSprs[size_t(d)]) s += char('0' + d);
        if (xs) xs->push_back(r->transform()->localPosition().x);
    }
    return s;
}

}  // namespace

TEST_F(Pools, ProjectilesAreMadeOnlyWhenNoneIsFree) {
    build();
    // The count is compared with this starting value, since build() may already have made
    // projectiles for the hero.
    int before = pool->created().arrows;
    Arrow* a = pool->getArrow(Weapons::Spear, 1);
    Arrow* b = pool->getArrow(Weapons::axe, 2);
    Arrow* c = pool->getArrow(Weapons::Archery, 0);
    EXPECT_EQ(pool->created().arrows, before + 3);
    EXPECT_EQ(b->weapons, Weapons::axe);
    EXPECT_EQ(b->id, 2);
    pool->resetArrow(b);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // The returned axe comes back for an Archery request, so a free projectile can serve another
    // weapon and must take on the new kind.
    EXPECT_EQ(pool->getArrow(Weapons::Archery, 0), b);
    EXPECT_EQ(pool->created().arrows, before + 3);
    // A projectile returned twice is listed once, so it is never handed out twice.
    pool->resetArrow(a);
    pool->resetArrow(a);
    EXPECT_EQ(std::count(pool->arrow_idle.begin(), pool->arrow_idle.end(), a), 1);
    EXPECT_EQ(pool->getArrow(Weapons::Archery, 0), a);
    // Had the double return listed it twice, this second request would hand out the same
    // projectile again while it is in use.
    EXPECT_NE(pool->getArrow(Weapons::Archery, 0), a);
    (void)c;
}

TEST_F(Pools, DamageNumberLayouts) {
    build();
    NumberSpr* n = pool->getEffNum();
    // Digits stand 0.25 apart and centred, so the first of k digits sits at -(k - 1) * 0.125: for
    // 250 that is -0.25. There are at least two digits, which turns 5 into "05", and a negative
    // value shows as zero.
    struct Case {
        int num;
        const char* text;
        std::vector<float> xs;
    } cases[] = {
        {5, "05", {-0.125f, 0.125f}},
        {42, "42", {-0.125f, 0.125f}},
        {250, "250", {-0.25f, 0.f, 0.25f}},
        {1000, "1000", {-0.375f, -0.125f, 0.125f, 0.375f}},
        {9999, "9999", {-0.375f, -0.125f, 0.125f, 0.375f}},
        // Past four digits there is no layout: the largest that fits.
        {10000, "9999", {-0.375f, -0.125f, 0.125f, 0.375f}},
        {2147483647, "9999", {-0.375f, -0.125f, 0.125f, 0.375f}},
        {-3, "00", {-0.125f, 0.125f}},
    };
    // One number object serves every case, so going from four digits back to two also proves that
    // the spare digit places are switched off again.
    for (const auto& c : cases) {
        n->onShow(c.num, {1.f, 2.f, 0.f});
        std::vector<float> xs;
        EXPECT_EQ(shown(n, &xs), c.text) << c.num;
        // Exact comparison of floats works here, because every position is a multiple of 1/8 and
        // has an exact binary form.
        EXPECT_EQ(xs, c.xs) << c.num;
        EXPECT_EQ(n->sprs[0]->color(), n->colorDefault);
    }
    ASSERT_NE(n->animator, nullptr);
    EXPECT_EQ(n->animator->currentClipName(), "numAnim");
    EXPECT_NEAR(n->transform()->position().y, 2.f, 1e-6);
}

// A shown number gives itself back 1.5 s later, and the pool stops making new ones.
TEST_F(Pools, NumbersComeBackAfterOnePointFiveSeconds) {
    build();
    // 100000 hit points outlast the 120 single-point hits, so the enemy's death never gets in the
    // way.
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{100000, 10});
    for (int i = 0; i < 60; ++i) {
        e->hit(1, BodyParts::Body, heroArrow());
        steps(6);  // ten numbers a second
    }
    // Ten numbers a second, each out for 1.5 s, keep about 15 in use at once; 16 leaves room for
    // one more.
    EXPECT_LE(pool->created().numbers, 16);
    int made = pool->created().numbers;
    for (int i = 0; i < 60; ++i) {
        e->hit(1, BodyParts::Body, heroArrow());
        steps(6);
    }
    EXPECT_EQ(pool->created().numbers, made);
}

TEST_F(Pools, CoinsBurstTowardTheMiddle) {
    build();
    for (float x : {3.f, -1.f}) {
        for (int i = 0; i < 10; ++i) {
            Coin* c = pool->getCoin();
            // The position must be set before onFire(), because the side of the middle it starts
            // on decides which way the coin is thrown.
            c->transform()->setPosition({x, 0.f, 0.f});
            c->gameManager = gm;
            c->gameObject()->setActive(true);
            c->onFire();
            steps(1);
            float vx = c->body2d->velocity().x;
            if (x > 0)
                EXPECT_LT(vx, 0.f);
            else
                EXPECT_GT(vx, 0.f);
            c->gameObject()->setActive(false);
        }
    }
}

// A coin lands, waits 0.8 s, flies to the counter and pays exactly one coin, once.
TEST_F(Pools, CoinPaysOnceOnArrival) {
    build();
    addBox("Floor", "DeadLine", {0.f, -2.f}, {20.f, 0.4f});
    // Coins added directly raise the balance but not coinsEarned(), which lets the test tell the
    // picked-up coin apart from the starting 100.
    gm->addCoin(100);
    ASSERT_EQ(gm->coinsEarned(), 0);
    Coin* c = pool->getCoin();
    c->transform()->setPosition({3.f, -1.5f, 0.f});
    c->gameManager = gm;
    c->gameObject()->setActive(true);
    c->onFire();
    // Half a second is shorter than the wait on the ground, so nothing may have been paid yet.
    seconds(0.5);
    EXPECT_EQ(gm->getCoin(), 100);
    int paidAt = -1;
    // The loop runs its full 240 steps, 4 s, and does not stop at the payment, so a coin that paid
    // twice would show up as 102 below.
    for (int i = 0; i < 240; ++i) {
        steps(1);
        if (gm->getCoin() != 100 && paidAt < 0) paidAt = i;
    }
    ASSERT_GE(paidAt, 0) << "the coin never arrived";
    EXPECT_EQ(gm->getCoin(), 101);
    EXPECT_EQ(gm->coinsEarned(), 1);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_FALSE(c->isMove);
    EXPECT_EQ(EventStream::ins->count("coin"), 1);
}

TEST_F(Pools, ScanPoolsReuseTheFirstInactiveObject) {
    build();
    engine::GameObject* a = pool->getEffectHeadshot();
    // This pool hands the object out inactive and treats any inactive one as free. Without this
    // line the second request would return the same object.
    a->setActive(true);
    engine::GameObject* b = pool->getEffectHeadshot();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->listEffHeadshot.size(), 2u);
    a->setActive(false);
    // Both effects are inactive now, as b was never switched on, and the first in the list wins.
    EXPECT_EQ(pool->getEffectHeadshot(), a);
    EXPECT_EQ(pool->listEffHeadshot.size(), 2u);
    // The headshot switches itself off at the end of its animation.
    a->setActive(true);
    seconds(0.9);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(Pools, HitEffectReturnsToItsFreeList) {
    build();
    engine::GameObject* h = pool->getEffHealth();
    EXPECT_TRUE(h->activeSelf());
    // Unlike the headshots, a hit effect comes out already active and leaves its list until it
    // switches off.
    EXPECT_TRUE(pool->listEffHealth.empty());
    seconds(0.4);
    EXPECT_FALSE(h->activeSelf());
    ASSERT_EQ(pool->listEffHealth.size(), 1u);
    EXPECT_EQ(pool->getEffHealth(), h);
}

// The hero's paid shield goes down by itself 5 s after it is shown.
TEST_F(Pools, HeroShieldLastsFiveSeconds) {
    build();
    hero->protect->setActive(true);
    steps(1);
    EXPECT_EQ(EventStream::ins->count("shield"), 1);
    // With the step above, about 4.97 s have passed here; the next 0.1 s goes beyond the five
    // seconds.
    seconds(4.95);
    EXPECT_TRUE(hero->protect->activeSelf());
    seconds(0.1);
    EXPECT_FALSE(hero->protect->activeSelf());
}

// The pools reach a steady set of objects: a long fight with respawns makes nothing new.
TEST_F(Pools, PoolsStopGrowing) {
    build();
    addBox("DeadLine", "DeadLine", {0.f, -4.f}, {30.f, 0.4f});
    // One round spawns four enemies, kills them and waits until everything they set loose has come
    // back to the pools.
    auto round = [&] {
        std::vector<Enemy*> wave;
        for (int i = 0; i < 4; ++i)
            wave.push_back(spawnEnemy({2.f + 1.6f * float(i), -1.f}, EnemyStats{40, 10}));
        steps(1);
        for (Enemy* e : wave) {
            // Of 40 hit points the head shot takes 30, and the body shot of 30 further down
            // finishes the enemy.
            shootZone(e, BodyParts::Head, 15, true);
            launch(true, {-5.f, 0.f}, {10.f, 4.f}, 10);  // one that flies off the field
            steps(3);
            shootZone(e, BodyParts::Body, 30, true);
            steps(3);
        }
        seconds(6.0);  // bodies land and leave, coins are paid, numbers and arrows come back
        EXPECT_TRUE(gm->enemies().empty());  // every enemy of the round fell
    };
    // Three rounds fill the pools to their working size before the counts are taken; the eight
    // after them must then add nothing but coins.
    for (int i = 0; i < 3; ++i) round();
    ObjectPooling::Counts warm = pool->created();
    for (int i = 0; i < 8; ++i) round();
    ObjectPooling::Counts later = pool->created();
    EXPECT_EQ(later.arrows, warm.arrows);
    // Coins drop 5 to 19 at random: the pool grows to the most ever out at once, never past
    // what one wave can drop.
    EXPECT_LE(later.coins, 4 * 19);
    EXPECT_EQ(later.numbers, warm.numbers);
    EXPECT_EQ(later.headshots, warm.headshots);
    EXPECT_EQ(later.hitEffects, warm.hitEffects);
    EXPECT_EQ(later.enemies, warm.enemies);
    // Eleven rounds of four make 44 spawns, all served by the same four objects.
    EXPECT_EQ(warm.enemies, 4);
    EXPECT_GT(gm->getCoin(), 0);
}

// --- the small components, on bare objects

struct Timed : actortest::ActorFixture {};

TEST_F(Timed, AutoDisableSwitchesOffOnTheFirstFrameAfterItsLifetime) {
    build();
    engine::GameObject* o = scene->createObject("o");
    auto* d = o->addComponent<AutoDisable>();
    EXPECT_FLOAT_EQ(d->timeLife, 5.f);
    // At 60 steps a second this is exactly the lifetime. The object goes off only once the time is
    // past it, so one more step is needed.
    steps(300);  // 5.0 s: not past it yet
    EXPECT_TRUE(o->activeSelf());
    steps(1);
    EXPECT_FALSE(o->activeSelf());
    o->setActive(true);  // the count starts again
    steps(300);
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(Timed, TimeLifeCountsDownThenSwitchesOff) {
    build();
    engine::GameObject* o = scene->createObject("o");
    // The object is off while the component is added, so timeLife is already 0.5 when it starts to
    // count.
    o->setActive(false);
    o->addComponent<ObjTimeLifeFunctionUpdate>()->timeLife = 0.5f;
    o->setActive(true);
    seconds(0.5);
    EXPECT_TRUE(o->activeSelf());
    steps(2);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(Timed, ObjBaseRestoresPoseAndParent) {
    build();
    engine::GameObject* parent = scene->createObject("p");
    engine::GameObject* other = scene->createObject("q");
    engine::GameObject* o = scene->createObject("o", parent);
    o->transform()->setLocalPosition({1.f, 2.f, 0.f});
    o->transform()->setLocalRotation(30.f);
    o->transform()->setLocalScale({-1.f, 2.f, 1.f});
    // The component remembers the pose and parent the object has at this point, so it must be
    // added after the pose is set and before anything is changed.
    auto* b = o->addComponent<ObjBase>();
    o->transform()->setParent(other->transform(), true);
    o->transform()->setLocalPosition({5.f, 5.f, 0.f});
    o->transform()->setLocalRotation(-70.f);
    o->transform()->setLocalScale({3.f, 3.f, 1.f});
    b->onReset();
    // The parent matters as much as the pose, because the restored local values give the old place
    // only beneath the old parent.
    EXPECT_EQ(o->transform()->parent(), parent->transform());
    EXPECT_EQ(o->transform()->localPosition(), Vec3(1.f, 2.f, 0.f));
    EXPECT_FLOAT_EQ(o->transform()->localRotation(), 30.f);
    EXPECT_EQ(o->transform()->localScale(), Vec3(-1.f, 2.f, 1.f));
}

TEST_F(Timed, DelayedActionDiesWithItsObject) {
    build();
    engine::GameObject* o = scene->createObject("o");
    auto* b = o->addComponent<E_Behaviour>();
    int ran = 0;
    // The two actions add 1 and 10, so the sum tells which of them ran: 10 means the short one
    // alone, 11 both.
    b->delayFunction(0.5f, [&] { ++ran; });
    b->delayFunction(0.2f, [&] { ran += 10; });
    seconds(0.3);
    EXPECT_EQ(ran, 10);
    // At 0.3 s the longer action is still waiting. Switching the object off drops it for good, and
    // switching it on again does not bring it back.
    o->setActive(false);
    seconds(1.0);
    o->setActive(true);
    seconds(1.0);
    EXPECT_EQ(ran, 10);
}

// --- the rig layout file

TEST(RigLayoutFile, ShippedFileIsReadAndBrokenOnesAreRefused) {
    RigLayout r;
    std::string error;
    ASSERT_TRUE(RigLayout::load(RigLayout::defaultPath(), r, error)) << error;
    EXPECT_FLOAT_EQ(r.rootScale, 0.3f);
    ASSERT_NE(r.part("head"), nullptr);
    // The path starts below the body, so it leaves out the body's own name.
    EXPECT_EQ(r.pathFromBody("head"), "than_tren/head");
    EXPECT_EQ(r.hitZones.size(), 5u);
    EXPECT_TRUE(r.animations.count("Idle"));

    std::string path = ::testing::TempDir() + "rig_broken_" + std::to_string(::getpid()) + ".json";
    {
        // The inner block closes the stream, so the text is on disk before load() opens the file.
        std::ofstream f(path);
        // The text breaks off inside a list, so it is not valid JSON at all.
        f << R"({"rootScale": "big", "renderers": [)";
    }
    RigLayout b;
    EXPECT_FALSE(RigLayout::load(path, b, error));
    // The message has to name the file, so that a bad layout can be found.
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_TRUE(b.parts.empty());  // left as it was: there is no other rig to fall back on
    {
        std::ofstream f(path);
        // This one parses, but a negative scale is refused by its value, and the message names the
        // field.
        f << R"({"rootScale": -1})";
    }
    EXPECT_FALSE(RigLayout::load(path, b, error));
    EXPECT_NE(error.find("rootScale"), std::string::npos);
    EXPECT_FALSE(RigLayout::load(path + ".missing", b, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    std::remove(path.c_str());
}

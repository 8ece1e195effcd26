// Platforms (looks, colliders, straight and sine motion, hit sound) and the rope's, wood's and
// saw's reactions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Arrow.h"
#include "game/battle/PlatformDynamic.h"
#include "game/battle/RopeController.h"
#include "game/battle/ShawController.h"
#include "game/battle/WoodController.h"
#include "game/core/Enums.h"

using namespace engine;
using game::PlatformMoveType;

namespace {

using TestPlatform = game::PlatformDynamic;
using TestRope = game::RopeController;
using TestWood = game::WoodController;

// A scene with gravity switched off, on a runtime seeded with 9 so that the random draws repeat
// from run to run. With no battle around them, platforms and obstacles are driven straight through
// their own calls.
struct Field : ::testing::Test {
    Runtime rt{9};
    Scene* scene = nullptr;
    void SetUp() override {
        rt.scenes.registerScene("Field", [](Scene& s) {
            engine::PhysicsWorld::of(s).setGravity({0.f, 0.f});
        });
        scene = rt.scenes.loadSceneNow("Field");
    }
    // Builds the platform switched off, so that its position and motion type are in place when
    // activation reads the resting height; OnSetup then draws the look and the motion. At most 3
    // looks can be asked for, the size of the sprite array.
    TestPlatform* platform(float y, PlatformMoveType type, int looks = 3) {
        GameObject* o = scene->createObject("platform");
        o->setActive(false);
        o->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        // Widths of 1, 1.3 and 1.6, added in the order of the sprites, so that a look's number
        // picks its collider and its picture alike.
        for (int i = 0; i < looks; ++i)
            o->addComponent<BoxCollider2D>()->setSize({1.f + 0.3f * float(i), 0.4f});
        auto* p = o->addComponent<TestPlatform>();
        p->spr_platform = o->addComponent<SpriteRenderer>();
        static Sprite sprites[3];
        for (int i = 0; i < looks; ++i) p->platformSprs.push_back(&sprites[i]);
        p->speed = 1.5f;
        o->transform()->setPosition({6.25f, y, 0.f});
        p->platformMoveType = type;
        o->setActive(true);  // reads its resting height
        p->OnSetup();
        return p;
    }
    // An arrow's collider for a handler to look at; it takes no part in the physics step.
    // A projectile (not in flight) touching the thing at `at`: what the thing's reaction reads.
    const game::Arrow& arrowAt(Vec2 at) {
        // Made at the first call and moved by later ones: the returned reference is the same arrow
        // each time, so a second call also moves the one handed out before.
        if (!arrow) {
            arrow = scene->createObject("arrow");
            arrow->setTag("Arrow");
            arrow->addComponent<BoxCollider2D>()->setIsTrigger(true);
            arrow->addComponent<game::Arrow>();
        }
        arrow->setActive(false);
        arrow->transform()->setPosition({at.x, at.y, 0.f});
        return *arrow->getComponent<game::Arrow>();
    }
    GameObject* arrow = nullptr;
};

}  // namespace

TEST_F(Field, StraightPlatformDrawsItsTurningHeights) {
    // The heights are random, so fifty draws are checked. From a rest of 2.17 the upper turn lies
    // at least 0.2 above, at 2.37, and at most at 2.7; the lower one lies between 1.97 and -3.2.
    for (int i = 0; i < 50; ++i) {
        auto* p = platform(2.17f, PlatformMoveType::linear);
        EXPECT_FLOAT_EQ(p->posYBefore, 2.17f);
        EXPECT_GE(p->posY_max, 2.37f - 1e-5f);
        EXPECT_LE(p->posY_max, 2.7f + 1e-5f);
        EXPECT_LE(p->posY_min, 1.97f + 1e-5f);
        EXPECT_GE(p->posY_min, -3.2f - 1e-5f);
        EXPECT_TRUE(p->isMove);
    }
}

TEST_F(Field, StraightPlatformTurnsAtItsHeightsAndNeverStops) {
    auto* above = platform(2.f, PlatformMoveType::linear);
    // Both start outside the range -1 to 1, and the lower one is made to head down, away from it.
    // One step must point each back at the range; merely reversing whenever outside would leave a
    // platform flipping to and fro there.
    above->posY_max = 1.f;
    above->posY_min = -1.f;
    auto* below = platform(-2.f, PlatformMoveType::linear);
    below->posY_max = 1.f;
    below->posY_min = -1.f;
    below->direction = -1;
    rt.step();
    EXPECT_EQ(above->direction, -1);
    EXPECT_EQ(below->direction, 1);
    float lo = 10.f, hi = -10.f, last = above->transform()->position().y;
    int still = 0;
    for (int i = 0; i < 600; ++i) {
        rt.step();
        float y = above->transform()->position().y;
        still += std::fabs(y - last) < 1e-6f;
        last = y;
        // The early steps bring the platform down from 2 into its range; counted, they would leave
        // hi near 2.
        if (i > 120) {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
    EXPECT_EQ(still, 0);
    EXPECT_NEAR(hi, 1.f, 0.05f);
    EXPECT_NEAR(lo, -1.f, 0.05f);
}

TEST_F(Field, SinePlatformStaysWithinItsAmplitude) {
    auto* p = platform(-0.56f, PlatformMoveType::sin);
    EXPECT_GE(p->distanceUpDown, 0.8f);
    EXPECT_LE(p->distanceUpDown, 1.2f);
    // The drawn swing is replaced by its largest, 1.2, so the limits below are fixed numbers:
    // -0.56 - 1.2 = -1.76 and -0.56 + 1.2 = 0.64. The platform must stay inside them and also come
    // within about 0.06 of each.
    p->distanceUpDown = 1.2f;
    float lo = 10.f, hi = -10.f;
    for (int i = 0; i < 600; ++i) {
        rt.step();
        float y = p->transform()->position().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    EXPECT_GE(lo, -1.76f - 1e-4f);
    EXPECT_LE(hi, 0.64f + 1e-4f);
    EXPECT_LT(lo, -1.7f);
    EXPECT_GT(hi, 0.58f);
    EXPECT_FLOAT_EQ(p->transform()->position().x, 6.25f);
}

TEST_F(Field, StillPlatformKeepsItsPlaceAndOneColliderPerLook) {
    for (int i = 0; i < 20; ++i) {
        auto* p = platform(1.f, PlatformMoveType::none);
        EXPECT_FALSE(p->isMove);
        ASSERT_EQ(p->col2d.size(), 3u);
        int on = 0;
        for (size_t c = 0; c < 3; ++c) {
            on += p->col2d[c]->enabled();
            // The drawn look rd must name the one enabled collider; another left on would give the
            // platform an edge its picture doesn't show.
            EXPECT_EQ(p->col2d[c]->enabled(), int(c) == p->rd);
        }
        EXPECT_EQ(on, 1);
        EXPECT_EQ(p->spr_platform->sprite(), p->platformSprs[size_t(p->rd)]);
        rt.step();
        EXPECT_FLOAT_EQ(p->transform()->position().y, 1.f);
    }
}

TEST_F(Field, ArrowOnAPlatformPlaysItsSoundOnlyWithSoundOn) {
    auto* p = platform(0.f, PlatformMoveType::none);
    p->audioSource = p->gameObject()->addComponent<AudioSource>();
    static AudioClip clip{"hit_wood", "hit_wood.wav", 0.5f, 44100, 1};
    p->audioSource->setClip(&clip);
    p->struckBy(arrowAt({6.25f, 0.f}));  // no profile here: full volume
    EXPECT_TRUE(p->audioSource->isPlaying());
    p->audioSource->stop();
    // Anything else that touches it (here a trigger dropped onto it, a real contact) is silent:
    // only a projectile's contact handler knocks on it.
    GameObject* other = scene->createObject("other");
    other->transform()->setPosition({6.25f, 0.f, 0.f});
    other->addComponent<Rigidbody2D>()->setGravityScale(0.f);
    other->addComponent<BoxCollider2D>()->setIsTrigger(true);
    rt.step();
    rt.step();
    EXPECT_FALSE(p->audioSource->isPlaying());
}

TEST_F(Field, RopePushesAwayFromTheArrow) {
    GameObject* parent = scene->createObject("RopeParent");
    GameObject* o = scene->createObject("Rope", parent);
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setGravityScale(0.f);
    rb->setMass(2.f);
    o->addComponent<BoxCollider2D>()->setSize({0.2f, 4.f});
    auto* rope = o->addComponent<TestRope>();
    rope->rigBody = rb;
    rt.step();
    struct Case {
        float arrowX;
        // An arrow to the left pushes the rope right, one to the right pushes it left, and one
        // exactly at its centre counts as being on the right.
        float lo, hi;  // force bounds
    } cases[] = {{-1.f, 1000.f, 1999.f}, {1.f, -2000.f, -1001.f}, {0.f, -2000.f, -1001.f}};
    for (auto c : cases) {
        for (int i = 0; i < 10; ++i) {
            // The push is random, so it is sampled ten times, each from rest and from the same
            // place; leftover speed would be read as force.
            rb->setVelocity({0.f, 0.f});
            rb->setAngularVelocity(0.f);
            o->transform()->setPosition({0.f, 0.f, 0.f});
            rope->struckBy(arrowAt({c.arrowX, 0.f}));
            rt.step();
            // One step of the force: dv = F dt / m.
            float f = rb->velocity().x * rb->mass() / float(Time::kFixedStep);
            // Worked through: 1000 on a mass of 2 for a step of h gives a speed of 500 h, and 500
            // h * 2 / h is 1000 again. The one unit of slack covers rounding.
            EXPECT_GE(f, c.lo - 1.f) << c.arrowX;
            EXPECT_LE(f, c.hi + 1.f) << c.arrowX;
        }
    }
}

TEST_F(Field, WoodSpinsByWhereTheArrowStrikes) {
    GameObject* o = scene->createObject("Wood");
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setGravityScale(0.f);
    o->addComponent<BoxCollider2D>()->setSize({0.3f, 2.f});
    auto* wood = o->addComponent<TestWood>();
    wood->rigBody = rb;
    rt.step();
    // The spin takes the sign of x times y of the strike: upper right and lower left turn the wood
    // one way, the other two corners the opposite way, and a hit at the centre counts as positive.
    struct Case {
        Vec2 at;
        float sign;
    } cases[] = {
        {{1.f, 1.f}, 1.f}, {{1.f, -1.f}, -1.f}, {{-1.f, -1.f}, 1.f}, {{-1.f, 1.f}, -1.f}, {{0.f, 0.f}, 1.f}};
    for (auto c : cases) {
        rb->setAngularVelocity(0.f);
        o->transform()->setPosition({0.f, 0.f, 0.f});
        o->transform()->setRotation(0.f);
        wood->struckBy(arrowAt(c.at));
        rt.step();
        EXPECT_GT(rb->angularVelocity() * c.sign, 0.f) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Field, ObstacleTakenDownTwiceStillGoesAway) {
    GameObject* parent = scene->createObject("ShawParent");
    GameObject* o = scene->createObject("Shaw", parent);
    auto* saw = o->addComponent<game::ShawController>();
    saw->impack = scene->createObject("impack", o);
    saw->spr = o->addComponent<SpriteRenderer>();
    saw->pcollider = o->addComponent<BoxCollider2D>();
    saw->animator = o->addComponent<Animator>();
    rt.step();
    saw->onDisbleObj();
    EXPECT_TRUE(saw->impack->activeSelf());
    EXPECT_FALSE(saw->pcollider->enabled());
    // The second take-down comes half a second into the first. The 1.2 s after it cover a whole
    // take-down counted from either call, so the parent must be off by then.
    rt.seconds(0.5);
    saw->onDisbleObj();
    rt.seconds(1.2);
    EXPECT_FALSE(parent->activeSelf());
    parent->setActive(true);  // put up again: shown afresh
    EXPECT_FALSE(saw->impack->activeSelf());
    EXPECT_TRUE(saw->pcollider->enabled());
    EXPECT_TRUE(saw->spr->enabled());
}

/*
 * Runs small scenes against the physics layer and checks what game code can see: callbacks,
 * transform poses, velocities, query results and Box2D's body and joint counts. The tests build
 * objects in the fixture's scene, advance the runtime in steps of 1/60 s, then read a shared
 * contact log and the poses. Transforms changed by code reach Box2D at the next step or at
 * syncTransforms(), and simulated motion is written back to the transforms. Many expected values
 * are worked out from a gravity of -8 and the step length, so changing either shifts them.
 */
#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics.h"
#include "engine/physics/PhysicsWorldProbe.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

struct ContactLog {
    std::vector<std::string> lines;
    bool sawLockedWorld = false;
};

// Writes "<own object> trigger|hit <other object>" for every callback it gets.
struct Recorder : Component {
    ContactLog* log;
    explicit Recorder(ContactLog* l) : log(l) {}
    void onTriggerEnter2D(Collider2D* other) override {
        note();
        log->lines.push_back(gameObject()->name() + " trigger " + other->gameObject()->name());
    }
    void onCollisionEnter2D(const Collision2D& c) override {
        note();
        last = c;
        log->lines.push_back(gameObject()->name() + " hit " + c.gameObject->name());
    }
    // Box2D locks its world during b2World::Step, and bodies cannot be created or destroyed then.
    // Seeing the lock here means that a callback ran inside the step instead of after it, where
    // game code may change objects.
    void note() {
        if (PhysicsWorldProbe::box2dWorld(PhysicsWorld::of(*scene())).IsLocked()) log->sawLockedWorld = true;
    }
    Collision2D last;
};

// Members are destroyed in reverse order of declaration, so rt, with its scenes and components,
// goes before the log they point at; keep log declared ahead of rt. scene and world are borrowed
// and valid only while the "Test" scene is loaded.
struct PhysicsFixture : ::testing::Test {
    ContactLog log;  // outlives the runtime
    Runtime rt{7};
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    // The gravity set here underlies the fall distances in the tests: 60 steps from rest give -8
    // u/s and a drop of 8/3600 * 60 * 61 / 2, about 4.07.
    void SetUp() override {
        rt.scenes.registerScene("Test", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Test");
        world = &PhysicsWorld::of(*scene);
        world->setGravity({0, -8});
    }
    GameObject* staticBox(const std::string& name, Vec2 at, Vec2 size) {
        auto* o = scene->createObject(name);
        o->transform()->setPosition(at);
        o->addComponent<BoxCollider2D>()->setSize(size);
        o->addComponent<Recorder>(&log);
        return o;
    }
    // The body keeps its default type, dynamic, so the ball falls unless a test changes that.
    // Callbacks follow component order and the Recorder is already in place, so a test that needs
    // a component ahead of it has to build its object by hand.
    GameObject* ball(const std::string& name, Vec2 at, float radius, bool trigger) {
        auto* o = scene->createObject(name);
        o->transform()->setPosition(at);
        o->addComponent<Rigidbody2D>();
        auto* c = o->addComponent<CircleCollider2D>();
        c->setRadius(radius);
        c->setIsTrigger(trigger);
        o->addComponent<Recorder>(&log);
        return o;
    }
};

}  // namespace

TEST_F(PhysicsFixture, TriggerBetweenDynamicSensorAndStaticBodyReachesBothAfterTheStep) {
    staticBox("ground", {0, 0}, {4, 1});
    auto* sensor = ball("sensor", {0, 1.2f}, 0.5f, true);
    sensor->getComponent<Rigidbody2D>()->setVelocity({0, -3});
    for (int i = 0; i < 30; ++i) rt.step();
    EXPECT_THAT(log.lines, ::testing::UnorderedElementsAre("sensor trigger ground", "ground trigger sensor"));
    EXPECT_FALSE(log.sawLockedWorld) << "a callback ran inside b2World::Step";
    // It passes through: a trigger does not stop anything.
    EXPECT_LT(sensor->transform()->position().y, -1.f);
}

// The box's lower edge falls one unit, from 1.5 to 0.5, so it lands at about sqrt(2 * 8 * 1) = 4
// u/s; the bound of 3 leaves room for stepping. Each side gets the contact from its own view, so
// normal and relative velocity have opposite signs in the two recorders.
TEST_F(PhysicsFixture, CollisionReachesBothOnceWithNormalPointAndRelativeVelocity) {
    auto* ground = staticBox("ground", {0, 0}, {6, 1});
    auto* box = scene->createObject("box");
    box->transform()->setPosition({0.5f, 2});
    auto* rb = box->addComponent<Rigidbody2D>();
    box->addComponent<BoxCollider2D>()->setSize({1, 1});
    auto* rec = box->addComponent<Recorder>(&log);
    for (int i = 0; i < 120; ++i) rt.step();  // lands and comes to rest: one enter only
    EXPECT_THAT(log.lines, UnorderedElementsAre("box hit ground", "ground hit box"));
    EXPECT_FALSE(log.sawLockedWorld);
    const Collision2D& c = rec->last;
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.rigidbody, nullptr) << "the ground is a static collider without a body";
    EXPECT_EQ(c.ownRigidbody, rb);
    EXPECT_NEAR(c.normal.x, 0.f, 1e-4f);
    EXPECT_NEAR(c.normal.y, 1.f, 1e-4f) << "points from the ground towards the box";
    EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 3.f) << "the ground approaches the falling box from below";
    EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.02f);
    auto* g = ground->getComponent<Recorder>();
    EXPECT_EQ(g->last.gameObject, box);
    EXPECT_NEAR(g->last.normal.y, -1.f, 1e-4f);
    EXPECT_LT(g->last.relativeVelocity.y, -3.f);
}

// Box2D begins contacts per fixture pair, and this capsule has three fixtures, so one landing can
// begin three contacts. They have to be folded into one callback for each side. The capsule's
// underside starts at 0.8 and drops 0.3 to the platform.
TEST_F(PhysicsFixture, CapsuleOfThreeFixturesReportsOncePerColliderPair) {
    // A lying capsule lands flat on a platform: its box and both caps touch in the same step.
    staticBox("platform", {0, 0}, {6, 1});
    auto* cap = scene->createObject("capsule");
    cap->transform()->setPosition({0, 1.0f});
    cap->addComponent<Rigidbody2D>();
    auto* cc = cap->addComponent<CapsuleCollider2D>();
    cc->setDirection(CapsuleDirection2D::Horizontal);
    cc->setSize({2, 0.4f});
    cap->addComponent<Recorder>(&log);
    ASSERT_EQ(cc->fixtureCount(), 3);
    for (int i = 0; i < 90; ++i) rt.step();
    EXPECT_THAT(log.lines, UnorderedElementsAre("capsule hit platform", "platform hit capsule"));

    // The same capsule as a trigger sliding along a row of zones: each zone once.
    log.lines.clear();
    auto* arrow = scene->createObject("arrow");
    arrow->transform()->setPosition({-4, 3});
    auto* arb = arrow->addComponent<Rigidbody2D>();
    arb->setGravityScale(0);
    auto* ac = arrow->addComponent<CapsuleCollider2D>();
    ac->setDirection(CapsuleDirection2D::Horizontal);
    ac->setSize({1.5f, 0.3f});
    ac->setIsTrigger(true);
    staticBox("zoneA", {-1, 3}, {0.5f, 2})->getComponent<BoxCollider2D>()->setIsTrigger(true);
    staticBox("zoneB", {1, 3}, {0.5f, 2})->getComponent<BoxCollider2D>()->setIsTrigger(true);
    // At 6 u/s, 90 steps carry the arrow 9 units, from x = -4 to 5, through both zones. Its
    // fixtures enter a zone one after another, so the pair has to count as begun while any of them
    // still overlaps, or a zone would hear of the arrow more than once.
    arb->setVelocity({6, 0});
    for (int i = 0; i < 90; ++i) rt.step();
    // Triggers between two static bodies never begin; the arrow's own recorder is absent.
    EXPECT_THAT(log.lines, UnorderedElementsAre("zoneA trigger arrow", "zoneB trigger arrow"));
}

namespace {
// On a trigger, deactivates the other object (a projectile going back to its pool).
struct Pooler : Component {
    ContactLog* log;
    bool reactivate = false;
    explicit Pooler(ContactLog* l, bool again = false) : log(l), reactivate(again) {}
    // This changes the other object in the middle of the dispatch, so contacts of that object
    // still waiting there are out of date. With reactivate set the object ends up active again,
    // and its active state alone no longer tells that it was pooled.
    void onTriggerEnter2D(Collider2D* other) override {
        log->lines.push_back(gameObject()->name() + " pools " + other->gameObject()->name());
        other->gameObject()->setActive(false);
        if (reactivate) other->gameObject()->setActive(true);  // handed out again at once
    }
};
}  // namespace

// The arrow at x = 0.1 with radius 0.2 touches both zones in its first step. Whichever zone hears
// first switches it off, and the other contact must then be dropped, also on the second pass,
// where the arrow is already active again.
TEST_F(PhysicsFixture, ObjectPooledEarlierInTheDispatchGetsNothingMore) {
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "pooled and handed out again" : "pooled");
        log.lines.clear();
        // A projectile overlapping two hit zones in one step: two contacts in the same dispatch.
        std::vector<GameObject*> made;
        for (auto [name, x] : {std::pair{"zoneA", 0.f}, std::pair{"zoneB", 0.2f}}) {
            auto* zone = scene->createObject(name);
            zone->transform()->setPosition({x, 10});
            zone->addComponent<BoxCollider2D>()->setIsTrigger(true);
            zone->addComponent<Pooler>(&log, again);
            made.push_back(zone);
        }
        auto* arrow = scene->createObject("arrow");
        arrow->transform()->setPosition({0.1f, 10});
        arrow->addComponent<Rigidbody2D>()->setGravityScale(0);
        arrow->addComponent<CircleCollider2D>()->setRadius(0.2f);
        arrow->addComponent<Recorder>(&log);
        made.push_back(arrow);
        rt.step();
        long pools = std::count_if(log.lines.begin(), log.lines.end(),
                                   [](auto& l) { return l.find(" pools arrow") != std::string::npos; });
        // rfind with position 0 matches only at the start of a line, so the zones' lines are not
        // counted. One line is allowed because the arrow may hear of its first contact before the
        // zone pools it.
        long arrowHeard = std::count_if(log.lines.begin(), log.lines.end(),
                                        [](auto& l) { return l.rfind("arrow trigger", 0) == 0; });
        EXPECT_EQ(pools, 1) << "the second zone was told about a projectile already pooled";
        EXPECT_LE(arrowHeard, 1) << "the pooled projectile heard of its second contact";
        EXPECT_EQ(arrow->activeSelf(), again);
        for (auto* o : made) o->destroy();
        rt.step();
    }
}

namespace {
// Goes back to its pool on its first trigger.
struct SelfPooler : Component {
    ContactLog* log;
    explicit SelfPooler(ContactLog* l) : log(l) {}
    void onTriggerEnter2D(Collider2D*) override {
        log->lines.push_back(gameObject()->name() + " pools itself");
        gameObject()->setActive(false);
    }
};
}  // namespace

// arrow2 carries the pooler ahead of its recorder, so a recorder line from it would mean that the
// dispatch went on through the components of an inactive object. The ball built first is switched
// off before the step and plays no part.
TEST_F(PhysicsFixture, ComponentsAfterTheOneThatPooledItsObjectHearNothing) {
    auto* zone = staticBox("zone", {0, 0}, {1, 1});
    zone->getComponent<BoxCollider2D>()->setIsTrigger(true);
    auto* arrow = ball("arrow", {0, 0}, 0.2f, false);
    arrow->getComponent<Rigidbody2D>()->setGravityScale(0);
    // Recorder first on the arrow is added by ball(); put the pooler in front by a fresh object.
    auto* arrow2 = scene->createObject("arrow2");
    arrow2->transform()->setPosition({0.1f, 0});
    arrow2->addComponent<Rigidbody2D>()->setGravityScale(0);
    arrow2->addComponent<CircleCollider2D>()->setRadius(0.2f);
    arrow2->addComponent<SelfPooler>(&log);
    arrow2->addComponent<Recorder>(&log);
    arrow->setActive(false);
    rt.step();
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "arrow2 pools itself"), 1);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "arrow2 trigger zone"), 0);
    // The zone hears of it only if it came first.
    bool zoneFirst = log.lines.front() == "zone trigger arrow2";
    // Two lines are the zone's and then the pooler's. One line is the pooler's alone: by the
    // zone's turn arrow2 was already inactive.
    EXPECT_EQ(log.lines.size(), zoneFirst ? 2u : 1u);
}

// The contact goes to the child's object and to the object holding the body, while the ground is
// told of the collider's own object, foot. The foot starts at y = 2 - 0.5 = 1.5 and comes to rest
// with its half height of 0.1 on the ground's top at 0.5, hence 0.6.
TEST_F(PhysicsFixture, ContactReachesTheBodysObjectWhenTheColliderIsOnAChild) {
    staticBox("ground", {0, 0}, {6, 1});
    auto* root = scene->createObject("ragdoll");
    root->transform()->setPosition({0, 2});
    root->addComponent<Rigidbody2D>();
    root->addComponent<Recorder>(&log);
    auto* part = scene->createObject("foot", root);
    part->transform()->setLocalPosition({0, -0.5f, 0});
    part->addComponent<BoxCollider2D>()->setSize({0.5f, 0.2f});
    part->addComponent<Recorder>(&log);
    EXPECT_EQ(part->getComponent<BoxCollider2D>()->attachedRigidbody(), root->getComponent<Rigidbody2D>());
    for (int i = 0; i < 60; ++i) rt.step();
    EXPECT_THAT(log.lines, UnorderedElementsAre("foot hit ground", "ragdoll hit ground", "ground hit foot"));
    EXPECT_NEAR(part->transform()->position().y, 0.6f, 0.03f);
}

TEST_F(PhysicsFixture, CodeMovesBodiesBeforeTheStep) {
    // A static collider moved by code, a static collider moved through its parent, and a dynamic
    // body teleported: Box2D sees all three at their new places in the next step.
    auto* wall = staticBox("wall", {0, 0}, {1, 1});
    // held sits at the holder's origin, so turning the holder leaves it at {-3, 2}. The empty
    // result at {0, 0} later shows that wall and held both left their old place instead of gaining
    // a second shape.
    auto* holder = scene->createObject("holder");
    auto* held = staticBox("held", {0, 0}, {1, 1});
    held->transform()->setParent(holder->transform());
    auto* body = ball("body", {0, 5}, 0.25f, false);
    body->getComponent<Rigidbody2D>()->setGravityScale(0);
    rt.step();
    wall->transform()->setPosition({3, 0});
    holder->transform()->setPosition({-3, 2});
    holder->transform()->setRotation(90);
    body->transform()->setPosition({7, 7});
    rt.step();
    EXPECT_EQ(world->overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(world->overlapPoint({3, 0}), wall->getComponent<Collider2D>());
    EXPECT_EQ(world->overlapPoint({-3, 2}), held->getComponent<Collider2D>());
    Vec2 p = body->getComponent<Rigidbody2D>()->position();
    EXPECT_NEAR(p.x, 7.f, 1e-4f);
    EXPECT_NEAR(p.y, 7.f, 1e-4f);
}

// The arrow flies 6 * 15 / 60 = 1.5 units before it sticks. From then on its transform leads and
// its static body follows: 30 steps at 3 u/s lift the target by 1.5, and the offset between the
// two must not change.
TEST_F(PhysicsFixture, ReparentedProjectileFollowsItsNewParent) {
    // A flying projectile sticks into a moving target: static, not simulated, a child of the zone.
    auto* target = scene->createObject("target");
    target->transform()->setPosition({2, 0});
    auto* trb = target->addComponent<Rigidbody2D>();
    trb->setBodyType(RigidbodyType2D::Kinematic);
    target->addComponent<BoxCollider2D>()->setIsTrigger(true);
    auto* arrow = ball("arrow", {0, 0}, 0.1f, true);
    auto* arb = arrow->getComponent<Rigidbody2D>();
    arb->setGravityScale(0);
    arb->setVelocity({6, 0});
    for (int i = 0; i < 15; ++i) rt.step();
    ASSERT_GT(arrow->transform()->position().x, 1.4f);
    arb->setBodyType(RigidbodyType2D::Static);
    arrow->transform()->setParent(target->transform());
    Vec2 offset = arrow->transform()->position().xy() - target->transform()->position().xy();
    trb->setVelocity({0, 3});
    for (int i = 0; i < 30; ++i) rt.step();
    Vec2 now = arrow->transform()->position().xy() - target->transform()->position().xy();
    EXPECT_NEAR(now.x, offset.x, 1e-4f);
    EXPECT_NEAR(now.y, offset.y, 1e-4f);
    EXPECT_NEAR(target->transform()->position().y, 1.5f, 1e-3f);
    // The static body follows too (one step behind its parent's pull, then exact after a push).
    Vec2 bodyAt = arb->position();
    // The allowance is one step of the target's travel, 3 / 60 = 0.05, because the arrow's body
    // may have been placed before the target's latest move.
    EXPECT_NEAR(bodyAt.y, arrow->transform()->position().y, 3.f / 60.f + 1e-4f);
    // Not simulated: it stays with its parent's transform, and comes back where it is.
    arb->setSimulated(false);
    // The target climbs another 0.5 meanwhile. No step follows setSimulated(true), so that call
    // itself has to put the body at its transform's pose.
    for (int i = 0; i < 10; ++i) rt.step();
    arb->setSimulated(true);
    EXPECT_NEAR(arb->position().y, arrow->transform()->position().y, 1e-4f);
    EXPECT_NEAR(arb->position().x, arrow->transform()->position().x, 1e-4f);
}

// Velocity is in world space: one second at {1, -2} must shift the child by exactly that, although
// its parent is turned by 30 degrees and scaled by 2. Under the mirrored parent the local rotation
// has to change the opposite way for the same turn on screen.
TEST_F(PhysicsFixture, DynamicBodyWritesItsWorldPoseUnderTurnedMirroredParents) {
    for (float sx : {1.f, -1.f}) {
        SCOPED_TRACE(sx > 0 ? "plain parent" : "mirrored parent");
        auto* parent = scene->createObject("parent");
        parent->transform()->setPosition({1, 2});
        parent->transform()->setRotation(30);
        parent->transform()->setLocalScale({2 * sx, 2, 1});
        auto* child = scene->createObject("child", parent);
        child->transform()->setLocalPosition({0.5f, 0.5f, 3});
        auto* rb = child->addComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        child->addComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});
        // Without angular drag, 90 degrees per second over 60 steps is a full quarter turn, which
        // takes up from (x, y) to (-y, x).
        rb->setAngularDrag(0);
        rb->setVelocity({1, -2});
        rb->setAngularVelocity(90);
        Vec2 start = child->transform()->position().xy();
        Vec2 upBefore = child->transform()->up();
        for (int i = 0; i < 60; ++i) rt.step();
        Vec2 pos = child->transform()->position().xy();
        EXPECT_NEAR(pos.x, start.x + 1.f, 1e-3f);
        EXPECT_NEAR(pos.y, start.y - 2.f, 1e-3f);
        EXPECT_NEAR(child->transform()->localPosition().z, 3.f, 1e-6f) << "depth is kept";
        EXPECT_NEAR(rb->position().x, pos.x, 1e-4f);
        // The object turned a quarter turn counter-clockwise on screen, whatever its parents.
        Vec2 up = child->transform()->up();
        Vec2 want{-upBefore.y, upBefore.x};
        EXPECT_NEAR(up.x, want.x, 1e-3f);
        EXPECT_NEAR(up.y, want.y, 1e-3f);
        EXPECT_NEAR(parent->transform()->position().x, 1.f, 1e-6f) << "the parent stays";
        parent->destroy();
        rt.step();
    }
}

// The platform moves by its velocity alone: 1.5 u/s for 60 steps is 1.5 units. Gravity would have
// pulled a dynamic body about 4 units down in that time.
TEST_F(PhysicsFixture, KinematicBodyMovesByItsVelocityAndIgnoresGravity) {
    auto* platform = scene->createObject("platform");
    auto* rb = platform->addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    platform->addComponent<BoxCollider2D>()->setSize({2, 0.5f});
    rb->setVelocity({0, 1.5f});
    rt.steps(60);
    EXPECT_NEAR(platform->transform()->position().x, 0.f, 1e-5f);
    EXPECT_NEAR(platform->transform()->position().y, 1.5f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 1.5f, 1e-6f);
}

// A force adds F / m * dt during the step: 120 / 2 / 60 = 1 u/s. An impulse adds J / m in the
// call: 3 / 2 = 1.5 u/s. Gravity and drag are zero so that nothing else changes these speeds, and
// the bodies move in parallel 5 units apart, so they do not meet.
TEST_F(PhysicsFixture, ForceActsForOneStepWhileImpulseActsAtOnce) {
    world->setGravity({0, 0});
    auto make = [&](const char* name, float y) {
        auto* o = scene->createObject(name);
        o->transform()->setPosition({0, y});
        auto* rb = o->addComponent<Rigidbody2D>();
        o->addComponent<CircleCollider2D>()->setRadius(0.25f);
        rb->setMass(2.f);
        rb->setDrag(0);
        return rb;
    };
    Rigidbody2D* pushed = make("pushed", 0);
    Rigidbody2D* kicked = make("kicked", 5);
    ASSERT_NEAR(pushed->mass(), 2.f, 1e-5f);
    pushed->addForce({120, 0});                    // 120 N for 1/60 s on 2 kg
    kicked->addForce({3, 0}, ForceMode::Impulse);  // 3 N s on 2 kg
    EXPECT_NEAR(kicked->velocity().x, 1.5f, 1e-5f) << "an impulse changes the velocity at once";
    EXPECT_NEAR(pushed->velocity().x, 0.f, 1e-6f) << "a force waits for the step";
    rt.step();
    EXPECT_NEAR(pushed->velocity().x, 1.f, 1e-4f);
    rt.steps(10);
    EXPECT_NEAR(pushed->velocity().x, 1.f, 1e-4f) << "the force did not go on acting";
    EXPECT_NEAR(kicked->velocity().x, 1.5f, 1e-4f);
    // Torque alike: one step of it, then the body spins on at the speed it reached.
    pushed->setAngularDrag(0);
    // Torque over inertia is the angular acceleration, here 60 times 30 degrees per second
    // squared, and a step of 1/60 s turns that into 30 degrees per second.
    pushed->addTorque(pushed->inertia() * 60.f * kDeg2Rad * 30.f);  // 30 deg/s after one step
    rt.step();
    EXPECT_NEAR(pushed->angularVelocity(), 30.f, 1e-2f);
    rt.steps(5);
    EXPECT_NEAR(pushed->angularVelocity(), 30.f, 1e-2f);
}

// At scale 1 the expected position is -8 / 60 * 61 / 2, about -4.07, and not the -4 of continuous
// time, because a step updates the velocity before it moves the body.
TEST_F(PhysicsFixture, GravityScaleScalesTheWorldsGravity) {
    struct Case {
        float scale;
        float wantVy;
    };
    for (Case c : {Case{1.f, -8.f}, Case{0.5f, -4.f}, Case{0.f, 0.f}, Case{-1.f, 8.f}}) {
        SCOPED_TRACE(c.scale);
        auto* o = scene->createObject("faller");
        auto* rb = o->addComponent<Rigidbody2D>();
        o->addComponent<CircleCollider2D>();
        rb->setGravityScale(c.scale);
        rt.steps(60);
        EXPECT_NEAR(rb->velocity().y, c.wantVy, 1e-3f);
        // Semi-implicit Euler: the fall over n steps is g dt^2 n (n+1)/2.
        EXPECT_NEAR(o->transform()->position().y, c.wantVy / 60.f * 61.f / 2.f, 1e-3f);
        o->destroy();
        rt.step();
    }
}

// No connected body is set on the board's hinge, so it pins the top end to the world at y = 3 + 1
// = 4. The tip's top is at 1.5 + 0.5 = 2, the board's bottom end, so both joints start without
// strain.
TEST_F(PhysicsFixture, HingeJointHoldsAPendulumAndAChainTogether) {
    // A board hinged to the world at its top end, like the wood obstacle, pushed sideways.
    auto* board = scene->createObject("board");
    board->transform()->setPosition({0, 3});
    auto* rb = board->addComponent<Rigidbody2D>();
    board->addComponent<BoxCollider2D>()->setSize({0.2f, 2});
    auto* hinge = board->addComponent<HingeJoint2D>();
    hinge->setAnchor({0, 1});
    ASSERT_TRUE(hinge->inWorld());
    rb->addForce({4, 0}, ForceMode::Impulse);  // 4 u/s on the default mass of 1
    // A second body hangs from the board's bottom end, with limits.
    auto* tip = scene->createObject("tip");
    tip->transform()->setPosition({0, 1.5f});
    auto* tipRb = tip->addComponent<Rigidbody2D>();
    tip->addComponent<BoxCollider2D>()->setSize({0.2f, 1});
    auto* h2 = tip->addComponent<HingeJoint2D>();
    h2->setConnectedBody(rb);
    h2->setAnchor({0, 0.5f});
    h2->setUseLimits(true);
    h2->setLimits({-3, 3});
    // The maxima show that the joints were put to work; anchors that hold on a still board would
    // prove little. The bend may pass the 3 degree limit by half a degree, since Box2D's solver
    // corrects joint errors gradually.
    float maxAngle = 0.f, maxBend = 0.f;
    for (int i = 0; i < 180; ++i) {
        rt.step();
        Vec2 top = board->transform()->transformPoint({0, 1});
        EXPECT_NEAR(top.x, 0.f, 0.01f);
        EXPECT_NEAR(top.y, 4.f, 0.01f);
        Vec2 bottom = board->transform()->transformPoint({0, -1});
        Vec2 tipTop = tip->transform()->transformPoint({0, 0.5f});
        EXPECT_LT(Vec2::distance(bottom, tipTop), 0.02f);
        maxAngle = std::max(maxAngle, std::fabs(board->transform()->rotation()));
        maxBend = std::max(maxBend, std::fabs(h2->jointAngle()));
    }
    EXPECT_GT(maxAngle, 10.f) << "the board swung";
    EXPECT_GT(maxBend, 2.f) << "the tip lagged behind";
    EXPECT_LE(maxBend, 3.5f) << "the limit held";
    (void)tipRb;
}

TEST_F(PhysicsFixture, MirroredObjectsBuildMirroredShapes) {
    // Facing left is a negative x scale, on the object or on a parent: offsets flip with it.
    auto* own = scene->createObject("own");
    own->transform()->setLocalScale({-1, 1, 1});
    auto* box = own->addComponent<BoxCollider2D>();
    box->setSize({0.5f, 0.5f});
    box->setOffset({2, 0});
    auto* root = scene->createObject("root");
    root->transform()->setPosition({0, 5});
    root->transform()->setLocalScale({-1, 1, 1});
    auto* arrow = scene->createObject("arrow", root);
    arrow->transform()->setLocalPosition({1, 0, 0});
    arrow->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    auto* cap = arrow->addComponent<CapsuleCollider2D>();
    cap->setDirection(CapsuleDirection2D::Horizontal);
    cap->setSize({0.7f, 0.15f});
    cap->setOffset({2.24f, 0});
    rt.step();
    EXPECT_EQ(world->overlapPoint({-2, 0}), box);
    EXPECT_EQ(world->overlapPoint({2, 0}), nullptr);
    // The capsule's centre is at x = -(1 + 2.24) and it is 0.7 long.
    EXPECT_EQ(world->overlapPoint({-3.24f - 0.3f, 5}), cap);
    // Half the capsule's length is 0.35, so the probes 0.3 to either side hit it. Half its
    // thickness is 0.075, so the probe 0.1 above the centre misses.
    EXPECT_EQ(world->overlapPoint({-3.24f + 0.3f, 5}), cap);
    EXPECT_EQ(world->overlapPoint({-3.24f, 5.1f}), nullptr);
    EXPECT_EQ(world->overlapPoint({3.24f, 5}), nullptr);
    // Flipping the parent back rebuilds the shape on the other side.
    root->transform()->setLocalScale({1, 1, 1});
    rt.step();
    EXPECT_EQ(world->overlapPoint({3.24f, 5}), cap);
    EXPECT_EQ(world->overlapPoint({-3.24f, 5}), nullptr);
}

// rb->position() is read before the next step, so setActive(true) itself has to place the body at
// the transform's pose. From {1, 2} the coin then falls onto the ground and reports that landing
// once.
TEST_F(PhysicsFixture, DeactivationTakesBodiesOutAndReactivationBringsThemBack) {
    staticBox("ground", {0, 0}, {6, 1});
    auto* coin = ball("coin", {0, 3}, 0.25f, false);
    auto* rb = coin->getComponent<Rigidbody2D>();
    coin->setActive(false);
    rt.steps(60);
    EXPECT_NEAR(coin->transform()->position().y, 3.f, 1e-6f) << "an inactive body does not fall";
    EXPECT_EQ(world->overlapPoint({0, 3}), nullptr);
    coin->transform()->setPosition({1, 2});
    coin->setActive(true);
    EXPECT_NEAR(rb->position().x, 1.f, 1e-6f) << "it comes back where its object is";
    rt.steps(60);
    EXPECT_THAT(log.lines, UnorderedElementsAre("coin hit ground", "ground hit coin"));
    // A switched-off collider takes part in nothing; on again, its contact begins anew.
    log.lines.clear();
    auto* col = coin->getComponent<Collider2D>();
    col->setEnabled(false);
    EXPECT_FALSE(col->inWorld());
    // The coin was resting at 0.5 + 0.25 = 0.75 and its body is still active, so without a
    // collider it drops about 1.03 in 30 steps, to roughly -0.28.
    rt.steps(30);
    EXPECT_LT(coin->transform()->position().y, 0.f) << "it fell through the ground";
    coin->transform()->setPosition({0, 0.5f});
    // Clearing the falling speed leaves the coin overlapping the ground's top edge, so a new
    // contact begins in the very next step.
    rb->setVelocity({});
    col->setEnabled(true);
    rt.step();
    EXPECT_THAT(log.lines, UnorderedElementsAre("coin hit ground", "ground hit coin"));
    // Not simulated alike.
    rb->setSimulated(false);
    EXPECT_FALSE(rb->box2dBody()->IsEnabled());
    rb->setSimulated(true);
    EXPECT_TRUE(rb->box2dBody()->IsEnabled());
}

// Counts are compared with a baseline, as the world may hold bodies of its own. The three added
// are a, b and wall: a static collider without a Rigidbody2D brings a body too.
TEST_F(PhysicsFixture, DestroyingObjectsRemovesTheirBodiesAndJoints) {
    int before = PhysicsWorldProbe::box2dWorld(*world).GetBodyCount();
    auto* a = ball("a", {0, 0}, 0.2f, false);
    auto* b = ball("b", {1, 0}, 0.2f, false);
    auto* hinge = b->addComponent<HingeJoint2D>();
    hinge->setConnectedBody(a->getComponent<Rigidbody2D>());
    staticBox("wall", {5, 5}, {1, 1});
    rt.step();
    EXPECT_EQ(PhysicsWorldProbe::box2dWorld(*world).GetBodyCount(), before + 3);
    EXPECT_EQ(PhysicsWorldProbe::box2dWorld(*world).GetJointCount(), 1);
    a->destroy();
    rt.step();
    EXPECT_EQ(PhysicsWorldProbe::box2dWorld(*world).GetJointCount(), 0)
        << "the joint went with its connected body";
    // b and its hinge component are still alive here; only the Box2D joint is gone, so the
    // component must have let go of both the joint and the destroyed body.
    EXPECT_FALSE(hinge->inWorld());
    EXPECT_EQ(hinge->connectedBody(), nullptr);
    b->destroy();
    scene->find("wall")->destroy();
    rt.step();
    EXPECT_EQ(PhysicsWorldProbe::box2dWorld(*world).GetBodyCount(), before);
}

// The filter is tightened in stages, each taking away the nearest remaining hit: self by
// ignoreBody, near by leaving out triggers, far by clearing bit 3 of the layer mask. near's left
// face is at 2 - 0.25 = 1.75, which is 2.75 from the ray's start at -1.
TEST_F(PhysicsFixture, RaycastFindsTheClosestColliderAndHonoursItsFilter) {
    auto* near = staticBox("near", {2, 0}, {0.5f, 2});
    near->getComponent<Collider2D>()->setIsTrigger(true);
    auto* far = staticBox("far", {5, 0}, {0.5f, 2});
    far->setLayer(3);
    auto* self = ball("self", {0, 0}, 0.2f, true);
    rt.step();
    RaycastHit2D hit;
    ASSERT_TRUE(world->raycast({-1, 0}, {1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject(), self);
    QueryFilter2D f;
    f.ignoreBody = self->getComponent<Rigidbody2D>();
    ASSERT_TRUE(world->raycast({-1, 0}, {1, 0}, 10, hit, f));
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.point.x, 1.75f, 0.02f);
    EXPECT_NEAR(hit.distance, 2.75f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    f.includeTriggers = false;
    ASSERT_TRUE(world->linecast({-1, 0}, {9, 0}, hit, f));
    EXPECT_EQ(hit.collider->gameObject(), far);
    f.layerMask = ~(1u << 3);
    EXPECT_FALSE(world->linecast({-1, 0}, {9, 0}, hit, f));
    EXPECT_FALSE(world->raycast({-1, 0}, {1, 0}, 2.f, hit, f)) << "too short";
    Collider2D* found[4];
    EXPECT_EQ(world->overlapCircle({2, 0}, 0.5f, found, 4), 1);
    EXPECT_EQ(found[0]->gameObject(), near);
}

// Contacts with one ground are switched off in two ways: for ghost by layer, for pair by naming
// both colliders. The layer rule is set as (5, 0) and read as (0, 5), so it has to be symmetric. A
// ball that still collided would rest at 0.75.
TEST_F(PhysicsFixture, IgnoredLayersAndPairsDoNotTouch) {
    auto* ground = staticBox("ground", {0, 0}, {6, 1});
    auto* ghost = ball("ghost", {-2, 2}, 0.25f, false);
    ghost->setLayer(5);
    auto* pair = ball("pair", {2, 2}, 0.25f, false);
    world->ignoreLayerCollision(5, 0);
    world->ignoreCollision(pair->getComponent<Collider2D>(), ground->getComponent<Collider2D>());
    EXPECT_TRUE(world->getIgnoreLayerCollision(0, 5));
    rt.steps(90);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_LT(ghost->transform()->position().y, -1.f);
    EXPECT_LT(pair->transform()->position().y, -1.f);
}

// Adding a body to an object that already has a collider must move the fixture over at once,
// before a step. Otherwise the body would fall while the shape stayed behind.
TEST_F(PhysicsFixture, ColliderAddedBeforeItsBodyMovesOntoIt) {
    auto* o = scene->createObject("o");
    auto* c = o->addComponent<CircleCollider2D>();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    auto* rb = o->addComponent<Rigidbody2D>();
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(c->fixture(0)->GetBody(), rb->box2dBody());
    rt.steps(30);
    EXPECT_LT(o->transform()->position().y, -0.5f) << "it falls as a dynamic body";
    // Built inactive, in the other order, activated in one go.
    auto* p = scene->createObject("p");
    p->setActive(false);
    // The collider is made before the body, on a child, while the parent is inactive; activation
    // has to join the two.
    auto* child = scene->createObject("child", p);
    auto* cc = child->addComponent<BoxCollider2D>();
    auto* prb = p->addComponent<Rigidbody2D>();
    p->setActive(true);
    EXPECT_EQ(cc->attachedRigidbody(), prb);
    ASSERT_TRUE(cc->inWorld());
    EXPECT_EQ(cc->fixture(0)->GetBody(), prb->box2dBody());
}

// Re-parenting changes which body a collider belongs to. After leaving the zone the collider must
// still be in the world, but on a Box2D body other than the zone's.
TEST_F(PhysicsFixture, ReparentingMovesAColliderBetweenBodies) {
    auto* zone = scene->createObject("zone");
    auto* zoneRb = zone->addComponent<Rigidbody2D>();
    zoneRb->setBodyType(RigidbodyType2D::Static);
    auto* loose = scene->createObject("loose");
    auto* c = loose->addComponent<BoxCollider2D>();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    loose->transform()->setParent(zone->transform());
    rt.step();
    EXPECT_EQ(c->attachedRigidbody(), zoneRb);
    EXPECT_EQ(c->fixture(0)->GetBody(), zoneRb->box2dBody());
    loose->transform()->setParent(nullptr);
    rt.step();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    ASSERT_TRUE(c->inWorld());
    EXPECT_NE(c->fixture(0)->GetBody(), zoneRb->box2dBody());
}

// Two kinds of parent motion are told apart. While physics moves upper, about 1.8 units down in 40
// steps and turning, lower's local pose has to be rewritten so that its world pose stays at {2,
// 5}. A move made by code carries the child's body along: 5 + 10 = 15.
TEST_F(PhysicsFixture, ChildBodyKeepsItsOwnPoseWhenItsParentBodyMoves) {
    // Ragdoll parts are nested: the parent part falling and turning must not drag a child part that
    // Box2D holds still.
    auto* upper = scene->createObject("upper");
    upper->transform()->setPosition({0, 5});
    auto* urb = upper->addComponent<Rigidbody2D>();
    upper->addComponent<BoxCollider2D>();
    urb->setAngularVelocity(120);
    auto* lower = scene->createObject("lower", upper);
    lower->transform()->setLocalPosition({2, 0, 0});
    auto* lrb = lower->addComponent<Rigidbody2D>();
    lower->addComponent<CircleCollider2D>()->setRadius(0.2f);
    lrb->setGravityScale(0);
    for (int i = 0; i < 40; ++i) rt.step();
    EXPECT_LT(upper->transform()->position().y, 4.f);
    EXPECT_NEAR(lower->transform()->position().x, 2.f, 1e-3f);
    EXPECT_NEAR(lower->transform()->position().y, 5.f, 1e-3f);
    EXPECT_NEAR(lower->transform()->rotation(), 0.f, 1e-2f);
    EXPECT_NEAR(lrb->position().y, 5.f, 1e-5f);
    // Moved by code through its parent, it does follow.
    upper->transform()->translate({0, 10});
    rt.step();
    EXPECT_NEAR(lrb->position().y, 15.f, 1e-3f);
}

TEST_F(PhysicsFixture, AMoveAnywhereUpALongChainReachesTheBodiesAtItsFoot) {
    // A chain deeper than any rig, a kinematic body at its foot and a static zone on a side
    // branch halfway down. Every case reads poses first (so that the kept chain stamps are fresh
    // where a stale mark has to pass), changes one thing, steps, and checks Box2D against the
    // pose worked out the long way.
    constexpr int kDepth = 40;
    std::vector<GameObject*> chain;
    for (int i = 0; i < kDepth; ++i) {
        chain.push_back(scene->createObject("c" + std::to_string(i), i ? chain.back() : nullptr));
        chain.back()->transform()->setLocalPosition({0.25f, 0.f, 0.f});
    }
    GameObject* foot = chain.back();
    auto* rb = foot->addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    foot->addComponent<CircleCollider2D>()->setRadius(0.1f);
    // The branch hangs on c20, and a later case cuts the chain just below it, at c21. From then on
    // the branch follows the old root and the foot follows elsewhere.
    GameObject* branch = scene->createObject("branch", chain[kDepth / 2]);
    branch->transform()->setLocalPosition({0.f, 3.f, 0.f});
    branch->addComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});
    GameObject* elsewhere = scene->createObject("elsewhere");
    // Multiplies the local transforms from the object up to its root, parent on the left, reading
    // only local values. This gives an answer independent of the world poses the engine keeps.
    auto worldOf = [](const GameObject* o) {
        Affine2 m;
        for (const Transform* t = o->transform(); t; t = t->parent())
            m = Affine2::trs(t->localPosition().xy(), t->localRotation(), t->localScale().xy()) * m;
        return Vec2{m.tx, m.ty};
    };
    // The cases run in order on the same objects, each starting from the poses and parents the
    // earlier ones left. Moving or removing one changes what the following ones test.
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"root moved",
         [&] {
             chain[0]->transform()->setPosition({-2.f, 1.f});
         }},
        {"root turned", [&] { chain[0]->transform()->setLocalRotation(30.f); }},
        {"a link halfway moved",
         [&] {
             chain[kDepth / 2]->transform()->translate({0.f, 0.5f});
         }},
        {"the link above the foot turned", [&] { chain[kDepth - 2]->transform()->setLocalRotation(-45.f); }},
        {"a deep link, then the root",
         [&] {
             chain[kDepth - 5]->transform()->translate({0.1f, 0.f});
             (void)foot->transform()->position();
             // The read just before refreshes the chain after the first move, so this second move
             // has to mark it stale again from the root down to the foot.
             chain[0]->transform()->translate({0.f, -1.f});
         }},
        {"the lower half re-parented under another object",
         [&] { chain[kDepth / 2 + 1]->transform()->setParent(elsewhere->transform(), false); }},
        {"that object moved",
         [&] {
             elsewhere->transform()->setPosition({5.f, 5.f});
         }},
        {"the old root moved, which no longer carries the foot",
         [&] {
             chain[0]->transform()->translate({3.f, 0.f});
         }},
        {"the root mirrored",
         [&] {
             chain[0]->transform()->setLocalScale({-1.f, 1.f, 1.f});
         }},
    };
    rt.step();
    for (const auto& c : cases) {
        (void)foot->transform()->position();
        (void)branch->transform()->localToWorld();
        c.change();
        rt.step();
        // The foot's body is kinematic and has no velocity, so the step adds no motion of its own
        // and the body must be where the chain puts it.
        Vec2 want = worldOf(foot);
        EXPECT_NEAR(rb->position().x, want.x, 1e-3f) << c.what;
        EXPECT_NEAR(rb->position().y, want.y, 1e-3f) << c.what;
        Vec2 zone = worldOf(branch);
        EXPECT_EQ(world->overlapPoint(zone), branch->getComponent<Collider2D>()) << c.what;
    }
}

// The first query still finds the zone at its old place, because a position set by code is not
// passed on at once. syncTransforms() passes it on without advancing the simulation.
TEST_F(PhysicsFixture, SyncTransformsLetsAQuerySeeThisFramesMoves) {
    auto* zone = staticBox("zone", {0, 0}, {1, 1});
    rt.step();
    zone->transform()->setPosition({4, 0});
    EXPECT_NE(world->overlapPoint({0, 0}), nullptr) << "queries see the last step";
    world->syncTransforms();
    EXPECT_EQ(world->overlapPoint({0, 0}), nullptr);
    EXPECT_NE(world->overlapPoint({4, 0}), nullptr);
}

// Under a mirrored parent, world and local rotation have opposite signs, so local limits of 0 to
// 30 are -30 to 0 in world terms. The four runs cover both facings and both spin directions.
TEST_F(PhysicsFixture, HingeLimitsReadTheSameOnAMirroredObject) {
    // Limits of 0..30 degrees of the object's own rotation, facing right or left: spun either way,
    // its local rotation stays inside them.
    world->setGravity({0, 0});
    for (float facing : {1.f, -1.f}) {
        for (float spin : {720.f, -720.f}) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << " spin " << spin);
            auto* root = scene->createObject("root");
            root->transform()->setLocalScale({facing, 1, 1});
            auto* arm = scene->createObject("arm", root);
            auto* rb = arm->addComponent<Rigidbody2D>();
            arm->addComponent<BoxCollider2D>()->setSize({1, 0.2f});
            auto* h = arm->addComponent<HingeJoint2D>();
            h->setUseLimits(true);
            h->setLimits({0, 30});
            rb->setAngularVelocity(spin);
            float lo = 1e9f, hi = -1e9f;
            // Without drag or limits the arm would make two full turns in these 60 steps. The 1.5
            // degrees of slack in the checks allow for solver overshoot.
            for (int i = 0; i < 60; ++i) {
                rt.step();
                float r = arm->transform()->localRotation();
                lo = std::min(lo, r);
                hi = std::max(hi, r);
            }
            EXPECT_GT(lo, -1.5f);
            EXPECT_LT(hi, 31.5f);
            // A spin towards the open side (positive local turn) reaches the far limit.
            if (spin * facing > 0) {
                EXPECT_GT(hi, 25.f);
            }
            root->destroy();
            rt.step();
        }
    }
}

// keeper survives the load, but its Box2D body goes with the old world. box2dBody() must turn
// null, and the later calls must cope with a component that has no body behind it. The fixture's
// scene and world pointers refer to the old scene, so do not use them after the load.
TEST_F(PhysicsFixture, ObjectOutlivingItsScenesWorldLosesItsPhysicsSafely) {
    rt.scenes.registerScene("Next", [](Scene&) {});
    auto* keeper = ball("keeper", {0, 0}, 0.2f, false);
    auto* rb = keeper->getComponent<Rigidbody2D>();
    keeper->dontDestroyOnLoad();
    Log::setQuiet(true);
    Log::startCapture();
    rt.scenes.loadSceneNow("Next");  // the old scene and its world go
    Log::stopCapture();
    Log::setQuiet(false);
    EXPECT_TRUE(Log::capturedContains("'keeper' outlived the physics world"));
    EXPECT_EQ(rb->box2dBody(), nullptr);
    rb->addForce({1, 0});
    rb->setVelocity({1, 1});
    keeper->setActive(false);
    keeper->setActive(true);
    rt.steps(3);
    keeper->destroy();
    rt.step();
}

namespace {
// Puts its object back on while it is being destroyed, as a pool's reset might.
struct Reviver : Component {
    void onDestroy() override { gameObject()->setActive(true); }
};
}  // namespace

// The baseline is taken before the objects exist, so a body rebuilt by the reactivation and left
// behind would show as a higher count.
TEST_F(PhysicsFixture, ObjectSwitchedOnAgainWhileBeingDestroyedLeavesNothingBehind) {
    int before = PhysicsWorldProbe::box2dWorld(*world).GetBodyCount();
    auto* zone = staticBox("zone", {0, 0}, {1, 1});
    zone->addComponent<Reviver>();
    auto* body = ball("body", {3, 0}, 0.2f, false);
    body->addComponent<Reviver>();
    rt.step();
    zone->destroy();
    body->destroy();
    rt.step();
    EXPECT_EQ(PhysicsWorldProbe::box2dWorld(*world).GetBodyCount(), before);
    // A ball passing where the zone was meets nothing that points to freed memory.
    auto* probe = ball("probe", {0, 2}, 0.3f, false);
    // The zone's top was at 0.5, so a shape left behind would hold the probe at 0.5 + 0.3 = 0.8.
    // Falling freely, it drops about 4 units from y = 2.
    rt.steps(60);
    EXPECT_LT(probe->transform()->position().y, 0.f);
}

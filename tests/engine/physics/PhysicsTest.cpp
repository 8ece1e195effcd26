#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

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
    void note() {
        if (scene()->physics().box2dWorld().IsLocked()) log->sawLockedWorld = true;
    }
    Collision2D last;
};

struct PhysicsFixture : ::testing::Test {
    ContactLog log;  // outlives the runtime
    Runtime rt{7};
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    void SetUp() override {
        rt.scenes.registerScene("Test", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Test");
        world = &scene->physics();
        world->setGravity({0, -8});
    }
    GameObject* staticBox(const std::string& name, Vec2 at, Vec2 size) {
        auto* o = scene->createObject(name);
        o->transform()->setPosition(at);
        o->addComponent<BoxCollider2D>()->setSize(size);
        o->addComponent<Recorder>(&log);
        return o;
    }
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

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

struct Probe : Component {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void awake() override { log->push_back("awake"); }
    void onEnable() override { log->push_back("enable"); }
    void start() override { log->push_back("start"); }
    void update() override { log->push_back("update"); }
    void onDisable() override { log->push_back("disable"); }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still calls onDisable
    Runtime rt{42};
    Scene* scene = nullptr;
    void SetUp() override {
        rt.scenes.registerScene("Test", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Test");
    }
};

}  // namespace

TEST_F(SceneFixture, CallbackOrderOverALife) {
    auto* o = scene->createObject("o");
    o->addComponent<Probe>(&log);
    rt.step();
    o->setActive(false);
    rt.step();
    o->setActive(true);
    rt.step();
    std::vector<std::string> want{"awake", "enable", "start", "update", "disable", "enable", "update"};
    EXPECT_EQ(log, want);
}

TEST_F(SceneFixture, ComponentOnInactiveObjectWakesOnFirstActivation) {
    auto* parent = scene->createObject("parent");
    auto* child = scene->createObject("child", parent);
    parent->setActive(false);
    child->addComponent<Probe>(&log);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
}

TEST_F(SceneFixture, ReparentKeepsWorldPose) {
    auto* a = scene->createObject("a");
    a->transform()->setPosition({2, 3});
    a->transform()->setLocalRotation(30);
    a->transform()->setLocalScale({-2, 1, 1});
    auto* b = scene->createObject("b");
    b->transform()->setPosition({5, -1});
    b->transform()->setRotation(10);
    b->transform()->setParent(a->transform(), true);
    EXPECT_NEAR(b->transform()->position().x, 5, 1e-4);
    EXPECT_NEAR(b->transform()->position().y, -1, 1e-4);
    EXPECT_NEAR(b->transform()->rotation(), 10, 1e-4);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-4);
    // Not keeping the pose: the local values stay and the world pose follows the parent.
    auto* c = scene->createObject("c");
    c->transform()->setLocalPosition({1, 0});
    c->transform()->setParent(a->transform(), false);
    EXPECT_NEAR(c->transform()->localPosition().x, 1, 1e-6);
    Vec3 w = c->transform()->position();
    // Mirrored by the parent's negative x scale: one unit along -x of its rotated frame, doubled.
    EXPECT_NEAR(w.x, 2 - 2 * std::cos(30 * kDeg2Rad), 1e-4);
    EXPECT_NEAR(w.y, 3 - 2 * std::sin(30 * kDeg2Rad), 1e-4);
    EXPECT_LT(c->transform()->lossyScale().x, 0);
}

// Under a mirroring ancestor, the world rotation is the turn the object is drawn with, and
// re-parenting keeps the drawn pose (the whole world matrix), not just the sum of the angles.
TEST_F(SceneFixture, MirroredChainRotationIsTheDrawnTurn) {
    auto* root = scene->createObject("root");
    root->transform()->setLocalScale({-0.3f, 0.3f, 1});
    root->transform()->setPosition({4, -1});
    auto* arm = scene->createObject("arm", root);
    arm->transform()->setLocalPosition({0, 3});
    arm->transform()->setRotation(-100);
    EXPECT_NEAR(arm->transform()->localRotation(), 100, 1e-4);
    EXPECT_NEAR(arm->transform()->rotation(), -100, 1e-4);
    // The arm's -y axis (it hangs down at rest) points up and to the left, toward the other side.
    Vec2 down = arm->transform()->localToWorld().applyVector({0, -1}).normalized();
    EXPECT_LT(down.x, -0.9f);
    EXPECT_GT(down.y, 0.1f);

    auto* tip = scene->createObject("tip", arm);
    tip->transform()->setLocalPosition({0, -2.34f});
    tip->transform()->setLocalRotation(-84.8f);
    Affine2 before = tip->transform()->localToWorld();
    tip->transform()->setParent(nullptr, true);
    Affine2 after = tip->transform()->localToWorld();
    EXPECT_NEAR(after.a, before.a, 1e-4);
    EXPECT_NEAR(after.b, before.b, 1e-4);
    EXPECT_NEAR(after.c, before.c, 1e-4);
    EXPECT_NEAR(after.d, before.d, 1e-4);
    EXPECT_NEAR(after.tx, before.tx, 1e-4);
    EXPECT_NEAR(after.ty, before.ty, 1e-4);
    EXPECT_LT(tip->transform()->lossyScale().x, 0);
    // And back under a mirrored parent keeps it too.
    tip->transform()->setParent(arm->transform(), true);
    Affine2 again = tip->transform()->localToWorld();
    EXPECT_NEAR(again.a, before.a, 1e-4);
    EXPECT_NEAR(again.b, before.b, 1e-4);
    EXPECT_NEAR(again.tx, before.tx, 1e-4);
    EXPECT_NEAR(tip->transform()->localRotation(), -84.8f, 1e-3);
}

namespace {
struct SurviveOnAwake : Component {
    void awake() override { gameObject()->dontDestroyOnLoad(); }
};
}  // namespace

TEST_F(SceneFixture, ComponentsWokenBeforeAMoveToThePersistentSceneStillStart) {
    // The object wakes inactive-created components in order; the last one moves the object to
    // the scene that survives scene changes while the first is already queued to start.
    auto* o = scene->createObject("service");
    o->setActive(false);
    o->addComponent<Probe>(&log);
    o->addComponent<SurviveOnAwake>();
    o->setActive(true);
    ASSERT_EQ(o->scene(), rt.scenes.persistentScene());
    rt.step();
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update"}));
}

TEST_F(SceneFixture, DestroyingAnInactiveParentNeverWakesItsChildren) {
    auto* parent = scene->createObject("parent");
    auto* child = scene->createObject("child", parent);
    child->addComponent<Probe>(&log);
    parent->setActive(false);
    log.clear();
    parent->destroy();
    rt.step();
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(scene->find("child"), nullptr);
}

namespace {
// Reaches into its child from onDisable and tries to wake it again, as game code may.
struct Keeper : Component {
    GameObject* part = nullptr;
    int* disables = nullptr;
    void onDisable() override {
        ++*disables;
        part->setActive(true);
        part->transform()->setLocalPosition({1, 2, 0});
    }
};
struct Counter : Component {
    int* enables;
    int* destroys;
    Counter(int* e, int* d) : enables(e), destroys(d) {}
    void onEnable() override { ++*enables; }
    void onDestroy() override { ++*destroys; }
};
}  // namespace

TEST_F(SceneFixture, TeardownSwitchesEverythingOffBeforeFreeingAndNothingWakesAgain) {
    int disables = 0, enables = 0, destroys = 0;
    auto* root = scene->createObject("root");
    auto* part = scene->createObject("part", root);
    part->setActive(false);
    part->addComponent<Counter>(&enables, &destroys);
    auto* k = root->addComponent<Keeper>();
    k->part = part;
    k->disables = &disables;
    rt.step();
    root->destroy();
    rt.step();
    EXPECT_EQ(disables, 1);
    EXPECT_EQ(enables, 0) << "a part being torn down must not be switched on";
    EXPECT_EQ(scene->objectCount(), 0u);
    // The same holds when the whole scene goes (the runtime's teardown).
    auto* root2 = scene->createObject("root2");
    auto* part2 = scene->createObject("part2", root2);
    part2->setActive(false);
    part2->addComponent<Counter>(&enables, &destroys);
    auto* k2 = root2->addComponent<Keeper>();
    k2->part = part2;
    k2->disables = &disables;
    scene->clear();
    EXPECT_EQ(disables, 2);
    EXPECT_EQ(enables, 0);
    EXPECT_EQ(destroys, 0) << "never-woken components hear no onDestroy";
}

namespace {
// A service on the persistent scene, and a screen of the active scene that still uses it while
// it is taken down (a wheel paying the prize of a spin the player left).
struct Service : Component {
    bool* alive;
    explicit Service(bool* a) : alive(a) { *alive = true; }
    ~Service() override { *alive = false; }
};
struct UsesTheServiceWhenLeft : Component {
    const bool* serviceAlive;
    std::vector<bool>* seen;
    UsesTheServiceWhenLeft(const bool* a, std::vector<bool>* s) : serviceAlive(a), seen(s) {}
    void onDisable() override { seen->push_back(*serviceAlive); }
    void onDestroy() override { seen->push_back(*serviceAlive); }
};
}  // namespace

TEST(RuntimeTeardown, TheActiveSceneGoesBeforeThePersistentOne) {
    bool alive = false;
    std::vector<bool> seen;
    {
        Runtime rt{7};
        rt.scenes.registerScene("Menu", [](Scene&) {});
        Scene* menu = rt.scenes.loadSceneNow("Menu");
        auto* service = menu->createObject("service");
        service->addComponent<Service>(&alive);
        service->dontDestroyOnLoad();
        menu->createObject("wheel")->addComponent<UsesTheServiceWhenLeft>(&alive, &seen);
        rt.step();
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));  // on disable and on destroy, the service was there
}

namespace {
// A per-scene system that writes what happens to it, and a component that reads it as it goes.
const SceneSystemKey kRecorderKey{"recorder"};
struct RecorderSystem : SceneSystem {
    std::vector<std::string>* log;
    explicit RecorderSystem(std::vector<std::string>* l) : log(l) {}
    ~RecorderSystem() override { log->push_back("system gone"); }
    void fixedStep(float dt) override { log->push_back(dt > 0.f ? "step" : "zero step"); }
};
struct NeedsSystem : Component {
    std::vector<std::string>* log;
    explicit NeedsSystem(std::vector<std::string>* l) : log(l) {}
    void onDestroy() override {
        log->push_back(scene()->system(kRecorderKey) ? "destroyed, system there" : "destroyed, system gone");
    }
};
}  // namespace

// A scene's systems: found by key, the first one added kept, stepped once per frame before the
// updates and not while paused, and gone only after every object of the scene has heard its end.
TEST_F(SceneFixture, SystemsAreSteppedWhileRunningAndOutliveTheObjects) {
    auto* first = new RecorderSystem(&log);
    SceneSystem& added = scene->addSystem(kRecorderKey, std::unique_ptr<SceneSystem>(first));
    EXPECT_EQ(&added, first);
    EXPECT_EQ(&scene->addSystem(kRecorderKey, std::make_unique<RecorderSystem>(&log)), first);
    EXPECT_EQ(log, (std::vector<std::string>{"system gone"}));  // the second one was not kept
    EXPECT_EQ(scene->system(kRecorderKey), first);
    const SceneSystemKey otherKey{"recorder"};  // same name, another kind
    EXPECT_EQ(scene->system(otherKey), nullptr);

    log.clear();
    scene->createObject("o")->addComponent<Probe>(&log);
    rt.step();
    scene->setTimeScale(0.f);
    rt.step();
    scene->setTimeScale(1.f);
    rt.step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"awake", "enable", "start", "step", "update", "step", "update"}));

    log.clear();
    scene->createObject("p")->addComponent<NeedsSystem>(&log);
    scene->clear();
    EXPECT_EQ(log, (std::vector<std::string>{"disable", "destroyed, system there", "system gone"}));
    EXPECT_EQ(scene->system(kRecorderKey), nullptr);
}

// A scene loaded again may be made where the last one was freed; its id still tells them apart.
TEST_F(SceneFixture, EveryLoadMakesASceneWithANewId) {
    std::vector<uint64_t> ids{scene->id(), rt.scenes.persistentScene()->id()};
    for (int i = 0; i < 4; ++i) ids.push_back(rt.scenes.loadSceneNow("Test")->id());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

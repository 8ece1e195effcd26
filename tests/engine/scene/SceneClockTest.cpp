#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/sched/Routine.h"

using namespace engine;

namespace {

// Everything that can move with a clock, on one object: update() count, a routine waiting one
// second, a named call due in one second, a one-second tween of x from 0 to 1, and an animator
// turning the object once a second.
struct Probe : Component {
    int updates = 0;
    int64_t routineFrame = -1;
    int64_t callFrame = -1;
    float lastDelta = -1.f;
    void awake() override {
        bindCall("ring", [this] { callFrame = Runtime::get().time.frameCount; });
    }
    void start() override {
        startCoroutine(waitASecond());
        invoke("ring", 1.f);
        tweens().value(gameObject(), 0.f, 1.f, 1.f, [this](float v) { tweened = v; });
    }
    void update() override {
        ++updates;
        lastDelta = deltaTime();
    }
    Routine waitASecond() {
        co_await WaitForSeconds{1.f};
        routineFrame = Runtime::get().time.frameCount;
    }
    float tweened = 0.f;
};

AnimationClip spin() {
    AnimationClip clip("spin", 1.f, true);
    clip.track("", Prop::Rotation).key(0, 0).key(1, 360);
    return clip;
}

struct ClockFixture : ::testing::Test {
    Runtime rt{3};
    Scene* scene = [this] {
        rt.scenes.registerScene("Test", [](Scene&) {});
        return rt.scenes.loadSceneNow("Test");
    }();
    Probe* make(const std::string& name, TimeMode mode) {
        auto* o = scene->createObject(name);
        auto* anim = o->addComponent<Animator>();
        anim->addClip(spin());
        anim->setDefaultState("spin");
        o->setTimeMode(mode);
        return o->addComponent<Probe>();
    }
};

}  // namespace

TEST_F(ClockFixture, AtScaleOneTheSceneClockIsTheUnscaledClockFrameForFrame) {
    for (int i = 0; i < 600; ++i) {
        rt.step();
        ASSERT_EQ(scene->clock().time, rt.time.time) << "frame " << rt.time.frameCount;
        ASSERT_EQ(scene->clock().deltaTime, rt.time.deltaTime);
    }
    // A scene made mid-run starts at the runtime's time, not at zero.
    scene = rt.scenes.loadSceneNow("Test");
    EXPECT_EQ(scene->clock().time, rt.time.time);
    rt.step();
    EXPECT_EQ(scene->clock().time, rt.time.time);
}

// A pause of half a second in the middle of every game-time wait: game time stands still, UI time
// goes on, and game work picks up where it was.
TEST_F(ClockFixture, APauseHoldsGameTimeAndLetsUiTimeRun) {
    Probe* game = make("game", TimeMode::Game);
    Probe* ui = make("ui", TimeMode::Ui);
    rt.steps(30);  // frames 1..30: both started on frame 1
    const int gameUpdates = game->updates;
    const float gameAngle = game->transform()->localRotation();
    const float gameTween = game->tweened;
    scene->setTimeScale(0.f);
    EXPECT_TRUE(scene->paused());
    rt.steps(31);  // to frame 61
    EXPECT_EQ(game->updates, gameUpdates) << "no game update while paused";
    EXPECT_EQ(game->transform()->localRotation(), gameAngle) << "no animation";
    EXPECT_EQ(game->tweened, gameTween) << "no tween";
    EXPECT_DOUBLE_EQ(scene->clock().time, 0.5) << "game time stood at half a second";
    EXPECT_EQ(ui->updates, 61);
    EXPECT_EQ(ui->lastDelta, float(Time::kFixedStep));
    // UI work made on frame 1 is due one second later, pause or not.
    EXPECT_EQ(ui->routineFrame, 61);
    EXPECT_EQ(ui->callFrame, 61);
    EXPECT_FLOAT_EQ(ui->tweened, 1.f);
    EXPECT_EQ(game->routineFrame, -1);
    EXPECT_EQ(game->callFrame, -1);

    scene->setTimeScale(1.f);
    rt.steps(31);
    EXPECT_EQ(game->routineFrame, 92) << "the wait went on after the pause, not from its start";
    EXPECT_EQ(game->callFrame, 92);
    EXPECT_FLOAT_EQ(game->tweened, 1.f);
    EXPECT_EQ(game->updates, gameUpdates + 31);
    EXPECT_EQ(game->lastDelta, float(Time::kFixedStep));
}

TEST_F(ClockFixture, PausedPhysicsStandsStillAndGoesOnWithItsSpeed) {
    PhysicsWorld::of(*scene).setGravity({0, -10});
    auto* ball = scene->createObject("ball");
    auto* body = ball->addComponent<Rigidbody2D>();
    ball->addComponent<CircleCollider2D>();
    rt.steps(30);
    const Vec2 speed = body->velocity();
    const Vec3 at = ball->transform()->position();
    scene->setTimeScale(0.f);
    rt.steps(60);
    EXPECT_EQ(ball->transform()->position().y, at.y);
    EXPECT_EQ(body->velocity().y, speed.y);
    scene->setTimeScale(1.f);
    rt.step();
    EXPECT_LT(ball->transform()->position().y, at.y);
}

// Slow motion and fast forward: each wait takes its length divided by the scale in unscaled time.
TEST_F(ClockFixture, ScaledTimeStretchesEveryGameWait) {
    struct Case {
        float scale;
        int64_t dueFrame;  // of a one-second wait started on frame 1
    };
    for (Case c : {Case{0.5f, 121}, Case{2.f, 31}, Case{0.25f, 241}}) {
        SCOPED_TRACE(c.scale);
        scene = rt.scenes.loadSceneNow("Test");
        const int64_t start = rt.time.frameCount;
        scene->setTimeScale(c.scale);
        Probe* game = make("game", TimeMode::Game);
        Probe* ui = make("ui", TimeMode::Ui);
        rt.steps(300);
        EXPECT_EQ(game->routineFrame - start, c.dueFrame);
        EXPECT_EQ(game->callFrame - start, c.dueFrame);
        EXPECT_EQ(ui->callFrame - start, 61);
        EXPECT_FLOAT_EQ(game->lastDelta, float(Time::kFixedStep) * c.scale);
        EXPECT_FLOAT_EQ(ui->lastDelta, float(Time::kFixedStep));
    }
}

TEST_F(ClockFixture, ScalesThatAreNotPositiveCountAsAPause) {
    for (float s : {-1.f, 0.f, -0.f, std::numeric_limits<float>::quiet_NaN()}) {
        scene->setTimeScale(1.f);
        scene->setTimeScale(s);
        EXPECT_TRUE(scene->paused()) << s;
        EXPECT_EQ(scene->timeScale(), 0.f);
    }
}

// A popup built in pieces: the mode set on its root reaches what is under it now and what is
// made under it later; a sibling tree keeps game time.
TEST_F(ClockFixture, TimeModeReachesTheWholeTreeAndLaterChildren) {
    auto* popup = scene->createObject("popup");
    auto* frame = scene->createObject("frame", popup);
    auto* world = scene->createObject("world");
    popup->setTimeMode(TimeMode::Ui);
    auto* button = scene->createObject("button", frame);
    auto* probe = button->addComponent<Probe>();
    auto* worldProbe = world->addComponent<Probe>();
    EXPECT_EQ(frame->timeMode(), TimeMode::Ui);
    EXPECT_EQ(probe->timeMode(), TimeMode::Ui);
    EXPECT_EQ(worldProbe->timeMode(), TimeMode::Game);
    scene->setTimeScale(0.f);
    rt.steps(10);
    EXPECT_EQ(probe->updates, 10);
    EXPECT_EQ(worldProbe->updates, 0);
    // Back to game time: it pauses with the rest.
    popup->setTimeMode(TimeMode::Game);
    rt.steps(10);
    EXPECT_EQ(probe->updates, 10);
}

// Work of an object that moves to the persistent scene goes with it and keeps its due frame
// across the scene change.
TEST_F(ClockFixture, WaitingWorkMovesWithAnObjectThatOutlivesItsScene) {
    Probe* p = make("keeper", TimeMode::Game);
    rt.steps(10);  // started on frame 1: due on frame 61
    p->gameObject()->dontDestroyOnLoad();
    rt.scenes.loadScene("Test");
    rt.steps(60);
    EXPECT_EQ(p->routineFrame, 61);
    EXPECT_EQ(p->callFrame, 61);
    EXPECT_FLOAT_EQ(p->tweened, 1.f);
    EXPECT_EQ(p->scene(), rt.scenes.persistentScene());
}

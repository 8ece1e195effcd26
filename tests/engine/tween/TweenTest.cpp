#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
    Runtime rt{5};
    Scene* scene = [this] {
        rt.scenes.registerScene("Test", [](Scene&) {});
        return rt.scenes.loadSceneNow("Test");
    }();
    TweenService& tweens = scene->tweens();
    GameObject* make(const char* name, Vec3 pos = {}) {
        auto* o = scene->createObject(name);
        o->transform()->setPosition(pos);
        return o;
    }
};

// Calls a function from update() on one chosen frame.
struct OnFrame : Component {
    int64_t frame;
    std::function<void()> fn;
    OnFrame(int64_t f, std::function<void()> g) : frame(f), fn(std::move(g)) {}
    void update() override {
        if (Runtime::get().time.frameCount == frame) fn();
    }
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e :
         {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::CubicOut, Ease::SineInOut,
          Ease::CircIn, Ease::CircOut, Ease::CircInOut, Ease::ExpoOut, Ease::BackOut}) {
        SCOPED_TRACE(int(e));
        EXPECT_NEAR(ease(e, 0.f), 0.f, 1e-6);
        EXPECT_FLOAT_EQ(ease(e, 1.f), 1.f);
        // Out of range progress is clamped, never extrapolated.
        EXPECT_FLOAT_EQ(ease(e, 2.f), 1.f);
        EXPECT_NEAR(ease(e, -1.f), 0.f, 1e-6);
    }
}

TEST(Ease, KnownPoints) {
    EXPECT_FLOAT_EQ(ease(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(ease(Ease::QuadOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ease(Ease::QuadIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ease(Ease::CircInOut, 0.5f), 0.5f);
    // Circular in-out is slow at both ends: a tenth of the time covers under a fortieth of the way.
    EXPECT_LT(ease(Ease::CircInOut, 0.1f), 0.025f);
    EXPECT_GT(ease(Ease::CircInOut, 0.9f), 0.975f);
    // The default is quick at first: half the time covers nearly all the way.
    EXPECT_GT(ease(Ease::Default, 0.5f), 0.95f);
    // The pop overshoots before settling.
    EXPECT_GT(ease(Ease::BackOut, 0.7f), 1.f);
}

TEST_F(TweenFixture, MoveFollowsItsCurveAndLandsExactlyOnItsLastStep) {
    for (Ease e : {Ease::Linear, Ease::QuadOut, Ease::CircInOut, Ease::Default}) {
        SCOPED_TRACE(int(e));
        auto* o = make("o", {2, 1, 0});
        int completed = 0;
        int64_t completedFrame = 0;
        int64_t start = rt.time.frameCount;
        tweens.move(o, {12, -3, 0}, 0.5f).setEase(e).setOnComplete([&] {
            ++completed;
            completedFrame = rt.time.frameCount;
        });
        for (int k = 1; k < 30; ++k) {
            rt.step();
            float s = ease(e, k / 30.f);
            ASSERT_NEAR(o->transform()->position().x, 2 + 10 * s, 1e-3) << k;
            ASSERT_NEAR(o->transform()->position().y, 1 - 4 * s, 1e-3) << k;
        }
        EXPECT_EQ(completed, 0);
        rt.step();
        EXPECT_EQ(o->transform()->position(), Vec3(12, -3, 0));
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(completedFrame, start + 30);
        rt.steps(5);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tweens.isTweening(o));
    }
}

TEST_F(TweenFixture, MoveLocalUnderAParentAndMoveInWorld) {
    auto* parent = make("parent", {10, 0, 0});
    auto* a = scene->createObject("a", parent);
    auto* b = scene->createObject("b", parent);
    tweens.moveLocal(a, {1, 2, 0}, 0.1f);
    tweens.move(b, {1, 2, 0}, 0.1f);
    rt.steps(6);
    EXPECT_EQ(a->transform()->localPosition(), Vec3(1, 2, 0));
    EXPECT_NEAR(b->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(b->transform()->localPosition().x, -9, 1e-5);
}

TEST_F(TweenFixture, DelayWaitsAndTheStartIsReadWhenItBegins) {
    auto* o = make("o");
    tweens.move(o, {6, 0, 0}, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
    rt.steps(15);
    o->transform()->setPosition({3, 0, 0});  // moved by code while the tween waits
    rt.steps(14);
    EXPECT_EQ(o->transform()->position().x, 3.f);
    rt.steps(16);  // 0.5 s of delay then a quarter second: halfway from 3
    EXPECT_NEAR(o->transform()->position().x, 4.5f, 1e-3);
    rt.steps(15);
    EXPECT_EQ(o->transform()->position().x, 6.f);
}

TEST_F(TweenFixture, ScaleFromJumpsAtOnceAndReturnsAfterItsDelay) {
    // The hit-point bar's flash: from (2, 4, 4) back to its own scale, 0.3 s after a 0.5 s delay.
    auto* bar = make("bar");
    bar->transform()->setLocalScale({1, 1, 1});
    tweens.scaleFrom(bar, {2, 4, 4}, 0.3f).setDelay(0.5f);
    EXPECT_EQ(bar->transform()->localScale(), Vec3(2, 4, 4));
    rt.steps(30);
    EXPECT_EQ(bar->transform()->localScale(), Vec3(2, 4, 4));
    rt.steps(9);
    Vec3 mid = bar->transform()->localScale();
    EXPECT_LT(mid.y, 4.f);
    EXPECT_GT(mid.y, 1.f);
    rt.steps(9);
    EXPECT_EQ(bar->transform()->localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(tweens.isTweening(bar));
}

TEST_F(TweenFixture, ScalePop) {
    auto* o = make("o");
    o->transform()->setLocalScale({0, 0, 1});
    tweens.scale(o, {1, 1, 1}, 0.3f).setEase(Ease::BackOut);
    float peak = 0;
    for (int i = 0; i < 18; ++i) {
        rt.step();
        peak = std::max(peak, o->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.f);
    EXPECT_EQ(o->transform()->localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenFixture, RotateTurnsStraightToTheTargetWithoutWrapping) {
    // The lucky wheel: from 0 down to 135 + 22.5 - 3600 over 3 s, about ten turns.
    auto* wheel = make("wheel");
    float target = 135 + 22.5f - 3600;
    tweens.rotate(wheel, target, 3.f).setEase(Ease::CircInOut);
    rt.steps(90);
    // Halfway in time is halfway round (the curve is steep there, so only roughly).
    EXPECT_NEAR(wheel->transform()->localRotation(), target / 2, 20);
    float turned = 0, last = wheel->transform()->localRotation();
    for (int i = 0; i < 90; ++i) {
        rt.step();
        float now = wheel->transform()->localRotation();
        EXPECT_LE(now, last);  // always the same way round
        turned += last - now;
        last = now;
    }
    EXPECT_FLOAT_EQ(wheel->transform()->localRotation(), target);
    EXPECT_NEAR(mathf::wrapAngle(wheel->transform()->rotation()), 157.5f, 1e-3);
    // A second spin starts from the wheel's current angle.
    tweens.rotate(wheel, 45 + 22.5f - 3600, 3.f).setEase(Ease::CircInOut);
    rt.steps(180);
    EXPECT_NEAR(wheel->transform()->rotation(), 67.5f, 1e-3);
}

TEST_F(TweenFixture, RotateLocalUnderATurnedParent) {
    auto* parent = make("parent");
    parent->transform()->setLocalRotation(30);
    auto* arm = scene->createObject("arm", parent);
    tweens.rotateLocal(arm, 40, 0.2f);
    tweens.rotate(parent, 90, 0.2f);
    rt.steps(12);
    EXPECT_FLOAT_EQ(arm->transform()->localRotation(), 40.f);
    EXPECT_NEAR(arm->transform()->rotation(), 130.f, 1e-4);
}

TEST_F(TweenFixture, ValueTweenCallsBackEveryStepEndingExactlyOnTarget) {
    // The wave progress bar: 0.25 -> 0.5 over 0.5 s, quadratic ease-out.
    std::vector<float> seen;
    bool done = false;
    tweens.value(0.25f, 0.5f, 0.5f, [&](float v) { seen.push_back(v); })
        .setEase(Ease::QuadOut)
        .setOnComplete([&] { done = true; });
    rt.steps(40);
    ASSERT_EQ(seen.size(), 30u);
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_NEAR(seen[k], 0.25f + 0.25f * ease(Ease::QuadOut, (k + 1) / 30.f), 1e-5);
    EXPECT_EQ(seen.back(), 0.5f);
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, VectorAndColourValues) {
    auto* o = make("o");
    Vec3 lastV;
    Color lastC;
    int steps = 0;
    tweens.value(o, Vec3{0, 0, 0}, Vec3{1, 2, 3}, 0.1f, [&](Vec3 v) { lastV = v; }).setEase(Ease::Linear);
    tweens
        .value(o, Color::white(), Color::clear(), 0.1f,
               [&](Color c) {
                   lastC = c;
                   ++steps;
               })
        .setEase(Ease::Linear);
    rt.steps(3);
    EXPECT_NEAR(lastV.y, 1.f, 1e-4);
    EXPECT_NEAR(lastC.a, 0.5f, 1e-4);
    rt.steps(3);
    EXPECT_EQ(lastV, Vec3(1, 2, 3));
    EXPECT_EQ(lastC, Color::clear());
    EXPECT_EQ(steps, 6);
}

TEST_F(TweenFixture, TwoValueTweensOnOneObjectRunSideBySide) {
    // An enemy's arm angle: a second tween on the same object does not cancel the first.
    auto* enemy = make("enemy");
    std::vector<float> a, b;
    tweens.value(enemy, 0.f, 90.f, 0.2f, [&](float v) { a.push_back(v); }).setEase(Ease::QuadOut);
    rt.steps(3);
    tweens.value(enemy, 90.f, 100.f, 0.1f, [&](float v) { b.push_back(v); }).setDelay(0.05f);
    rt.steps(20);
    EXPECT_EQ(a.size(), 12u);
    EXPECT_EQ(b.size(), 6u);
    EXPECT_EQ(a.back(), 90.f);
    EXPECT_EQ(b.back(), 100.f);
}

TEST_F(TweenFixture, LaterTweenOnTheSamePropertyWritesLast) {
    auto* o = make("o");
    tweens.move(o, {10, 0, 0}, 1.f).setEase(Ease::Linear);
    tweens.move(o, {-10, 0, 0}, 1.f).setEase(Ease::Linear);
    rt.steps(30);
    // The second starts where the first put it in that same pass, a sixtieth of the way to 10.
    EXPECT_NEAR(o->transform()->position().x, (10.f / 60 - 10) / 2, 1e-3);
}

TEST_F(TweenFixture, CancelOneObjectStopAllAndHandles) {
    auto* a = make("a");
    auto* b = make("b");
    int completions = 0, aValues = 0;
    auto count = [&] { ++completions; };
    tweens.move(a, {5, 0, 0}, 0.5f).setOnComplete(count);
    tweens.value(a, 0.f, 1.f, 0.5f, [&](float) { ++aValues; }).setOnComplete(count);
    Tween tb = tweens.move(b, {5, 0, 0}, 0.5f).setOnComplete(count);
    rt.steps(5);
    tweens.cancel(a);
    EXPECT_FALSE(tweens.isTweening(a));
    EXPECT_TRUE(tb.isRunning());
    Vec3 frozen = a->transform()->position();
    rt.steps(40);
    EXPECT_EQ(a->transform()->position(), frozen);
    EXPECT_EQ(aValues, 5);
    EXPECT_EQ(completions, 1);  // only b's
    EXPECT_FALSE(tb.isRunning());

    // Death stops every tween of the scene, without completions.
    tweens.move(a, {0, 0, 0}, 1.f).setOnComplete(count);
    tweens.value(0.f, 1.f, 1.f, [](float) {}).setOnComplete(count);
    rt.steps(2);
    tweens.stopAll();
    EXPECT_EQ(tweens.runningCount(), 0);
    rt.steps(90);
    EXPECT_EQ(completions, 1);
    // The service works on afterwards.
    tweens.move(b, {1, 1, 0}, 0.1f);
    rt.steps(6);
    EXPECT_EQ(b->transform()->position(), Vec3(1, 1, 0));
}

TEST_F(TweenFixture, StaleHandleNeverTouchesTheTweenThatReusedItsSlot) {
    auto* o = make("o");
    Tween old = tweens.move(o, {1, 0, 0}, 0.1f);
    rt.steps(10);
    EXPECT_FALSE(old.isRunning());
    Tween fresh = tweens.move(o, {2, 0, 0}, 0.1f).setEase(Ease::Linear);
    old.setDelay(10.f);
    old.cancel();
    EXPECT_TRUE(fresh.isRunning());
    rt.steps(6);
    EXPECT_EQ(o->transform()->position().x, 2.f);
    Tween none;
    none.setDelay(1).setEase(Ease::Linear).cancel();
    EXPECT_FALSE(none.isRunning());
}

TEST_F(TweenFixture, ZeroTimeJumpsOnTheFirstStep) {
    auto* o = make("o");
    bool done = false;
    tweens.move(o, {3, 3, 0}, 0.f).setOnComplete([&] { done = true; });
    EXPECT_EQ(o->transform()->position(), Vec3(0, 0, 0));
    rt.step();
    EXPECT_EQ(o->transform()->position(), Vec3(3, 3, 0));
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, TweensKeepRunningOnInactiveObjects) {
    auto* o = make("o");
    int values = 0;
    tweens.move(o, {4, 0, 0}, 0.5f);
    tweens.value(o, 0.f, 1.f, 0.5f, [&](float) { ++values; });
    rt.steps(10);
    o->setActive(false);
    rt.steps(20);
    EXPECT_EQ(o->transform()->position().x, 4.f);
    EXPECT_EQ(values, 30);
}

TEST_F(TweenFixture, DestroyedObjectsTweensEndWithIt) {
    // Run under the sanitizer build: a tween stepping a freed object would be caught there.
    auto* parent = make("parent");
    auto* child = scene->createObject("child", parent);
    auto* other = make("other");
    int values = 0;
    bool completed = false;
    tweens.move(child, {5, 0, 0}, 1.f).setOnComplete([&] { completed = true; });
    tweens.value(parent, 0.f, 1.f, 1.f, [&](float) { ++values; });
    tweens.scale(other, {2, 2, 2}, 1.f);
    rt.steps(10);
    parent->destroy();  // at the end of this frame, with its child
    rt.step();
    EXPECT_EQ(values, 11);
    EXPECT_EQ(tweens.runningCount(), 1);
    rt.steps(60);
    EXPECT_EQ(values, 11);
    EXPECT_FALSE(completed);
    EXPECT_EQ(other->transform()->localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenFixture, SceneChangeEndsItsObjectsTweens) {
    auto* o = make("o");
    int values = 0;
    tweens.value(o, 0.f, 1.f, 1.f, [&](float) { ++values; });
    tweens.move(o, {1, 0, 0}, 1.f);
    rt.scenes.loadScene("Test");
    rt.steps(70);
    EXPECT_EQ(values, 1);
    // The old scene's tweens went with it; the new scene starts with none.
    EXPECT_EQ(rt.scenes.activeScene()->tweens().runningCount(), 0);
}

TEST_F(TweenFixture, CallbacksMayStartCancelAndStopTweens) {
    auto* o = make("o");
    std::vector<int64_t> chain;
    // A completion that starts the next leg: it takes its first step in the next frame.
    tweens.move(o, {1, 0, 0}, 0.1f).setEase(Ease::Linear).setOnComplete([&] {
        chain.push_back(rt.time.frameCount);
        tweens.move(o, {1, 1, 0}, 0.1f).setEase(Ease::Linear).setOnComplete([&] {
            chain.push_back(rt.time.frameCount);
        });
    });
    // A value tween that ends itself from its own update.
    int selfStops = 0;
    Tween self;
    self = tweens.value(0.f, 1.f, 1.f, [&](float) {
        if (++selfStops == 3) self.cancel();
    });
    // A value tween that makes many tweens from its callback, growing the pool while it runs.
    int grown = 0;
    tweens.value(0.f, 1.f, 0.05f, [&](float v) {
        for (int i = 0; i < 200; ++i) tweens.value(0.f, 1.f, 0.f, [&](float) { ++grown; });
        (void)v;
    });
    rt.steps(20);
    EXPECT_EQ(chain, (std::vector<int64_t>{6, 12}));
    EXPECT_EQ(o->transform()->position(), Vec3(1, 1, 0));
    EXPECT_EQ(selfStops, 3);
    EXPECT_EQ(grown, 600);

    // stopAll from a completion ends the tweens still waiting in the same pass.
    int laterSteps = 0;
    tweens.value(0.f, 1.f, 0.f, [](float) {}).setOnComplete([&] { tweens.stopAll(); });
    tweens.value(0.f, 1.f, 1.f, [&](float) { ++laterSteps; });
    rt.steps(5);
    EXPECT_EQ(laterSteps, 0);
    EXPECT_EQ(tweens.runningCount(), 0);
}

TEST_F(TweenFixture, TweenMadeInUpdateStepsInTheSameFrame) {
    auto* o = make("o");
    std::vector<int64_t> frames;
    o->addComponent<OnFrame>(
        3, [&] { tweens.value(o, 0.f, 1.f, 0.05f, [&](float) { frames.push_back(rt.time.frameCount); }); });
    rt.steps(10);
    EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, 5}));
}

TEST_F(TweenFixture, PoolIsReusedInSteadyState) {
    auto* o = make("o");
    // Ten tweens at a time, renewed for a while: the pool stops growing at ten records.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 10; ++i) tweens.move(o, {float(i), 0, 0}, 0.05f);
        rt.steps(4);
    }
    EXPECT_EQ(tweens.runningCount(), 0);
    EXPECT_LE(tweens.poolSize(), 10u);
}

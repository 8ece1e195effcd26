#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/sched/Routine.h"

using namespace engine;

namespace {

// What ran, with the frame it ran in: "name@frame".
using Trace = std::vector<std::string>;

Routine waitThen(float seconds, std::function<void()> action) {
    co_await WaitForSeconds{seconds};
    action();
}

// A component that schedules work from update() on a chosen frame, like game code does.
struct Worker : Component {
    Trace* trace;
    std::function<void(Worker&)> onUpdate;
    explicit Worker(Trace* t) : trace(t) {}
    void update() override {
        if (onUpdate) onUpdate(*this);
    }
    void mark(const std::string& what) {
        trace->push_back(what + "@" + std::to_string(Runtime::get().time.frameCount));
    }
    // Binds a named call that records itself.
    void bindMark(const std::string& name) {
        bindCall(name, [this, name] { mark(name); });
    }
};

struct SchedFixture : ::testing::Test {
    Trace trace;  // outlives the runtime
    Runtime rt{7};
    Scene* scene = nullptr;
    void SetUp() override {
        rt.scenes.registerScene("Test", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Test");
    }
    Worker* makeWorker(const std::string& name) {
        return scene->createObject(name)->addComponent<Worker>(&trace);
    }
};

}  // namespace

TEST_F(SchedFixture, RoutineActionNeverRunsWhenObjectDeactivatedBeforeDelay) {
    auto* w = makeWorker("w");
    rt.step();
    w->startCoroutine(waitThen(1.f, [w] { w->mark("action"); }));
    EXPECT_EQ(scene->scheduler().liveRoutines(w), 1);
    rt.steps(30);
    w->gameObject()->setActive(false);
    EXPECT_EQ(scene->scheduler().liveRoutines(w), 0);
    rt.steps(60);
    // Coming back does not revive it either.
    w->gameObject()->setActive(true);
    rt.steps(120);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SchedFixture, RoutineOfDeactivatedParentEnds) {
    auto* parent = scene->createObject("parent");
    auto* child = scene->createObject("child", parent);
    auto* w = child->addComponent<Worker>(&trace);
    rt.step();
    w->startCoroutine(waitThen(0.5f, [w] { w->mark("action"); }));
    parent->setActive(false);
    rt.steps(60);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SchedFixture, NamedCallSurvivesDeactivationAndEndsOnlyByItsName) {
    auto* w = makeWorker("w");
    w->bindMark("nextRount");
    w->bindMark("disableFreeze");
    rt.step();  // frame 1
    w->invoke("nextRount", 2.f);
    w->invoke("disableFreeze", 2.f);
    w->gameObject()->setActive(false);
    w->stopAllCoroutines();
    EXPECT_TRUE(w->isInvoking("nextRount"));
    w->cancelInvoke("disableFreeze");
    EXPECT_FALSE(w->isInvoking("disableFreeze"));
    EXPECT_TRUE(w->isInvoking("nextRount"));
    rt.steps(120);  // frames 2..121; due at 1/60 + 2 s, frame 121
    EXPECT_EQ(trace, (Trace{"nextRount@121"}));
    EXPECT_FALSE(w->isInvoking("nextRount"));
}

TEST_F(SchedFixture, CancelAllInvokesOfOneComponentLeavesOthers) {
    auto* a = makeWorker("a");
    auto* b = makeWorker("b");
    a->bindMark("hitAuto");
    b->bindMark("hitAuto");
    rt.step();
    a->invoke("hitAuto", 1.f);
    b->invoke("hitAuto", 1.f);
    a->cancelInvoke();
    rt.steps(60);
    EXPECT_EQ(trace, (Trace{"hitAuto@61"}));
    EXPECT_FALSE(a->isInvoking("hitAuto"));
}

TEST_F(SchedFixture, InvokeOfUnboundNameIsReportedAndSchedulesNothing) {
    auto* w = makeWorker("w");
    rt.step();
    Log::setQuiet(true);
    Log::startCapture();
    w->invoke("nope", 0.5f);
    Log::stopCapture();
    Log::setQuiet(false);
    EXPECT_TRUE(Log::capturedContains("nope"));
    EXPECT_FALSE(w->isInvoking("nope"));
    EXPECT_EQ(scene->scheduler().pendingCount(), 0u);
}

// Steps due at the same time run in the order they were scheduled, whatever their kind and
// component; an earlier due time runs first even when scheduled later.
TEST_F(SchedFixture, StepsDueTogetherRunInSchedulingOrder) {
    auto* a = makeWorker("a");
    auto* b = makeWorker("b");
    a->bindMark("a1");
    a->bindMark("a2");
    b->bindMark("b1");
    b->bindMark("early");
    int frame = 0;
    a->onUpdate = [&](Worker& self) {
        if (++frame != 2) return;
        self.invoke("a1", 0.5f);
        b->startCoroutine(waitThen(0.5f, [b] { b->mark("routineB"); }));
        b->invoke("b1", 0.5f);
        self.startCoroutine(waitThen(0.5f, [a] { a->mark("routineA"); }));
        self.invoke("a2", 0.5f);
        b->invoke("early", 0.25f);
    };
    rt.steps(60);
    // Scheduled in frame 2: the 0.25 s step is due at frame 17, the 0.5 s steps at frame 32.
    EXPECT_EQ(trace, (Trace{"early@17", "a1@32", "routineB@32", "b1@32", "routineA@32", "a2@32"}));
}

TEST(Scheduler, SameOrderInEveryRun) {
    auto run = [] {
        Trace t;
        Runtime r{3};
        r.scenes.registerScene("S", [](Scene&) {});
        Scene* s = r.scenes.loadSceneNow("S");
        std::vector<Worker*> ws;
        for (int i = 0; i < 5; ++i) {
            ws.push_back(s->createObject("w" + std::to_string(i))->addComponent<Worker>(&t));
            ws.back()->bindMark("call" + std::to_string(i));
        }
        r.step();
        for (int i = 4; i >= 0; --i) {
            ws[size_t(i)]->invoke("call" + std::to_string(i), 0.1f * float(i % 2));
            Worker* w = ws[size_t(i)];
            w->startCoroutine(waitThen(0.1f * float(i % 3), [w, i] { w->mark("r" + std::to_string(i)); }));
        }
        r.steps(20);
        s->clear();
        return t;
    };
    Trace first = run();
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(run(), first);
}

// Delays are authored in float seconds; each must land on the frame its length names at
// 60 frames per second, not one later because 0.3f is a hair above 0.3.
TEST_F(SchedFixture, RoutineStartedInUpdateResumesOnTheFrameItsDelayNames) {
    struct Case {
        float seconds;
        int frames;
    };
    const Case cases[] = {{0.15f, 9}, {0.16f, 10}, {0.3f, 18}, {0.4f, 24}, {0.5f, 30}, {0.8f, 48},
                          {1.f, 60},  {1.5f, 90},  {2.f, 120}, {5.f, 300}, {0.01f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        trace.clear();
        auto* w = makeWorker("w");
        rt.step();
        int64_t startFrame = 0;
        w->onUpdate = [&](Worker& self) {
            if (startFrame) return;
            startFrame = rt.time.frameCount;
            self.startCoroutine(waitThen(c.seconds, [&self] { self.mark("resumed"); }));
        };
        rt.steps(c.frames + 5);
        EXPECT_EQ(trace, (Trace{"resumed@" + std::to_string(startFrame + c.frames)}));
        w->gameObject()->destroy();
        rt.step();
    }
}

TEST_F(SchedFixture, NamedCallDelaysLandOnTheirFrame) {
    auto* w = makeWorker("w");
    w->bindMark("idle");
    rt.step();  // frame 1
    w->invoke("idle", 0.3f);
    rt.steps(30);
    EXPECT_EQ(trace, (Trace{"idle@19"}));
}

namespace {
// Records every resumption, waiting with the given awaitable kind each time.
Routine frames(Worker* w, int count, bool zeroSeconds) {
    w->mark("begin");
    for (int i = 0; i < count; ++i) {
        if (zeroSeconds)
            co_await WaitForSeconds{0.f};
        else
            co_await NextFrame{};
        w->mark("tick");
    }
}
}  // namespace

TEST_F(SchedFixture, NextFrameAndZeroWaitResumeOncePerFrame) {
    for (bool zero : {false, true}) {
        SCOPED_TRACE(zero);
        trace.clear();
        auto* w = makeWorker("w");
        rt.step();  // w started
        int64_t f = rt.time.frameCount;
        w->startCoroutine(frames(w, 3, zero));
        // The body runs at once up to its first wait, never twice in one frame.
        EXPECT_EQ(trace, (Trace{"begin@" + std::to_string(f)}));
        rt.steps(5);
        Trace want{"begin@" + std::to_string(f)};
        for (int i = 1; i <= 3; ++i) want.push_back("tick@" + std::to_string(f + i));
        EXPECT_EQ(trace, want);
        EXPECT_EQ(scene->scheduler().liveRoutines(w), 0);
        w->gameObject()->destroy();
        rt.step();
    }
}

TEST_F(SchedFixture, NextFrameFromUpdateWaitsForTheFollowingFrame) {
    auto* w = makeWorker("w");
    bool started = false;
    w->onUpdate = [&](Worker& self) {
        self.mark("update");
        if (started) return;
        started = true;
        self.startCoroutine(frames(&self, 1, false));
    };
    rt.steps(3);
    // Resumes after the update of the next frame, in the routine step.
    EXPECT_EQ(trace, (Trace{"update@1", "begin@1", "update@2", "tick@2", "update@3"}));
}

TEST_F(SchedFixture, WorkScheduledByADueStepWaitsForTheNextRun) {
    auto* w = makeWorker("w");
    w->bindMark("later");
    rt.step();
    w->bindCall("first", [w] {
        w->mark("first");
        w->invoke("later", 0.f);
        w->startCoroutine(frames(w, 1, true));
    });
    w->invoke("first", 0.5f);
    rt.steps(40);
    EXPECT_EQ(trace, (Trace{"first@31", "begin@31", "later@32", "tick@32"}));
}

namespace {
Routine stopsItself(Worker* w) {
    w->mark("before");
    co_await NextFrame{};
    w->mark("stopping");
    w->stopAllCoroutines();
    w->mark("after stop");  // runs on to the next wait, like the engines we learn from
    co_await NextFrame{};
    w->mark("never");
}
Routine deactivatesItself(Worker* w) {
    co_await WaitForSeconds{0.1f};
    w->gameObject()->setActive(false);
    w->mark("deactivated");
    co_await WaitForSeconds{0.1f};
    w->mark("never");
}
}  // namespace

TEST_F(SchedFixture, RoutineStoppedFromInsideItselfNeverResumes) {
    auto* w = makeWorker("w");
    w->bindMark("named");
    rt.step();  // frame 1
    w->startCoroutine(stopsItself(w));
    w->startCoroutine(waitThen(1.f, [w] { w->mark("sibling"); }));
    w->invoke("named", 0.5f);
    rt.steps(90);
    EXPECT_EQ(trace, (Trace{"before@1", "stopping@2", "after stop@2", "named@31"}));
    EXPECT_EQ(scene->scheduler().liveRoutines(w), 0);
}

TEST_F(SchedFixture, RoutineDeactivatingItsOwnObjectNeverResumes) {
    auto* w = makeWorker("w");
    rt.step();
    w->startCoroutine(deactivatesItself(w));
    rt.steps(30);
    EXPECT_EQ(trace, (Trace{"deactivated@7"}));
    // A new routine after reactivation runs normally.
    w->gameObject()->setActive(true);
    w->startCoroutine(waitThen(0.1f, [w] { w->mark("fresh"); }));
    rt.steps(10);
    EXPECT_EQ(trace.back(), "fresh@37");
}

TEST_F(SchedFixture, StopAllCoroutinesEndsEveryRoutineOfThatComponentOnly) {
    auto* a = makeWorker("a");
    auto* b = makeWorker("b");
    a->bindMark("named");
    rt.step();
    for (int i = 0; i < 3; ++i) a->startCoroutine(waitThen(0.2f * float(i + 1), [a] { a->mark("a"); }));
    b->startCoroutine(waitThen(0.2f, [b] { b->mark("b"); }));
    a->invoke("named", 0.5f);
    EXPECT_EQ(scene->scheduler().liveRoutines(a), 3);
    a->stopAllCoroutines();
    EXPECT_EQ(scene->scheduler().liveRoutines(a), 0);
    EXPECT_EQ(scene->scheduler().liveRoutines(b), 1);
    // The stopped routines' slots are reused; stale queue entries must not wake the new ones early.
    a->startCoroutine(waitThen(0.7f, [a] { a->mark("late"); }));
    rt.steps(60);
    EXPECT_EQ(trace, (Trace{"b@13", "named@31", "late@43"}));
}

TEST_F(SchedFixture, StartingOnAnInactiveObjectIsReportedAndNeverRuns) {
    auto* w = makeWorker("w");
    rt.step();
    w->gameObject()->setActive(false);
    Log::setQuiet(true);
    Log::startCapture();
    w->startCoroutine(waitThen(0.f, [w] { w->mark("never"); }));
    Log::stopCapture();
    Log::setQuiet(false);
    EXPECT_TRUE(Log::capturedContains("inactive"));
    w->gameObject()->setActive(true);
    rt.steps(5);
    EXPECT_TRUE(trace.empty());
}

namespace {
// Touches its component after the wait, so running it after destruction is a use after free.
Routine touchAfter(Worker* w, float s) {
    co_await WaitForSeconds{s};
    w->mark("touched");
}
}  // namespace

TEST_F(SchedFixture, DestroyedComponentRunsNothingMore) {
    auto* w = makeWorker("w");
    w->bindMark("named");
    auto* other = makeWorker("other");
    rt.step();
    w->startCoroutine(touchAfter(w, 0.2f));
    w->invoke("named", 0.2f);
    other->startCoroutine(touchAfter(other, 0.2f));
    w->gameObject()->destroy();
    rt.step();                                         // destroyed at the end of this frame
    EXPECT_EQ(scene->scheduler().pendingCount(), 1u);  // only the other routine's wait
    rt.steps(30);
    EXPECT_EQ(trace, (Trace{"touched@13"}));
}

TEST_F(SchedFixture, SceneUnloadWithPendingWorkIsSafe) {
    auto* w = makeWorker("w");
    w->bindMark("named");
    rt.step();
    w->startCoroutine(touchAfter(w, 0.2f));
    w->invoke("named", 0.2f);
    rt.scenes.loadScene("Test");  // a fresh copy of the scene at the end of this frame
    rt.steps(30);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(rt.scenes.activeScene()->scheduler().pendingCount(), 0u);
    EXPECT_EQ(rt.uiScheduler.pendingCount(), 0u);
}

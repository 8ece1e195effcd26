#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/sched/Routine.h"
#include "engine/sched/RoutineFrames.h"

using namespace engine;

namespace {

Routine wait(float seconds, int* done) {
    co_await WaitForSeconds{seconds};
    ++*done;
}

struct Host : Component {};

}  // namespace

// Routines that keep being started reuse the frames of those that ended: after the first round
// no new block is made, whether a routine ran to its end or was stopped with its object.
TEST(RoutineFrames, EndedRoutinesGiveTheirFramesBack) {
    Runtime rt(1);
    rt.scenes.registerScene("s", [](Scene&) {});
    Scene* s = rt.scenes.loadSceneNow("s");
    GameObject* o = s->createObject("o");
    auto* h = o->addComponent<Host>();
    int done = 0;
    const std::size_t inUse = RoutineFrames::blocksInUse();
    for (int i = 0; i < 8; ++i) h->startCoroutine(wait(0.1f, &done));
    rt.seconds(0.2);
    EXPECT_EQ(done, 8);
    EXPECT_EQ(RoutineFrames::blocksInUse(), inUse);
    const std::size_t made = RoutineFrames::blocksMade();
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 8; ++i) h->startCoroutine(wait(0.1f, &done));
        if (round % 2 == 1) {
            o->setActive(false);  // stopped: the frames come back too
            o->setActive(true);
        }
        rt.seconds(0.2);
    }
    EXPECT_EQ(RoutineFrames::blocksMade(), made);
    EXPECT_EQ(RoutineFrames::blocksInUse(), inUse);
    EXPECT_EQ(done, 8 + 3 * 8);
}

TEST(RoutineFrames, SizesBeyondTheClassesUseTheHeap) {
    const std::size_t made = RoutineFrames::blocksMade();
    void* big = RoutineFrames::allocate(RoutineFrames::kGranule * RoutineFrames::kClasses + 1);
    ASSERT_NE(big, nullptr);
    RoutineFrames::release(big, RoutineFrames::kGranule * RoutineFrames::kClasses + 1);
    EXPECT_EQ(RoutineFrames::blocksMade(), made);
    void* a = RoutineFrames::allocate(100);
    RoutineFrames::release(a, 100);
    EXPECT_EQ(RoutineFrames::allocate(90), a);  // same class of 128 bytes
    RoutineFrames::release(a, 90);
}

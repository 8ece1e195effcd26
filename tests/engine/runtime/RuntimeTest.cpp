/*
 * Pins down the order of work inside one runtime step and the moment a requested scene change
 * takes effect. A small component appends to a shared log when it starts, when it updates and when
 * its named call fires, so a whole step can be compared with one expected list. A separate test
 * compares addresses, to show that both the active and the persistent scene hand out the runtime's
 * own objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Logs its update and, once, a named call due this same step.
struct Stepper : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void awake() override {
        // The lambda reads log and name when it fires, not when it is bound, so stepper() may fill
        // them in after adding the component.
        bindCall("due", [this] { log->push_back(name + ":call"); });
    }
    void start() override {
        log->push_back(name + ":start");
        // A zero delay still goes through the queue: the call fires later in this step, after the
        // updates.
        invoke("due", 0.f);
    }
    void update() override { log->push_back(name + ":update"); }
};

struct RuntimeFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the runtime
    Runtime rt{9};
    Scene* scene = nullptr;
    void SetUp() override {
        rt.scenes.registerScene("Test", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Test");
    }
    Stepper* stepper(std::string name, Scene& in, TimeMode mode = TimeMode::Game) {
        auto* o = in.createObject(name);
        o->setTimeMode(mode);
        auto* s = o->addComponent<Stepper>();
        s->log = &log;
        s->name = std::move(name);
        return s;
    }
};

}  // namespace

TEST_F(RuntimeFixture, AStepStartsThenUpdatesThenRunsTheGameQueuesThenTheUiQueue) {
    // Persistent scene first in every pass, UI-time calls after every scene's game-time ones.
    stepper("ui", *scene, TimeMode::Ui);
    stepper("game", *scene);
    stepper("kept", *rt.scenes.persistentScene());
    rt.step();
    // Creation order was ui, game, kept: kept still leads each pass, and ui updates before game
    // yet has its call last.
    EXPECT_EQ(log,
              (std::vector<std::string>{"kept:start", "ui:start", "game:start", "kept:update", "ui:update",
                                        "game:update", "kept:call", "game:call", "ui:call"}));
}

TEST_F(RuntimeFixture, EveryScenePassesOnTheRunsOwnInputServicesAndClock) {
    Scene* kept = rt.scenes.persistentScene();
    for (Scene* s : {scene, kept}) {
        EXPECT_EQ(s->input(), &rt.input);
        EXPECT_EQ(s->services(), &rt.services);
        EXPECT_EQ(s->renderers(), &rt.renderers);
        EXPECT_EQ(&s->uiTime(), &rt.time);
        EXPECT_EQ(s->manager(), &rt.scenes);
    }
    EXPECT_FALSE(rt.quitRequested());
    rt.quit();
    EXPECT_TRUE(rt.quitRequested());
}

TEST_F(RuntimeFixture, ALoadedSceneTakesOverAtTheEndOfTheStepAndGetsItsFirstFrameNext) {
    stepper("old", *scene);
    // Uses up the start and the single call, leaving only an update for the next step to log.
    rt.step();
    log.clear();
    rt.scenes.registerScene("Next", [this](Scene& s) { stepper("new", s); });
    rt.scenes.loadScene("Next");
    rt.step();  // the old scene's last frame; the switch comes at its end
    EXPECT_EQ(log, (std::vector<std::string>{"old:update"}));
    ASSERT_EQ(rt.scenes.activeScene()->name(), "Next");
    log.clear();
    rt.step();
    EXPECT_EQ(log, (std::vector<std::string>{"new:start", "new:update", "new:call"}));
}

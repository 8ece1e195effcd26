// Which popup is on top: the one opened last that is still open, in the scene asked about or the
// persistent one, and never one whose scene is gone.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/UiFocus.h"

using game::UiModal;

namespace {

struct UiModalTop : ::testing::Test {
    engine::Runtime rt{1};
    engine::Scene* a = nullptr;

    void SetUp() override {
        rt.scenes.registerScene("A", [](engine::Scene&) {});
        rt.scenes.registerScene("B", [](engine::Scene&) {});
        a = rt.scenes.loadSceneNow("A");
    }
    UiModal* popup(engine::Scene& s, const char* name) {
        return s.createObject(name)->addComponent<UiModal>();
    }
};

}  // namespace

TEST_F(UiModalTop, TheLastOpenedStillOpenIsOnTop) {
    EXPECT_EQ(UiModal::top(a), nullptr);
    UiModal* first = popup(*a, "First");
    UiModal* second = popup(*a, "Second");
    EXPECT_EQ(UiModal::top(a), second);

    // Closing the top one gives the one under it back; opening the first again puts it on top.
    second->gameObject()->setActive(false);
    EXPECT_EQ(UiModal::top(a), first);
    second->gameObject()->setActive(true);
    EXPECT_EQ(UiModal::top(a), second);
    first->gameObject()->setActive(false);
    first->gameObject()->setActive(true);
    EXPECT_EQ(UiModal::top(a), first);

    // A switched-off modal, or one under a closed parent, is not open.
    first->setEnabled(false);
    EXPECT_EQ(UiModal::top(a), second);
    engine::GameObject* panel = a->createObject("Panel");
    UiModal* inner = a->createObject("Inner", panel)->addComponent<UiModal>();
    EXPECT_EQ(UiModal::top(a), inner);
    panel->setActive(false);
    EXPECT_EQ(UiModal::top(a), second);
    first->setEnabled(true);
    EXPECT_EQ(UiModal::top(a), first);
    EXPECT_EQ(UiModal::top(first->gameObject()), first);
    EXPECT_EQ(UiModal::top(static_cast<const engine::Scene*>(nullptr)), nullptr);
}

TEST_F(UiModalTop, PersistentPopupsCountAndAGoneSceneLeavesNone) {
    UiModal* kept = popup(*a, "Kept");
    kept->gameObject()->dontDestroyOnLoad();
    UiModal* local = popup(*a, "Local");
    EXPECT_EQ(UiModal::top(a), local);

    // The scene switch destroys the old scene's popup: only the persistent one is left, for the
    // new scene, and a modal opened in the new scene goes over it.
    engine::Scene* b = rt.scenes.loadSceneNow("B");
    ASSERT_EQ(b->name(), "B");
    EXPECT_EQ(UiModal::top(b), kept);
    UiModal* fresh = popup(*b, "Fresh");
    EXPECT_EQ(UiModal::top(b), fresh);
    EXPECT_EQ(UiModal::top(rt.scenes.persistentScene()), kept);

    // Destroyed with its object at the end of the frame, it is not on top any more.
    fresh->gameObject()->destroy();
    rt.step();
    EXPECT_EQ(UiModal::top(b), kept);
}

// Which popup is on top: the one opened last that is still open, in the scene asked about or the
// persistent one, and never one whose scene is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

// Two runs in one process each keep their own popups: neither sees the other's, and each counts
// its openings from its own first, whatever the other opened meanwhile.
TEST(UiModalRuns, EachRunHasItsOwnPopupsAndCount) {
    struct Run {
        std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>(1);
        engine::Scene* scene = nullptr;
        Run() {
            rt->scenes.registerScene("A", [](engine::Scene&) {});
            scene = rt->scenes.loadSceneNow("A");
        }
        UiModal* open(const char* name) { return scene->createObject(name)->addComponent<UiModal>(); }
    };
    Run one, two;
    UiModal* a1 = one.open("A1");
    UiModal* b1 = two.open("B1");
    UiModal* kept = two.open("Kept");
    kept->gameObject()->dontDestroyOnLoad();
    UiModal* a2 = one.open("A2");
    EXPECT_EQ(UiModal::top(one.scene), a2);
    EXPECT_EQ(UiModal::top(two.scene), kept);
    const uint64_t opened[][2] = {
        {a1->openedAt(), 1}, {a2->openedAt(), 2}, {b1->openedAt(), 1}, {kept->openedAt(), 2}};
    for (const auto& [at, expected] : opened) EXPECT_EQ(at, expected);

    // The first run's popups close and the run ends: the second's are untouched.
    a2->gameObject()->setActive(false);
    EXPECT_EQ(UiModal::top(one.scene), a1);
    one.rt.reset();
    EXPECT_EQ(UiModal::top(two.scene), kept);
    kept->gameObject()->setActive(false);
    EXPECT_EQ(UiModal::top(two.scene), b1);
    EXPECT_EQ(UiModal::top(two.rt->scenes.persistentScene()), nullptr);
}

// A run kept by a static object ends after everything made later at exit, its popups with it:
// their list is the run's, not a static that may already be gone.
TEST(UiModalRuns, ARunDestroyedAtExitTakesItsPopupsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing made before
    EXPECT_EXIT(
        {
            static std::unique_ptr<engine::Runtime> kept;
            kept = std::make_unique<engine::Runtime>(1);
            kept->scenes.registerScene("A", [](engine::Scene&) {});
            engine::Scene* s = kept->scenes.loadSceneNow("A");
            s->createObject("Popup")->addComponent<UiModal>();
            s->createObject("Kept")->addComponent<UiModal>()->gameObject()->dontDestroyOnLoad();
            std::exit(UiModal::top(s) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

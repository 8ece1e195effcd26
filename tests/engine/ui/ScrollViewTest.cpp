// A list of ten 80-pixel rows in a 240-pixel viewport, worked by the pointer and the wheel
// through the runtime's input, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSurface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using T = PointerEvent::Type;

namespace {

constexpr float kRow = 80.f, kView = 240.f;
constexpr int kRows = 10;
// The viewport's top edge and centre line on the screen (y down).
constexpr float kTop = 200.f, kX = 640.f;

struct ScrollFixture : ::testing::Test {
    Runtime rt{3};
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    std::vector<GameObject*> rows;
    std::vector<int> clicks = std::vector<int>(kRows, 0);
    int fieldDowns = 0;

    void SetUp() override {
        rt.scenes.registerScene("T", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("T");
        auto* field = scene->createObject("field")->addComponent<InputSurface>();
        field->onPointerDown.addListener([this](Vec2) { ++fieldDowns; });
        auto* canvas = scene->createObject("canvas");
        canvas->addComponent<Canvas>();
        auto* vp = scene->createObject("viewport", canvas);
        auto* vr = vp->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0.5f, 1.f}, Vec2{400, kView});
        vr->setAnchoredPosition({kX, -kTop});
        vp->addComponent<Image>();
        vp->addComponent<RectMask>();
        auto* content = scene->createObject("content", vp);
        auto* cr = content->addComponent<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0.5f, 1.f},
                                                        Vec2{0, kRow * kRows});
        for (int i = 0; i < kRows; ++i) {
            auto* row = scene->createObject("row" + std::to_string(i), content);
            auto* rr =
                row->addComponent<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0.5f, 1.f}, Vec2{0, kRow});
            rr->setAnchoredPosition({0, -kRow * float(i)});
            row->addComponent<Image>();
            row->addComponent<Button>()->onClick.addListener([this, i] { ++clicks[size_t(i)]; });
            rows.push_back(row);
        }
        view = vp->addComponent<ScrollView>();
        view->content = cr;
        rt.step();
    }
    void pointer(T type, Vec2 at) {
        rt.input.queuePointer({type, at, 0});
        rt.step();
    }
    void tap(Vec2 at) {
        pointer(T::Down, at);
        pointer(T::Up, at);
    }
    // Row i's centre on the screen at the offset shown now.
    Vec2 rowAt(int i) const { return {kX, kTop + kRow * (float(i) + 0.5f) - view->offset()}; }
    void settle(int frames = 90) { rt.steps(frames); }
};

}  // namespace

TEST_F(ScrollFixture, RowsOutsideTheViewportAreNeitherPressedNorShownAsHit) {
    EXPECT_FLOAT_EQ(view->maxOffset(), kRow * kRows - kView);
    // Row 4 lies below the viewport: its rectangle is there, but the mask hides it.
    const Vec2 below = rowAt(4);
    ASSERT_GT(below.y, kTop + kView);
    tap(below);
    EXPECT_EQ(clicks[4], 0);
    EXPECT_EQ(fieldDowns, 1);  // the press went on to what lies under the UI
    tap(rowAt(1));
    EXPECT_EQ(clicks[1], 1);

    // Scrolled to the end, row 9 is pressable and row 0, now above the view, is not.
    view->setOffset(1e6f);
    rt.step();
    EXPECT_FLOAT_EQ(view->offset(), view->maxOffset());
    tap(rowAt(9));
    EXPECT_EQ(clicks[9], 1);
    tap(rowAt(0));
    EXPECT_EQ(clicks[0], 0);
    EXPECT_FALSE(Canvas::clipOf(rows[0]).contains(RectTransform::screenToCanvas(rowAt(0))));
    EXPECT_TRUE(Canvas::clipOf(rows[9]).contains(RectTransform::screenToCanvas(rowAt(9))));
}

TEST_F(ScrollFixture, ADragThatStartsOnAButtonScrollsAndNeverClicks) {
    const Vec2 from = rowAt(2);
    pointer(T::Down, from);
    // A wobble inside the slop is still a press.
    pointer(T::Move, {from.x + 3, from.y - 5});
    EXPECT_FLOAT_EQ(view->offset(), 0.f);
    for (int k = 1; k <= 10; ++k) pointer(T::Move, {from.x, from.y - 15.f * float(k)});
    EXPECT_NEAR(view->offset(), 150.f, 0.01f);  // the list follows the pointer
    pointer(T::Up, {from.x, from.y - 150.f});
    EXPECT_EQ(clicks[2], 0);
    settle();
    EXPECT_GE(view->offset(), 150.f);  // a glide may carry it on, never past the end
    EXPECT_LE(view->offset(), view->maxOffset());
    EXPECT_FALSE(view->moving());

    // Dragged far past the top it stops at 0; a still press and release then clicks.
    pointer(T::Down, rowAt(3));
    for (int k = 1; k <= 8; ++k) pointer(T::Move, {kX, rowAt(3).y + 100.f * float(k)});
    EXPECT_FLOAT_EQ(view->offset(), 0.f);
    pointer(T::Up, {kX, 700});
    settle();
    EXPECT_FLOAT_EQ(view->offset(), 0.f);
    tap(rowAt(1));
    EXPECT_EQ(clicks[1], 1);

    // A sideways drag is not the list's.
    pointer(T::Down, rowAt(0));
    pointer(T::Move, {rowAt(0).x + 60, rowAt(0).y - 14});
    pointer(T::Up, {rowAt(0).x + 60, rowAt(0).y - 14});
    EXPECT_FLOAT_EQ(view->offset(), 0.f);
}

TEST_F(ScrollFixture, TheWheelScrollsInNotchesWithinTheEnds) {
    const Vec2 over = rowAt(1);
    rt.input.queueWheel({over, -1.f});  // towards the player: further down the list
    rt.step();
    EXPECT_FLOAT_EQ(view->target(), view->wheelStep);
    settle();
    EXPECT_FLOAT_EQ(view->offset(), view->wheelStep);
    for (int i = 0; i < 20; ++i) rt.input.queueWheel({over, -1.f});
    settle();
    EXPECT_FLOAT_EQ(view->offset(), view->maxOffset());
    rt.input.queueWheel({over, 50.f});
    settle();
    EXPECT_FLOAT_EQ(view->offset(), 0.f);
    // Over nothing of the list, the wheel leaves it be.
    rt.input.queueWheel({{40, 40}, -1.f});
    settle(10);
    EXPECT_FLOAT_EQ(view->offset(), 0.f);
}

TEST_F(ScrollFixture, EnsureVisibleScrollsTheShortestWay) {
    struct Case {
        int row;
        float offset;  // where the list settles, starting from the one before
    };
    const float margin = 8.f;
    const Case cases[] = {
        {1, 0.f},                        // already in view
        {5, kRow * 6 - kView + margin},  // below: its bottom comes up to the view's
        {4, kRow * 6 - kView + margin},  // still wholly in view
        {2, kRow * 2 - margin},          // above: its top comes down to the view's
        {9, kRow * kRows - kView},       // the end, no further
        {0, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        view->ensureVisible(rows[size_t(c.row)], margin);
        settle();
        EXPECT_NEAR(view->offset(), c.offset, 0.01f);
    }
    // Asked twice before the first scroll ends, the second counts from where the first goes.
    view->ensureVisible(rows[6], margin);
    rt.step();
    view->ensureVisible(rows[7], margin);
    settle();
    EXPECT_NEAR(view->offset(), kRow * 8 - kView + margin, 0.01f);
}

TEST_F(ScrollFixture, AListThatFitsHidesItsBarAndAViewGoneMidDragIsLetGo) {
    auto* track = scene->createObject("track", view->gameObject());
    track->addComponent<RectTransform>(Vec2{1, 0}, Vec2{1, 1}, Vec2{1, 0.5f}, Vec2{10, 0});
    auto* handle = scene->createObject("handle", track);
    view->handle = handle->addComponent<RectTransform>();
    view->setOffset(view->maxOffset() / 2);
    EXPECT_TRUE(track->activeSelf());
    EXPECT_NEAR(handle->getComponent<RectTransform>()->size().y, kView * kView / (kRow * kRows), 0.01f);

    for (int i = 3; i < kRows; ++i) rows[size_t(i)]->destroy();
    rt.step();
    view->content->setSizeDelta({0, kRow * 3});
    view->setOffset(100.f);
    EXPECT_FLOAT_EQ(view->offset(), 0.f);
    EXPECT_FALSE(track->activeSelf());

    // The list goes away in the middle of a drag: the rest of the drag and its release are safe.
    pointer(T::Down, rowAt(0));
    pointer(T::Move, {kX, rowAt(0).y - 40});
    EXPECT_TRUE(view->dragging() || view->maxOffset() == 0.f);
    view->gameObject()->setActive(false);
    pointer(T::Move, {kX, 100});
    pointer(T::Up, {kX, 100});
    EXPECT_FALSE(view->dragging());
    EXPECT_EQ(clicks[0], 0);
}

/*
 * Puts canvas elements into a small scene and checks their layout, pointer routing and widget
 * state. Most tests build elements, feed in pointer events one frame at a time, and then read the
 * click counters and the fixture's log of what got through to the input surface beneath the
 * canvas. An empty log therefore proves that the UI kept a press to itself, and a filled one that
 * nothing in the UI claimed it. The layout, event and image/text tests send no pointer events and
 * compare values directly.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSurface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using T = PointerEvent::Type;

namespace {

// The tolerance absorbs float rounding in the layout sums. Both checks are EXPECT, so a wrong x
// still lets y be reported, and a failure names the line in here rather than the caller's.
void near(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// A canvas with a field under it that records what reaches it.
struct UiFixture : ::testing::Test {
    Runtime rt{3};
    Scene* scene = nullptr;
    GameObject* canvasObj = nullptr;
    InputSurface* field = nullptr;
    // Holds "down", "drag" and "up" in arrival order, so tests can compare sequences as well as
    // check for silence.
    std::vector<std::string> fieldLog;

    // GoogleTest runs this before each test on a fresh fixture, so neither the log nor the scene
    // carries over. The registered scene builder is empty: whatever a test sees was created here
    // or in its own body.
    void SetUp() override {
        rt.scenes.registerScene("T", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("T");
        auto* f = scene->createObject("field");
        field = f->addComponent<InputSurface>();
        field->onPointerDown.addListener([this](Vec2) { fieldLog.push_back("down"); });
        field->onPointerDrag.addListener([this](Vec2) { fieldLog.push_back("drag"); });
        field->onPointerUp.addListener([this](Vec2) { fieldLog.push_back("up"); });
        canvasObj = scene->createObject("canvas");
        canvasObj->addComponent<Canvas>();
    }
    // An element of `size` px whose centre is `centre` in screen pixels (top-left origin).
    GameObject* element(const char* name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        // With a parent given, `centre` is measured from that parent's top-left corner instead of
        // the canvas's, because the anchors below refer to the parent's rectangle.
        auto* o = scene->createObject(name, parent ? parent : canvasObj);
        auto* r = o->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0.5f, 0.5f}, size);
        // Anchored positions count y upwards from the top-left anchor while screen pixels count it
        // downwards, hence the sign change: a centre of (200, 200) becomes (200, -200).
        r->setAnchoredPosition({centre.x, -centre.y});
        return o;
    }
    // One event per frame: the step makes the runtime handle it before the test's next line reads
    // any state. `id` tells fingers apart, and the default 0 keeps simple presses on one pointer.
    void pointer(T type, Vec2 at, int id = 0) {
        rt.input.queuePointer({type, at, id});
        rt.step();
    }
};

}  // namespace

TEST_F(UiFixture, RectLayoutFromAnchorsOffsetsAndScale) {
    auto* panel = scene->createObject("panel", canvasObj);
    auto* pr = panel->addComponent<RectTransform>();
    pr->stretch(100, 50, 100, 50);  // left, bottom, right, top insets
    // The canvas is 1280 by 720 here, so the insets leave 1280 - 200 = 1080 by 720 - 100 = 620.
    near(pr->size(), {1080, 620});
    near(pr->screenCenter(), {640, 360});
    // One pixel inside the left and top edges, which lie at x = 100 and y = 50, then one pixel
    // outside the left edge.
    EXPECT_TRUE(pr->containsScreenPoint({101, 51}));
    EXPECT_FALSE(pr->containsScreenPoint({99, 360}));

    // Anchored to the panel's top-right corner, pivot at its own top right.
    auto* badge = scene->createObject("badge", panel);
    auto* br = badge->addComponent<RectTransform>(Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}, Vec2{40, 20});
    // The panel's top-right corner is at (1180, 50) on screen. Moving 10 left and 10 down puts the
    // badge's own top-right corner at (1170, 60), and half its 40 by 20 size gives the centre
    // (1150, 70).
    br->setAnchoredPosition({-10, -10});
    near(br->screenCenter(), {1180 - 10 - 20, 50 + 10 + 10});
    // Pulling the top edge down 80 px, as tall screens do.
    pr->setOffsetMax({pr->offsetMax().x, -80});
    // Only the top inset changes, from 50 to 80, so the height is 720 - 50 - 80 = 590. The badge
    // is not touched, yet its centre must drop by the same 30 px because it hangs from the panel's
    // top edge.
    near(pr->size(), {1080, 590});
    near(br->screenCenter(), {1150, 80 + 10 + 10});

    // The pivot stays at (1170, 90), so the doubled badge covers x 1090 to 1170 and y 90 to 130.
    // The first point, (1095, 115), lies outside the unscaled badge and so proves the scale counts
    // in hit tests; the second, x = 1085, is 5 px too far left.
    badge->transform()->setLocalScale({2, 2, 1});  // scales about its pivot (the top-right corner)
    EXPECT_TRUE(br->containsScreenPoint({1170 - 75, 80 + 35}));
    EXPECT_FALSE(br->containsScreenPoint({1170 - 85, 110}));
}

TEST_F(UiFixture, ButtonClicksOnReleaseOverItAndTakesThePointerFirst) {
    auto* b = element("btn", {200, 200}, {100, 60});
    b->addComponent<Image>();
    auto* btn = b->addComponent<Button>();
    std::vector<int> calls;
    btn->onClick.addListener([&] { calls.push_back(1); });
    auto second = btn->onClick.addListener([&] { calls.push_back(2); });
    btn->onClick.addListener([&] { calls.push_back(3); });

    pointer(T::Down, {200, 200});
    EXPECT_TRUE(btn->pressed());
    // Leaving the button (x 150 to 250, y 170 to 230) does not drop the press: only the place of
    // the release decides, and (210, 190) is inside again.
    pointer(T::Move, {600, 600});
    pointer(T::Up, {210, 190});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(fieldLog.empty());  // the field never saw the UI's pointer

    // Removal goes by the id that addListener returned; the remaining listeners keep their order,
    // as the later {1, 3} shows.
    btn->onClick.removeListener(second);
    calls.clear();
    pointer(T::Down, {200, 200});
    pointer(T::Up, {600, 600});  // released off the button: no click
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(fieldLog.empty());

    btn->setInteractable(false);
    pointer(T::Down, {200, 200});
    pointer(T::Up, {200, 200});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(fieldLog.empty());  // a disabled button still covers the field

    btn->setInteractable(true);
    pointer(T::Down, {200, 200});
    pointer(T::Up, {200, 200});
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    pointer(T::Down, {900, 500});  // nothing of the UI there: the field gets it all
    // Whoever took the press keeps the pointer until release. The move and release are over the
    // button here, but they still go to the field and cause no click.
    pointer(T::Move, {200, 200});
    pointer(T::Up, {200, 200});
    EXPECT_EQ(fieldLog, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(UiFixture, TopmostGraphicWinsAndLabelsDoNotBlock) {
    auto* under = element("under", {300, 300}, {200, 200});
    under->addComponent<Image>();
    auto* ub = under->addComponent<Button>();
    int underClicks = 0, overClicks = 0;
    ub->onClick.addListener([&] { ++underClicks; });
    auto* over = element("over", {300, 300}, {100, 100});  // a later sibling: drawn on top
    over->addComponent<Image>();
    over->addComponent<Button>()->onClick.addListener([&] { ++overClicks; });
    // Created last and covering x and y from 150 to 450, the label lies over both buttons. It has
    // a Text but no Image, and each press below must pass through it.
    auto* label = element("label", {300, 300}, {300, 300});
    label->addComponent<Text>("Play");

    pointer(T::Down, {300, 300});
    pointer(T::Up, {300, 300});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    // (220, 220) is inside the large button (200 to 400) but outside the small one (250 to 350).
    pointer(T::Down, {220, 220});
    pointer(T::Up, {220, 220});
    EXPECT_EQ(underClicks, 1);

    // A press on a child image reaches the button of its parent.
    auto* icon = element("icon", {0, 0}, {10, 10}, under);
    // element() anchored the icon to its parent's top-left corner. Re-anchored to the parent's
    // centre and moved 60 left, it sits at (240, 300), clear of the smaller button, whose left
    // edge is at 250.
    icon->getComponent<RectTransform>()->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    icon->getComponent<RectTransform>()->setAnchoredPosition({-60, 0});
    icon->addComponent<Image>();
    pointer(T::Down, {240, 300});
    pointer(T::Up, {240, 300});
    EXPECT_EQ(underClicks, 2);

    over->setActive(false);
    pointer(T::Down, {300, 300});
    pointer(T::Up, {300, 300});
    EXPECT_EQ(underClicks, 3);
    EXPECT_TRUE(fieldLog.empty());
}

TEST_F(UiFixture, AButtonClicksUnderACanvasOfAHigherLayerThatHasNothingThere) {
    auto* b = element("btn", {200, 200}, {100, 60});
    b->addComponent<Image>();
    int clicks = 0;
    b->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // A popup canvas above, with nothing under the pointer: the release is not its to take.
    auto* popup = scene->createObject("popup");
    popup->addComponent<Canvas>()->setSortingLayerName("Popup");
    // The input order is refreshed explicitly after the layer change and before the first press,
    // so the test does not depend on when it would otherwise be updated.
    popup->getComponent<Canvas>()->refreshInputOrder();
    auto* panel = scene->createObject("panel", popup);
    panel->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0.5f, 0.5f}, Vec2{100, 100})
        ->setAnchoredPosition({900, -500});
    panel->addComponent<Image>();

    pointer(T::Down, {200, 200});
    pointer(T::Up, {200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(fieldLog.empty());
}

TEST_F(UiFixture, ButtonHiddenMidPressNeverClicks) {
    auto* b = element("btn", {200, 200}, {100, 60});
    b->addComponent<Image>();
    int clicks = 0;
    b->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    pointer(T::Down, {200, 200});
    // Hiding falls between press and release. The first release arrives while the button is hidden
    // and the second once it is back, so a press remembered across the hiding would show up as a
    // click at the second.
    b->setActive(false);
    pointer(T::Up, {200, 200});
    b->setActive(true);
    pointer(T::Up, {200, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(fieldLog.empty());
}

TEST_F(UiFixture, ListenersRemovedOrAddedDuringAClick) {
    Event<> ev;
    std::vector<int> calls;
    // Declared before the first listener so that the lambda can capture it by reference; the real
    // id is assigned only when the second listener is added, which is before invoke() runs.
    Event<>::Id b = 0;
    ev.addListener([&] {
        calls.push_back(1);
        ev.removeListener(b);
        ev.addListener([&] { calls.push_back(9); });
    });
    b = ev.addListener([&] { calls.push_back(2); });
    ev.invoke();
    // The removed listener is skipped although its turn had not yet come, and the one added during
    // the call waits for a later invoke. The two left are the first listener and the new one.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(ev.listenerCount(), 2);
    EXPECT_FALSE(ev.removeListener(b));
    ev.removeAllListeners();
    ev.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(UiFixture, SliderFollowsThePointerAndClampsToItsRange) {
    auto* s = element("slider", {640, 400}, {400, 30});  // x 440..840
    s->addComponent<Image>();
    auto* slider = s->addComponent<Slider>();
    auto* fill = scene->createObject("fill", s)->addComponent<RectTransform>();
    slider->setFillRect(fill);
    slider->setMaxValue(40);
    slider->setWholeNumbers(true);
    std::vector<float> seen;
    slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });

    // (540 - 440) / 400 = 0.25 of the track, times the maximum of 40, gives 10.
    pointer(T::Down, {540, 400});  // a quarter
    EXPECT_FLOAT_EQ(slider->value(), 10);
    pointer(T::Move, {2000, 900});  // dragged far past the end
    EXPECT_FLOAT_EQ(slider->value(), 40);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.f);
    pointer(T::Up, {2000, 900});
    pointer(T::Move, {440, 400});  // released: no more changes
    EXPECT_FLOAT_EQ(slider->value(), 40);
    // The release at the same far point adds no entry: listeners hear changes of value, not
    // pointer events.
    EXPECT_EQ(seen, (std::vector<float>{10, 40}));

    slider->setMaxValue(25);  // the value follows a lower maximum
    EXPECT_FLOAT_EQ(slider->value(), 25);
    // The range now has no width, so the normalized value must come out as 0 rather than the
    // result of a division by zero.
    slider->setMaxValue(0);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
    slider->setValueWithoutNotify(0);
    // Lowering the maximum notified listeners of 25 and then 0, while setValueWithoutNotify added
    // nothing.
    EXPECT_EQ(seen, (std::vector<float>{10, 40, 25, 0}));
    pointer(T::Down, {800, 400});
    pointer(T::Up, {800, 400});
    EXPECT_FLOAT_EQ(slider->value(), 0);  // an empty range stays at 0
    EXPECT_TRUE(fieldLog.empty());
}

TEST_F(UiFixture, ImageFillAndTextVersionModel) {
    auto* o = element("bar", {100, 100}, {200, 20});
    auto* img = o->addComponent<Image>();
    img->setType(Image::Type::Filled);
    img->setFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.f);
    img->setFillAmount(-2.f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.f);
    // NaN compares false with everything, so a simple range check can let it slip through; the
    // amount must still read as 0.
    img->setFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.f);

    auto* t = o->addComponent<Text>("Xin chào");
    // The version stands for the rendered text: setting an equal string or another colour must
    // leave it alone, and only different text raises it.
    auto v = t->version();
    t->setText("Xin chào");
    t->setColor(Color::black());
    EXPECT_EQ(t->version(), v);  // same text, colour only: nothing to re-render
    t->setText("Chiến thắng!");
    EXPECT_GT(t->version(), v);
}

TEST_F(UiFixture, FieldFollowsOnePointerAndForgetsPressWhenHidden) {
    pointer(T::Move, {10, 10});  // no press yet: ignored
    pointer(T::Down, {10, 10}, 0);
    // Pointer 0 already holds the field, so neither this press nor the move of pointer 1 is
    // logged, and lastPosition() stays with pointer 0.
    pointer(T::Down, {50, 50}, 1);  // a second finger while aiming
    pointer(T::Move, {60, 60}, 1);
    pointer(T::Move, {20, 20}, 0);
    EXPECT_EQ(fieldLog, (std::vector<std::string>{"down", "drag"}));
    near(field->lastPosition(), {20, 20});
    // Deactivating drops the held press, so after reactivation the release of pointer 0 has
    // nothing to end and is not logged.
    field->gameObject()->setActive(false);
    field->gameObject()->setActive(true);
    pointer(T::Up, {20, 20}, 0);
    EXPECT_EQ(fieldLog, (std::vector<std::string>{"down", "drag"}));
}

TEST_F(UiFixture, UpperCanvasTakesThePointerFirstAndHidingOneInAStepIsSafe) {
    auto* b = element("low", {400, 300}, {200, 200});
    b->addComponent<Image>();
    int low = 0, high = 0;
    b->addComponent<Button>()->onClick.addListener([&] { ++low; });
    auto* popupCanvas = scene->createObject("popupCanvas");
    auto* pc = popupCanvas->addComponent<Canvas>();
    // Both buttons cover (400, 300), so the sorting order alone decides who gets the press.
    pc->setSortingOrder(10);
    pc->refreshInputOrder();
    auto* p = scene->createObject("popupBtn", popupCanvas);
    p->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0.5f, 0.5f}, Vec2{100, 100})
        ->setAnchoredPosition({400, -300});
    p->addComponent<Image>();
    p->addComponent<Button>()->onClick.addListener([&] { ++high; });

    pointer(T::Down, {400, 300});
    pointer(T::Up, {400, 300});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    // Hidden and shown again before the next dispatch: listed once, in its place.
    popupCanvas->setActive(false);
    popupCanvas->setActive(true);
    pc->refreshInputOrder();
    pointer(T::Down, {400, 300});
    pointer(T::Up, {400, 300});
    // Exactly one more click: a canvas listed twice after the hide and show could have been served
    // twice.
    EXPECT_EQ(high, 2);
    popupCanvas->setActive(false);
    pointer(T::Down, {400, 300});
    pointer(T::Up, {400, 300});
    EXPECT_EQ(low, 1);
    EXPECT_TRUE(fieldLog.empty());
}

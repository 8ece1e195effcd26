/*
 * Checks the message popup that ServicesUi builds into a scene: its dialogs, toast and gift panel,
 * and the static ins that names the live popup. The fixture loads a scene and keeps the popup it
 * built; tests then show something, click buttons or advance time, and look at what is active.
 * Much depends on timing, as closing plays an animation before the dialog is hidden, and on a new
 * message replacing what an earlier one left behind. The last tests cover the shared popup base
 * and the handover of ins between scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/NotificationPopup.h"
#include "game/services/PopupBase.h"

using namespace game;

namespace {

// The scene's message service as the scenes build it.
struct PopupFixture : ::testing::Test {
    engine::Runtime rt{3};
    engine::Scene* scene = nullptr;
    NotificationPopup* popup = nullptr;
    std::vector<std::string> ran;

    void SetUp() override {
        engine::Log::setQuiet(true);
        // The builder overwrites popup whenever this scene is built, so after a reload the member
        // points to the newest one.
        rt.scenes.registerScene("Home",
                                [this](engine::Scene& s) { popup = ServicesUi::buildNotificationPopup(s); });
        scene = rt.scenes.loadSceneNow("Home");
        rt.step();
    }
    NotificationPopup::Action record(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
    bool dialogOpen() const { return popup->parrent->activeSelf(); }
    bool closeShown() const { return popup->btnClose->gameObject()->activeSelf(); }
};

}  // namespace

TEST_F(PopupFixture, TheThreeDialogFormsWireTheirButtonsInOrder) {
    EXPECT_EQ(NotificationPopup::ins, popup);
    EXPECT_FALSE(dialogOpen());

    popup->onShow("Only OK");
    EXPECT_TRUE(dialogOpen());
    EXPECT_FALSE(closeShown());
    EXPECT_EQ(popup->txtContent->text(), "Only OK");
    // One listener, not a growing number: showing a dialog has to replace the previous wiring, or
    // old actions would run again.
    EXPECT_EQ(popup->btnOk->onClick.listenerCount(), 1);
    EXPECT_EQ(popup->animator->currentClipName(), "notificationOpen");

    // The caller's action runs after the dialog has started closing.
    popup->onShow("Buy?", [this] { ran.push_back(popup->animator->currentClipName()); });
    EXPECT_TRUE(closeShown());
    popup->btnOk->click();
    EXPECT_EQ(ran, std::vector<std::string>{"notificationClose"});
    ran.clear();

    popup->onShow("Buy?", record("ok"));
    popup->btnClose->click();  // the second button of the two-button form only closes
    EXPECT_TRUE(ran.empty());

    // Two buttons side by side; the confirm button alone stands in the middle.
    auto okX = [this] {
        return popup->btnOk->gameObject()->getComponent<engine::RectTransform>()->anchoredPosition().x;
    };
    // Measured while the two-button form is up. The next call must bring the button back to 0 and
    // not leave it where this form put it.
    EXPECT_LT(okX(), 0.f);
    popup->onShow("Alone");
    EXPECT_FLOAT_EQ(okX(), 0.f);

    popup->onShow("Continue?", record("ok"), record("close"));
    popup->btnClose->click();
    // The dialog is already closing, yet its confirm button still answers. That lets one dialog
    // show that each button has its own action.
    popup->btnOk->click();
    EXPECT_EQ(ran, (std::vector<std::string>{"close", "ok"}));
}

TEST_F(PopupFixture, ADialogShownOverAnotherDropsTheEarlierActions) {
    popup->onShow("First", record("first ok"), record("first close"));
    popup->onShow("Second");
    EXPECT_FALSE(closeShown());
    EXPECT_EQ(popup->txtContent->text(), "Second");
    popup->btnOk->click();
    popup->btnClose->click();  // hidden, and no longer wired to anything of the first dialog
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(popup->btnOk->onClick.listenerCount(), 1);
}

TEST_F(PopupFixture, ClosingHidesAtOnceWithoutTheAnimatorAndAfterHalfASecondWithIt) {
    popup->onShow("Hello");
    popup->btnOnClose();
    EXPECT_TRUE(dialogOpen());
    // This wait and the next straddle the half second: still open at 0.45 s, hidden by 0.55 s.
    rt.seconds(0.45);
    EXPECT_TRUE(dialogOpen());  // the close animation is still playing
    rt.seconds(0.1);
    EXPECT_FALSE(dialogOpen());

    popup->onShow("Hello again");
    // With the animator off there is no closing animation to wait for, so the dialog must be
    // hidden within the call.
    popup->animator->setEnabled(false);
    popup->btnOnClose();
    EXPECT_FALSE(dialogOpen());
}

TEST_F(PopupFixture, ADialogShownFromTheConfirmActionStaysOpen) {
    // "Buy?" -> confirm -> "Buy success!": the first dialog's close must not take the second one.
    popup->onShow("Buy?", [this] { popup->onShow("Buy success!"); });
    popup->btnOk->click();
    // Longer than the half second after which the first dialog's close would hide the panel, so a
    // hide left pending would be caught here.
    rt.seconds(1);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(popup->txtContent->text(), "Buy success!");
    popup->btnOk->click();
    rt.seconds(0.6);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(PopupFixture, ASecondToastReplacesTheTextAndRestartsTheAnimationThenHides) {
    engine::GameObject* toast = popup->toastAnim->gameObject();
    EXPECT_FALSE(toast->activeSelf());
    popup->onShowToast("Not enough coins");
    EXPECT_TRUE(toast->activeSelf());
    rt.seconds(1.5);
    popup->onShowToast("Video not ready");
    EXPECT_EQ(popup->txtToast->text(), "Video not ready");
    EXPECT_EQ(popup->toastAnim->currentClipName(), "toastAnim");
    // No frame has passed since the second toast, so a restarted clip is still near 0, whereas one
    // that ran on would be near 1.5 s.
    EXPECT_LT(popup->toastAnim->time(), 0.05f);
    // By now the first toast's own time has been over for 1.2 s (1.5 - 0.3). Still being visible
    // proves that its hide was dropped. The 0.5 s that follows ends 0.2 s past the second toast's
    // time.
    rt.seconds(ServicesUi::kToastSeconds - 0.3);
    EXPECT_TRUE(toast->activeSelf());  // the restart gave it its full time again
    rt.seconds(0.5);
    EXPECT_FALSE(toast->activeSelf());  // it hides itself
}

TEST_F(PopupFixture, GiftPanelShowsPictureAndAmountAndClosesItself) {
    popup->OnShowGiftSuccess("ui/icon_gem", "x5");
    EXPECT_TRUE(popup->notifyGiftSuccess->activeSelf());
    EXPECT_EQ(popup->txtGift->text(), "x5");
    ASSERT_NE(popup->imgGift->sprite(), nullptr);
    EXPECT_EQ(popup->imgGift->sprite()->key, "ui/icon_gem");
    rt.seconds(ServicesUi::kGiftSeconds + 0.2);
    EXPECT_FALSE(popup->notifyGiftSuccess->activeSelf());
}

TEST_F(PopupFixture, EachSceneHasItsOwnLiveInstance) {
    rt.scenes.registerScene("GamePlay",
                            [this](engine::Scene& s) { popup = ServicesUi::buildNotificationPopup(s); });
    // Kept because loading the next scene overwrites popup. It is only compared as an address
    // afterwards, never dereferenced, since its scene has been left.
    NotificationPopup* home = popup;
    rt.scenes.loadScene("GamePlay");
    rt.step();
    ASSERT_NE(popup, home);
    EXPECT_EQ(NotificationPopup::ins, popup);
    popup->onShowToast("In battle");
    EXPECT_EQ(popup->txtToast->text(), "In battle");
}

namespace {
// Adds nothing to PopupBase, so the test below sees the base behaviour alone.
struct CountingPopup : PopupBase {};
}  // namespace

TEST_F(PopupFixture, PopupWithoutFadeJustHidesOnClose) {
    auto* o = scene->createObject("Panel");
    auto* p = o->addComponent<CountingPopup>();
    p->onClose();
    EXPECT_FALSE(o->activeSelf());

    auto* fade = scene->createObject("Fade");
    fade->setActive(false);
    // The panel is switched off while the fade is assigned, so that switching it on again counts
    // as an opening with the fade in place.
    o->setActive(false);
    p->fade = fade;
    o->setActive(true);  // opening flashes the fade
    EXPECT_TRUE(fade->activeSelf());
    // Clears the flash of the opening; otherwise the check after onClose() would pass without
    // closing having done anything.
    fade->setActive(false);
    p->onClose();  // and so does closing
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(PopupFixture, ASceneChangeHandsTheServiceOnAndALeftSceneTakesItsOwnAway) {
    ASSERT_EQ(NotificationPopup::ins.get(), popup);
    NotificationPopup* first = popup;
    // The same screen again: the new scene's popup is built before the old scene goes.
    rt.scenes.loadScene("Home");
    rt.step();
    ASSERT_NE(popup, first);
    // The old popup goes after the new one has taken ins, so its departure must not clear a value
    // that no longer names it.
    EXPECT_EQ(NotificationPopup::ins.get(), popup);
    // A screen without one: the popup leaves with its scene, and ins names nothing.
    rt.scenes.registerScene("Bare", [](engine::Scene& s) { s.createObject("Nothing"); });
    rt.scenes.loadScene("Bare");
    rt.step();
    EXPECT_EQ(NotificationPopup::ins.get(), nullptr);
}

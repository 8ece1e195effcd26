/*
 * Runs three separate displays: a modal dialog, a toast line and a gift panel. The onShow
 * overloads all go through show(), which rewires the buttons for the requested form and opens the
 * panel; both buttons lead to btnOnClose(), which hides it again, after a delay when an animation
 * plays. The two halves share shown_, which tells a delayed hide whether the dialog it was meant
 * for is still the current one.
 */
#include "game/services/NotificationPopup.h"

#include <utility>

#include "engine/anim.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/services/SoundManager.h"
#include "game/ui/GemControl.h"

namespace game {

engine::Current<NotificationPopup> NotificationPopup::ins;

NotificationPopup::~NotificationPopup() = default;

void NotificationPopup::awake() {
    claim_.take(ins, this);
    animator = gameObject()->getComponent<engine::Animator>();
}

void NotificationPopup::onDestroy() { claim_.release(); }

void NotificationPopup::onShow(const std::string& content) {
    show(content, Form::OneButton, nullptr, nullptr);
}

void NotificationPopup::onShow(const std::string& content, Action actionBtnOk) {
    show(content, Form::OkAction, std::move(actionBtnOk), nullptr);
}

void NotificationPopup::onShow(const std::string& content, Action actionBtnOk, Action action_btnClose) {
    show(content, Form::TwoActions, std::move(actionBtnOk), std::move(action_btnClose));
}

void NotificationPopup::show(const std::string& content, Form form, Action ok, Action close) {
    ++shown_;
    if (animator) animator->setEnabled(true);
    if (txtContent) txtContent->setText(content);
    if (btnOk) {
        // The dialog starts closing before the caller's action runs; earlier actions are dropped.
        btnOk->onClick.removeAllListeners();
        btnOk->onClick.addListener([this] { btnOnClose(); });
        // An empty action is not attached, because calling an empty std::function throws.
        if (form != Form::OneButton && ok) btnOk->onClick.addListener(std::move(ok));
    }
    if (btnClose) {
        // Listeners left from an earlier dialog stay on the hidden button until the next
        // two-button form clears them.
        if (form == Form::OneButton) {
            btnClose->gameObject()->setActive(false);
        } else {
            btnClose->onClick.removeAllListeners();
            btnClose->onClick.addListener([this] { btnOnClose(); });
            if (form == Form::TwoActions && close) btnClose->onClick.addListener(std::move(close));
            btnClose->gameObject()->setActive(true);
        }
    }
    if (parrent) parrent->setActive(true);
    if (animator) animator->play("notificationOpen", 0.f);
}

void NotificationPopup::btnOnClose() {
    if (animator) animator->play("notificationClose", 0.f);
    // With no enabled animator there is no animation to wait for, so the panel goes at once.
    if (animator && animator->enabled()) {
        // The count is captured by value. If dialog 1 is closed and dialog 2 opens 0.3 s later,
        // the timer at 0.5 s compares 1 with 2 and leaves the panel open.
        uint64_t closing = shown_;
        delayFunction(kCloseSeconds, [this, closing] {
            if (closing == shown_ && parrent) parrent->setActive(false);
        });
    } else if (parrent) {
        parrent->setActive(false);
    }
    if (SoundManager::ins) SoundManager::ins->play_audioClick();
}

void NotificationPopup::onShowToast(const std::string& content) {
    if (txtToast) txtToast->setText(content);
    if (!toastAnim) return;
    toastAnim->gameObject()->setActive(true);
    toastAnim->play("toastAnim", 0.f);
}

void NotificationPopup::OnShowGiftSuccess(const engine::Sprite* spr, const std::string& num) {
    if (imgGift) imgGift->setSprite(spr);
    if (txtGift) txtGift->setText(num);
    showGift();
}

void NotificationPopup::OnShowGiftSuccess(std::string_view sprKey, const std::string& num) {
    if (imgGift) imgGift->setSprite(sprKey);
    if (txtGift) txtGift->setText(num);
    showGift();
}

void NotificationPopup::showGift() {
    if (notifyGiftSuccess) notifyGiftSuccess->setActive(true);
    if (GemControl::ins) GemControl::ins->UpdateTotal();
}

}  // namespace game

/*
 * Leads the player through the daily video gifts in tab order. onEnable loads how many were taken
 * today, onShow draws the tab asked for, and a finished video pays the gift, moves index on and
 * redraws. index counts the gifts taken and so also names the one that can be claimed next, while
 * shown_ is the tab on display.
 */
#include "game/rewards/VideoRewardPopup.h"

#include <algorithm>

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/core/BattleWallet.h"
#include "game/data/DataHolder.h"
#include "game/data/TermKeys.h"
#include "game/rewards/RewardRules.h"
#include "game/rewards/RewardServices.h"

namespace game {

int VideoRewardPopup::tabs() const {
    // The ladder is as long as its amounts; tabs beyond them would pay nothing.
    return std::min(int(btnTabs.size()), RewardRules::kLadderTabs);
}

void VideoRewardPopup::onEnable() {
    const engine::Services* services = scene()->services();
    // ladderIndex may restart the ladder and store today, so opening the popup can write
    // preferences. The result is cut to tabs(), and index equal to tabs() means that no gift is
    // left.
    if (services && services->prefs)
        index = std::min(RewardRules::ladderIndex(*services->prefs, RewardServices::clock(services)), tabs());
    else
        index = 0;
    onShow(index);
}

void VideoRewardPopup::onShow(int i) {
    const int n = tabs();
    if (n <= 0) return;
    // With five tabs and all gifts taken, index is 5, so tab 4 is shown, as done.
    i = std::clamp(i, 0, n - 1);
    shown_ = i;
    for (int k = 0; k < int(btnTabs.size()); ++k) {
        const bool on = k == i;
        if (btnTabs[size_t(k)]) {
            const float s = on ? 1.2f : 1.f;
            btnTabs[size_t(k)]->transform()->setLocalScale({s, s, s});
        }
        if (size_t(k) < giftGroups.size() && giftGroups[size_t(k)]) giftGroups[size_t(k)]->setActive(on);
    }
    if (i < index) {
        if (btnDone) btnDone->setActive(true);
        if (btnClaim) btnClaim->gameObject()->setActive(false);
    } else {
        if (btnDone) btnDone->setActive(false);
        if (btnClaim) {
            btnClaim->gameObject()->setActive(true);
            // With index 2, tabs 0 and 1 are done, tab 2 can be claimed, and tabs 3 and 4 show a
            // disabled button.
            btnClaim->setInteractable(i == index);
        }
    }
}

void VideoRewardPopup::btn_watchVideo() {
    if (index >= tabs()) return;
    RewardServices::showVideo(scene()->services(), "ladder", [this] { watchVideoSuccess(); });
}

void VideoRewardPopup::watchVideoSuccess() {
    // Checked again because the callback can come well after the button press, when index may have
    // moved.
    if (index >= tabs()) return;
    const engine::Services* services = scene()->services();
    engine::PreferenceStore* store = services ? services->prefs : nullptr;
    {
        // The gift's coins and the ladder's step are one save: a gift is never paid twice by
        // a step that was not kept, nor a step taken without its coins.
        engine::PreferenceTransaction save(store);
        // Must come before the step, since getGift pays by index: with index 0 it pays 100, but
        // after the step it would pay 50.
        getGift();
        index = std::min(index + 1, tabs());
        if (store) store->setInt(RewardRules::kIndexKey, index);
        save.commit();
    }
    onShow(index);
}

void VideoRewardPopup::getGift() {
    const int coins = RewardRules::ladderCoins(index);
    if (wallet) {
        wallet->addCoin(coins);
        wallet->saveData();
    }
    if (effectSuccess) {
        effectSuccess->setActive(true);
        delayFunction(RewardRules::kEffectSeconds, [this] { disableEff(); });
    }
    RewardServices::dialog(RewardServices::term(scene()->services(), Term::GET_GIFT_SUCCESS));
    auto* d = DataHolder::ins.get();
    RewardServices::emitGift("ladder", coins, 0, wallet ? wallet->getCoin() : (d ? d->gameData.coin : 0),
                             d ? d->gameData.gem : 0);
}

void VideoRewardPopup::disableEff() {
    if (effectSuccess) effectSuccess->setActive(false);
}

}  // namespace game

/*
 * Offers coins, lets one video multiply them, and pays when the popup closes. awake keeps the
 * authored amount, onEnable restores it for each showing, watchVideoSuccess raises coinReceive,
 * and btn_onClose adds whatever it holds to the wallet, shows the gift panel and may open the
 * rating prompt.
 */
#include "game/rewards/RewardPopup.h"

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

// Must run before the first onEnable: authored_ starts at 0, and onEnable would copy that 0 over
// the amount.
void RewardPopup::awake() { authored_ = coinReceive; }

void RewardPopup::onEnable() {
    // A showing offers the authored amount, not what an earlier video made of it.
    coinReceive = authored_;
    watched_ = false;
    if (txtCoinReceive) txtCoinReceive->setText(std::to_string(coinReceive));
    if (btnWatchVideo) btnWatchVideo->setInteractable(true);
}

void RewardPopup::btn_watchVideo() {
    if (!watched_)
        RewardServices::showVideo(
            scene()->services(), "reward_x4", [this] { watchVideoSuccess(); }, [this] { watchVideoFail(); });
    RewardServices::click();
}

void RewardPopup::watchVideoSuccess() {
    // A repeated callback must not multiply again: 40 becomes 160 once, not 640.
    if (watched_) return;
    watched_ = true;
    coinReceive = RewardRules::multiplied(coinReceive);
    if (txtCoinReceive) txtCoinReceive->setText(std::to_string(coinReceive));
    if (btnWatchVideo) btnWatchVideo->setInteractable(false);
    if (auto* d = DataHolder::ins.get())
        d->gameData.numWatchVideo = engine::satAdd(d->gameData.numWatchVideo, 1);
    if (wallet) wallet->saveData();
}

void RewardPopup::watchVideoFail() {
    // watched_ stays false here, so the button can be tried again.
    RewardServices::dialog(RewardServices::term(scene()->services(), Term::VIDEO_NOT_READY));
}

void RewardPopup::btn_onClose() {
    const int coins = coinReceive;
    if (wallet) {
        wallet->addCoin(coins);
        wallet->saveData();
    }
    showGifSuccess(coins);
    gameObject()->setActive(false);
    auto* d = DataHolder::ins.get();
    const engine::Services* services = scene()->services();
    if (d) {
        // With a wallet, the balance is read after addCoin, so the event includes this payout.
        RewardServices::emitGift("reward", coins, 0, wallet ? wallet->getCoin() : d->gameData.coin,
                                 d->gameData.gem);
        // For a player who has not rated, missionNum 0, 5 and 10 ask, while 7 does not.
        if (ratePopup && services && services->prefs &&
            RewardRules::shouldAskRating(*services->prefs, d->gameData.missionNum))
            ratePopup->setActive(true);
    }
}

void RewardPopup::showGifSuccess(int getCoin) {
    if (img_gifSuccess) img_gifSuccess->setSprite(spr_coin);
    if (txt_gifSuccess) txt_gifSuccess->setText("x" + std::to_string(getCoin));
    if (giftSuccess) giftSuccess->setActive(true);
}

}  // namespace game

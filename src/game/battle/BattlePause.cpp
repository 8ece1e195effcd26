/*
 * Checks every frame whether something covers the battle, and touches the time scale and the event
 * stream just when the answer changes. The advert is followed separately from the pause, since a
 * popup may keep the battle still after the advert has closed.
 */
#include "game/battle/BattlePause.h"

#include "engine/scene.h"
#include "game/services/AdPlayer.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationPopup.h"

namespace game {

void BattlePause::awake() { gameObject()->setTimeMode(engine::TimeMode::Ui); }

bool BattlePause::dialogOpen() const {
    const NotificationPopup* p = NotificationPopup::ins;
    return p && p->parrent && p->parrent->activeInHierarchy();
}

void BattlePause::refresh() {
    const AdPlayer* player = AdsManager::screenPlayer;
    const bool advert = player && player->showing();
    if (advert && !advertShown_) {
        advertKind_ = player->current().rewarded ? "rewarded" : "interstitial";
        events_.emit("advert", {{"state", "shown"}, {"kind", advertKind_}});
    }
    bool covered = advert || dialogOpen() || (settingsPopup && settingsPopup->activeInHierarchy());
    for (const engine::GameObject* p : popups) covered = covered || (p && p->activeInHierarchy());
    if (covered != paused_) {
        paused_ = covered;
        scene()->setTimeScale(covered ? 0.f : 1.f);
        events_.emit("pause", {{"state", covered ? "on" : "off"}});
    }
    // Written after the pause change: an advert closing with nothing else open gives pause off,
    // then advert closed.
    if (!advert && advertShown_) events_.emit("advert", {{"state", "closed"}, {"kind", advertKind_}});
    advertShown_ = advert;
}

}  // namespace game

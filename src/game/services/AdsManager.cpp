/*
 * Sends a rewarded video to the secondary network if it has one ready, else to the primary, else
 * shows a toast; interstitials go to the primary alone. awake() keeps the object across scene
 * changes and claims Instance, which onDestroy() releases. Messages go to the current
 * NotificationPopup, or to the log when there is none.
 */
#include "game/services/AdsManager.h"

#include <string>
#include <utility>

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "game/data/TermKeys.h"
#include "game/services/NotificationPopup.h"
#include "game/services/PrimaryAdNetwork.h"
#include "game/services/SecondaryAdNetwork.h"

namespace game {

engine::Current<AdsManager> AdsManager::Instance;

namespace {
const char* trueFalse(bool b) { return b ? "True" : "False"; }

// Without a localization service the term key itself becomes the text, so the result still says
// something.
std::string localized(const engine::Services* services, const char* term) {
    if (services && services->localization) return services->localization->get(term);
    return term;
}

void dialog(const std::string& text) {
    if (NotificationPopup::ins)
        NotificationPopup::ins->onShow(text);
    else
        engine::Log::info("{}", text);
}
}  // namespace

AdsManager::~AdsManager() = default;

void AdsManager::awake() {
    gameObject()->dontDestroyOnLoad();
    claim_.take(Instance, this);
    FetchNetworks();
}

void AdsManager::onDestroy() { claim_.release(); }

// Looks up only what is still null, so a wrapper added after awake() is found by the next call and
// one assigned by hand is kept.
void AdsManager::FetchNetworks() {
    if (!secondaryAds) secondaryAds = gameObject()->getComponent<SecondaryAdNetwork>();
    if (!primaryAds) primaryAds = gameObject()->getComponent<PrimaryAdNetwork>();
}

void AdsManager::ShowVideoReward(Action success, Action fail, Action ended) {
    FetchNetworks();
    if (secondaryAds && secondaryAds->VideoIsReady()) {
        secondaryAds->ShowRewardedAd(
            [success = std::move(success)] {
                // The network is handed a callable even when the caller's success is empty, hence
                // the check here.
                if (success) success();
            },
            std::move(ended));
        return;
    }
    // The moves above happen only in the branch that returns, so success and ended are still
    // intact here.
    if (primaryAds && primaryAds->videoReward_isReady()) {
        primaryAds->onShowVideoReward(
            [success = std::move(success)] {
                if (success) success();
            },
            [fail = std::move(fail), ended = std::move(ended)] {
                // One network callback serves both: ended is recorded before fail runs, and either
                // may be empty.
                if (ended) ended();
                if (fail) fail();
            });
        return;
    }
    std::string text = localized(scene()->services(), Term::VIDEO_NOT_READY);
    if (NotificationPopup::ins)
        NotificationPopup::ins->onShowToast(text);
    else
        engine::Log::info("{}", text);
}

void AdsManager::ShowInterstitial() {
    FetchNetworks();
    if (primaryAds) primaryAds->ShowInterstitial();
}

void AdsManager::TestInter() {
    FetchNetworks();
    // Readiness is read before the show call, so the dialog tells the state the request met, such
    // as "_______False" when no primary wrapper exists.
    dialog(std::string("_______") + trueFalse(primaryAds && primaryAds->InterstitialLoaded()));
    ShowInterstitial();
}

void AdsManager::TestPrimary() {
    FetchNetworks();
    dialog(std::string("_______") + trueFalse(primaryAds && primaryAds->videoReward_isReady()));
    if (primaryAds) primaryAds->onShowVideoReward(nullptr, nullptr);
}

void AdsManager::TestSecondary() {
    FetchNetworks();
    dialog(std::string("_______") + trueFalse(primaryAds && primaryAds->videoReward_isReady()));
    if (secondaryAds) secondaryAds->ShowRewardedAd(nullptr);
}

void AdsManager::TestNormal() {
    FetchNetworks();
    dialog(std::string("_______") + trueFalse(primaryAds && primaryAds->videoReward_isReady()) +
           "___________" + trueFalse(secondaryAds && secondaryAds->VideoIsReady()));
    if (primaryAds) primaryAds->onShowVideoReward(nullptr, nullptr);
}

}  // namespace game

/*
 * Simulates network B's placement as a cycle: load by countdown, become ready, show, and load
 * again when the advert closes. Initialize() starts the first load and update() has to be called
 * for it to finish.
 */
#include "game/services/SimulatedNetworkB.h"

#include <utility>

#include "engine/core.h"
#include "game/data/GameTexts.h"
#include "game/services/AdPlayer.h"

namespace game {

SimulatedNetworkB::SimulatedNetworkB(AdPlayer& player, SimulatedAdSettings s)
    : settings(s), player_(player) {}

void SimulatedNetworkB::Initialize(const std::string& gameId, bool testMode) {
    // A rejected id returns before initialized_ is set, so on a first call the placement stays
    // unready and Show() answers Failed.
    if (!AdSettings::isDecimal(gameId)) {
        engine::Log::error("Network B: the game id \"{}\" is not a decimal number; it serves no adverts",
                           gameId);
        return;
    }
    gameId_ = gameId;
    testMode_ = testMode;
    // A repeated call updates the id and mode but does not restart the load.
    if (initialized_) return;
    initialized_ = true;
    startLoad();
}

void SimulatedNetworkB::startLoad() {
    ++loads_;
    loading_ = true;
    loaded_ = false;
    remaining_ = settings.loadSeconds;
}

bool SimulatedNetworkB::IsReady(const std::string& placementId) const {
    // The player is shared, so another network's advert on screen also makes this placement
    // unready.
    return initialized_ && placementId == kPlacement && loaded_ && !player_.showing();
}

void SimulatedNetworkB::Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) {
    if (!IsReady(placementId)) {
        if (resultCallback) resultCallback(ShowResult::Failed);
        return;
    }
    AdPlayer::Advert a;
    a.title = GameTexts::AdTitleRewarded.english;
    a.rewarded = true;
    a.seconds = settings.advertSeconds;
    a.onClosed = [this, cb = std::move(resultCallback)](bool reachedEnd) {
        // Reloading starts before the callback runs, whatever the result. A callback that calls
        // Show() at once gets Failed, since loaded_ is still false.
        startLoad();
        if (cb) cb(reachedEnd ? ShowResult::Finished : ShowResult::Skipped);
    };
    loaded_ = false;
    player_.present(std::move(a));
}

void SimulatedNetworkB::update(float dt) {
    if (!loading_) return;
    remaining_ -= dt;
    if (remaining_ > 0.f) return;
    loading_ = false;
    if (settings.failLoads) {
        engine::Log::info("Network B: placement {} failed to load", kPlacement);
        return;
    }
    loaded_ = true;
}

}  // namespace game

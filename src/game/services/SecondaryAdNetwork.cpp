/*
 * Plays network B's rewarded placement and maps the single result to one of two actions. awake()
 * initializes the network, and ShowRewardedAd() stores both actions before calling it, since the
 * result may arrive during that call. HandleShowResult() then runs onFinished for a complete view
 * and onEnded for a failed or skipped one.
 */
#include "game/services/SecondaryAdNetwork.h"

#include <utility>

#include "engine/core.h"

namespace game {

SecondaryAdNetwork::SecondaryAdNetwork() : self_(std::make_shared<SecondaryAdNetwork*>(this)) {}

NetworkBClient* SecondaryAdNetwork::Network() const { return client ? client : NetworkBClient::Installed(); }

void SecondaryAdNetwork::awake() {
    // gameId is read here, so it must be set before awake().
    if (NetworkBClient* net = Network())
        net->Initialize(gameId, false);
    else
        engine::Log::error("Ads: network B's client library is not installed; no network B videos");
}

bool SecondaryAdNetwork::VideoIsReady() const {
    NetworkBClient* net = Network();
    return net && net->IsReady(kPlacement);
}

void SecondaryAdNetwork::ShowRewardedAd(Action action, Action ended) {
    onFinished = std::move(action);
    onEnded = std::move(ended);
    NetworkBClient* net = Network();
    if (!net) return;
    std::weak_ptr<SecondaryAdNetwork*> w = self_;
    net->Show(kPlacement, [w](ShowResult r) {
        if (auto p = w.lock()) (*p)->HandleShowResult(r);
    });
}

void SecondaryAdNetwork::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            engine::Log::error("The ad failed to be shown.");
            if (onEnded) {
                // A copy runs because the action may call ShowRewardedAd(), which assigns onEnded
                // and would destroy the function while it is executing.
                Action run = onEnded;
                run();
            }
            break;
        case ShowResult::Skipped:
            engine::Log::info("The ad was skipped before reaching the end.");
            if (onEnded) {
                Action run = onEnded;
                run();
            }
            break;
        case ShowResult::Finished:
            // A copy runs: the action may hand over the next one.
            if (onFinished) {
                Action run = onFinished;
                run();
            }
            engine::Log::info("The ad was successfully shown.");
            break;
        default:
            break;
    }
}

}  // namespace game

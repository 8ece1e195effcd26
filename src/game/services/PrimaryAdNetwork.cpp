/*
 * Keeps an interstitial and a rewarded video requested ahead of time from network A and turns the
 * network's events into the game's success or fail action. awake() starts both loads; showing an
 * interstitial requests its replacement, and a granted reward requests the next video. For a
 * video, onShowVideoReward() stores the two actions, the rewarded event only sets checkReward, and
 * the closed event chooses which action runs.
 */
#include "game/services/PrimaryAdNetwork.h"

#include <utility>

#include "engine/core.h"

namespace game {

namespace {
// Wraps a member handler so that it runs only while the wrapper lives.
template <typename... Args, typename F>
std::function<void(Args...)> guarded(const std::shared_ptr<PrimaryAdNetwork*>& self, F f) {
    // A strong reference here would keep the pointer cell alive after the wrapper is gone, and the
    // lock below would then yield a dangling address.
    std::weak_ptr<PrimaryAdNetwork*> w = self;
    return [w, f](Args... args) {
        // The lock holds the cell, not the wrapper itself; the double dereference goes from
        // shared_ptr to cell to wrapper.
        if (auto p = w.lock()) f(**p, args...);
    };
}
}  // namespace

// The cell stores this object's address. Only self_ keeps it, so destroying the wrapper expires
// the weak pointers in the listeners.
PrimaryAdNetwork::PrimaryAdNetwork() : self_(std::make_shared<PrimaryAdNetwork*>(this)) {}

PrimaryAdNetwork::~PrimaryAdNetwork() = default;

// Looked up at each request, so `client` must be set before awake() to serve the first ones.
NetworkAClient* PrimaryAdNetwork::Network() const { return client ? client : NetworkAClient::installed(); }

void PrimaryAdNetwork::awake() {
    // Both ad unit ids are read during these calls and must be filled in before awake().
    RequestInterstitial();
    RequestRewardBasedVideo();
}

// Used for interstitials only; RequestRewardBasedVideo() sends a request built with no options.
AdRequest PrimaryAdNetwork::createAdRequest() const {
    return AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddKeyword("game")
        .SetGender(AdRequest::Gender::Male)
        .SetBirthday({1985, 1, 1})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void PrimaryAdNetwork::RequestInterstitial() {
    NetworkAClient* net = Network();
    if (!net) {
        engine::Log::error("Ads: network A's client library is not installed; no interstitials");
        return;
    }
    // Replaces the previous advert. Listeners belong to the advert object, so each new one needs
    // its own set, unlike the shared video below.
    interstitial = net->createInterstitial(interstitial_id);
    interstitial->OnAdLoaded.addListener(
        guarded<>(self_, [](PrimaryAdNetwork& p) { p.HandleInterstitialLoaded(); }));
    interstitial->OnAdFailedToLoad.addListener(guarded<std::string>(
        self_, [](PrimaryAdNetwork& p, const std::string& m) { p.HandleInterstitialFailedToLoad(m); }));
    interstitial->OnAdClosed.addListener(
        guarded<>(self_, [](PrimaryAdNetwork& p) { p.HandleInterstitialClosed(); }));
    interstitial->OnAdLeavingApplication.addListener(
        guarded<>(self_, [](PrimaryAdNetwork& p) { p.HandleInterstitialLeftApplication(); }));
    // Loading starts after the listeners are attached, so even a result reported during this call
    // is heard.
    interstitial->LoadAd(createAdRequest());
}

void PrimaryAdNetwork::RequestRewardBasedVideo() {
    NetworkAClient* net = Network();
    if (!net) {
        engine::Log::error("Ads: network A's client library is not installed; no rewarded videos");
        return;
    }
    rewardBasedVideo = &net->rewardBasedVideo();
    AdRequest request = AdRequest::Builder().Build();
    // This method runs again after each reward. Attaching a second time would make one close call
    // its handler twice: the first pass runs success and clears checkReward, the second then finds
    // it false and runs fail.
    if (!videoHandlersAttached_) {
        // The shared object lives as long as the application: attach once.
        videoHandlersAttached_ = true;
        auto& v = *rewardBasedVideo;
        v.OnAdFailedToLoad.addListener(guarded<std::string>(
            self_,
            [](PrimaryAdNetwork& p, const std::string& m) { p.HandleRewardBasedVideoFailedToLoad(m); }));
        v.OnAdOpening.addListener(
            guarded<>(self_, [](PrimaryAdNetwork& p) { p.HandleRewardBasedVideoOpened(); }));
        v.OnAdStarted.addListener(
            guarded<>(self_, [](PrimaryAdNetwork& p) { p.HandleRewardBasedVideoStarted(); }));
        v.OnAdRewarded.addListener(guarded<AdReward>(
            self_, [](PrimaryAdNetwork& p, const AdReward& r) { p.HandleRewardBasedVideoRewarded(r); }));
        v.OnAdClosed.addListener(
            guarded<>(self_, [](PrimaryAdNetwork& p) { p.HandleRewardBasedVideoClosed(); }));
        v.OnAdLeavingApplication.addListener(
            guarded<>(self_, [](PrimaryAdNetwork& p) { p.HandleRewardBasedVideoLeftApplication(); }));
        v.OnAdLoaded.addListener(
            guarded<>(self_, [](PrimaryAdNetwork& p) { p.HandleRewardBasedVideoLoaded(); }));
    }
    rewardBasedVideo->LoadAd(request, videoReward_id);
}

bool PrimaryAdNetwork::InterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

void PrimaryAdNetwork::ShowInterstitial() {
    if (!InterstitialLoaded()) return;
    interstitial->Show();
    // The next one loads while this one is on screen.
    RequestInterstitial();
}

bool PrimaryAdNetwork::videoReward_isReady() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

// Nothing is called back from here: the actions replace the stored ones and wait for the closed
// event. Check videoReward_isReady() first, as a video that does not open brings no such event.
void PrimaryAdNetwork::onShowVideoReward(Action s, Action f) {
    success = std::move(s);
    fail = std::move(f);
    if (rewardBasedVideo) rewardBasedVideo->Show();
}

void PrimaryAdNetwork::HandleInterstitialLoaded() {
    engine::Log::error("Ads HandleInterstitialLoaded Full-Ads event received.");
}

void PrimaryAdNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::Log::info("Ads HandleInterstitialFailedToLoad Full-Ads event received with message: {}", message);
}

void PrimaryAdNetwork::HandleInterstitialClosed() {
    engine::Log::info("Ads HandleInterstitialClosed Full-Ads event received");
}

void PrimaryAdNetwork::HandleInterstitialLeftApplication() {
    engine::Log::info("Ads HandleInterstitialLeftApplication Full-Ads event received");
}

void PrimaryAdNetwork::HandleRewardBasedVideoLoaded() { engine::Log::info("has been received."); }

void PrimaryAdNetwork::HandleRewardBasedVideoFailedToLoad(const std::string&) {
    engine::Log::info("has failed to load.");
}

void PrimaryAdNetwork::HandleRewardBasedVideoOpened() { engine::Log::info("is opened."); }

void PrimaryAdNetwork::HandleRewardBasedVideoStarted() { engine::Log::info("has started playing."); }

void PrimaryAdNetwork::HandleRewardBasedVideoRewarded(const AdReward&) {
    // The reward is only noted here, and success waits until the player closes the video. Rewarded
    // then closed runs success; closed alone runs fail.
    checkReward = true;
    // The next video loads while this one is still open.
    RequestRewardBasedVideo();
}

void PrimaryAdNetwork::HandleRewardBasedVideoClosed() {
    // Each action is taken out before it runs, so one that asks for the next video at once
    // hands that video its own actions rather than having them cleared behind it.
    if (checkReward) {
        checkReward = false;
        if (success) {
            Action run = std::move(success);
            // A moved-from std::function has an unspecified value, so it is cleared explicitly for
            // the test above to work next time.
            success = nullptr;
            run();
        }
    } else if (fail) {
        Action run = std::move(fail);
        fail = nullptr;
        run();
    }
}

void PrimaryAdNetwork::HandleRewardBasedVideoLeftApplication() {
    engine::Log::info("is leaving the application.");
}

}  // namespace game

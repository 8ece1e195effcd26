/*
 * Imitates network A with countdowns for loading and the shared AdPlayer for showing. LoadAd
 * records the request and starts a countdown, update() advances it and fires the loaded or failed
 * event, and Show hands the player an advert whose callbacks become the network's events.
 * Interstitials are held here only weakly, while the one video is owned by the client.
 */
#include "game/services/SimulatedNetworkA.h"

#include <algorithm>

#include "engine/core.h"
#include "game/data/GameTexts.h"
#include "game/services/AdPlayer.h"

namespace game {

namespace {
constexpr const char* kNoFill = "No fill";

// An advert's load: counts down, then tells the advert it is ready, or that the network had
// nothing to show when its settings say loads fail.
struct PendingLoad {
    bool active = false;
    bool loaded = false;
    float remaining = 0.f;
    void start(float seconds) {
        active = true;
        // A new load makes the advert unready at once, even if an earlier load had finished.
        loaded = false;
        remaining = seconds;
    }
    template <class Ad>
    void advance(Ad& ad, bool failLoads, float dt) {
        if (!active) return;
        // With 1 s to load and frames of 0.4 s, the remainder goes 0.6, 0.2, -0.2, and the event
        // fires on the third frame.
        remaining -= dt;
        if (remaining > 0.f) return;
        // Cleared before the events fire, so a handler that calls LoadAd again starts a fresh
        // countdown that is not cancelled on return.
        active = false;
        if (failLoads) {
            ad.OnAdFailedToLoad.invoke(kNoFill);
            return;
        }
        loaded = true;
        ad.OnAdLoaded.invoke();
    }
};
}  // namespace

// Show() puts an owning reference to the advert into the player's callback. shared_from_this()
// needs an existing shared_ptr owner, so create these with make_shared as createInterstitial()
// does.
class SimulatedNetworkA::Interstitial : public InterstitialAd,
                                        public std::enable_shared_from_this<Interstitial> {
  public:
    Interstitial(SimulatedNetworkA& net, std::string adUnit) : net_(net), adUnit_(std::move(adUnit)) {}

    void LoadAd(const AdRequest& request) override {
        ++net_.interstitialLoads_;
        net_.lastInterstitialRequest_ = request;
        net_.lastInterstitialAdUnit_ = adUnit_;
        load_.start(net_.settings.loadSeconds);
    }
    bool IsLoaded() const override { return load_.loaded; }
    void Show() override {
        if (!load_.loaded) return;
        // The network keeps the advert alive while it is on screen.
        auto self = shared_from_this();
        AdPlayer::Advert a;
        a.title = GameTexts::AdTitle.english;
        a.rewarded = false;
        a.seconds = net_.settings.advertSeconds;
        a.onClosed = [self](bool) { self->OnAdClosed.invoke(); };
        // The loaded flag is cleared only once the player accepts, so a refused advert stays ready
        // for another Show().
        if (!net_.player_.present(std::move(a))) {
            engine::Log::info("Network A: another advert is on screen; the interstitial waits");
            return;
        }
        load_.loaded = false;  // an interstitial is shown once
    }
    void update(float dt) { load_.advance(*this, net_.settings.failLoads, dt); }

  private:
    // Loads and shows go through this reference, so the client must outlive their use.
    SimulatedNetworkA& net_;
    std::string adUnit_;
    PendingLoad load_;
};

class SimulatedNetworkA::Video : public RewardBasedVideoAd {
  public:
    explicit Video(SimulatedNetworkA& net) : net_(net) {}

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
        ++net_.videoLoads_;
        net_.lastVideoRequest_ = request;
        net_.lastVideoAdUnit_ = adUnitId;
        load_.start(net_.settings.loadSeconds);
    }
    bool IsLoaded() const override { return load_.loaded; }
    void Show() override {
        if (!load_.loaded) return;
        AdPlayer::Advert a;
        a.title = GameTexts::AdTitleRewarded.english;
        a.rewarded = true;
        a.seconds = net_.settings.advertSeconds;
        // The callbacks hold a plain `this`, as the client owns the video; the client must
        // therefore outlive an advert on screen.
        a.onReachedEnd = [this] { OnAdRewarded.invoke(AdReward{"coins", 1}); };
        a.onClosed = [this](bool) { OnAdClosed.invoke(); };
        if (!net_.player_.present(std::move(a))) {
            engine::Log::info("Network A: another advert is on screen; the video waits");
            return;
        }
        // Cleared before the events below, so their handlers already see the video as used up.
        load_.loaded = false;
        OnAdOpening.invoke();
        OnAdStarted.invoke();
    }
    void update(float dt) { load_.advance(*this, net_.settings.failLoads, dt); }

  private:
    SimulatedNetworkA& net_;
    PendingLoad load_;
};

SimulatedNetworkA::SimulatedNetworkA(AdPlayer& player, SimulatedAdSettings s)
    : settings(s), player_(player), video_(std::make_unique<Video>(*this)) {}

SimulatedNetworkA::~SimulatedNetworkA() = default;

std::shared_ptr<InterstitialAd> SimulatedNetworkA::createInterstitial(const std::string& adUnitId) {
    auto ad = std::make_shared<Interstitial>(*this, adUnitId);
    interstitials_.push_back(ad);
    return ad;
}

RewardBasedVideoAd& SimulatedNetworkA::rewardBasedVideo() { return *video_; }

void SimulatedNetworkA::update(float dt) {
    // Expired entries go before the walk, since erasing during it would shift the indices. An
    // interstitial added by a handler lands at the end and is advanced in the same pass, because
    // the size is read again each time.
    std::erase_if(interstitials_, [](const std::weak_ptr<Interstitial>& w) { return w.expired(); });
    // A handler may request a new interstitial while this runs: walk by index, not iterators.
    for (size_t i = 0; i < interstitials_.size(); ++i)
        if (auto ad = interstitials_[i].lock()) ad->update(dt);
    video_->update(dt);
}

}  // namespace game

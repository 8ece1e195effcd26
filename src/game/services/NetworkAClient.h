#pragma once
#include <memory>
#include <string>

#include "engine/core.h"
#include "game/services/AdRequest.h"

namespace game {

// What a rewarded video of network A grants.
struct AdReward {
    std::string type;
    double amount = 0;
};

// Network A's interstitial: one object per advert, created for an ad unit, loaded once, shown
// once. The network keeps a shown object alive until the player closes it, so the game may
// drop its own reference as soon as it has called Show.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;  // the network's message
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdLeavingApplication;
};

// Network A's rewarded video: one shared object for the whole application.
class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdStarted;
    engine::Event<AdReward> OnAdRewarded;
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdLeavingApplication;
};

// Network A's client library as the game sees it. The build installs one (ours is simulated);
// with none installed the game has no network A adverts.
class NetworkAClient {
  public:
    virtual ~NetworkAClient() = default;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual RewardBasedVideoAd& rewardBasedVideo() = 0;

    static NetworkAClient* installed() { return installed_; }
    static void install(NetworkAClient* client) { installed_ = client; }

  private:
    static inline NetworkAClient* installed_ = nullptr;
};

}  // namespace game

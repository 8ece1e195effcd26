#pragma once
#include <functional>

#include "engine/core.h"
#include "engine/scene.h"

namespace game {

class AdPlayer;
class PrimaryAdNetwork;
class SecondaryAdNetwork;

// The one way to adverts: rewarded videos (network B first, then network A) and interstitials
// (network A). Created once at start-up on an object that survives scene changes, next to the
// two network wrappers; `Instance` points to it.
class AdsManager : public engine::Component {
  public:
    using Action = std::function<void()>;

    static engine::Current<AdsManager> Instance;
    SecondaryAdNetwork* secondaryAds = nullptr;
    PrimaryAdNetwork* primaryAds = nullptr;

    ~AdsManager() override;

    // Returns at once. `success` runs after a video granted its reward; `fail` (may be empty)
    // after a network A video closed without it. With no video ready: the "VIDEO_NOT_READY"
    // toast, and none runs. `ended` (may be empty) runs after a video of either network ended
    // without its reward, for the record only: network B's videos have no `fail`.
    void ShowVideoReward(Action success, Action fail = nullptr, Action ended = nullptr);
    void ShowInterstitial();

    // The player that puts adverts on screen (set by whoever composes the services), so that a
    // screen can tell when an advert covers it. May be null.
    static inline const AdPlayer* screenPlayer = nullptr;

    // For buttons of a test scene.
    void TestInter();
    void TestPrimary();
    void TestSecondary();
    void TestNormal();

  protected:
    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    void FetchNetworks();
    engine::Current<AdsManager>::Claim claim_;  // Instance names this one from its awake() until it goes
};

}  // namespace game

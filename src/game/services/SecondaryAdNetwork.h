#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene.h"
#include "game/services/AdSettings.h"
#include "game/services/NetworkBClient.h"

namespace game {

// The wrapper of network B: one rewarded-video placement. It sits on the ad facade's object
// and initializes the network on creation.
class SecondaryAdNetwork : public engine::Component {
  public:
    using Action = std::function<void()>;
    static constexpr const char* kPlacement = "rewardedVideo";

    std::string gameId = AdSettings{}.gameId;
    Action onFinished;
    // Told when the advert ended without its reward (skipped or not shown); no reward hangs on it.
    Action onEnded;

    // The client library this wrapper talks to; when null, the installed one.
    NetworkBClient* client = nullptr;

    SecondaryAdNetwork();

    bool VideoIsReady() const;
    void ShowRewardedAd(Action onFinished, Action onEnded = nullptr);
    void HandleShowResult(ShowResult result);

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }

  private:
    NetworkBClient* Network() const;
    // The result callback holds a weak reference to this: an advert that outlives the wrapper
    // reports to nothing.
    std::shared_ptr<SecondaryAdNetwork*> self_;
};

}  // namespace game

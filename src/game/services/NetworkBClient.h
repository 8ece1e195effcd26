#pragma once
#include <functional>
#include <string>

namespace game {

// How a network B advert ended, as the network reports it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// Network B's client library as the game sees it: placements by name, each ready or not.
class NetworkBClient {
  public:
    virtual ~NetworkBClient() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // The callback gets the result once the advert is over (at once when it cannot be shown).
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) = 0;

    static NetworkBClient* Installed() { return installed_; }
    static void Install(NetworkBClient* client) { installed_ = client; }

  private:
    static inline NetworkBClient* installed_ = nullptr;
};

}  // namespace game

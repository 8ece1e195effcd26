#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace game {

// The advert on screen, for the simulated networks: one at a time, counted down in game time.
// Watching it to the end is what earns a reward; the player may close it at any moment. Once
// watched to the end it closes by itself after `autoCloseSeconds` (so an unattended run goes
// on), unless that is negative.
class AdPlayer {
  public:
    struct Advert {
        std::string title;
        bool rewarded = false;
        float seconds = 5.f;
        std::function<void()> onReachedEnd;
        std::function<void(bool reachedEnd)> onClosed;
    };

    // False (and nothing happens) while another advert is on screen.
    bool present(Advert advert);
    // Closes the advert now, as its close button does.
    void close();
    // Counts the advert down; called once per frame.
    void update(float dt);

    bool showing() const { return showing_; }
    bool reachedEnd() const { return reachedEnd_; }
    // Seconds until the end (0 once reached).
    float remaining() const { return remaining_; }
    const Advert& current() const { return advert_; }
    // Adverts presented so far.
    uint64_t shown() const { return shown_; }

    float autoCloseSeconds = 2.f;

  private:
    Advert advert_;
    bool showing_ = false;
    bool reachedEnd_ = false;
    float remaining_ = 0.f;
    float sinceEnd_ = 0.f;
    uint64_t shown_ = 0;
};

}  // namespace game

#include "game/services/AdPlayer.h"

#include <utility>

namespace game {

bool AdPlayer::present(Advert advert) {
    if (showing_) return false;
    advert_ = std::move(advert);
    showing_ = true;
    reachedEnd_ = false;
    remaining_ = advert_.seconds > 0.f ? advert_.seconds : 0.f;
    sinceEnd_ = 0.f;
    ++shown_;
    return true;
}

void AdPlayer::close() {
    if (!showing_) return;
    // The callback may present the next advert: take this one off the screen first.
    Advert ended = std::move(advert_);
    advert_ = Advert{};
    showing_ = false;
    bool end = reachedEnd_;
    if (ended.onClosed) ended.onClosed(end);
}

void AdPlayer::update(float dt) {
    if (!showing_) return;
    if (!reachedEnd_) {
        remaining_ -= dt;
        if (remaining_ > 0.f) return;
        remaining_ = 0.f;
        reachedEnd_ = true;
        // Copied: the handler may close this advert and present another.
        auto reached = advert_.onReachedEnd;
        if (reached) reached();
        return;
    }
    sinceEnd_ += dt;
    if (autoCloseSeconds >= 0.f && sinceEnd_ >= autoCloseSeconds) close();
}

}  // namespace game

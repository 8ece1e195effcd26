/*
 * Mirrors the advert player onto the cover: every frame a refresh shows or hides the screen and,
 * when needed, rewrites the title and countdown. It remembers only the advert number, second and
 * end flag last drawn. The close button goes through the player, so the advert's own closing
 * callback runs.
 */
#include "game/services/AdOverlay.h"

#include <cmath>

#include "engine/core.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/services/AdPlayer.h"

namespace game {

void AdOverlay::start() {
    if (btnClose)
        btnClose->onClick.addListener([this] {
            if (player) player->close();
            refresh();
        });
    refresh();
}

void AdOverlay::refresh() {
    bool showing = player && player->showing();
    if (screen && screen->activeSelf() != showing) screen->setActive(showing);
    if (!showing) return;
    const auto& ad = player->current();
    // Rounded up: 4.2 s left reads as 5 and 0.3 s as 1.
    int left = int(std::ceil(player->remaining()));
    // The lines change once a second: rebuild them only then.
    if (player->shown() == shownAdvert_ && left == shownSeconds_ && player->reachedEnd() == shownEnd_) return;
    shownAdvert_ = player->shown();
    shownSeconds_ = left;
    shownEnd_ = player->reachedEnd();
    if (txtTitle) txtTitle->setText(ad.title);
    if (!txtCountdown) return;
    if (player->reachedEnd())
        txtCountdown->setText(ad.rewarded ? "Reward earned - close the video" : "Advert over - close it");
    else
        txtCountdown->setText(ad.rewarded ? fmt::format("Reward in {} s (closing now forgoes it)", left)
                                          : fmt::format("Advert ends in {} s", left));
}

}  // namespace game

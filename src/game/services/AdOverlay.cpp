/*
 * Polls the advert player and copies its state to the cover: visibility first, then the title and
 * countdown. The texts are rebuilt only when the advert, the whole second or the end flag has
 * changed. The close button goes through the player, whose callbacks decide what follows.
 */
#include "game/services/AdOverlay.h"

#include <cmath>

#include "engine/core.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameTexts.h"
#include "game/services/AdPlayer.h"

namespace game {

void AdOverlay::start() {
    if (btnClose)
        btnClose->onClick.addListener([this] {
            if (player) player->close();
            // A callback run by close() may already have presented the next advert, so the cover
            // catches up at once.
            refresh();
        });
    refresh();
}

void AdOverlay::refresh() {
    bool showing = player && player->showing();
    if (screen && screen->activeSelf() != showing) screen->setActive(showing);
    if (!showing) return;
    const auto& ad = player->current();
    // Rounded up: 4.2 seconds left reads 5, and a positive remainder never reads 0.
    int left = int(std::ceil(player->remaining()));
    // The lines change once a second: rebuild them only then.
    if (player->shown() == shownAdvert_ && left == shownSeconds_ && player->reachedEnd() == shownEnd_) return;
    shownAdvert_ = player->shown();
    shownSeconds_ = left;
    shownEnd_ = player->reachedEnd();
    const engine::Services* services = scene()->services();
    if (txtTitle) {
        // The stand-in networks' titles are the game's own words; any other advert keeps its own.
        std::string title = ad.title;
        for (const GameText* own : {&GameTexts::AdTitle, &GameTexts::AdTitleRewarded})
            if (title == own->english) title = GameTexts::get(services, *own);
        txtTitle->setText(title);
    }
    if (!txtCountdown) return;
    if (player->reachedEnd())
        txtCountdown->setText(
            GameTexts::get(services, ad.rewarded ? GameTexts::AdRewardEarned : GameTexts::AdOver));
    else
        txtCountdown->setText(
            GameTexts::get(services, ad.rewarded ? GameTexts::AdRewardInFm : GameTexts::AdEndsInFm, left));
}

}  // namespace game

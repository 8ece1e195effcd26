/*
 * Runs the rating prompt's buttons: one tries to open the store link, the other only closes the
 * prompt. A successful open hides the prompt and stores the rated mark, which onEnable reads at
 * later showings. A failed open leaves the prompt up and the mark unset.
 */
#include "game/rewards/RateUs.h"

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "game/data/GameTexts.h"
#include "game/events/EventStream.h"
#include "game/rewards/RewardRules.h"
#include "game/rewards/RewardServices.h"

namespace game {

std::string RateUs::storeUrl = std::string("market://details?id=") + RateUs::kDefaultPackage;

bool RateUs::allowedLink(const std::string& url) {
    if (!engine::UrlOpener::looksValid(url)) return false;
    return url.rfind("https://", 0) == 0 || url.rfind("market://", 0) == 0;
}

void RateUs::onEnable() {
    // Whoever opens it, a player who rated is not asked again.
    const engine::Services* services = scene()->services();
    if (services && services->prefs && RewardRules::rated(*services->prefs)) gameObject()->setActive(false);
}

void RateUs::btn_rate() {
    const engine::Services* services = scene()->services();
    bool opened = false;
    if (!allowedLink(storeUrl)) {
        engine::Log::error("Error : the store link \"{}\" is not an https or market link; not opened",
                           storeUrl);
    } else if (services && services->urlOpener) {
        opened = services->urlOpener->open(storeUrl);
    } else {
        engine::Log::error("Error : no way to open links here; the store page is {}", storeUrl);
    }
    RewardServices::click();
    if (!opened) {
        // Nothing is stored, so the prompt comes back when the player can rate.
        RewardServices::toast(GameTexts::get(services, GameTexts::RateStoreFailed));
        EventStream::ins->emit("rate", {{"result", "fail"}});
        return;
    }
    gameObject()->setActive(false);
    // RewardRules::rated compares with exactly 1, so another value would not count. Without a
    // preference store the prompt closes but nothing is remembered.
    if (services && services->prefs) services->prefs->setInt(RewardRules::kRateKey, 1);
    EventStream::ins->emit("rate", {{"result", "opened"}});
}

void RateUs::btn_cancel() {
    RewardServices::click();
    gameObject()->setActive(false);
}

}  // namespace game

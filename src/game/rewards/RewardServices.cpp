/*
 * Wraps the clock, localization, popups, sound, counters and ads so that reward screens can call
 * them without checking whether each exists. A missing service is answered with a fallback, such
 * as the system clock, the key itself or a log line, or the call is skipped. Events go straight to
 * EventStream::ins, which must therefore exist before a payout or video is reported. showVideo
 * joins several of these parts: it asks both ad networks, starts the video and records a success
 * before the caller's callback runs.
 */
#include "game/rewards/RewardServices.h"

#include <utility>

#include "engine/core.h"
#include "engine/platform.h"
#include "game/events/EventStream.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationPopup.h"
#include "game/services/PrimaryAdNetwork.h"
#include "game/services/SecondaryAdNetwork.h"
#include "game/services/SoundManager.h"
#include "game/ui/GemControl.h"
#include "game/ui/ResourceUtility.h"

namespace game {

const engine::DeviceClock& RewardServices::clock(const engine::Services* services) {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid when the caller lends no clock.
    static engine::SystemDeviceClock system;
    if (services && services->clock) return *services->clock;
    return system;
}

engine::LocalDateTime RewardServices::today(const engine::Services* services) {
    return clock(services).now();
}

std::string RewardServices::term(const engine::Services* services, const char* key) {
    if (services && services->localization) return services->localization->get(key);
    return key;
}

std::string RewardServices::termOr(const engine::Services* services, const std::string& key,
                                   const std::string& fallback) {
    // hasTerm is asked first, so a key the language lacks yields the fallback instead of whatever
    // get makes of it.
    if (services && services->localization && services->localization->hasTerm(key))
        return services->localization->get(key);
    return fallback;
}

void RewardServices::toast(const std::string& text) {
    if (NotificationPopup::ins)
        NotificationPopup::ins->onShowToast(text);
    else
        engine::Log::info("{}", text);
}

void RewardServices::dialog(const std::string& text) {
    if (NotificationPopup::ins)
        NotificationPopup::ins->onShow(text);
    else
        engine::Log::info("{}", text);
}

// onOk is handed to the popup. Without one the text is only logged and onOk never runs, so no
// essential step may depend on it.
void RewardServices::dialog(const std::string& text, std::function<void()> onOk) {
    if (NotificationPopup::ins)
        NotificationPopup::ins->onShow(text, std::move(onOk));
    else
        engine::Log::info("{}", text);
}

void RewardServices::giftPanel(std::string_view sprite, const std::string& num) {
    if (NotificationPopup::ins) NotificationPopup::ins->OnShowGiftSuccess(sprite, num);
    // The totals are updated even when there is no popup to show the gift.
    refreshCounters();
}

void RewardServices::click() {
    if (SoundManager::ins) SoundManager::ins->play_audioClick();
}

void RewardServices::refreshCounters() {
    if (GemControl::ins) GemControl::ins->UpdateTotal();
}

const char* RewardServices::currencySprite(GemType type) {
    return type == GemType::Gem ? "ui/icon_gem" : "ui/icon_coin";
}

// ResourceUtility's sprite wins; the switch is reached when that object is missing or gives an
// empty key.
std::string RewardServices::targetSprite(Target target) {
    if (ResourceUtility::ins) {
        const std::string& key = ResourceUtility::ins->GetSprAchievement(target);
        if (!key.empty()) return key;
    }
    switch (target) {
        case Target::Coin:
            return "ui/icon_coin";
        case Target::EnemyKill:
            return "ui/icon_arrow";
        case Target::BossKill:
            return "ui/icon_star";
        case Target::WatchVideo:
            return "ui/icon_video";
        case Target::Gem:
            return "ui/icon_gem";
        case Target::Spin:
            return "ui/icon_spin";
        case Target::LevelGame:
            return "ui/icon_play";
        case Target::UpgradeHero:
            return "ui/icon_plus";
        case Target::UpgradeWeapon:
            return "ui/icon_fire";
        case Target::UnlockHero:
            return "ui/icon_hero";
        case Target::UnlockWeapon:
            return "ui/icon_weapon";
    }
    return "ui/icon_achievements";
}

// The amounts are what was paid, the balances what it led to: 40 coins paid onto 100 are written
// as coins 40, coin 140.
void RewardServices::emitGift(const char* source, int coins, int gems, int coinBalance, int gemBalance) {
    EventStream::ins->emit(
        "gift",
        {{"source", source}, {"coins", coins}, {"gems", gems}, {"coin", coinBalance}, {"gem", gemBalance}});
}

void RewardServices::showVideo(const engine::Services* services, const char* placement,
                               std::function<void()> success, std::function<void()> fail) {
    auto* ads = AdsManager::Instance.get();
    const bool ready = ads && ((ads->secondaryAds && ads->secondaryAds->VideoIsReady()) ||
                               (ads->primaryAds && ads->primaryAds->videoReward_isReady()));
    // One ready network is enough to go on. In this branch neither success nor fail is called; the
    // player is told here instead.
    if (!ready) {
        EventStream::ins->emit("video", {{"placement", placement}, {"result", "fail"}});
        if (ads)
            ads->ShowVideoReward(nullptr, nullptr);  // the facade's "video not ready" toast
        else
            toast(term(services, "VIDEO_NOT_READY"));
        return;
    }
    // Copied because the callbacks may run after this call has returned, when the placement
    // pointer could be invalid.
    std::string where = placement;
    ads->ShowVideoReward(
        [where, success = std::move(success)] {
            EventStream::ins->emit("video", {{"placement", where}, {"result", "success"}});
            if (success) success();
        },
        [fail = std::move(fail)] {
            if (fail) fail();
        },
        // Either network's video that ended without its reward: network B has no `fail`.
        [where] {
            EventStream::ins->emit("video", {{"placement", where}, {"result", "closed"}});
        });
}

}  // namespace game

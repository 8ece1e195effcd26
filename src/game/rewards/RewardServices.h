#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core.h"
#include "engine/platform.h"
#include "game/core/Enums.h"

namespace game {

// What the reward popups share: today's date from the device clock, texts, the message service,
// the click, the sprites of the two currencies and the event stream's records of every payout and
// every video.
// The run's platform services come from the caller's scene (`scene()->services()`).
struct RewardServices {
    static engine::LocalDateTime today(const engine::Services* services);
    // The run's device clock, or the system's where the run lends none.
    static const engine::DeviceClock& clock(const engine::Services* services);
    // The localized text of a term (the key itself without a table).
    static std::string term(const engine::Services* services, const char* key);
    // The localized text of `key` when the language has it, else `fallback` (a content table's
    // own text, in the designers' language).
    static std::string termOr(const engine::Services* services, const std::string& key,
                              const std::string& fallback);
    static void toast(const std::string& text);
    static void dialog(const std::string& text);
    static void dialog(const std::string& text, std::function<void()> onOk);
    static void giftPanel(std::string_view sprite, const std::string& num);
    static void click();
    static void refreshCounters();
    static const char* currencySprite(GemType type);
    // The icon of an achievement's counter.
    static std::string targetSprite(Target target);

    // One line per payout: {"event":"gift","source":...,"coins","gems","coin","gem"} with the
    // balances after it.
    static void emitGift(const char* source, int coins, int gems, int coinBalance, int gemBalance);
    // A rewarded video for `placement`, its outcome written to the event stream ("success",
    // "closed" when it ended without its reward, "fail" when none could be shown).
    static void showVideo(const engine::Services* services, const char* placement,
                          std::function<void()> success, std::function<void()> fail = nullptr);
};

}  // namespace game

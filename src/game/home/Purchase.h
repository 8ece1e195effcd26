#pragma once
#include <functional>
#include <initializer_list>

#include "game/core/Enums.h"
#include "game/data/GameTexts.h"
#include "game/events/EventStream.h"

namespace game {

class DataHolder;

// One thing bought in a shop (a hero or a weapon, a level of one, coins for gems): the one way
// the shops take money. Pays the price, applies what it buys, stores the profile once in one
// transaction, writes one event and refreshes the counters. Paid and applied are stored together
// or not at all: a store that fails puts the profile back as it was, nothing paid and nothing
// bought, and the player is told; the event says so with "ok": false.
struct Purchase {
    enum class Result { done, notEnough, notStored };

    const char* event = "purchase";    // "purchase", "upgrade" or "exchange"
    GemType currency = GemType::Coin;  // what the price is paid in
    int price = 0;
    const GameText* notEnough = nullptr;  // the dialog when the balance is short (none when null)
    std::function<void()> apply;          // what the price buys, done to the profile in memory

    // `what` is the event's first fields (which thing, the level it reaches, what was paid); the
    // balances after it and the save's outcome follow. A short balance changes nothing.
    Result make(DataHolder& holder, std::initializer_list<EventField> what) const;

    static constexpr const char* kNotStored = GameTexts::ShopNotStored.english;
};

}  // namespace game

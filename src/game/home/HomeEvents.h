#pragma once
#include "game/events/EventStream.h"
#include "game/data/DataHolder.h"

namespace game {

// The shops' entries in the event stream: what was paid and the balances after, so a headless
// run shows what the shops did.
struct HomeEvents {
    static void balances(const char* event, std::initializer_list<EventField> fields) {
        if (!EventStream::ins->active()) return;
        EventStream::ins->emit(event, fields);
    }
    static int coin() { return DataHolder::ins ? DataHolder::ins->gameData.coin : 0; }
    static int gem() { return DataHolder::ins ? DataHolder::ins->gameData.gem : 0; }
};

}  // namespace game

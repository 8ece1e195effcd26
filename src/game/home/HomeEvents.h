#pragma once
#include "game/battle/BattleEvents.h"
#include "game/data/DataHolder.h"

namespace game {

// The shops' entries in the event stream: what was paid and the balances after, so a headless
// run shows what the shops did.
struct HomeEvents {
    static void balances(const char* event, std::initializer_list<BattleField> fields) {
        if (!BattleEvents::active()) return;
        BattleEvents::emit(event, fields);
    }
    static int coin() { return DataHolder::ins ? DataHolder::ins->gameData.coin : 0; }
    static int gem() { return DataHolder::ins ? DataHolder::ins->gameData.gem : 0; }
};

}  // namespace game

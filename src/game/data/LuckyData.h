#pragma once
#include <vector>

#include "game/core/Enums.h"

namespace game {

struct CellLucky {
    int numGift = 0;
    GemType giftType = GemType::Coin;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("numGift", self.numGift);
        v("giftType", self.giftType);
    }
};

// One stake of the wheel; a bet of 0 or less is paid by a rewarded video.
struct BetLucky {
    int bet = 0;
    std::vector<CellLucky> cells;  // in slot order

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("bet", self.bet);
        v("cells", self.cells);
    }
};

struct LuckyData {
    std::vector<BetLucky> bets;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("bets", self.bets);
    }

    static constexpr int kCells = 8;
    // The first stake with this bet, or nullptr.
    const BetLucky* GetBetLucky(int bet) const {
        for (auto& b : bets)
            if (b.bet == bet) return &b;
        return nullptr;
    }
};

}  // namespace game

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
    static constexpr int kCells = 8;

    std::vector<BetLucky> bets;
    // The wheel itself: the angle of each cell in degrees and its chance in percent (the chances
    // add up to 100), and the stakes of the bet buttons, left to right.
    std::vector<int> rotation_slot{0, 45, 90, 135, 180, 225, 270, 315};
    std::vector<int> percent{15, 2, 20, 5, 18, 10, 22, 8};
    std::vector<int> betButtons{0, 100, 500, 1000};

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("bets", self.bets);
        v("rotation_slot", self.rotation_slot);
        v("percent", self.percent);
        v("betButtons", self.betButtons);
    }

    // The first stake with this bet, or nullptr.
    const BetLucky* GetBetLucky(int bet) const {
        for (auto& b : bets)
            if (b.bet == bet) return &b;
        return nullptr;
    }
};

}  // namespace game

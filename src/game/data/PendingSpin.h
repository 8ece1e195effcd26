#pragma once
#include <optional>
#include <string>

#include "game/core/Enums.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class GameData;

// A wheel spin that is paid for and drawn but not yet paid out. It is stored with the stake (one
// transaction) when the wheel starts turning and cleared with the prize (another) when it stops,
// so a spin cut short by a kill is paid at the next start, exactly once.
struct PendingSpin {
    static constexpr const char* kKey = "pending_spin";

    int bet = 0;   // the stake paid (0: a video)
    int cell = 0;  // the cell drawn
    GemType giftType = GemType::Coin;
    int numGift = 0;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("bet", self.bet);
        v("cell", self.cell);
        v("giftType", self.giftType);
        v("numGift", self.numGift);
    }

    // Writes the spin under kKey (in the caller's transaction).
    bool store(engine::PreferenceStore& s) const;
    // The stored spin; none when there is none, or when what is there cannot be read (then
    // `error` says why, and it is left where it is).
    static std::optional<PendingSpin> read(const engine::PreferenceStore& s, std::string* error);
    static bool clear(engine::PreferenceStore& s);

    // The balance the prize goes to: coins or gems, paid directly (not counted as earned).
    int& balanceIn(GameData& profile) const;
    // Pays the prize into the profile in memory and stores the profile with the spin cleared,
    // in one transaction. When that cannot be stored the balance is put back as it was, so the
    // stored spin is still owed and is paid once, later. Returns whether it was stored.
    bool payOut(GameData& profile, engine::PreferenceStore& s) const;
};

}  // namespace game

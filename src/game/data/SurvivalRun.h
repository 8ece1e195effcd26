#pragma once

namespace game {

// A survival run: how long the hero stood (continues included) and how many enemies fell in it.
// The profile keeps the best one; a profile written before it was kept reads as no run yet.
struct SurvivalRun {
    int seconds = 0;
    int kills = 0;

    // Longer is better; of two runs as long, the one with more kills.
    bool beats(const SurvivalRun& other) const {
        return seconds != other.seconds ? seconds > other.seconds : kills > other.kills;
    }

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("seconds", self.seconds);
        v("kills", self.kills);
    }
};

}  // namespace game

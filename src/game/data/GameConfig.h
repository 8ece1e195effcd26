#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace game {

// Game-wide constants and the tiered sum behind every level curve.
struct GameConfig {
    static constexpr float PERCENT_BODY = 1.0f;
    static constexpr float PERCENT_HEAD = 2.0f;
    static constexpr float PERCENT_FOOT = 0.7f;
    static constexpr float PERCENT_COLOR = 0.8f;
    static constexpr float PERCENT_OTHER = 0.5f;
    static constexpr float ARROW_FORCE_MAX = 12.0f;
    static constexpr float ARROW_FORCE_MIN = 0.35f;
    static constexpr int NUM_ENEMY = 8;
    static constexpr std::chrono::seconds TIME_GET_FREE_SPIN = std::chrono::hours(4);
    // What one gem gives at the exchange.
    static constexpr int COINS_PER_GEM = 100;

    // Sum over levels i = 0 .. level-1 of addPoint[min(i / 10, 9)]: each entry is the gain of
    // each level of its tier of ten, and every level past 90 gains the last entry. A level of 0 or
    // less gives 0. Saturates at the int limits; a short array repeats its last entry.
    static int getPoint(int level, const std::vector<int>& addPoint);

    // Digit grouping with '.': "1234567" -> "1.234.567". Any text is accepted.
    static std::string formatCoin(const std::string& coin);
};

}  // namespace game

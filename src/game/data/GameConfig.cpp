#include "game/data/GameConfig.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

int GameConfig::getPoint(int level, const std::vector<int>& addPoint) {
    if (level <= 0 || addPoint.empty()) return 0;
    // Tier by tier instead of level by level: a level near the int limit costs nine steps.
    int64_t sum = 0;
    const int lastTier = 9;
    for (int t = 0; t <= lastTier; ++t) {
        int64_t first = int64_t(t) * 10;
        if (first >= level) break;
        int64_t end = t == lastTier ? int64_t(level) : std::min<int64_t>(first + 10, level);
        int64_t entry = addPoint[std::min<size_t>(size_t(t), addPoint.size() - 1)];
        sum += (end - first) * entry;  // |sum| < 2^31 * 2^31 * 10 fits in 64 bits
    }
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return int(sum);
}

std::string GameConfig::formatCoin(const std::string& coin) {
    std::string text = coin;
    std::string suffix;
    while (text.size() > 3) {
        suffix = text.substr(text.size() - 3) + "." + suffix;
        text.erase(text.size() - 3);
    }
    std::string joined = text + "." + suffix;
    joined.pop_back();  // the trailing '.'
    return joined;
}

}  // namespace game

#pragma once
#include <string>

namespace game {

// Compact display of an amount: 999 stays 999, 1250 shows 1.2K, 25400000 shows 25.4M. One decimal,
// truncated, never rounded.
struct FormatCoin {
    static std::string NumberDisplay(int num);
};

}  // namespace game

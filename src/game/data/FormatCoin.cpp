/*
 * Shortens an amount by integer division, so 1999 becomes 1.9K and not 2.0K; negative amounts are
 * printed in full.
 */
#include "game/data/FormatCoin.h"

#include <fmt/format.h>

namespace game {

std::string FormatCoin::NumberDisplay(int num) {
    if (num <= 999) return std::to_string(num);
    if (num <= 999999) return fmt::format("{}.{}K", num / 1000, (num / 100) % 10);
    if (num <= 999999999) return fmt::format("{}.{}M", num / 1000000, (num / 100000) % 10);
    return fmt::format("{}.{}B", num / 1000000000, (num / 100000000) % 10);
}

}  // namespace game

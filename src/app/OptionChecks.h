#pragma once
// Checks of number options shared by the game's command line and the balance sweep's: each
// refuses what the parser would otherwise take quietly.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core.h"

namespace app {

// A seed: a whole number from 0 that fits 64 bits. Past the type the parser would keep the
// largest value, and a minus sign would wrap round.
inline CLI::Validator seedNumber() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 20)
                return engine::quotedKey(s) + " is not a whole number from 0";
            errno = 0;
            std::strtoull(s.c_str(), nullptr, 10);
            if (errno == ERANGE)
                return s + " is too large (at most " + std::to_string(std::numeric_limits<uint64_t>::max()) +
                       ")";
            return {};
        },
        "S");
}

// A real number from `lo` to `hi`. nan and the infinities are refused by name: a range check
// alone lets nan through (it compares false both ways), and the physics then asserts on it.
inline CLI::Validator realNumber(double lo, double hi, const char* what) {
    return CLI::Validator(
        [lo, hi, what](std::string& s) -> std::string {
            char* end = nullptr;
            const double v = s.empty() ? 0.0 : std::strtod(s.c_str(), &end);
            if (s.empty() || !end || *end != '\0' || !std::isfinite(v))
                return engine::quotedKey(s) + " is not a number";
            if (v < lo || v > hi) return s + " is not " + what;
            return {};
        },
        "X");
}

}  // namespace app

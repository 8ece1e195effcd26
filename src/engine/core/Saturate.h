#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// Money and counters never wrap: additions clamp at the int limits.
inline int32_t satAdd(int32_t a, int32_t b) {
    int64_t r = int64_t(a) + int64_t(b);
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}
inline int32_t satSub(int32_t a, int32_t b) {
    int64_t r = int64_t(a) - int64_t(b);
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}
inline int32_t satMul(int32_t a, int32_t b) {
    int64_t r = int64_t(a) * int64_t(b);
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}
// Float to int the way the game truncates damage: toward zero, clamped to the int range.
inline int32_t truncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

}  // namespace engine

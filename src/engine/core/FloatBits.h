#pragma once
#include <cstdint>
#include <cstring>

namespace engine {

// A float's bits, for comparisons that must tell -0 from 0 and see a NaN as itself; what
// std::bit_cast gives, which libc++ 13 (the WebAssembly build's) lacks.
inline uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace engine

#pragma once
#include <cassert>
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace engine {

// Seeded uniform draws. An int draw in [a, b) returns a when b <= a; a real draw in [a, b]
// may return either bound.
//
// The generator's output is fixed bit for bit by the C++ standard, but the standard library's
// distributions and std::shuffle are not, and libstdc++ and libc++ (the browser build) turn the
// same bits into other numbers. Every draw here is made from the generator's bits by our own
// arithmetic, so a seed plays the same course on every standard library.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }

    // 32 bits: the high half of one generator output.
    uint32_t bits32() { return uint32_t(gen_() >> 32); }

    // Uniform in [0, n), n >= 1, without bias: Lemire's multiply-and-reject. The high word of
    // bits * n is the draw; the few low words below 2^32 mod n would favour some results and are
    // drawn again.
    uint32_t below(uint32_t n) {
        assert(n >= 1);
        uint64_t m = uint64_t(bits32()) * n;
        if (uint32_t(m) < n) {
            const uint32_t reject = uint32_t(0u - n) % n;
            while (uint32_t(m) < reject) m = uint64_t(bits32()) * n;
        }
        return uint32_t(m >> 32);
    }

    int range(int a, int b) {
        if (b <= a) return a;
        // The span fits 32 unsigned bits even from INT_MIN to INT_MAX; the sum wraps back into
        // [a, b) and converts to int exactly.
        const uint32_t span = uint32_t(b) - uint32_t(a);
        return int(uint32_t(a) + below(span));
    }

    float range(float a, float b) {
        if (b <= a) return a;
        // Inclusive of both bounds: a point of the 2^24 grid of [0, 1], both ends among them.
        const float t = float(below((1u << 24) + 1)) * 0x1p-24f;
        const float v = a + (b - a) * t;
        // The rounding of b - a may carry the top of the grid just past b.
        return v > b ? b : v;
    }
    float value01() { return range(0.f, 1.f); }

    // Fisher-Yates with our own index draw (std::shuffle orders differently per library).
    template <class It>
    void shuffle(It first, It last) {
        auto n = std::distance(first, last);
        assert(n <= 0 || uint64_t(n) <= UINT32_MAX);
        for (; n > 1; --n) {
            const auto j = below(uint32_t(n));
            using std::swap;
            swap(first[n - 1], first[j]);
        }
    }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seeded uniform draws. An int draw in [a, b) returns a when b <= a; a real draw in [a, b]
// may return either bound.
class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    int range(int a, int b) {
        if (b <= a) return a;
        // Draw on 64 bits so that the span never overflows.
        std::uniform_int_distribution<int64_t> d(a, int64_t(b) - 1);
        return int(d(gen_));
    }
    float range(float a, float b) {
        if (b <= a) return a;
        // Inclusive of both bounds: draw on a 2^24 grid of [0, 1].
        std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
        float t = float(d(gen_)) / float(1u << 24);
        return a + (b - a) * t;
    }
    float value01() { return range(0.f, 1.f); }
    std::mt19937_64& generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine

#pragma once
#include "engine/core.h"
#include "engine/runtime.h"

namespace game {

// The game's two kinds of random draw, from the run's seeded generator:
// an integer in [a, b) (a when b <= a) and a real in [a, b], either bound included.
inline int randomInt(int a, int b) { return engine::Runtime::get().random.range(a, b); }
// A pair whose first bound is the larger is still a draw between the two.
inline float randomFloat(float a, float b) {
    return b < a ? engine::Runtime::get().random.range(b, a) : engine::Runtime::get().random.range(a, b);
}

}  // namespace game

#pragma once
#include "engine/core.h"

namespace game {

// The game's two kinds of random draw, from the run's seeded generator (Component::random()):
// an integer in [a, b) (a when b <= a) and a real in [a, b], either bound included.
inline int randomInt(engine::Random& draws, int a, int b) { return draws.range(a, b); }
// A pair whose first bound is the larger is still a draw between the two.
inline float randomFloat(engine::Random& draws, float a, float b) {
    return b < a ? draws.range(b, a) : draws.range(a, b);
}

}  // namespace game

/*
 * Maps a tween's linear progress to the share of the way covered, one closed formula per curve. It
 * keeps no state, so equal inputs give equal results.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float ease(Ease curve, float t) {
    // Outside [0, 1] the circular curves would take the square root of a negative number, so
    // progress is limited first.
    t = std::clamp(t, 0.f, 1.f);
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2.f - t);
        case Ease::QuadInOut:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump where the formula changes.
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::CubicOut: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::SineInOut:
            return 0.5f - 0.5f * pmath::cos(kPi * t);
        case Ease::CircIn:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::CircOut: {
            float u = t - 1.f;
            return std::sqrt(1.f - u * u);
        }
        case Ease::CircInOut: {
            if (t < 0.5f) {
                float u = 2.f * t;
                return 0.5f * (1.f - std::sqrt(1.f - u * u));
            }
            float u = 2.f * t - 2.f;
            return 0.5f * (std::sqrt(1.f - u * u) + 1.f);
        }
        case Ease::ExpoOut:
            // 2^-10 short of 1 at the end by the formula; the end is exact by definition.
            return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::BackOut: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1.f;
            float u = t - 1.f;
            // At t = 0.5, u is -0.5 and the sum is about 1 - 0.338 + 0.425 = 1.088, past the end;
            // at t = 1 both terms vanish.
            return 1.f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine

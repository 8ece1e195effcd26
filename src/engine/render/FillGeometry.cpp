/*
 * Turns a fill setting into triangles in the unit square: a quad for whole and straight fills, a
 * fan around the centre for radial ones.
 */
#include "engine/render/FillGeometry.h"

#include <cmath>

namespace engine {
namespace {

void quad(Vec2 lo, Vec2 hi, std::vector<Vec2>& out) {
    out.push_back({lo.x, lo.y});
    out.push_back({hi.x, lo.y});
    out.push_back({hi.x, hi.y});
    out.push_back({lo.x, lo.y});
    out.push_back({hi.x, hi.y});
    out.push_back({lo.x, hi.y});
}

// Where a ray from the centre at `deg` leaves the unit square.
Vec2 edgePoint(float deg) {
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    // Scales the longer component to 0.5, half the square's side: 45 degrees gives the corner (1,
    // 1).
    float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * k, 0.5f + s * k};
}

}  // namespace

void appendFillTriangles(ImageFill type, ImageFillMethod method, int origin, float amount, bool clockwise,
                         std::vector<Vec2>& out) {
    if (type == ImageFill::Simple || amount >= 1.f) {
        quad({0, 0}, {1, 1}, out);
        return;
    }
    // Written as a negation so that NaN also draws nothing.
    if (!(amount > 0.f)) return;
    switch (method) {
        case ImageFillMethod::Horizontal:
            if (origin == 1)
                quad({1 - amount, 0}, {1, 1}, out);
            else
                quad({0, 0}, {amount, 1}, out);
            return;
        case ImageFillMethod::Vertical:
            if (origin == 1)
                quad({0, 1 - amount}, {1, 1}, out);
            else
                quad({0, 0}, {1, amount}, out);
            return;
        case ImageFillMethod::Radial360: {
            static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
            // Wraps any origin into 0..3, negative ones too: -1 becomes 3.
            float start = kStart[(origin % 4 + 4) % 4];
            float dir = clockwise ? -1.f : 1.f;
            float sweep = amount * 360.f;
            Vec2 centre{0.5f, 0.5f};
            float at = 0.f;  // degrees swept so far
            Vec2 prev = edgePoint(start);
            // Each step ends at a corner or at the sweep's end, so no triangle cuts a corner off.
            // A clockwise quarter from the bottom starts at -90, steps 45 to the corner (0, 0),
            // then 45 to (0, 0.5): two triangles.
            while (at < sweep) {
                // The next corner along the sweep (corners sit at 45 + k * 90 degrees).
                float a = start + dir * at;
                float toCorner;
                if (dir > 0)
                    toCorner = 90.f - std::fmod(std::fmod(a - 45.f, 90.f) + 90.f, 90.f);
                else
                    toCorner = std::fmod(std::fmod(a - 45.f, 90.f) + 90.f, 90.f);
                // Standing on a corner, the distance can come out as 0; without a full 90 the loop
                // would not advance.
                if (toCorner < 1e-4f) toCorner = 90.f;
                float step = std::min(toCorner, sweep - at);
                at += step;
                Vec2 next = edgePoint(start + dir * at);
                // The points wind the way the sweep turns, so a clockwise fill winds opposite to
                // quad().
                out.push_back(centre);
                out.push_back(prev);
                out.push_back(next);
                prev = next;
            }
            return;
        }
    }
}

}  // namespace engine

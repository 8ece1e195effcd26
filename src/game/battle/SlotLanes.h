#pragma once
// How far the platform of each enemy slot may travel up and down without its picture, or the
// enemy standing on it, ever meeting another slot's platform or enemy. Slots close in x share a
// column; the free height between two of them is split evenly, so two platforms moving at once
// still keep apart. A slot with no neighbour above or below keeps the field's own bound there, or
// its ceiling (what is drawn over it) when that is lower. Given which slots are `present` (the
// ones a wave fills), only those share: a platform alone in its column has the column's height.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core.h"
#include "engine/render.h"

namespace game {

struct SlotLane {
    float min = -1e9f;  // lowest height the platform's top may reach
    float max = 1e9f;   // highest
};

struct SlotFootprint {
    float platformHalfWidth = 1.1f;  // the widest look's picture
    float platformHang = 1.2f;       // how far the deepest look's picture reaches below its top
    float figureHalfWidth = 0.6f;    // the enemy standing on it
    float figureHeight = 2.85f;      // feet to the top of the head of the tallest kind, with a little room
};

// The platform part of the footprint from the looks' own pictures (their size and pivot, the top
// being where the feet stand); the defaults where there are no looks.
inline SlotFootprint footprintOfLooks(const std::vector<const engine::Sprite*>& looks) {
    SlotFootprint f;
    float half = 0.f, hang = 0.f;
    for (const engine::Sprite* s : looks) {
        if (!s) continue;
        const engine::Vec2 size = s->size();
        half = std::max({half, s->pivot.x * size.x, (1.f - s->pivot.x) * size.x});
        hang = std::max(hang, s->pivot.y * size.y);
    }
    if (half > 0.f) f.platformHalfWidth = half;
    if (hang > 0.f) f.platformHang = hang;
    return f;
}

template <size_t N>
std::array<SlotLane, N> slotLanes(const std::array<engine::Vec2, N>& slots, const SlotFootprint& f,
                                  float fieldMin, float fieldMax,
                                  const std::array<float, N>* ceilings = nullptr,
                                  const std::array<bool, N>* present = nullptr) {
    std::array<SlotLane, N> lanes;
    for (size_t i = 0; i < N; ++i) {
        const float top = ceilings ? std::min(fieldMax, (*ceilings)[i]) : fieldMax;
        lanes[i] = {std::min(fieldMin, slots[i].y), std::max(top, slots[i].y)};
    }
    for (size_t i = 0; i < N; ++i)
        for (size_t j = 0; j < N; ++j) {
            if (i == j || slots[j].y < slots[i].y || (slots[j].y == slots[i].y && j < i)) continue;
            if (present && !((*present)[i] && (*present)[j])) continue;
            // j stands above i: what of i's must stay under what of j's picture.
            const float dx = std::abs(slots[j].x - slots[i].x);
            float need = 0.f;
            if (dx < 2.f * f.platformHalfWidth) need = std::max(need, f.platformHang);
            if (dx < f.figureHalfWidth + f.platformHalfWidth)
                need = std::max(need, f.figureHeight + f.platformHang);
            if (dx < 2.f * f.figureHalfWidth) need = std::max(need, f.figureHeight);
            if (need <= 0.f) continue;
            const float gap = std::max(0.f, slots[j].y - slots[i].y - need);
            lanes[i].max = std::min(lanes[i].max, slots[i].y + 0.5f * gap);
            lanes[j].min = std::max(lanes[j].min, slots[j].y - 0.5f * gap);
        }
    return lanes;
}

}  // namespace game

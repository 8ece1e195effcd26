#pragma once
// How far the platform of each enemy slot may travel up and down without its rectangle, or the
// enemy standing on it, ever meeting another slot's platform or enemy. Slots close in x share a
// column; the free height between two of them is split evenly, so two platforms moving at once
// still keep apart. A slot with no neighbour above or below keeps the field's own bound there.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/core.h"

namespace game {

struct SlotLane {
    float min = -1e9f;  // lowest height the platform's top may reach
    float max = 1e9f;   // highest
};

struct SlotFootprint {
    float platformHalfWidth = 1.05f;  // the widest look
    float platformThickness = 0.4f;   // its collider, below its top
    float figureHalfWidth = 0.6f;     // the enemy standing on it
    float figureHeight = 2.6f;        // feet to the top of the head of the tallest kind, with a little room
};

template <size_t N>
std::array<SlotLane, N> slotLanes(const std::array<engine::Vec2, N>& slots, const SlotFootprint& f,
                                  float fieldMin, float fieldMax) {
    std::array<SlotLane, N> lanes;
    for (size_t i = 0; i < N; ++i)
        lanes[i] = {std::min(fieldMin, slots[i].y), std::max(fieldMax, slots[i].y)};
    for (size_t i = 0; i < N; ++i)
        for (size_t j = 0; j < N; ++j) {
            if (i == j || slots[j].y < slots[i].y || (slots[j].y == slots[i].y && j < i)) continue;
            // j stands above i: what of i's must stay under what of j's.
            const float dx = std::abs(slots[j].x - slots[i].x);
            float need = 0.f;
            if (dx < 2.f * f.platformHalfWidth) need = std::max(need, f.platformThickness);
            if (dx < f.figureHalfWidth + f.platformHalfWidth)
                need = std::max(need, f.figureHeight + f.platformThickness);
            if (dx < 2.f * f.figureHalfWidth) need = std::max(need, f.figureHeight);
            if (need <= 0.f) continue;
            const float gap = std::max(0.f, slots[j].y - slots[i].y - need);
            lanes[i].max = std::min(lanes[i].max, slots[i].y + 0.5f * gap);
            lanes[j].min = std::max(lanes[j].min, slots[j].y - 0.5f * gap);
        }
    return lanes;
}

}  // namespace game

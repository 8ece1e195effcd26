#pragma once
#include <cstdint>

namespace engine {

// Easing curves: map a tween's linear progress t in [0, 1] to the share of the way covered.
// Every curve starts at 0 and ends at exactly 1; BackOut overshoots a little before settling.
enum class Ease : uint8_t {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicOut,
    SineInOut,
    CircIn,
    CircOut,
    CircInOut,
    ExpoOut,
    BackOut,  // the "pop" of a scale that grows a bit past its size and settles
    // What a tween uses when none is chosen: a quick start that lands softly.
    Default = ExpoOut,
};

float ease(Ease curve, float t);

}  // namespace engine

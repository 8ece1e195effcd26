#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Fonts.h"

namespace engine {

struct Sprite;

// How much of an image shows: all of it (Simple), or `amount` of it (Filled) swept by a method.
enum class ImageFill : uint8_t { Simple, Filled };
// Horizontal from the left (origin 0) or right (1), Vertical from the bottom (0) or top (1),
// Radial360 from the middle of the bottom (0), right (1), top (2) or left (3) edge.
enum class ImageFillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// A sprite (or a plain colour without one) over the item's rectangle.
struct ImageItem {
    const Sprite* sprite = nullptr;
    ImageFill fill = ImageFill::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fitted inside the rectangle, centred, at the sprite's shape
};

// A run of UTF-8 text inside the item's rectangle. The drawer keeps its rasterised texture under
// `key` until `version` (or the wrap width, or the column) changes, so an unchanged label costs
// no rendering; `text` need only stay valid while the item is drawn.
struct TextItem {
    uint64_t key = 0;
    uint64_t version = 0;
    std::string_view text;
    int fontSize = 28;  // logical pixels
    Fonts::Face face = Fonts::Face::Regular;
    uint8_t column = 1;   // 0 left, 1 centre, 2 right
    uint8_t row = 1;      // 0 top, 1 middle, 2 bottom
    bool wrap = false;    // at the rectangle's width; otherwise one line, overflowing sideways
    bool shadow = false;  // a soft dark copy behind the glyphs
    bool fit = false;     // one line wider than the rectangle: drawn scaled down to its width
};

// One thing a renderer of kind Items (the UI's canvases) hands the drawer, in drawing order
// (later on top). Its space is field pixels with y up (origin bottom left of the logical
// field); `matrix` takes the item's own space there, and `lo`..`hi` is its rectangle in its own
// space. A clipped item shows only inside clipLo..clipHi (field pixels, rounded outwards to
// whole screen pixels).
struct DrawItem {
    enum class Kind : uint8_t { Image, Text };
    Kind kind = Kind::Image;
    bool clipped = false;
    Vec2 clipLo, clipHi;
    Color color = Color::white();
    Affine2 matrix;
    Vec2 lo, hi;
    ImageItem image;
    TextItem text;
};

}  // namespace engine

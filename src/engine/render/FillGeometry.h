#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawItems.h"

namespace engine {

// The visible part of an image as triangles in its unit square (0,0 bottom left .. 1,1 top
// right), three points per triangle, appended to `out`. A Simple image, or a Filled one at
// amount 1, is the whole square; amount 0 gives nothing. A radial fill sweeps from the middle
// of its origin edge by fillAmount x 360 degrees (clockwise unless told otherwise), exact at
// the rectangle's corners.
void appendFillTriangles(ImageFill type, ImageFillMethod method, int origin, float amount, bool clockwise,
                         std::vector<Vec2>& out);

}  // namespace engine

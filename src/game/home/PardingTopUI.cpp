/*
 * On awake, checks the main camera's pixel size and sets the top offset of the listed panels if
 * the screen is tall.
 */
#include "game/home/PardingTopUI.h"

#include "engine/render.h"
#include "engine/ui.h"

namespace game {

bool PardingTopUI::isTall(int pixelWidth, int pixelHeight) {
    // The width test guards the division; 1080 x 2400 gives 2.22 and passes.
    return pixelWidth > 0 && float(pixelHeight) / float(pixelWidth) > kTallRatio;
}

void PardingTopUI::apply(int pixelWidth, int pixelHeight) {
    if (!isTall(pixelWidth, pixelHeight)) return;
    for (auto* r : rects)
        if (r) r->setOffsetMax({0.f, float(pixel_pardingTop)});
}

void PardingTopUI::awake() {
    if (engine::Camera* cam = engine::Camera::main(*scene())) apply(cam->pixelWidth(), cam->pixelHeight());
}

}  // namespace game

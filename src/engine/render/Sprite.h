#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// An image that renderers and UI images show. Sprites are owned by the SpriteRegistry and live
// for the whole run, so renderers keep plain pointers to them.
struct Sprite {
    std::string key;        // "hero0/dau"
    std::string assetName;  // "dau": what the game compares
    std::string path;       // the file it comes from; empty for a placeholder
    int width = 64;         // pixels of the source image
    int height = 64;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left
    float pixelsPerUnit = 100.f;
    bool placeholder = false;  // the file was missing or unreadable: drawn as a marked box

    const std::string& name() const { return assetName; }
    // Size in world units.
    Vec2 size() const { return {float(width) / pixelsPerUnit, float(height) / pixelsPerUnit}; }
};

}  // namespace engine

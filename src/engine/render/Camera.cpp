/*
 * Maps between world units and logical pixels through one matrix, and lists the camera in its
 * scene's registry while enabled so that main() can find it.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Camera::~Camera() {
    // Still set only if onDisable() has not cleared it; the registry must not keep a pointer to a
    // dead camera.
    if (registry_) registry_->remove(this);
}

void Camera::onEnable() {
    registry_ = scene()->renderers();
    if (registry_) registry_->add(this);
}

void Camera::onDisable() {
    if (registry_) registry_->remove(this);
    registry_ = nullptr;
}

Camera* Camera::main(const Scene& scene) {
    return scene.renderers() ? scene.renderers()->mainCamera() : nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

// On a 1280 x 720 field at size 5.625, k is 64; with the camera at the origin, world (1, 1) lands
// on pixel (640 + 64, 360 - 64) = (704, 296).
Affine2 Camera::worldToScreen() const {
    Vec2 c = transform()->position().xy();
    float k = pixelsPerUnit();
    float hw = float(pixelWidth()) * 0.5f, hh = float(pixelHeight()) * 0.5f;
    return {k, 0, 0, -k, hw - c.x * k, hh + c.y * k};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 w = worldToScreen().inverse().apply(screen.xy());
    return {w.x, w.y, 0.f};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 s = worldToScreen().apply(world.xy());
    return {s.x, s.y, 0.f};
}

void Camera::worldViewRect(Vec2& min, Vec2& max) const {
    Vec2 c = transform()->position().xy();
    float hh = orthographicSize_, hw = hh * aspect();
    min = {c.x - hw, c.y - hh};
    max = {c.x + hw, c.y + hh};
}

}  // namespace engine

#include "game/battle/FieldKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/render.h"
#include "engine/ui.h"
#include "game/battle/GameManager.h"

namespace game {

bool FieldKeys::fieldOpen() const {
    for (const engine::GameObject* p : panels)
        if (p && p->activeInHierarchy()) return false;
    return true;
}

void FieldKeys::aimBy(engine::InputSurface& field) {
    surface = &field;
    field.onPointerDown.addListener([this](engine::Vec2 world) {
        if (!drawing_) gm->aimDown(world);
    });
    field.onPointerDrag.addListener([this](engine::Vec2 world) {
        if (!drawing_) gm->aimDrag(world);
    });
    field.onPointerUp.addListener([this](engine::Vec2) {
        if (!drawing_) gm->aimUp();
    });
}

engine::Vec2 FieldKeys::origin() const {
    const engine::Vec3 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0.f};
    if (engine::Camera* cam = engine::Camera::main(*scene())) return cam->screenToWorldPoint(centre).xy();
    return {};
}

// The drag that gives the angle and force: back and down from the press point, a third of the
// force long, as a hand would pull. Measured from where the press landed, not from the screen's
// centre now: a shaking camera would bend the aim.
void FieldKeys::dragTo() {
    const float a = angle_ * engine::kDeg2Rad;
    gm->aimDrag(gm->pressPoint() +
                engine::Vec2(-engine::pmath::sin(a), engine::pmath::cos(a)) * (force_ / 3.f));
}

void FieldKeys::tryDraw() {
    if (drawing_ || !gm || (surface && surface->pressed())) return;
    // The keys' own last values when theirs was the last shot: the drag they make reads back a
    // hair off, and draws would creep.
    const bool ours = gm->lastShotAngle() == releasedAs_.x && gm->lastShotForce() == releasedAs_.y;
    const float angle = std::clamp(ours ? released_.x : gm->lastShotAngle(), kAngleMin, kAngleMax);
    const float force = std::clamp(ours ? released_.y : gm->lastShotForce(), kForceMin, kForceMax);
    if (!gm->aimDown(origin())) return;
    drawing_ = true;
    angle_ = angle;
    force_ = force;
    for (Arrow& a : arrows_) a.heldFor = 0.f;
    dragTo();
}

void FieldKeys::release() {
    drawing_ = false;
    gm->aimUp();
    released_ = {angle_, force_};
    releasedAs_ = {gm->lastShotAngle(), gm->lastShotForce()};
}

void FieldKeys::nudge(const Arrow& a, float amount) {
    float& v = a.turnsAngle ? angle_ : force_;
    const float lo = a.turnsAngle ? kAngleMin : kForceMin, hi = a.turnsAngle ? kAngleMax : kForceMax;
    v = std::clamp(v + a.sign * amount, lo, hi);
}

bool FieldKeys::fieldKey(const engine::KeyEvent& e) {
    if (e.key == UiFocus::kSpace) {
        if (e.down) {
            wantDraw_ = true;
            tryDraw();
        } else {
            wantDraw_ = false;
            if (drawing_) release();
        }
        return true;
    }
    for (Arrow& a : arrows_) {
        if (e.key != a.key) continue;
        // A repeat of a held arrow is the hold itself, counted in update.
        if (e.down && !a.held && drawing_) {
            nudge(a, a.turnsAngle ? kAngleTap : kForceTap);
            dragTo();
        }
        a.held = e.down;
        a.heldFor = 0.f;
        return true;
    }
    return false;
}

void FieldKeys::update() {
    showHint();
    if (drawing_ && gm && !(gm->views().dotStart && gm->views().dotStart->activeSelf())) {
        // The attempt ended under the bow and took the aim away.
        drawing_ = false;
    }
    const engine::Input* input = scene()->input();
    const bool spaceHeld = input && input->keyHeld(UiFocus::kSpace);
    const float dt = deltaTime();
    if (!spaceHeld) {
        // Let go while a popup had the keys: the shot leaves once the battle runs again.
        wantDraw_ = false;
        if (drawing_ && dt > 0.f) release();
    }
    if (!drawing_) {
        if (wantDraw_) tryDraw();
        return;
    }
    bool moved = false;
    for (Arrow& a : arrows_) {
        if (a.held && !(input && input->keyHeld(a.key))) a.held = false;
        if (!a.held || dt <= 0.f) continue;
        a.heldFor += dt;
        if (a.heldFor <= kHoldDelay) continue;
        nudge(a, (a.turnsAngle ? kAngleRate : kForceRate) * std::min(dt, a.heldFor - kHoldDelay));
        moved = true;
    }
    if (moved) dragTo();
}

void FieldKeys::showHint() {
    const engine::Input* input = scene()->input();
    const int device = input ? int(input->lastDevice()) : 0;
    if (!hint || device == hintShown_ || hints[size_t(device)].empty()) return;
    hintShown_ = device;
    hint->setText(hints[size_t(device)]);
}

}  // namespace game

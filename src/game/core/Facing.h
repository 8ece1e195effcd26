#pragma once
#include "engine/scene.h"

namespace game {

// A combatant faces right (the hero) when its world horizontal scale is positive and left
// (enemies) when it is negative; every side-dependent rule asks this.
inline bool facesRight(const engine::Transform& t) { return t.lossyScale().x > 0.f; }
inline float facingSign(const engine::Transform& t) { return facesRight(t) ? 1.f : -1.f; }

}  // namespace game

#pragma once
// Small shared steps of the battle's actors (not a component).
#include "engine/core.h"

namespace engine {
class Rigidbody2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

enum class BodyParts : int32_t;

namespace actor {

// Physics layers of the battle's actors: ragdoll parts touch neither each other nor coins.
constexpr int kLayerRagdoll = 8;
constexpr int kLayerCoin = 9;

void makeStatic(engine::Rigidbody2D* rb);
void makeDynamic(engine::Rigidbody2D* rb);
// An ordinary (continuous) force and torque, applied during the next step only.
void push(engine::Rigidbody2D* rb, engine::Vec2 force, float torque);

void setActive(engine::GameObject* o, bool active);
bool isActive(const engine::GameObject* o);
// Detaches keeping the drawn pose.
void detach(engine::Transform* t);

const char* partName(BodyParts part);

// Ends every tween of this object and of everything under it, without their completions.
void cancelTweens(engine::GameObject* root);

}  // namespace actor
}  // namespace game

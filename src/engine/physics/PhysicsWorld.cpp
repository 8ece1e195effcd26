#include "engine/physics/PhysicsWorld.h"

namespace engine {
void PhysicsWorld::step(float) {}
}  // namespace engine

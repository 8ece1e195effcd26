#include "engine/anim/Animator.h"

namespace engine {
void Animator::tick(float) {}
}  // namespace engine

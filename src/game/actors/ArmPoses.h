#pragma once
#include <vector>

#include "engine/core.h"

namespace engine {
class Transform;
}

namespace game {

// A combatant's drawn-back poses, from the character rig file (resolved to the combatant's own
// parts when it is built): what archeryDown puts back before each shot or throw.
struct ArmPoses {
    // One part of a pose; what the pose does not set stays as it is.
    struct Part {
        engine::Transform* part = nullptr;
        bool setsPosition = false;
        engine::Vec3 localPosition;
        bool setsRotation = false;
        float localRotation = 0.f;
    };
    // The bow hand (arrowParrent) back in the bow arm, and each loaded arrow on the string.
    engine::Vec3 bowPosition;
    float bowRotation = 0.f;
    engine::Vec3 arrowNock;
    // With an axe or a spear: the arms drawn back, in order, and the weapon in the throwing hand.
    std::vector<Part> throwParts;
    engine::Vec3 heldPosition;
    float heldRotation = 0.f;
    // What an enemy adds to the throw pose when its routine draws back (the head tilted, the
    // front thigh straight), after the parts above.
    std::vector<Part> enemyThrowParts;

    // Sets each part as written, in order.
    static void apply(const std::vector<Part>& parts);
};

}  // namespace game

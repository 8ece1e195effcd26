/*
 * Writes local poses in list order, so a later entry for the same part wins; entries without a
 * part are skipped.
 */
#include "game/actors/ArmPoses.h"

#include "engine/scene.h"

namespace game {

void ArmPoses::apply(const std::vector<Part>& parts) {
    for (const Part& p : parts) {
        if (!p.part) continue;
        if (p.setsPosition) p.part->setLocalPosition(p.localPosition);
        if (p.setsRotation) p.part->setLocalRotation(p.localRotation);
    }
}

}  // namespace game

/*
 * Stores a part's local pose and parent, and restores them when asked.
 */
#include "game/actors/ObjBase.h"

#include "engine/scene.h"

namespace game {

void ObjBase::record() {
    auto* t = transform();
    _localPosition = t->localPosition();
    _localRotation = engine::Vec3(0.f, 0.f, t->localRotation());
    _localScale = t->localScale();
    parrent = t->parent();
    recorded_ = true;
}

void ObjBase::onReset() {
    if (!recorded_) record();
    auto* t = transform();
    // The parent comes first, because the local values below are relative to it.
    if (t->parent() != parrent) t->setParent(parrent, true);
    t->setLocalPosition(_localPosition);
    t->setLocalScale(_localScale);
    t->setLocalRotation(_localRotation.z);
}

}  // namespace game

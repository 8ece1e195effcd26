/*
 * Thin helpers over bodies, objects and transforms that let actors pass parts which may be unset:
 * on a null pointer each one does nothing, or answers false.
 */
#include "game/actors/ActorUtil.h"

#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/core/Enums.h"

namespace game::actor {

void makeStatic(engine::Rigidbody2D* rb) {
    if (rb) rb->setBodyType(engine::RigidbodyType2D::Static);
}

void makeDynamic(engine::Rigidbody2D* rb) {
    if (rb) rb->setBodyType(engine::RigidbodyType2D::Dynamic);
}

void push(engine::Rigidbody2D* rb, engine::Vec2 force, float torque) {
    if (!rb) return;
    rb->addForce(force, engine::ForceMode::Force);
    rb->addTorque(torque, engine::ForceMode::Force);
}

void setActive(engine::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

bool isActive(const engine::GameObject* o) { return o && o->activeSelf(); }

void cancelTweens(engine::GameObject* root) {
    if (!root) return;
    // The scene keeps two sets of tweens and this object may have entries in either, so both are
    // cancelled before going down to the children.
    root->scene()->tweens().cancel(root);
    root->scene()->uiTweens().cancel(root);
    engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) cancelTweens(t->child(i)->gameObject());
}

void detach(engine::Transform* t) {
    // The true keeps the world pose; an object already without a parent is left alone.
    if (t && t->parent()) t->setParent(nullptr, true);
}

const char* partName(BodyParts part) {
    switch (part) {
        case BodyParts::Body:
            return "Body";
        case BodyParts::Head:
            return "Head";
        case BodyParts::Foot:
            return "Foot";
        case BodyParts::other:
            return "other";
    }
    // Reached only by a value outside the listed enumerators.
    return "other";
}

}  // namespace game::actor

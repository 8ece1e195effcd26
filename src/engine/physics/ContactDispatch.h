#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Component;
class GameObject;
class Collider2D;

// Calls the protected contact callbacks of components; used by PhysicsWorld after its step.
// A contact reaches every active, enabled component of the collider's object and, when the
// collider sits on a child of its body's object, also of the body's object (as the engines we learn
// from do: a ragdoll root hears about its parts). Before every single call both colliders are
// checked again: once either was switched off or its object deactivated or pooled by an earlier
// callback of the same dispatch, the contact delivers nothing more.
class ContactDispatch {
  public:
    static void trigger(Component* c, Collider2D* other) { c->onTriggerEnter2D(other); }
    static void collision(Component* c, const Collision2D& col) { c->onCollisionEnter2D(col); }
};

}  // namespace engine

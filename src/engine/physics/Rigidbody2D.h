#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class Collider2D;
class Joint2D;

// A Box2D body that moves its object. Colliders on the same object and on descendants without a
// nearer body belong to it. Code that moves the object (or an ancestor) moves the body before the
// next step; after the step a moving dynamic or kinematic body writes its pose back into the
// transform (as a world pose, so it works under any parent).
//
// The body takes part in the simulation while its object is active, the component is enabled and
// `simulated` is set. Every property may be set at any time, also before the object is active.
// Angles are in degrees, angular velocities in degrees per second (as transforms are).
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;
    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool simulated() const { return simulated_; }
    void setSimulated(bool s);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float drag() const { return drag_; }  // linear damping
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }  // angular damping
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool f);
    // Continuous collision against other dynamic bodies (Box2D's bullet); triggers never get it.
    bool continuous() const { return continuous_; }
    void setContinuous(bool c);

    // As in the engines we learn from, a dynamic body weighs `mass` (1 by default) whatever the
    // size of its colliders, which only place its centre and shape its rotational inertia (scaled to
    // that mass). With setUseAutoMass(true) the mass comes from the colliders' densities instead.
    float mass() const;
    void setMass(float m);
    bool useAutoMass() const { return autoMass_; }
    void setUseAutoMass(bool a);
    float inertia() const;
    Vec2 worldCenterOfMass() const;

    // Force acts during the next step only, Impulse changes the velocity at once.
    // Only dynamic bodies respond (as in Box2D); the body is woken.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    // The body's pose in the world: Box2D's if the body exists, else the transform's.
    Vec2 position() const;
    float rotation() const;
    Vec2 getPointVelocity(Vec2 worldPoint) const;

    void sleep();
    void wakeUp();
    bool isAwake() const;
    bool isSleeping() const { return !isAwake(); }

    // Colliders currently attached (with fixtures on this body).
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    b2Body* box2dBody() const { return body_; }
    PhysicsWorld* world() const { return world_; }

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;
    void updateEnabled();
    void applyMass();
    void attachCollider(Collider2D* c);
    void detachCollider(Collider2D* c);
    // Sync with the transform: the pose last exchanged with Box2D.
    bool push();  // true if the body was moved
    void forceSync() { syncedStamp_ = ~uint64_t(0); }

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    bool autoMass_ = false;
    bool pulled_ = false;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.f;
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.f;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;  // joints that use this body (either end)

    uint64_t syncedStamp_ = ~uint64_t(0);
    Vec2 syncedPos_;
    float syncedAngle_ = 0.f;   // radians, as Box2D keeps it
    float parentMirror_ = 1.f;  // -1 when the parent chain mirrors (turns flip)
    // pose::angleOf(m), which depends only on m's linear part, kept for the last linear part
    // asked about (a body that slides without turning, or lies still, asks the same again).
    float angleOf(const Affine2& m);
    uint32_t angleLinear_[4] = {~0u, 0, 0, 0};  // bits of a, b, c, d; ~0 is a NaN no matrix has
    float angleOfLinear_ = 0.f;
    // The linear part of the world matrix when the colliders were last checked against it.
    uint32_t checkedLinear_[4] = {~0u, 0, 0, 0};
    // Counts changes of the attached colliders' fixtures; collidersChecked_ is the count when the
    // last push made sure they fit the body's frame.
    uint32_t collidersChanged_ = 0;
    uint32_t collidersChecked_ = ~uint32_t(0);
    int depth_ = 0;
};

}  // namespace engine

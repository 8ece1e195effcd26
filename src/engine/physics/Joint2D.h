#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class b2Joint;
class b2Body;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// The common part of the joints. A joint sits on an object with a Rigidbody2D and ties that body
// to `connectedBody`, or to a fixed point of the world when there is none. It exists in Box2D while
// its object is active and the component enabled, once both bodies exist; changing a property
// recreates it. Removing the connected body's object breaks the joint (it stays off until another
// body is connected).
//
// Anchors are in the local space of their objects (scale and mirroring included); angles, limits and
// motors are written for an unmirrored object, and a joint created on a mirrored one (negative world
// x scale, a combatant facing left) mirrors them, so one ragdoll serves both sides. With
// autoConfigureConnectedAnchor the connected anchor is computed, when the joint is created, as the
// point under `anchor`.
class Joint2D : public Component {
  public:
    ~Joint2D() override;
    Rigidbody2D* connectedBody() const { return connected_; }
    void setConnectedBody(Rigidbody2D* rb);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool e);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }  // world point when not connected
    void setConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return autoAnchor_; }
    void setAutoConfigureConnectedAnchor(bool a);

    Rigidbody2D* attachedRigidbody() const { return body_; }
    b2Joint* box2dJoint() const { return joint_; }
    bool inWorld() const { return joint_ != nullptr; }
    // The force the joint applied in the last step (newtons), to break or measure.
    Vec2 reactionForce() const;
    float reactionTorque() const;

  protected:
    Joint2D() = default;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    // Creates the Box2D joint between a (the connected body or the ground) and b (this body),
    // with both anchors already in world space.
    virtual b2Joint* createJoint(b2World& world, b2Body* a, b2Body* b, Vec2 worldAnchor,
                                 Vec2 worldConnectedAnchor) = 0;
    // Subclasses call this when a property changes.
    void recreate();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    bool tryCreate();  // false while a body is missing
    void destroyJoint();
    void bodyGone(Rigidbody2D* rb);
    void box2dDestroyed() { joint_ = nullptr; }
    void link(Rigidbody2D* rb);
    void unlink(Rigidbody2D* rb);

  protected:
    float mirror() const { return mirror_; }

  private:
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    Rigidbody2D* connected_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool pending_ = false;
    bool broken_ = false;  // the connected body was removed
    float mirror_ = 1.f;   // -1 when the joint was created on a mirrored object
    bool enableCollision_ = false;
    bool autoAnchor_ = true;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
};

struct JointAngleLimits2D {
    float min = 0.f;  // degrees
    float max = 360.f;
};

struct JointMotor2D {
    float motorSpeed = 0.f;  // degrees per second
    float maxMotorTorque = 10000.f;
};

// A pin: the bodies turn about the anchor. Angles are this body's turn relative to the connected
// body since the joint was created, in degrees.
class HingeJoint2D : public Joint2D {
  public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool u);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D l);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool u);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D m);

    float jointAngle() const;
    float jointSpeed() const;

  protected:
    b2Joint* createJoint(b2World& world, b2Body* a, b2Body* b, Vec2 worldAnchor,
                         Vec2 worldConnectedAnchor) override;

  private:
    bool useLimits_ = false;
    bool useMotor_ = false;
    JointAngleLimits2D limits_;
    JointMotor2D motor_;
};

// Holds the two bodies in their pose at creation. frequency 0 is rigid; otherwise the angle
// springs back with that frequency (Hz) and damping ratio.
class FixedJoint2D : public Joint2D {
  public:
    float frequency() const { return frequency_; }
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float d);

  protected:
    b2Joint* createJoint(b2World& world, b2Body* a, b2Body* b, Vec2 worldAnchor,
                         Vec2 worldConnectedAnchor) override;

  private:
    float frequency_ = 0.f;
    float dampingRatio_ = 0.f;
};

// Keeps the anchors at `distance` (the distance at creation when autoConfigureDistance), or at most
// that far with maxDistanceOnly (a rope).
class DistanceJoint2D : public Joint2D {
  public:
    float distance() const { return distance_; }
    void setDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool a);
    bool maxDistanceOnly() const { return maxOnly_; }
    void setMaxDistanceOnly(bool m);

  protected:
    b2Joint* createJoint(b2World& world, b2Body* a, b2Body* b, Vec2 worldAnchor,
                         Vec2 worldConnectedAnchor) override;

  private:
    float distance_ = 1.f;
    bool autoDistance_ = true;
    bool maxOnly_ = false;
};

}  // namespace engine

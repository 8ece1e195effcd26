/*
 * Turns three kinds of joint component into Box2D joints and keeps them in step with changes of
 * bodies, activity and settings. The base class decides when: enabling, a setter or the world's
 * pass over waiting joints leads to tryCreate, which brings both bodies up to date, works out the
 * anchors and the mirror sign, and calls the subclass's createJoint to fill in a Box2D definition.
 * Setters that call recreate build the joint again from the current poses, while the hinge's motor
 * settings and limit switch act on the existing joint.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Joint2D::~Joint2D() { onDestroy(); }

void Joint2D::awake() {
    world_ = &PhysicsWorld::of(*scene());
    world_->addJoint(this);
    body_ = gameObject()->getComponent<Rigidbody2D>();
    link(body_);
}

void Joint2D::onEnable() {
    if (!tryCreate()) {
        pending_ = true;
        world_->addPendingJoint(this);
    }
}

void Joint2D::onDisable() {
    destroyJoint();
    pending_ = false;
}

// Safe to run twice, as the destructor may do: the first run leaves null pointers behind. The
// Box2D joint must go first, because destroyJoint still needs world_.
void Joint2D::onDestroy() {
    destroyJoint();
    pending_ = false;
    unlink(body_);
    unlink(connected_);
    body_ = connected_ = nullptr;
    if (world_) world_->removeJoint(this);
    world_ = nullptr;
}

void Joint2D::link(Rigidbody2D* rb) {
    if (rb && std::find(rb->joints_.begin(), rb->joints_.end(), this) == rb->joints_.end())
        rb->joints_.push_back(this);
}
void Joint2D::unlink(Rigidbody2D* rb) {
    if (rb) rb->joints_.erase(std::remove(rb->joints_.begin(), rb->joints_.end(), this), rb->joints_.end());
}

// True means there is nothing left to wait for, not that a joint exists: a disabled or broken
// joint also returns true. False makes the callers queue it for another try before the next step.
bool Joint2D::tryCreate() {
    if (joint_) return true;
    if (!world_ || !isActiveAndEnabled()) {
        pending_ = false;
        return true;  // nothing to wait for until enabled again
    }
    // With connected_ cleared by bodyGone, going on would pin the body to the world instead.
    if (broken_) return true;
    if (!body_) {
        body_ = gameObject()->getComponent<Rigidbody2D>();
        link(body_);
    }
    if (!body_ || !body_->body_ || (connected_ && !connected_->body_)) return false;
    // Box2D takes the anchors and the reference angle from the bodies' current poses.
    body_->forceSync();
    body_->push();
    if (connected_) {
        connected_->forceSync();
        connected_->push();
    }
    // The anchors come from the transforms, but createJoint converts them with the bodies' poses,
    // so the two had to be brought into agreement above.
    Vec2 wa = transform()->transformPoint(anchor_);
    Vec2 wc;
    if (autoAnchor_) {
        wc = wa;
        // With the anchor at world (3, 1) and an unturned, unscaled connected body at (2, 0), this
        // stores (1, 1); without a connected body it stores (3, 1).
        connectedAnchor_ = connected_ ? connected_->transform()->inverseTransformPoint(wa) : wa;
    } else {
        wc = connected_ ? connected_->transform()->transformPoint(connectedAnchor_) : connectedAnchor_;
    }
    // One flipped axis gives a negative determinant; two flips cancel out, being a half turn. The
    // sign stays as it is until the joint is created again.
    mirror_ = transform()->localToWorld().det() < 0.f ? -1.f : 1.f;
    b2Body* a = connected_ ? connected_->body_ : world_->groundBody();
    joint_ = createJoint(world_->box2dWorld(), a, body_->body_, wa, wc);
    // Lets the world's destruction listener clear joint_ when Box2D removes the joint along with a
    // body.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    pending_ = false;
    return true;
}

void Joint2D::destroyJoint() {
    if (!joint_) return;
    world_->box2dWorld().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::bodyGone(Rigidbody2D* rb) {
    destroyJoint();
    pending_ = false;
    if (rb == connected_) {
        connected_ = nullptr;
        broken_ = true;
    }
    // Losing its own body does not break the joint: tryCreate looks for a Rigidbody2D on the
    // object again.
    if (rb == body_) body_ = nullptr;
    unlink(rb);
}

void Joint2D::recreate() {
    if (!world_) return;
    destroyJoint();
    if (isActiveAndEnabled() && !tryCreate()) {
        pending_ = true;
        world_->addPendingJoint(this);
    }
}

void Joint2D::setConnectedBody(Rigidbody2D* rb) {
    // After a break connected_ is already null, so passing null must still get through: it clears
    // broken_ and ties the body to the world.
    if (rb == connected_ && !broken_) return;
    unlink(connected_);
    connected_ = rb;
    broken_ = false;
    link(rb);
    recreate();
}
void Joint2D::setEnableCollision(bool e) {
    enableCollision_ = e;
    recreate();
}
void Joint2D::setAnchor(Vec2 a) {
    anchor_ = a;
    recreate();
}
void Joint2D::setConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    // Otherwise tryCreate would overwrite the point just set.
    autoAnchor_ = false;
    recreate();
}
void Joint2D::setAutoConfigureConnectedAnchor(bool a) {
    autoAnchor_ = a;
    recreate();
}

Vec2 Joint2D::reactionForce() const {
    // Box2D keeps impulses and needs the inverse step to give a force: with a step of 0.02 s, an
    // impulse of 2 reads as 100.
    return joint_ ? pose::fromB2(joint_->GetReactionForce(float(1.0 / Time::kFixedStep))) : Vec2{};
}
float Joint2D::reactionTorque() const {
    return joint_ ? joint_->GetReactionTorque(float(1.0 / Time::kFixedStep)) : 0.f;
}

// ---- HingeJoint2D ---------------------------------------------------------------------------

b2Joint* HingeJoint2D::createJoint(b2World& world, b2Body* a, b2Body* b, Vec2 wa, Vec2 wc) {
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(pose::toB2(wc));
    d.localAnchorB = b->GetLocalPoint(pose::toB2(wa));
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.collideConnected = enableCollision();
    float lo = std::min(limits_.min, limits_.max) * kDeg2Rad;
    float hi = std::max(limits_.min, limits_.max) * kDeg2Rad;
    // Mirroring negates the range, and the swap keeps the lower end first: -10 to 45 becomes -45
    // to 10.
    if (mirror() < 0.f) std::swap(lo, hi), lo = -lo, hi = -hi;
    d.enableLimit = useLimits_;
    d.lowerAngle = lo;
    d.upperAngle = hi;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDeg2Rad * mirror();
    d.maxMotorTorque = std::max(0.f, motor_.maxMotorTorque);
    return world.CreateJoint(&d);
}

void HingeJoint2D::setUseLimits(bool u) {
    useLimits_ = u;
    if (auto* j = static_cast<b2RevoluteJoint*>(box2dJoint())) j->EnableLimit(u);
}
void HingeJoint2D::setLimits(JointAngleLimits2D l) {
    limits_ = l;
    // The new joint takes its reference angle from the current poses, so the limits count from
    // there and jointAngle starts again at 0.
    recreate();
}
void HingeJoint2D::setUseMotor(bool u) {
    useMotor_ = u;
    if (auto* j = static_cast<b2RevoluteJoint*>(box2dJoint())) j->EnableMotor(u);
}
void HingeJoint2D::setMotor(JointMotor2D m) {
    motor_ = m;
    if (auto* j = static_cast<b2RevoluteJoint*>(box2dJoint())) {
        j->SetMotorSpeed(m.motorSpeed * kDeg2Rad * mirror());
        j->SetMaxMotorTorque(std::max(0.f, m.maxMotorTorque));
    }
}
float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    // The sign is 1 or -1, so multiplying by it again undoes the mirroring done at creation.
    return j ? j->GetJointAngle() * kRad2Deg * mirror() : 0.f;
}
float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    return j ? j->GetJointSpeed() * kRad2Deg * mirror() : 0.f;
}

// ---- FixedJoint2D ---------------------------------------------------------------------------

b2Joint* FixedJoint2D::createJoint(b2World& world, b2Body* a, b2Body* b, Vec2 wa, Vec2 wc) {
    b2WeldJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(pose::toB2(wc));
    d.localAnchorB = b->GetLocalPoint(pose::toB2(wa));
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.collideConnected = enableCollision();
    // The stiffness is derived from the bodies' inertia at this moment; at frequency 0 it stays
    // zero, which Box2D treats as rigid.
    if (frequency_ > 0.f) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, a, b);
    return world.CreateJoint(&d);
}
void FixedJoint2D::setFrequency(float hz) {
    frequency_ = std::max(0.f, hz);
    recreate();
}
void FixedJoint2D::setDampingRatio(float d) {
    dampingRatio_ = std::max(0.f, d);
    recreate();
}

// ---- DistanceJoint2D ------------------------------------------------------------------------

b2Joint* DistanceJoint2D::createJoint(b2World& world, b2Body* a, b2Body* b, Vec2 wa, Vec2 wc) {
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(pose::toB2(wc));
    d.localAnchorB = b->GetLocalPoint(pose::toB2(wa));
    d.collideConnected = enableCollision();
    // Measured anew at each creation, so distance() then returns the measured length.
    if (autoDistance_) distance_ = Vec2::distance(wa, wc);
    float len = std::max(distance_, b2_linearSlop);
    d.length = len;
    d.maxLength = len;
    // Equal ends make a rigid rod; a minimum near zero leaves the bodies free to come closer, like
    // a rope. Zero stiffness means no spring in between.
    d.minLength = maxOnly_ ? b2_linearSlop : len;
    d.stiffness = 0.f;
    d.damping = 0.f;
    return world.CreateJoint(&d);
}
void DistanceJoint2D::setDistance(float dist) {
    distance_ = std::max(0.f, dist);
    autoDistance_ = false;
    recreate();
}
void DistanceJoint2D::setAutoConfigureDistance(bool a) {
    autoDistance_ = a;
    recreate();
}
void DistanceJoint2D::setMaxDistanceOnly(bool m) {
    maxOnly_ = m;
    recreate();
}

}  // namespace engine

/*
 * Ties a component to one Box2D body: settings are kept in fields and forwarded to the body once
 * awake() has made it, so setters work before that too. The body starts disabled, and
 * updateEnabled() poses it and switches it on when the component is active and simulated. Moves
 * made by code reach Box2D through push(), which compares stamps, matrix bits and the last synced
 * pose to do as little as possible. Attached colliders raise a change counter that push() reads,
 * while applyMass() re-imposes the chosen mass after Box2D has summed the shapes.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstring>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

// Runs the teardown again in case onDestroy() was never called; a second run finds empty lists and
// a null body and does nothing.
Rigidbody2D::~Rigidbody2D() { onDestroy(); }

void Rigidbody2D::awake() {
    world_ = &PhysicsWorld::of(*scene());
    Affine2 m = transform()->localToWorld();
    b2BodyDef def;
    def.type = toB2(type_);
    def.position.Set(m.tx, m.ty);
    def.angle = pose::angleOf(m);
    def.linearVelocity = pose::toB2(pendingVelocity_);
    def.angularVelocity = pendingAngularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = continuous_;
    // Created off, so nothing collides with it until updateEnabled() has pushed the current pose.
    def.enabled = false;
    // The body points back at this component, so the body must be destroyed before the component's
    // memory goes, which onDestroy() does.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->box2dWorld().CreateBody(&def);
    forceSync();
    world_->addBody(this);
    applyMass();
    // Colliders already switched on below us (added before this body) move onto it.
    std::vector<Collider2D*> below;
    gameObject()->getComponentsInChildren(below, true);
    for (auto* c : below)
        if (c->wantFixtures_) c->reattach();
}

void Rigidbody2D::onEnable() { updateEnabled(); }
void Rigidbody2D::onDisable() { updateEnabled(); }

void Rigidbody2D::onDestroy() {
    // Loops over a copy, so the iteration stays valid if bodyGone() edits joints_.
    auto joints = joints_;
    for (auto* j : joints) j->bodyGone(this);
    joints_.clear();
    auto cols = colliders_;
    for (auto* c : cols) {
        // Fixtures go while their body still exists; DestroyBody below would free them and leave
        // the colliders with dangling pointers.
        c->destroyFixtures();
        c->attached_ = nullptr;
    }
    colliders_.clear();
    if (!body_) return;
    world_->removeBody(this);
    world_->box2dWorld().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::updateEnabled() {
    if (!body_) return;
    bool on = simulated_ && isActiveAndEnabled();
    // Compares with Box2D's own flag, so repeated calls from onEnable, onDisable and setSimulated
    // cost nothing.
    if (on == body_->IsEnabled()) return;
    if (on) {
        // Place the body before its proxies come back, so it starts where its object is.
        forceSync();
        push();
    }
    body_->SetEnabled(on);
    world_->bodyStateChanged(this);
}

bool Rigidbody2D::push() {
    const Transform* t = transform();
    // Nothing changed up the chain, the usual case: the kept stamp says so without a walk.
    if (t->hierarchyStamp() == syncedStamp_) return false;
    // World matrices are cached by the transforms: siblings share their parent's product.
    Affine2 m, pm;
    int d = 0;
    uint64_t s = t->worldIfChanged(syncedStamp_, m, pm, d);
    if (s == syncedStamp_) return false;
    syncedStamp_ = s;
    parentMirror_ = pm.det() < 0.f ? -1.f : 1.f;
    // The world keeps bodies with ancestors before descendants, so a new depth in the hierarchy
    // means its list must be sorted again.
    if (d != depth_) {
        depth_ = d;
        world_->bodyDepthChanged();
    }
    Vec2 p{m.tx, m.ty};
    // A new scale changes the shapes of the colliders on this object.
    // The colliders' frame on the body is a function of the matrix's linear part: unchanged since
    // the last check, colliders that have not changed since were built for it.
    if (!colliders_.empty() &&
        (!pose::sameBits(m, checkedLinear_) || collidersChanged_ != collidersChecked_)) {
        // Scale, mirroring and shear without the rotation: an object scaled (2, 3) and turned 90
        // degrees has a, b, c, d = 0, 2, -3, 0 and gives 2, 0, 0, 3, the same as unturned.
        Affine2 toBody = pose::intoRigidFrame(m);
        for (auto* c : colliders_)
            if (c->gameObject() == gameObject() && !c->builtFor(toBody)) c->rebuildWith(toBody, false);
        pose::keepBits(m, checkedLinear_);
        // Read after the loop, so increments caused by the rebuilds themselves do not trigger
        // another check on the next push.
        collidersChecked_ = collidersChanged_;
    }
    float a = angleOf(m);
    // The position must match exactly, the angle only modulo a full turn, so a flip from 180 to
    // -180 degrees is not a move.
    if (p == syncedPos_ && pose::sameAngle(a, syncedAngle_)) return false;
    syncedPos_ = p;
    syncedAngle_ = a;
    body_->SetTransform(pose::toB2(p), a);
    // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    return true;
}

float Rigidbody2D::angleOf(const Affine2& m) {
    // Compared bit for bit: signed zeros steer atan2.
    if (!pose::sameBits(m, angleLinear_)) {
        pose::keepBits(m, angleLinear_);
        angleOfLinear_ = pose::angleOf(m);
    }
    return angleOfLinear_;
}

// ResetMassData derives mass, centre and inertia from the fixtures' densities; unless auto mass is
// on, the result is then scaled to mass_ with the centre kept.
void Rigidbody2D::applyMass() {
    if (!body_) return;
    body_->ResetMassData();
    // Changed shapes may let a resting body fall or roll.
    if (body_->GetType() == b2_dynamicBody && body_->IsEnabled()) body_->SetAwake(true);
    // Written as !(mass_ > 0) so that a NaN mass is turned away too.
    if (autoMass_ || body_->GetType() != b2_dynamicBody || !(mass_ > 0.f)) return;
    b2MassData md;
    body_->GetMassData(&md);
    float c2 = b2Dot(md.center, md.center);
    float centralI = md.I - md.mass * c2;
    float k = md.mass > 0.f ? mass_ / md.mass : 1.f;
    md.mass = mass_;
    md.I = centralI * k + mass_ * c2;
    body_->SetMassData(&md);
}

void Rigidbody2D::attachCollider(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    // Counted even when the collider was already listed, since its fixtures may be new and push()
    // must check their fit.
    ++collidersChanged_;
}
void Rigidbody2D::detachCollider(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    ++collidersChanged_;
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(toB2(type));
    world_->bodyStateChanged(this);
    // SetType recomputes the mass from densities, so mass_ has to be applied again.
    applyMass();
}

void Rigidbody2D::setSimulated(bool s) {
    if (s == simulated_) return;
    simulated_ = s;
    updateEnabled();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? pose::fromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}
void Rigidbody2D::setVelocity(Vec2 v) {
    if (body_)
        body_->SetLinearVelocity(pose::toB2(v));
    else
        pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngularVelocity_;
}
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else
        pendingAngularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // A sleeping body ignores gravity, so without this a resting one would not react to the
        // new scale.
        if (type_ == RigidbodyType2D::Dynamic && body_->IsEnabled()) body_->SetAwake(true);
    }
}
void Rigidbody2D::setDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}
void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}
void Rigidbody2D::setFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (body_) body_->SetFixedRotation(f);
}
void Rigidbody2D::setContinuous(bool c) {
    continuous_ = c;
    if (body_) body_->SetBullet(c);
}

float Rigidbody2D::mass() const {
    // Box2D reports zero mass for static and kinematic bodies; those return the stored value
    // instead.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}
void Rigidbody2D::setMass(float m) {
    // Keeps the mass positive: 0 or -5 becomes 0.0001.
    mass_ = std::max(m, 1e-4f);
    autoMass_ = false;
    applyMass();
}
void Rigidbody2D::setUseAutoMass(bool a) {
    if (a == autoMass_) return;
    autoMass_ = a;
    applyMass();
}
float Rigidbody2D::inertia() const {
    if (!body_) return 0.f;
    b2MassData md;
    body_->GetMassData(&md);
    // Shifts the inertia from the body's origin to its centre of mass.
    return md.I - md.mass * b2Dot(md.center, md.center);
}
Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? pose::fromB2(body_->GetWorldCenter()) : transform()->position().xy();
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    // Unlike a velocity, a force given before the body exists is dropped, not kept for later.
    if (!body_) return;
    if (mode == ForceMode::Force)
        body_->ApplyForceToCenter(pose::toB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(pose::toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Force)
        body_->ApplyForce(pose::toB2(force), pose::toB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(pose::toB2(force), pose::toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? pose::fromB2(body_->GetPosition()) : transform()->position().xy();
}
float Rigidbody2D::rotation() const {
    // Box2D's angle keeps growing over full turns, hence the wrap.
    return body_ ? mathf::wrapAngle(body_->GetAngle() * kRad2Deg) : transform()->rotation();
}
Vec2 Rigidbody2D::getPointVelocity(Vec2 worldPoint) const {
    return body_ ? pose::fromB2(body_->GetLinearVelocityFromWorldPoint(pose::toB2(worldPoint))) : Vec2{};
}

void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}
// Without a body this is false, so isSleeping() then reports true.
bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

}  // namespace engine

/*
 * Keeps a collider's Box2D fixtures in step with its object, its shape settings and the nearest
 * Rigidbody2D above it. Enabling takes a slot and attaches to that body, or to a static body of
 * its own when there is none; the subclass then describes its parts and rebuildWith() turns them
 * into fixtures. Colliders that can move apart from their body are listed as loose in the world,
 * and checkMoved() compares stamps to find such moves. Teardown undoes all of this and may run
 * more than once.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PoseMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// An object deleted with its fixtures still in place (it was switched on again while being
// destroyed) still leaves the world clean; the same holds for bodies and joints.
Collider2D::~Collider2D() { teardown(); }

void Collider2D::awake() { world_ = &PhysicsWorld::of(*scene()); }

void Collider2D::onEnable() { create(); }
void Collider2D::onDisable() { teardown(); }
void Collider2D::onDestroy() { teardown(); }

void Collider2D::create() {
    if (wantFixtures_) return;
    world_ = &PhysicsWorld::of(*scene());
    wantFixtures_ = true;
    // A fresh generation for every life, so contacts of an earlier one are never delivered.
    handle_ = world_->acquireSlot(this);
    // The slot must be acquired first, because the fixtures built from here carry its handle.
    attachTo(gameObject()->getComponentInParent<Rigidbody2D>());
}

void Collider2D::teardown() {
    // Disable, destroy and the destructor all end here; the flag lets only the first call after a
    // create() do the work.
    if (!wantFixtures_) return;
    wantFixtures_ = false;
    // Runs while `attached_` is still set, so that the body can update its mass before the link is
    // dropped.
    destroyFixtures();
    if (attached_) {
        attached_->detachCollider(this);
        attached_ = nullptr;
    }
    destroyOwnBody();
    setLoose(false);
    if (world_) world_->releaseSlot(handle_);
    handle_ = {};
}

void Collider2D::reattach() {
    if (!wantFixtures_) return;
    Rigidbody2D* rb = gameObject()->getComponentInParent<Rigidbody2D>();
    // Still on the same body with its fixtures: keep them, and so their contacts.
    if (rb == attached_ && fixtureCount_ > 0 && (!rb || rb->body_)) return;
    attachTo(rb);
}

void Collider2D::attachTo(Rigidbody2D* rb) {
    // The old fixtures go before `attached_` changes, since destroyFixtures() reports to the body
    // they were on.
    destroyFixtures();
    if (attached_ && attached_ != rb) attached_->detachCollider(this);
    attached_ = rb;
    if (rb) {
        destroyOwnBody();
        rb->attachCollider(this);
        if (!rb->body_) {
            // The body's awake comes later in this activation and takes us on.
            setLoose(false);
            return;
        }
        // On the body's own object looseStamp() stays 0 and could never show a change, so only a
        // collider on a child object is listed.
        setLoose(rb->gameObject() != gameObject());
    } else {
        createOwnBody();
        setLoose(true);
    }
    // Records the state these fixtures are built from, so checkMoved() does nothing until a stamp
    // changes.
    syncedStamp_ = looseStamp();
    rebuild(true);
}

void Collider2D::createOwnBody() {
    if (ownBody_) return;
    Affine2 m = transform()->localToWorld();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(m.tx, m.ty);
    def.angle = pose::angleOf(m);
    ownBody_ = world_->box2dWorld().CreateBody(&def);
}

void Collider2D::destroyOwnBody() {
    if (!ownBody_) return;
    fixtureCount_ = 0;  // Box2D frees the fixtures with the body
    world_->box2dWorld().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

void Collider2D::setLoose(bool loose) {
    // Keeps adds and removes paired, so the collider is listed at most once.
    if (loose == loose_) return;
    loose_ = loose;
    if (loose)
        world_->addLooseCollider(this);
    else
        world_->removeLooseCollider(this);
}

void Collider2D::destroyFixtures() {
    if (fixtureCount_ == 0) return;
    for (int i = 0; i < fixtureCount_; ++i) {
        b2Fixture* f = fixtures_[i];
        f->GetBody()->DestroyFixture(f);
        fixtures_[i] = nullptr;
    }
    fixtureCount_ = 0;
    if (attached_) {
        ++attached_->collidersChanged_;
        attached_->applyMass();
    }
}

const Transform* Collider2D::bodyTransform() const {
    return attached_ ? attached_->transform() : transform();
}

// Maps this object's local space into the body's frame. Only the body's position and angle are
// undone, so its scale stays in the result: a collider on a body object scaled by 2 gets a frame
// that scales by 2, and the shape is built at that size.
Affine2 Collider2D::frameToBody() const {
    const Transform* bt = bodyTransform();
    Affine2 b = bt->localToWorld();
    Affine2 c = bt == transform() ? b : transform()->localToWorld();
    return pose::inverseRigid({b.tx, b.ty}, pose::angleOf(b)) * c;
}

uint64_t Collider2D::looseStamp() const {
    if (!attached_) return transform()->hierarchyStamp();
    // Only the chain between us and the body's object moves the shape on the body.
    const Transform* stop = attached_->transform();
    // Takes the largest stamp from this object up to, but not including, the body's object, so
    // moving the body itself causes no rebuild.
    uint64_t s = 0;
    for (const Transform* t = transform(); t; t = t->parent()) {
        if (t == stop) return s;
        s = std::max(s, t->stamp());
    }
    // All ones, so that checkMoved() gets past its stamp test and looks for the new body.
    return ~uint64_t(0);  // no longer below that body
}

bool Collider2D::checkMoved() {
    if (!wantFixtures_) return false;
    uint64_t s = looseStamp();
    if (s == syncedStamp_) return false;
    // Re-parented under another body (or out from under ours)?
    Rigidbody2D* nearest = nullptr;
    // Starts at this object, so a body here wins over one further up.
    for (const Transform* t = transform(); t; t = t->parent())
        if ((nearest = world_->rigidbodyOn(t->gameObject()))) break;
    if (nearest != attached_) {
        reattach();
        return true;
    }
    syncedStamp_ = s;
    if (!attached_) {
        Affine2 m = transform()->localToWorld();
        Vec2 p{m.tx, m.ty};
        float a = pose::angleOf(m);
        // The body takes over position and rotation, which leaves mainly scale in the frame. A
        // plain move therefore keeps the frame nearly equal, and rebuildWith() returns early with
        // the fixtures kept.
        ownBody_->SetTransform(pose::toB2(p), a);
        rebuildWith(pose::inverseRigid(p, a) * m, false);
    } else {
        rebuild(false);
    }
    return true;
}

void Collider2D::rebuild(bool force) { rebuildWith(frameToBody(), force); }

void Collider2D::shapeChanged() {
    // Forced, because a new size or offset leaves the frame as it was and the early return would
    // skip it. Without fixtures the value is just stored and used by the next build.
    if (fixtureCount_ > 0) rebuild(true);
}

bool Collider2D::builtFor(const Affine2& toBody) const {
    return wantFixtures_ && fixtureCount_ > 0 && pose::nearlyEqual(toBody, builtFrame_);
}

void Collider2D::rebuildWith(const Affine2& toBody, bool force) {
    if (!wantFixtures_) return;
    b2Body* body = attached_ ? attached_->body_ : ownBody_;
    // The rigidbody may not have made its body yet; nothing is built until it has.
    if (!body) return;
    if (!force && fixtureCount_ > 0 && pose::nearlyEqual(toBody, builtFrame_)) return;
    builtFrame_ = toBody;
    if (attached_) ++attached_->collidersChanged_;
    ShapePart parts[kMaxParts];
    int n = buildParts(toBody, parts);
    // Editing in place needs the same number of parts and the same kind at each index. A capsule
    // shrinking from three parts to one circle fails this and gets new fixtures.
    bool sameLayout = n == fixtureCount_ && n > 0;
    for (int i = 0; sameLayout && i < n; ++i) sameLayout = partCircle_[i] == parts[i].circle;
    // One circle and one polygon serve all the parts, since Box2D clones the shape in
    // CreateFixture() and the in-place path copies it.
    b2CircleShape circle;
    b2PolygonShape box;
    auto fill = [&](const ShapePart& p) -> b2Shape* {
        if (p.circle) {
            circle.m_p = pose::toB2(p.center);
            circle.m_radius = p.radius;
            return &circle;
        }
        b2Vec2 pts[4];
        for (int k = 0; k < 4; ++k) pts[k] = pose::toB2(p.points[k]);
        // Set() computes the hull itself, so corners that a mirrored scale has put in clockwise
        // order still work.
        box.Set(pts, 4);
        return &box;
    };
    if (sameLayout) {
        // Edit in place: the fixtures keep their contacts, so a moving part does not begin again.
        for (int i = 0; i < n; ++i) {
            b2Shape* s = fixtures_[i]->GetShape();
            if (parts[i].circle) {
                *static_cast<b2CircleShape*>(s) = *static_cast<b2CircleShape*>(fill(parts[i]));
            } else {
                *static_cast<b2PolygonShape*>(s) = *static_cast<b2PolygonShape*>(fill(parts[i]));
            }
        }
        // Refresh the broad-phase boxes of the changed shapes.
        body->SetTransform(body->GetPosition(), body->GetAngle());
    } else {
        for (int i = 0; i < fixtureCount_; ++i) body->DestroyFixture(fixtures_[i]);
        fixtureCount_ = 0;
        b2FixtureDef fd;
        fd.density = density_;
        fd.friction = friction_;
        fd.restitution = bounciness_;
        fd.isSensor = trigger_;
        fd.userData.pointer = PhysicsWorld::packHandle(handle_);
        for (int i = 0; i < n; ++i) {
            fd.shape = fill(parts[i]);
            fixtures_[i] = body->CreateFixture(&fd);
            partCircle_[i] = parts[i].circle;
        }
        fixtureCount_ = n;
    }
    // Needed on both paths, as a changed shape alters the body's mass as much as a new fixture
    // does.
    if (attached_) attached_->applyMass();
}

void Collider2D::setIsTrigger(bool t) {
    trigger_ = t;
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[i]->SetSensor(t);
}
void Collider2D::setOffset(Vec2 o) {
    offset_ = o;
    shapeChanged();
}
void Collider2D::setDensity(float d) {
    density_ = std::max(0.f, d);
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[i]->SetDensity(density_);
    // SetDensity() alone leaves the body's mass as it was until it is recomputed.
    if (attached_ && fixtureCount_ > 0) attached_->applyMass();
}
void Collider2D::setFriction(float f) {
    friction_ = std::max(0.f, f);
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[i]->SetFriction(friction_);
}
void Collider2D::setBounciness(float b) {
    bounciness_ = std::max(0.f, b);
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[i]->SetRestitution(bounciness_);
}

// Tests the fixtures as last built, so a disabled collider, or one still waiting for its body,
// returns false.
bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    for (int i = 0; i < fixtureCount_; ++i)
        if (fixtures_[i]->TestPoint(pose::toB2(worldPoint))) return true;
    return false;
}

}  // namespace engine

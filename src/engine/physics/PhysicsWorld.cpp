/*
 * Keeps one Box2D world in step with a scene's objects and reports contacts and queries in terms
 * of colliders. A step pushes transforms into the bodies, runs Box2D, writes the new poses back
 * and then delivers the contacts that the listener buffered meanwhile. Fixtures carry a slot and a
 * generation instead of a collider pointer, so a contact whose collider was released before
 * delivery resolves to null and is dropped. The body lists that the push and the pull walk are
 * rebuilt from flags only when something changed, and bodies are sorted so that parents are
 * written before children.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorldProbe.h"
#include "engine/physics/PoseMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

static_assert(sizeof(uintptr_t) >= 4, "a fixture's user data holds a slot and a generation");

namespace {
// Both numbers must match: the same slot with another generation belongs to a different collider.
bool sameHandle(PhysicsWorld::ColliderHandle x, PhysicsWorld::ColliderHandle y) {
    return x.slot == y.slot && x.generation == y.generation;
}
// Layers outside 0 to 31 count as layer 0, which keeps every shift by a clamped layer within 32
// bits: 31 stays 31, while 32 and -1 become 0.
int clampLayer(int l) { return (l >= 0 && l < 32) ? l : 0; }
const SceneSystemKey kPhysicsKey{"physics"};
}  // namespace

// Creates the world at the first request and hands it to the scene; later calls find that same
// one.
PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (PhysicsWorld* w = find(scene)) return *w;
    return static_cast<PhysicsWorld&>(scene.addSystem(kPhysicsKey, std::make_unique<PhysicsWorld>(&scene)));
}

PhysicsWorld* PhysicsWorld::find(const Scene& scene) {
    // The cast is unchecked and relies on the key being used for a PhysicsWorld, as `of` does.
    return static_cast<PhysicsWorld*>(scene.system(kPhysicsKey));
}

// Box2D calls these inside Step: they only copy what they are told.
struct PhysicsWorld::Listener : b2ContactListener, b2DestructionListener {
    PhysicsWorld* owner;
    explicit Listener(PhysicsWorld* w) : owner(w) {}
    void BeginContact(b2Contact* contact) override { owner->onBeginContact(contact); }
    // Box2D frees the joint right after this call, so the component must drop its pointer here. A
    // joint with no component in its user data is passed over.
    void SayGoodbye(b2Joint* joint) override {
        // Box2D removes the joints of a removed body by itself.
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->box2dDestroyed();
    }
    void SayGoodbye(b2Fixture*) override {}
};

struct PhysicsWorld::ContactFilter : b2ContactFilter {
    PhysicsWorld* owner;
    explicit ContactFilter(PhysicsWorld* w) : owner(w) {}
    // Replaces Box2D's default test, so the category, mask and group bits of fixtures decide
    // nothing here; layers and ignored pairs do.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return owner->shouldCollide(a, b); }
};

PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))),
      listener_(std::make_unique<Listener>(this)),
      filter_(std::make_unique<ContactFilter>(this)) {
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    // A default body definition gives a static body at the origin.
    b2BodyDef gd;
    ground_ = world_->CreateBody(&gd);
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
    // Room for a busy battle, so that a step never allocates in steady state.
    contacts_.reserve(512);
    slots_.reserve(256);
    freeSlots_.reserve(256);
    bodies_.reserve(256);
    bodyFlags_.reserve(256);
    onBodies_.reserve(256);
    movingBodies_.reserve(256);
    bodyObjects_.reserve(256);
    bodyByObject_.reserve(256);
    looseColliders_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene destroys its objects first, so normally nothing is left here. An object that
    // survived its scene (moved to another one) loses its physics instead of keeping pointers
    // into a freed world.
    const GameObject* orphan = nullptr;
    // Pointers are cleared on the components' side while the Box2D world still exists. A released
    // slot has a null collider and is passed over below.
    for (auto* rb : bodies_) {
        orphan = rb->gameObject();
        rb->body_ = nullptr;
        rb->world_ = nullptr;
        rb->colliders_.clear();
        rb->joints_.clear();
    }
    for (auto& slot : slots_) {
        Collider2D* c = slot.collider;
        if (!c) continue;
        orphan = c->gameObject();
        c->fixtureCount_ = 0;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->loose_ = false;
        c->wantFixtures_ = false;
        c->world_ = nullptr;
    }
    for (auto* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
        j->body_ = j->connected_ = nullptr;
    }
    // One message is logged however many objects are left; it names the last one met in the two
    // loops above.
    if (orphan)
        Log::error("Physics: '{}' outlived the physics world of its scene; its bodies and colliders are gone",
                   orphan->name());
    // The Box2D world holds plain pointers to the listener and the filter, so they are unhooked
    // before the members are freed.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_->SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return pose::fromB2(world_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity(pose::toB2(g));
    // Sleeping bodies would otherwise ignore the change until something touches them.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}
void PhysicsWorld::setIterations(int velocity, int position) {
    // At least one iteration of each kind is kept, because with none the solver would not correct
    // velocities or positions: (0, -3) becomes (1, 1).
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

// ---- collider slots -------------------------------------------------------------------------

PhysicsWorld::ColliderHandle PhysicsWorld::acquireSlot(Collider2D* c) {
    uint32_t i;
    // The slot freed last is reused first. Its generation was raised on release, so handles to the
    // former collider do not match the new one.
    if (!freeSlots_.empty()) {
        i = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        i = uint32_t(slots_.size());
        // A larger index would run into the bits that hold the generation in a packed handle.
        assert(i <= kSlotMask && "more colliders than a fixture's user data can name");
        slots_.push_back({});
    }
    slots_[i].collider = c;
    slots_[i].object = c->gameObject();
    // All bits set means that no layer has been read yet, so shouldCollide asks the object at its
    // first check.
    slots_[i].layerSeen = ~uint64_t(0);
    return {i, slots_[i].generation};
}

void PhysicsWorld::releaseSlot(ColliderHandle h) {
    // A stale or repeated release is ignored. Otherwise the slot would be in the free list twice
    // and two colliders would end up sharing it.
    if (h.slot >= slots_.size() || slots_[h.slot].generation != h.generation) return;
    slots_[h.slot].collider = nullptr;
    slots_[h.slot].object = nullptr;
    // Raising the generation is what makes the handles still held by fixtures and buffered
    // contacts resolve to null. The mask keeps it within its bits of the packed handle, so it
    // wraps to 0.
    slots_[h.slot].generation = (slots_[h.slot].generation + 1) & kGenerationMask;
    freeSlots_.push_back(h.slot);
}

Collider2D* PhysicsWorld::resolve(ColliderHandle h) const {
    if (h.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot];
    return s.generation == h.generation ? s.collider : nullptr;
}

Collider2D* PhysicsWorld::colliderOf(const b2Fixture* f) const {
    // The const_cast is there because GetUserData has no const form; the value is only read.
    return f ? resolve(unpackHandle(const_cast<b2Fixture*>(f)->GetUserData().pointer)) : nullptr;
}

// ---- registration ---------------------------------------------------------------------------

namespace {
// Gives 0 for a missing or disabled body, which keeps it out of both lists, 1 for an enabled
// static body and 3 for an enabled dynamic or kinematic one. refreshBodyLists tests these bits.
uint8_t flagsOf(const b2Body* b) {
    if (!b || !b->IsEnabled()) return 0;
    return b->GetType() == b2_staticBody ? 1 : 3;
}
}  // namespace

void PhysicsWorld::addBody(Rigidbody2D* rb) {
    bodies_.push_back(rb);
    // bodyFlags_ runs parallel to bodies_: entry i of one describes entry i of the other, so every
    // insert, erase and sort must treat both alike.
    bodyFlags_.push_back(flagsOf(rb->body_));
    bodyListsDirty_ = true;
    bodiesUnsorted_ = true;
    const GameObject* o = rb->gameObject();
    // bodyObjects_ is kept sorted by address for the binary search in rigidbodyOn, with
    // bodyByObject_ parallel to it. std::less is used because a plain < between unrelated pointers
    // has no guaranteed order.
    auto it = std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), o, std::less<const GameObject*>());
    // The index is taken before the insert, which invalidates the iterator.
    auto at = it - bodyObjects_.begin();
    bodyObjects_.insert(it, o);
    bodyByObject_.insert(bodyByObject_.begin() + at, rb);
}

void PhysicsWorld::bodyStateChanged(Rigidbody2D* rb) {
    // A body is listed once (addBody runs once, when its Box2D body is made).
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i] != rb) continue;
        // The lists are marked for rebuilding only when the flags really differ, so a call that
        // changes nothing costs just the search.
        if (bodyFlags_[i] != flagsOf(rb->body_)) {
            bodyFlags_[i] = flagsOf(rb->body_);
            bodyListsDirty_ = true;
        }
        return;
    }
}

void PhysicsWorld::refreshBodyLists() {
    if (!bodyListsDirty_) return;
    onBodies_.clear();
    movingBodies_.clear();
    // Both lists take over the order of bodies_, and with it the rule that ancestors come first,
    // which pullTransforms depends on.
    for (uint32_t i = 0; i < uint32_t(bodies_.size()); ++i) {
        if (bodyFlags_[i] & kBodyOn) onBodies_.push_back(bodies_[i]);
        if (bodyFlags_[i] & kBodyMoves) movingBodies_.push_back(bodies_[i]);
    }
    bodyListsDirty_ = false;
}

void PhysicsWorld::removeBody(Rigidbody2D* rb) {
    for (size_t i = bodies_.size(); i-- > 0;)
        if (bodies_[i] == rb) {
            // Erasing keeps the order of the remaining bodies, so no new sort is needed.
            bodies_.erase(bodies_.begin() + std::ptrdiff_t(i));
            bodyFlags_.erase(bodyFlags_.begin() + std::ptrdiff_t(i));
            bodyListsDirty_ = true;
        }
    for (size_t i = 0; i < bodyByObject_.size(); ++i)
        if (bodyByObject_[i] == rb) {
            // The search goes by body rather than by object; the same index is then erased from
            // both arrays to keep them parallel.
            bodyByObject_.erase(bodyByObject_.begin() + std::ptrdiff_t(i));
            bodyObjects_.erase(bodyObjects_.begin() + std::ptrdiff_t(i));
            break;
        }
}

Rigidbody2D* PhysicsWorld::rigidbodyOn(const GameObject* o) const {
    auto it = std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), o, std::less<const GameObject*>());
    // lower_bound gives the first entry not below `o`, so any other object found there means that
    // `o` has no body.
    if (it == bodyObjects_.end() || *it != o) return nullptr;
    return bodyByObject_[size_t(it - bodyObjects_.begin())];
}

void PhysicsWorld::addLooseCollider(Collider2D* c) {
    if (std::find(looseColliders_.begin(), looseColliders_.end(), c) == looseColliders_.end())
        looseColliders_.push_back(c);
}
void PhysicsWorld::removeLooseCollider(Collider2D* c) {
    looseColliders_.erase(std::remove(looseColliders_.begin(), looseColliders_.end(), c),
                          looseColliders_.end());
}

void PhysicsWorld::addJoint(Joint2D* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}
void PhysicsWorld::addPendingJoint(Joint2D* j) {
    addJoint(j);
    // The flag makes the next pushTransforms go through the joints and try the waiting ones.
    pendingJoints_ = true;
}
void PhysicsWorld::removeJoint(Joint2D* j) {
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    assert(!stepping_ && "PhysicsWorld::step from inside a contact callback");
    // Runs first so that Box2D starts from the places game code has given the objects since the
    // last step.
    pushTransforms();
    stepping_ = true;
    if (observer_) observer_->beforeBox2DStep(*this, dt);
    world_->Step(dt, velocityIterations_, positionIterations_);
    if (observer_) observer_->afterBox2DStep(*this, dt);
    stepping_ = false;
    // Poses are written back before the contacts go out, so callbacks see the transforms as they
    // are after the step.
    pullTransforms();
    dispatchContacts();
}

void PhysicsWorld::pushTransforms() {
    if (pendingJoints_) {
        // Cleared before the loop and set again by any joint that still lacks a body. With three
        // joints waiting and two created, it ends up true and the third is tried again at the next
        // step.
        pendingJoints_ = false;
        for (size_t i = 0; i < joints_.size(); ++i) {
            Joint2D* j = joints_[i];
            if (j->pending_ && !j->tryCreate()) pendingJoints_ = true;
        }
    }
    refreshBodyLists();
    // The bodies lie all over the heap: ask for the ones a few places ahead while this one syncs.
    // (A push neither adds, removes nor switches bodies, so the list holds.)
    Rigidbody2D* const* on = onBodies_.data();
    const size_t n = onBodies_.size();
    for (size_t k = 0; k < n; ++k) {
        // The transform is reached through the body, so the body has to be fetched earlier: body 4
        // is asked for at k = 0, its transform at k = 2, and it is pushed at k = 4.
        if (k + 4 < n) __builtin_prefetch(on[k + 4]);
        if (k + 2 < n) __builtin_prefetch(on[k + 2]->transform());
        on[k]->push();
    }
    assert(!bodyListsDirty_ && "a push changed the bodies");
    for (size_t i = 0; i < looseColliders_.size(); ++i) looseColliders_[i]->checkMoved();
    if (bodiesUnsorted_) {
        // Ancestors first, so that a pulled child is placed under its parent's new pose. Insertion
        // sort: stable, in place, and the list is nearly sorted.
        for (size_t i = 1; i < bodies_.size(); ++i) {
            Rigidbody2D* x = bodies_[i];
            uint8_t xf = bodyFlags_[i];
            size_t j = i;
            // The strict comparison leaves bodies of equal depth in their order. With depths 0, 1,
            // 2 and a new 0 at the end, the new body passes 2 and 1 and stops behind the first 0.
            // The flags move along with their bodies.
            for (; j > 0 && bodies_[j - 1]->depth_ > x->depth_; --j) {
                bodies_[j] = bodies_[j - 1];
                bodyFlags_[j] = bodyFlags_[j - 1];
            }
            bodies_[j] = x;
            bodyFlags_[j] = xf;
        }
        // The lists still have the order from before the sort; pullTransforms rebuilds them before
        // it relies on ancestors coming first.
        bodyListsDirty_ = true;
        bodiesUnsorted_ = false;
    }
}

void PhysicsWorld::pullTransforms() {
    refreshBodyLists();
    // (Writing transforms back adds, removes and switches no bodies, so the list holds.)
    Rigidbody2D* const* moving = movingBodies_.data();
    const size_t n = movingBodies_.size();
    for (size_t k = 0; k < n; ++k) {
        if (k + 4 < n) __builtin_prefetch(moving[k + 4]);
        if (k + 2 < n) __builtin_prefetch(moving[k + 2]->body_);
        Rigidbody2D* rb = moving[k];
        b2Body* b = rb->body_;
        const b2Vec2& p = b->GetPosition();
        float a = b->GetAngle();
        Transform* t = rb->transform();
        // Exact comparison works here because the synced values stored below are copies of Box2D's
        // own numbers, not results of a calculation.
        bool moved =
            b->IsAwake() && (p.x != rb->syncedPos_.x || p.y != rb->syncedPos_.y || a != rb->syncedAngle_);
        // Every stamp was synced before the step, so a difference now means an ancestor body was
        // written earlier in this pass: Box2D still owns this body's pose, so it is written back too.
        if (!moved && t->hierarchyStamp() == rb->syncedStamp_) continue;
        Transform* par = t->parent();
        // Box2D knows no z, so the transform's own z is kept and written back unchanged.
        Vec3 lp = t->localPosition();
        // The pose the transform has now (its cached world matrix), before it is written.
        float was = rb->angleOf(t->localToWorld());
        Vec2 local{p.x, p.y};
        rb->parentMirror_ = 1.f;
        if (par) {
            // The world position is taken into the parent's space. Under an unrotated parent at
            // (10, 0) with scale 2, world (14, 6) becomes local (2, 3). A negative determinant
            // means that one axis is mirrored; two negative scales cancel out and count as
            // unmirrored.
            const Affine2 pm = par->localToWorld();
            rb->parentMirror_ = pm.det() < 0.f ? -1.f : 1.f;
            local = pm.inverse().apply(local);
        }
        t->setLocalPosition({local.x, local.y, lp.z});
        // The rotation is corrected by the difference between Box2D's angle and the transform's
        // present one, not set outright. Under a mirrored parent the sense of turning is reversed,
        // so a world turn of +10 degrees is added as -10 to the local rotation.
        float diff = a - was;
        float turn = pose::remainderTurn(diff);
        if (turn != 0.f)
            t->setLocalRotation(mathf::wrapAngle(t->localRotation() + turn * kRad2Deg * rb->parentMirror_));
        // Without this record the next pull would compare with outdated values and write the pose
        // again.
        rb->syncedPos_ = {p.x, p.y};
        rb->syncedAngle_ = a;
        // Ancestors come first, so this transform now carries the newest stamp of its chain.
        rb->syncedStamp_ = t->stamp();
    }
    assert(!bodyListsDirty_ && "writing poses back changed the bodies");
}

void PhysicsWorld::onBeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderHandle ha = unpackHandle(fa->GetUserData().pointer);
    ColliderHandle hb = unpackHandle(fb->GetUserData().pointer);
    Collider2D* ca = resolve(ha);
    Collider2D* cb = resolve(hb);
    if (!ca || !cb) return;
    // Two colliders with one fixture each can have only one fixture pair, so they skip the search.
    if (ca->fixtureCount_ > 1 || cb->fixtureCount_ > 1) {
        // A collider of several fixtures (a capsule) touches once: skip when another fixture pair of
        // the same two colliders is touching already (begun in an earlier step or earlier in this one).
        for (b2ContactEdge* e = fa->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* o = e->contact;
            if (o == contact || !o->IsTouching()) continue;
            ColliderHandle oa = unpackHandle(o->GetFixtureA()->GetUserData().pointer);
            ColliderHandle ob = unpackHandle(o->GetFixtureB()->GetUserData().pointer);
            // Box2D may list the two sides of another fixture pair the other way round, so both
            // orders are compared. When both circles of a capsule land on one box, the first pair
            // is buffered and the second finds it touching and returns.
            if ((sameHandle(oa, ha) && sameHandle(ob, hb)) || (sameHandle(oa, hb) && sameHandle(ob, ha)))
                return;
        }
    }
    BufferedContact bc;
    // Handles are stored instead of pointers, so a collider released before the dispatch is
    // noticed there.
    bc.a = ha;
    bc.b = hb;
    // One sensor is enough to make the pair a trigger contact.
    bc.trigger = fa->IsSensor() || fb->IsSensor();
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    if (!bc.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        bc.pointCount = contact->GetManifold()->pointCount;
        // Box2D's world normal points from fixture A to fixture B; dispatchContacts turns it round
        // for A's side.
        bc.normal = pose::fromB2(wm.normal);
        bc.point = pose::fromB2(wm.points[0]);
        // Velocities are taken at the contact point, so spin counts, and at the moment of touch,
        // because the solver may have changed them by the time of the dispatch.
        bc.velocityA = pose::fromB2(ba->GetLinearVelocityFromWorldPoint(wm.points[0]));
        bc.velocityB = pose::fromB2(bb->GetLinearVelocityFromWorldPoint(wm.points[0]));
    } else {
        // A sensor pair has no manifold, so there is no point to measure at and the velocity of
        // the body's centre is taken.
        bc.velocityA = pose::fromB2(ba->GetLinearVelocity());
        bc.velocityB = pose::fromB2(bb->GetLinearVelocity());
    }
    contacts_.push_back(bc);
}

bool PhysicsWorld::shouldCollide(const b2Fixture* fa, const b2Fixture* fb) const {
    // Layers straight from the slots, read again from the objects only after some object's layer
    // changed: Box2D asks about every new pair of boxes.
    const uint64_t changes = GameObject::layerChanges();
    auto slotOf = [this, changes](const b2Fixture* f) -> const Slot* {
        ColliderHandle h = unpackHandle(const_cast<b2Fixture*>(f)->GetUserData().pointer);
        if (h.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.slot];
        if (s.generation != h.generation || !s.collider) return nullptr;
        // The count covers all objects: after one layer change anywhere, each slot reads its layer
        // again once, at its next check, and then uses the stored one.
        if (s.layerSeen != changes) {
            s.layer = clampLayer(s.object->layer());
            s.layerSeen = changes;
        }
        return &s;
    };
    const Slot* a = slotOf(fa);
    const Slot* b = slotOf(fb);
    // A fixture without a live collider is not filtered out here; onBeginContact drops its contact
    // instead.
    if (!a || !b) return true;
    // Looking from one side is enough, because ignoreLayerCollision changes both masks together.
    if (!(layerMasks_[a->layer] & (1u << b->layer))) return false;
    // The empty test spares two handle lookups and a search for every pair while nothing is
    // ignored.
    return ignoredPairs_.empty() || !getIgnoreCollision(colliderOf(fa), colliderOf(fb));
}

namespace {

// Sends one side of a contact to one object's components; false once the contact is void.
template <typename Valid, typename Call>
bool sendToObject(GameObject* o, Valid&& valid, Call&& call) {
    // A missing object counts as delivered, not as void, so the && chain in dispatchContacts goes
    // on to the next receiver.
    if (!o) return true;
    // Size and element are read afresh in each round, because a callback may add components and so
    // move the array.
    for (size_t k = 0; k < o->components().size(); ++k) {
        if (!valid()) return false;
        Component* c = o->components()[k].get();
        if (c->isActiveAndEnabled()) call(c);
    }
    // The last callback may itself have voided the contact, so it is checked once more before the
    // next object gets its turn.
    return valid();
}

}  // namespace

void PhysicsWorld::dispatchContacts() {
    lastContactCount_ = int(contacts_.size());
    // Callbacks may create, move, switch off or pool anything; no step runs meanwhile, so the
    // buffer does not grow under us.
    for (size_t i = 0; i < contacts_.size(); ++i) {
        const BufferedContact bc = contacts_[i];
        Collider2D* A = resolve(bc.a);
        Collider2D* B = resolve(bc.b);
        if (!A || !B) continue;
        // Comparing with the first resolved pointers also catches a slot that was released and
        // reused during the dispatch: the old generation then gives null, not A or B.
        auto valid = [&] {
            return resolve(bc.a) == A && resolve(bc.b) == B && A->isActiveAndEnabled() &&
                   B->isActiveAndEnabled();
        };
        GameObject* objA = A->gameObject();
        GameObject* objB = B->gameObject();
        // The body's object is a receiver only when it differs from the collider's own; otherwise
        // its components would be called twice.
        GameObject* bodyA =
            A->attached_ && A->attached_->gameObject() != objA ? A->attached_->gameObject() : nullptr;
        GameObject* bodyB =
            B->attached_ && B->attached_->gameObject() != objB ? B->attached_->gameObject() : nullptr;
        if (bc.trigger) {
            auto toA = [&](Component* c) { ContactDispatch::trigger(c, B); };
            auto toB = [&](Component* c) { ContactDispatch::trigger(c, A); };
            // The order is A's object, the object of A's body, then the same for B. The first
            // false ends the chain.
            sendToObject(objA, valid, toA) && sendToObject(bodyA, valid, toA) &&
                sendToObject(objB, valid, toB) && sendToObject(bodyB, valid, toB);
        } else {
            Collision2D forA;
            forA.collider = B;
            forA.rigidbody = B->attached_;
            forA.gameObject = objB;
            forA.ownCollider = A;
            forA.ownRigidbody = A->attached_;
            forA.point = bc.point;
            // Each side gets a normal pointing towards itself and the other side's velocity as
            // seen from it. With A on the left moving at (3, 0) into a resting B, the stored
            // normal is (1, 0): A gets normal (-1, 0) and velocity (-3, 0), B gets (1, 0) and (3,
            // 0).
            forA.normal = -bc.normal;
            forA.relativeVelocity = bc.velocityB - bc.velocityA;
            forA.contactCount = bc.pointCount;
            Collision2D forB = forA;
            forB.collider = A;
            forB.rigidbody = A->attached_;
            forB.gameObject = objA;
            forB.ownCollider = B;
            forB.ownRigidbody = B->attached_;
            forB.normal = bc.normal;
            forB.relativeVelocity = bc.velocityA - bc.velocityB;
            auto toA = [&](Component* c) { ContactDispatch::collision(c, forA); };
            auto toB = [&](Component* c) { ContactDispatch::collision(c, forB); };
            sendToObject(objA, valid, toA) && sendToObject(bodyA, valid, toA) &&
                sendToObject(objB, valid, toB) && sendToObject(bodyB, valid, toB);
        }
    }
    // Clearing keeps the capacity, so the room reserved in the constructor serves the next step.
    contacts_.clear();
}

// ---- filtering ------------------------------------------------------------------------------

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    layerA = clampLayer(layerA);
    layerB = clampLayer(layerB);
    // Both masks change together, which lets other code read just one of them: for layers 3 and 5,
    // bit 5 changes in mask 3 and bit 3 in mask 5.
    if (ignore) {
        layerMasks_[layerA] &= ~(1u << layerB);
        layerMasks_[layerB] &= ~(1u << layerA);
    } else {
        layerMasks_[layerA] |= 1u << layerB;
        layerMasks_[layerB] |= 1u << layerA;
    }
}

bool PhysicsWorld::getIgnoreLayerCollision(int layerA, int layerB) const {
    return !(layerMasks_[clampLayer(layerA)] & (1u << clampLayer(layerB)));
}

void PhysicsWorld::ignoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    // The smaller id goes first, so the order of the arguments does not matter: ids 7 and 3 give
    // the key (3, 7) either way.
    std::pair<uint64_t, uint64_t> key{std::min(a->id(), b->id()), std::max(a->id(), b->id())};
    auto it = std::find(ignoredPairs_.begin(), ignoredPairs_.end(), key);
    // Repeating a call leaves the list as it is, so a pair is stored once and a single call with
    // false removes it.
    if (ignore && it == ignoredPairs_.end()) ignoredPairs_.push_back(key);
    if (!ignore && it != ignoredPairs_.end()) ignoredPairs_.erase(it);
    // Existing contacts are filtered again in the next step.
    for (int i = 0; i < a->fixtureCount_; ++i) a->fixtures_[i]->Refilter();
}

bool PhysicsWorld::getIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    std::pair<uint64_t, uint64_t> key{std::min(a->id(), b->id()), std::max(a->id(), b->id())};
    return std::find(ignoredPairs_.begin(), ignoredPairs_.end(), key) != ignoredPairs_.end();
}

// ---- queries --------------------------------------------------------------------------------

namespace {

bool passes(const Collider2D* c, const b2Fixture* f, const QueryFilter2D& q) {
    if (!c) return false;
    if (!q.includeTriggers && f->IsSensor()) return false;
    if (!(q.layerMask & (1u << clampLayer(c->gameObject()->layer())))) return false;
    if (q.ignoreCollider && c == q.ignoreCollider) return false;
    // The null test matters: a static collider has no body either, so without it a filter that
    // ignores no body would reject all static colliders.
    if (q.ignoreBody && c->attachedRigidbody() == q.ignoreBody) return false;
    return true;
}

}  // namespace

bool PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit,
                           const QueryFilter2D& filter) const {
    // Reset at once, so that a false return never leaves an earlier result in `hit`.
    hit = {};
    Vec2 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!(distance > 0.f) || dir.sqrLength() == 0.f) return false;
    struct Callback : b2RayCastCallback {
        const PhysicsWorld* w;
        const QueryFilter2D* q;
        RaycastHit2D* out;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = w->colliderOf(f);
            // Returning -1 makes Box2D go on as if this fixture were not there, without shortening
            // the ray.
            if (!passes(c, f, *q)) return -1.f;
            // Each accepted fixture overwrites the one before. As the ray is cut at every hit, the
            // last one written is the nearest.
            out->collider = c;
            out->rigidbody = c->attachedRigidbody();
            out->point = pose::fromB2(p);
            out->normal = pose::fromB2(n);
            out->fraction = fraction;
            return fraction;  // clip: only closer hits follow
        }
    } cb;
    cb.w = this;
    cb.q = &filter;
    cb.out = &hit;
    Vec2 to = origin + dir * distance;
    world_->RayCast(&cb, pose::toB2(origin), pose::toB2(to));
    if (!hit.collider) return false;
    // The ray is `distance` long because `dir` has unit length: fraction 0.25 of a cast of 10 is
    // 2.5.
    hit.distance = hit.fraction * distance;
    return true;
}

bool PhysicsWorld::linecast(Vec2 from, Vec2 to, RaycastHit2D& hit, const QueryFilter2D& filter) const {
    Vec2 d = to - from;
    float len = d.length();
    // Two equal points give no direction, so this ends as a miss with a cleared hit.
    if (len <= 0.f) {
        hit = {};
        return false;
    }
    // raycast normalizes `d` itself; passing its length as the distance makes the ray end exactly
    // at `to`.
    return raycast(from, d, len, hit, filter);
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, const QueryFilter2D& filter) const {
    struct Callback : b2QueryCallback {
        const PhysicsWorld* w;
        const QueryFilter2D* q;
        b2Vec2 p;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = w->colliderOf(f);
            // Returning true continues the query and false ends it, so the result is the first
            // match in Box2D's own order when several colliders cover the point.
            if (!passes(c, f, *q) || !f->TestPoint(p)) return true;
            found = c;
            return false;
        }
    } cb;
    cb.w = this;
    cb.q = &filter;
    cb.p = pose::toB2(point);
    b2AABB box;
    // The query takes a box, so the point gets one 0.0002 wide. It only gathers candidates;
    // TestPoint decides.
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&cb, box);
    return cb.found;
}

int PhysicsWorld::overlapCircle(Vec2 center, float radius, Collider2D** out, int capacity,
                                const QueryFilter2D& filter) const {
    // Refuses a negative or NaN radius and leaves `out` untouched; a radius of 0 is allowed.
    if (capacity <= 0 || !(radius >= 0.f)) return 0;
    struct Callback : b2QueryCallback {
        const PhysicsWorld* w;
        const QueryFilter2D* q;
        b2CircleShape circle;
        b2Transform xf;
        Collider2D** out;
        int capacity;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = w->colliderOf(f);
            if (!passes(c, f, *q)) return true;
            // A collider with several fixtures is reported once, so it takes one place in `out`
            // and counts once.
            for (int i = 0; i < count; ++i)
                if (out[i] == c) return true;
            const b2Transform& bx = f->GetBody()->GetTransform();
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
                if (b2TestOverlap(&circle, 0, f->GetShape(), child, xf, bx)) {
                    out[count++] = c;
                    break;
                }
            // The query stops once `out` is full. What it then holds are the first colliders met,
            // not the nearest ones.
            return count < capacity;
        }
    } cb;
    cb.w = this;
    cb.q = &filter;
    cb.circle.m_radius = radius;
    cb.xf.Set(pose::toB2(center), 0.f);
    cb.out = out;
    cb.capacity = capacity;
    b2AABB box;
    box.lowerBound = pose::toB2(center - Vec2{radius, radius});
    box.upperBound = pose::toB2(center + Vec2{radius, radius});
    world_->QueryAABB(&cb, box);
    return cb.count;
}

// With this off, Box2D skips its time-of-impact pass, and a fast body can pass through a thin
// static one between two steps.
void PhysicsWorld::setContinuousPhysics(bool on) { world_->SetContinuousPhysics(on); }
bool PhysicsWorld::continuousPhysics() const { return world_->GetContinuousPhysics(); }

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneSystem.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class Scene;
class Collider2D;
class Rigidbody2D;
class Joint2D;
class GameObject;
struct PhysicsStepObserver;

// The Box2D world of one scene. Its step, called by the frame loop, does in this order:
//   1. pose every body whose transform (or an ancestor's) was changed by code since the last step,
//      rebuild colliders whose place on their body changed, create joints whose bodies now exist;
//   2. b2World::Step, while begin-contacts are only copied into a buffer;
//   3. copy the poses of moving dynamic and kinematic bodies back into their transforms;
//   4. dispatch the buffered contacts to both objects' components.
// Game code therefore never runs inside Box2D's callbacks and may create, move or remove bodies
// from any callback.
//
// The world is one of its scene's systems: made by PhysicsWorld::of the first time a body,
// collider or joint (or game code) asks, owned by the scene, stepped by the frame loop.
class PhysicsWorld : public SceneSystem {
  public:
    // The scene's world, made on first use.
    static PhysicsWorld& of(Scene& scene);
    // The scene's world, or null if nothing has asked for one yet.
    static PhysicsWorld* find(const Scene& scene);

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(float dt);
    void fixedStep(float dt) override { step(dt); }
    Scene* scene() const { return scene_; }
    // Poses bodies moved by code now rather than at the next step, for a query that must see
    // this frame's moves (the step does it anyway).
    void syncTransforms() { pushTransforms(); }

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    void setIterations(int velocity, int position);

    // Queries see the world as of the last step (or syncTransforms). A fast trigger is not swept
    // by Box2D; a projectile that can move farther than its own length in a step can linecast
    // from its last position to its new one.
    //
    // The closest hit along a ray; false when nothing is hit. A ray starting inside a shape does
    // not hit that shape (Box2D's rule).
    bool raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit,
                 const QueryFilter2D& filter = {}) const;
    bool linecast(Vec2 from, Vec2 to, RaycastHit2D& hit, const QueryFilter2D& filter = {}) const;
    // The first collider (in Box2D's order) containing the point, or null.
    Collider2D* overlapPoint(Vec2 point, const QueryFilter2D& filter = {}) const;
    // Colliders overlapping a circle, written into out (up to capacity); returns how many.
    int overlapCircle(Vec2 center, float radius, Collider2D** out, int capacity,
                      const QueryFilter2D& filter = {}) const;

    // Layers are GameObject::layer() (0..31), read when two colliders start to overlap.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // Two colliders that never touch (contacts already begun end with the next step).
    void ignoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    bool getIgnoreCollision(const Collider2D* a, const Collider2D* b) const;

    // Contacts dispatched by the last step (after collapsing fixture pairs into collider pairs).
    int lastContactCount() const { return lastContactCount_; }

    // Continuous collision of fast bodies against static ones (on by default). A game whose
    // fast bodies are sensors, or that checks their paths itself, saves its cost by switching it off.
    void setContinuousPhysics(bool on);
    bool continuousPhysics() const;

    // A Box2D body at the world origin that joints without a connected body attach to.
    b2Body* groundBody() const { return ground_; }

    // How a fixture's user data names its collider: a slot with a generation, so that a contact
    // buffered for a collider that has since been switched off is recognised at dispatch.
    struct ColliderHandle {
        uint32_t slot = 0;
        uint32_t generation = 0;
    };
    // 64-bit user data holds both whole. 32-bit (WebAssembly) holds a slot of 20 bits and a
    // generation counted modulo 2^12: a slot would have to be reused 4096 times between a
    // contact's buffering and its dispatch (one step) to be mistaken.
    static constexpr unsigned kSlotBits = sizeof(uintptr_t) >= 8 ? 32 : 20;
    static constexpr uint32_t kSlotMask = uint32_t((uint64_t(1) << kSlotBits) - 1);
    static constexpr uint32_t kGenerationMask =
        uint32_t((uint64_t(1) << (sizeof(uintptr_t) * 8 - kSlotBits)) - 1);
    static uintptr_t packHandle(ColliderHandle h) {
        return (uintptr_t(h.generation & kGenerationMask) << kSlotBits) | h.slot;
    }
    static ColliderHandle unpackHandle(uintptr_t p) {
        return {uint32_t(p & kSlotMask), uint32_t(p >> kSlotBits)};
    }
    // The collider a fixture belongs to, or null if that collider has been switched off.
    Collider2D* colliderOf(const b2Fixture* fixture) const;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Joint2D;
    friend class ContactDispatch;
    friend struct PhysicsWorldProbe;  // tools and tests: engine/physics/PhysicsWorldProbe.h
    b2World& box2dWorld() { return *world_; }
    const b2World& box2dWorld() const { return *world_; }
    struct Listener;
    struct ContactFilter;

    struct BufferedContact {
        ColliderHandle a, b;
        bool trigger = false;
        int pointCount = 0;
        Vec2 point, normal;  // normal from a to b
        Vec2 velocityA, velocityB;
    };

    // Registration used by the components.
    ColliderHandle acquireSlot(Collider2D* c);
    void releaseSlot(ColliderHandle h);
    Collider2D* resolve(ColliderHandle h) const;
    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    void addLooseCollider(Collider2D* c);
    void removeLooseCollider(Collider2D* c);
    void addJoint(Joint2D* j);
    void addPendingJoint(Joint2D* j);
    void removeJoint(Joint2D* j);
    void bodyDepthChanged() { bodiesUnsorted_ = true; }
    // A body was switched on or off in Box2D, or changed type.
    void bodyStateChanged(Rigidbody2D* rb);
    Rigidbody2D* rigidbodyOn(const GameObject* o) const;

    void pushTransforms();
    void pullTransforms();
    void dispatchContacts();
    void onBeginContact(b2Contact* contact);
    bool shouldCollide(const b2Fixture* a, const b2Fixture* b) const;

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<ContactFilter> filter_;
    b2Body* ground_ = nullptr;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;

    struct Slot {
        Collider2D* collider = nullptr;
        const GameObject* object = nullptr;  // the collider's
        uint32_t generation = 1;
        // The object's layer as of GameObject::layerChanges() == layerSeen, for the contact filter,
        // which Box2D asks about every new pair of boxes.
        mutable int layer = 0;
        mutable uint64_t layerSeen = ~uint64_t(0);
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;

    std::vector<Rigidbody2D*> bodies_;  // ancestors before descendants, for the pull
    // Beside bodies_: whether each is in the simulation, and whether it is one that moves
    // (not static), so that the push and the pull pass over pooled bodies without touching them.
    enum : uint8_t { kBodyOn = 1, kBodyMoves = 2 };
    std::vector<uint8_t> bodyFlags_;
    // The bodies in the simulation, and the moving ones, in bodies_ order; made again from the
    // flags after any change to bodies_ or the flags.
    std::vector<Rigidbody2D*> onBodies_, movingBodies_;
    bool bodyListsDirty_ = true;
    void refreshBodyLists();
    std::vector<const GameObject*> bodyObjects_;  // sorted, to find a body up a parent chain
    std::vector<Rigidbody2D*> bodyByObject_;      // same order as bodyObjects_
    std::vector<Collider2D*> looseColliders_;     // colliders not on their body's own object
    std::vector<Joint2D*> joints_;
    bool bodiesUnsorted_ = false;
    bool pendingJoints_ = false;

    std::vector<BufferedContact> contacts_;
    bool stepping_ = false;
    int lastContactCount_ = 0;
    PhysicsStepObserver* observer_ = nullptr;

    uint32_t layerMasks_[32];
    std::vector<std::pair<uint64_t, uint64_t>> ignoredPairs_;  // component ids, smaller first
};

}  // namespace engine

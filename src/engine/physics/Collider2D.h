#pragma once
#include <cstdint>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// The common part of every collider. A collider lives on the nearest Rigidbody2D up its parent
// chain (the same object included); a collider without one is static and gets a static Box2D body
// of its own, which follows its transform when code moves it.
//
// A collider has fixtures while it is active and enabled; switching it off (or deactivating its
// object) removes them, so it takes part in no contact and no query. Shapes are built in the body's
// frame from the collider's full world matrix: offsets, scale and mirroring (negative scale) of the
// object and of its parents are respected. A circle takes the larger scale axis.
class Collider2D : public Component {
  public:
    ~Collider2D() override;
    bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool t);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    float density() const { return density_; }
    void setDensity(float d);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The body this collider is on, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    bool overlapPoint(Vec2 worldPoint) const;
    // True while the collider has fixtures in the world.
    bool inWorld() const { return fixtureCount_ > 0; }
    int fixtureCount() const { return fixtureCount_; }
    b2Fixture* fixture(int i) const { return fixtures_[i]; }
    PhysicsWorld* world() const { return world_; }

    // The parts of a shape, in the frame of the body it is built on.
    struct ShapePart {
        bool circle = false;
        Vec2 center;  // circle
        float radius = 0;
        Vec2 points[4];  // box, any winding
    };
    static constexpr int kMaxParts = 3;

  protected:
    Collider2D() = default;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    // Writes the shape's parts, given the matrix from this object's local space to the body's
    // frame; returns how many.
    virtual int buildParts(const Affine2& toBody, ShapePart* out) const = 0;
    // Subclasses call this when their shape changes.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    void create();
    void destroyFixtures();
    void attachTo(Rigidbody2D* rb);
    void rebuild(bool force);
    void rebuildWith(const Affine2& toBody, bool force);
    // The fixtures are in place and were built for this frame (what rebuildWith checks first).
    bool builtFor(const Affine2& toBody) const;
    void teardown();
    void createOwnBody();
    void destroyOwnBody();
    void setLoose(bool loose);
    uint64_t looseStamp() const;  // what a loose collider's place depends on
    void reattach();              // finds the nearest body again after re-parenting
    Affine2 frameToBody() const;  // this object's local space -> the body's frame
    const Transform* bodyTransform() const;
    bool checkMoved();  // pre-step check of a loose collider

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a Rigidbody2D
    b2Fixture* fixtures_[kMaxParts] = {};
    int fixtureCount_ = 0;
    bool partCircle_[kMaxParts] = {};
    PhysicsWorld::ColliderHandle handle_;
    bool loose_ = false;         // registered with the world's per-step check
    bool wantFixtures_ = false;  // active and enabled (fixtures wait while the body is missing)
    Affine2 builtFrame_;         // toBody when the fixtures were built
    uint64_t syncedStamp_ = 0;

    bool trigger_ = false;
    Vec2 offset_;
    float density_ = 1.f;
    float friction_ = 0.4f;
    float bounciness_ = 0.f;
};

}  // namespace engine

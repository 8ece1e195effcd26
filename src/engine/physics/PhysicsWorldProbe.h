#pragma once
// The Box2D world behind a PhysicsWorld, for tools that look at it from outside (benchmarks,
// engine tests). The game never includes this: it sees physics through engine/physics.h only.
#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Told right before and right after every b2World::Step (a benchmark records what the frame did
// to the bodies and replays it on a bare copy). Must not touch the world. One observer at a time.
struct PhysicsStepObserver {
    virtual ~PhysicsStepObserver() = default;
    virtual void beforeBox2DStep(PhysicsWorld& world, float dt) = 0;
    virtual void afterBox2DStep(PhysicsWorld& world, float dt) = 0;
};

struct PhysicsWorldProbe {
    static b2World& box2dWorld(PhysicsWorld& w) { return w.box2dWorld(); }
    // Null removes it.
    static void setStepObserver(PhysicsWorld& w, PhysicsStepObserver* o) { w.observer_ = o; }
};

}  // namespace engine

#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bench {

// The collision filter a copied fixture gets (the engine filters by object layers in its own
// contact filter; a bare world says the same with Box2D's category and mask bits). Without one a
// copy keeps the fixture's own filter data.
using FixtureFilter = std::function<b2Filter(const b2Fixture*)>;

// Gravity, sleeping, warm starting, continuous collision, sub-stepping and force clearing.
void copyWorldSettings(const b2World& from, b2World& to);

// Copies every body of `from` into `to` (type, pose, velocities, damping, gravity scale, flags,
// fixtures with their shapes and materials, mass data) and every revolute, weld and distance
// joint, so that a benchmark can step the bare Box2D world of an engine scene. The world's own
// settings are copied too. Returns where each body went. Joints of other kinds are left out.
std::unordered_map<const b2Body*, b2Body*> cloneWorld(b2World& from, b2World& to,
                                                      const FixtureFilter& filter = {});

// Records what a frame does to a live Box2D world between two of its steps and does the same to a
// bare copy, so that the copy's step costs what the live world's physics costs and nothing else.
//
// The live world is compared just before each of its steps with how it was just after the one
// before (or when the recording began): every body created or destroyed, every change of type,
// enabled flag, pose, velocity, damping, gravity scale, flags, mass, pending force or torque,
// sleep state (a reset sleep timer counts as a wake-up), every fixture created, destroyed,
// reshaped in place or given other materials, and every joint created, destroyed or re-limited is
// kept as the Box2D call that makes it. play() makes those calls on the bare copy, then steps it.
//
// Only the net change of a frame is replayed: a pose written twice, or written with the value it
// already had, is one call or none. That is deliberate: such calls are the engine's overhead.
class WorldReplay {
  public:
    // Begins recording `live` as it is now. `velocityIterations`/`positionIterations` are the
    // live world's own.
    WorldReplay(b2World& live, FixtureFilter filter, int velocityIterations, int positionIterations);
    ~WorldReplay();
    WorldReplay(const WorldReplay&) = delete;
    WorldReplay& operator=(const WorldReplay&) = delete;

    // Call right before and right after the live world's b2World::Step.
    void beforeStep(float dt);
    void afterStep();

    // How the recording goes on. Follow (the start): each frame is played on the bare copy in lock
    // step right after the live step, compared (see Fidelity) and forgotten, so the copy lives the
    // same life as the live world: its contacts, its broad-phase tree and its memory are worn in by
    // the same history. Keep: each frame is kept for play() and the copy waits where it is.
    enum class Mode { Follow, Keep };
    void setMode(Mode mode);

    // Frames kept so far.
    int frames() const;
    // The calls of kept frame `frame` on the bare copy, then its step. Kept frames play once, in
    // order, from where following left the copy; allocation-free once the copy has warmed up.
    void play(int frame);
    b2World& bare();

    // What the kept frames do, summed over all of them.
    struct Calls {
        uint64_t setTransform = 0, setVelocity = 0, setEnabled = 0, setAwake = 0, setType = 0;
        uint64_t force = 0, massData = 0, other = 0;
        uint64_t fixturesCreated = 0, fixturesDestroyed = 0, fixturesReshaped = 0;
        uint64_t bodiesCreated = 0, bodiesDestroyed = 0, jointsCreated = 0, jointsDestroyed = 0;
        uint64_t total() const {
            return setTransform + setVelocity + setEnabled + setAwake + setType + force + massData + other +
                   fixturesCreated + fixturesDestroyed + fixturesReshaped + bodiesCreated + bodiesDestroyed +
                   jointsCreated + jointsDestroyed;
        }
    };
    const Calls& calls() const;

    // How closely the bare copy followed the live world in lock step: per frame, how many
    // enabled moving bodies ended the step more than 1 cm or 0.01 rad away from their live twin,
    // and the contact counts of both worlds.
    struct Fidelity {
        uint64_t frames = 0;
        uint64_t bodiesOff = 0;
        double worstOffset = 0;
        uint64_t liveContacts = 0, bareContacts = 0;
        uint64_t liveAwake = 0, bareAwake = 0;
    };
    const Fidelity& fidelity() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench

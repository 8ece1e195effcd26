#pragma once
#include <unordered_map>

class b2World;
class b2Body;

namespace bench {

// Copies every body of `from` into `to` (type, pose, velocities, damping, gravity scale, flags,
// fixtures with their shapes and materials, mass data) and every revolute, weld and distance
// joint, so that a benchmark can step the bare Box2D world of an engine scene. Returns where each
// body went. Joints of other kinds are left out.
std::unordered_map<const b2Body*, b2Body*> cloneWorld(b2World& from, b2World& to);

}  // namespace bench

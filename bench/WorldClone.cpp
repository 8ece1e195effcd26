/*
 * Mirrors a live Box2D world in a second one, either as a single snapshot or as a replay that
 * repeats, frame by frame, what was done to the live world between steps. The replay compares the
 * live world before a step with the state kept from after the previous step and stores the
 * differences as a Frame. Playing a Frame applies those differences to the bare world and steps
 * it. Call beforeStep right before the live Step and afterStep right after it, since the state
 * read after a step is the baseline of the next comparison.
 */
#include "WorldClone.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Box2D keeps a body's pending force and torque and its sleep timer private, but a recording of
// what a frame did to a body must see them. An explicit instantiation may name private members:
// each tag below gets a friend function returning the member pointer.
template <typename Tag, typename Tag::type M>
struct MemberReader {
    // The tag declares the same friend, so a call such as member(ForceOf{}) finds this definition
    // through argument-dependent lookup.
    friend typename Tag::type member(Tag) { return M; }
};
struct ForceOf {
    using type = b2Vec2 b2Body::*;
    friend type member(ForceOf);
};
struct TorqueOf {
    using type = float b2Body::*;
    friend type member(TorqueOf);
};
// Torque and sleep timer have the same member pointer type, so it is the tag type, not the pointer
// type, that keeps their two member() functions apart.
struct SleepTimeOf {
    using type = float b2Body::*;
    friend type member(SleepTimeOf);
};
// These three instantiations are what define the member() functions; without them the readers
// below would refer to functions that have no body. A renamed private field in Box2D shows up here
// as a compile error.
template struct MemberReader<ForceOf, &b2Body::m_force>;
template struct MemberReader<TorqueOf, &b2Body::m_torque>;
template struct MemberReader<SleepTimeOf, &b2Body::m_sleepTime>;

// Force summed up for the coming step. The turning effect of an off-centre force is not in here
// but in the torque, because Box2D splits it into both when the force is applied.
b2Vec2 pendingForce(const b2Body* b) { return b->*member(ForceOf{}); }
float pendingTorque(const b2Body* b) { return b->*member(TorqueOf{}); }
float sleepTime(const b2Body* b) { return b->*member(SleepTimeOf{}); }

// Exact comparison on purpose: a tolerance would let small changes go unrecorded and the copy
// would drift. A NaN is unequal to itself, so it counts as changed.
bool same(const b2Vec2& x, const b2Vec2& y) { return x.x == y.x && x.y == y.y; }

// ---- states ---------------------------------------------------------------------------------

struct ShapeData {
    // Picks which of the two members below holds data. Both are stored by value, so a recorded
    // shape outlives the live fixture it came from.
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;

    void read(const b2Shape* s) {
        type = s->GetType();
        if (type == b2Shape::e_circle) circle = *static_cast<const b2CircleShape*>(s);
        if (type == b2Shape::e_polygon) polygon = *static_cast<const b2PolygonShape*>(s);
    }
    // The pointer aims into this object. That is enough for CreateFixture, which clones the shape
    // it is given.
    const b2Shape* shape() const {
        return type == b2Shape::e_polygon ? static_cast<const b2Shape*>(&polygon) : &circle;
    }
    // Overwrites the geometry of a fixture's own shape, leaving the fixture in place. Does nothing
    // if the types differ. The broad phase does not notice such an edit, so the caller has to
    // follow it with SetTransform (see kRefresh).
    void writeInto(b2Shape* s) const {
        if (type == b2Shape::e_circle && s->GetType() == type) *static_cast<b2CircleShape*>(s) = circle;
        if (type == b2Shape::e_polygon && s->GetType() == type) *static_cast<b2PolygonShape*>(s) = polygon;
    }
    // Compares vertices and radius only, as normals and centroid follow from the vertices. Shapes
    // that are neither circle nor polygon count as equal when their types match.
    bool operator==(const ShapeData& o) const {
        if (type != o.type) return false;
        if (type == b2Shape::e_circle)
            return same(circle.m_p, o.circle.m_p) && circle.m_radius == o.circle.m_radius;
        if (type != b2Shape::e_polygon) return true;
        if (polygon.m_count != o.polygon.m_count || polygon.m_radius != o.polygon.m_radius) return false;
        for (int i = 0; i < polygon.m_count; ++i)
            if (!same(polygon.m_vertices[i], o.polygon.m_vertices[i])) return false;
        return true;
    }
};

// One fixture as last seen. The live pointer serves as an identity and for address order only and
// is not dereferenced, as the fixture may be gone by then. The id indexes bareFixture.
struct FixtureState {
    const b2Fixture* live = nullptr;
    uintptr_t user = 0;
    int id = -1;
    bool sensor = false;
    float density = 0, friction = 0, restitution = 0;
    b2Filter filter;
    ShapeData shape;

    // The address alone does not prove identity: Box2D reuses freed blocks, so a new fixture can
    // sit where a destroyed one was. The user pointer tells such a pair apart when the two differ.
    bool sameFixture(b2Fixture* f) const { return f == live && f->GetUserData().pointer == user; }
    // The filter is left out because readBody carries it over from the earlier state, so for a
    // known fixture it cannot differ.
    bool sameMaterial(const FixtureState& o) const {
        return sensor == o.sensor && density == o.density && friction == o.friction &&
               restitution == o.restitution;
    }
};

// One body as last seen: the baseline for the next comparison, and also the full description from
// which makeBody builds a copy. The live pointer is a lookup key and a sort key, not something to
// follow.
struct BodyState {
    bool alive = false;
    const b2Body* live = nullptr;
    uintptr_t user = 0;
    b2BodyType type = b2_staticBody;
    bool enabled = true, awake = true, fixedRotation = false, bullet = false, sleepingAllowed = true;
    b2Vec2 p{0, 0};
    float a = 0;
    b2Vec2 v{0, 0};
    float w = 0;
    float gravityScale = 1, linearDamping = 0, angularDamping = 0;
    // The inertia here is about the body's origin, the form that both GetMassData and SetMassData
    // use, so it can be passed on without conversion.
    b2MassData mass{};
    b2Vec2 force{0, 0};
    float torque = 0;
    float sleepTime = 0;
    std::vector<FixtureState> fixtures;  // in the body's list order
};

// One joint as last seen. The type decides which of the three definitions is filled; the other two
// stay at their defaults.
struct JointState {
    bool alive = false;
    const b2Joint* live = nullptr;
    b2JointType type = e_unknownJoint;
    // Body ids, not pointers, so that a recorded joint can be attached to the copies. readJoint
    // leaves them at -1; the replay fills them in, while cloneWorld finds the bodies through its
    // map.
    int bodyA = -1, bodyB = -1;
    b2RevoluteJointDef revolute;
    b2WeldJointDef weld;
    b2DistanceJointDef distance;

    bool supported() const {
        return type == e_revoluteJoint || type == e_weldJoint || type == e_distanceJoint;
    }
    // Compares only what Box2D lets one change on an existing joint; anchors, reference angle and
    // collideConnected are fixed at creation. Both sides must have the same type, which the caller
    // checks first.
    bool sameSettings(const JointState& o) const {
        switch (type) {
            case e_revoluteJoint:
                return revolute.enableLimit == o.revolute.enableLimit &&
                       revolute.lowerAngle == o.revolute.lowerAngle &&
                       revolute.upperAngle == o.revolute.upperAngle &&
                       revolute.enableMotor == o.revolute.enableMotor &&
                       revolute.motorSpeed == o.revolute.motorSpeed &&
                       revolute.maxMotorTorque == o.revolute.maxMotorTorque;
            case e_weldJoint:
                return weld.stiffness == o.weld.stiffness && weld.damping == o.weld.damping;
            case e_distanceJoint:
                return distance.length == o.distance.length && distance.minLength == o.distance.minLength &&
                       distance.maxLength == o.distance.maxLength &&
                       distance.stiffness == o.distance.stiffness && distance.damping == o.distance.damping;
            default:
                return true;
        }
    }
};

// Fills the type and the matching definition, without the bodies. Any other joint type leaves just
// the type set, which makes supported() false.
void readJoint(b2Joint* j, JointState& s) {
    s.type = j->GetType();
    switch (s.type) {
        case e_revoluteJoint: {
            auto* r = static_cast<const b2RevoluteJoint*>(j);
            auto& d = s.revolute;
            d.localAnchorA = r->GetLocalAnchorA();
            d.localAnchorB = r->GetLocalAnchorB();
            d.referenceAngle = r->GetReferenceAngle();
            d.enableLimit = r->IsLimitEnabled();
            d.lowerAngle = r->GetLowerLimit();
            d.upperAngle = r->GetUpperLimit();
            d.enableMotor = r->IsMotorEnabled();
            d.motorSpeed = r->GetMotorSpeed();
            d.maxMotorTorque = r->GetMaxMotorTorque();
            d.collideConnected = r->GetCollideConnected();
            break;
        }
        case e_weldJoint: {
            auto* w = static_cast<const b2WeldJoint*>(j);
            auto& d = s.weld;
            d.localAnchorA = w->GetLocalAnchorA();
            d.localAnchorB = w->GetLocalAnchorB();
            d.referenceAngle = w->GetReferenceAngle();
            d.stiffness = w->GetStiffness();
            d.damping = w->GetDamping();
            d.collideConnected = w->GetCollideConnected();
            break;
        }
        case e_distanceJoint: {
            auto* x = static_cast<const b2DistanceJoint*>(j);
            auto& d = s.distance;
            d.localAnchorA = x->GetLocalAnchorA();
            d.localAnchorB = x->GetLocalAnchorB();
            d.length = x->GetLength();
            d.minLength = x->GetMinLength();
            d.maxLength = x->GetMaxLength();
            d.stiffness = x->GetStiffness();
            d.damping = x->GetDamping();
            d.collideConnected = x->GetCollideConnected();
            break;
        }
        default:
            break;
    }
}

// Returns null if a body is missing or the type is not supported, and callers then simply have no
// copy of that joint.
b2Joint* makeJoint(b2World& to, const JointState& s, b2Body* a, b2Body* b) {
    if (!a || !b) return nullptr;
    switch (s.type) {
        case e_revoluteJoint: {
            // Works on a copy of the definition because the bodies are filled in here; the
            // recorded state stays const and free of pointers into one particular world.
            b2RevoluteJointDef d = s.revolute;
            d.bodyA = a;
            d.bodyB = b;
            return to.CreateJoint(&d);
        }
        case e_weldJoint: {
            b2WeldJointDef d = s.weld;
            d.bodyA = a;
            d.bodyB = b;
            return to.CreateJoint(&d);
        }
        case e_distanceJoint: {
            b2DistanceJointDef d = s.distance;
            d.bodyA = a;
            d.bodyB = b;
            return to.CreateJoint(&d);
        }
        default:
            return nullptr;
    }
}

// Changes the existing joint instead of making a new one, which would lose the impulses it has
// built up for warm starting. The casts rely on j having the type in s, which holds because an id
// keeps its type for life.
void writeJointSettings(b2Joint* j, const JointState& s) {
    switch (s.type) {
        case e_revoluteJoint: {
            auto* r = static_cast<b2RevoluteJoint*>(j);
            r->EnableLimit(s.revolute.enableLimit);
            r->SetLimits(s.revolute.lowerAngle, s.revolute.upperAngle);
            r->EnableMotor(s.revolute.enableMotor);
            r->SetMotorSpeed(s.revolute.motorSpeed);
            r->SetMaxMotorTorque(s.revolute.maxMotorTorque);
            break;
        }
        case e_weldJoint: {
            auto* w = static_cast<b2WeldJoint*>(j);
            w->SetStiffness(s.weld.stiffness);
            w->SetDamping(s.weld.damping);
            break;
        }
        case e_distanceJoint: {
            auto* x = static_cast<b2DistanceJoint*>(j);
            x->SetLength(s.distance.length);
            x->SetMinLength(s.distance.minLength);
            x->SetMaxLength(s.distance.maxLength);
            x->SetStiffness(s.distance.stiffness);
            x->SetDamping(s.distance.damping);
            break;
        }
        default:
            break;
    }
}

// Creating a fixture with density makes Box2D recompute the body's mass, so callers that need the
// recorded mass must set it afterwards.
b2Fixture* makeFixture(b2Body* body, const FixtureState& f) {
    b2FixtureDef fd;
    fd.shape = f.shape.shape();
    fd.density = f.density;
    fd.friction = f.friction;
    fd.restitution = f.restitution;
    fd.isSensor = f.sensor;
    fd.filter = f.filter;
    return body->CreateFixture(&fd);
}

// ---- recorded calls -------------------------------------------------------------------------

enum BodyBits : uint32_t {
    // One bit for each kind of call on a body. The numbering follows the order in which play()
    // makes the calls, but it is the sequence of tests in play() that counts, so a new bit needs
    // its place there.
    kDisable = 1u << 0,
    kType = 1u << 1,
    kTransform = 1u << 2,
    kRefresh = 1u << 3,  // shapes edited in place: the broad phase must see them
    kLinearVelocity = 1u << 4,
    kAngularVelocity = 1u << 5,
    kGravityScale = 1u << 6,
    kLinearDamping = 1u << 7,
    kAngularDamping = 1u << 8,
    kFixedRotation = 1u << 9,
    kBullet = 1u << 10,
    kSleepingAllowed = 1u << 11,
    kMass = 1u << 12,
    kEnable = 1u << 13,
    kWake = 1u << 14,
    kSleep = 1u << 15,
    kForce = 1u << 16,
    kTorque = 1u << 17,
};

// The changes to one existing body. A value below means something only if its bit is set; play()
// ignores the rest.
struct BodyCall {
    int id = -1;
    uint32_t bits = 0;
    // Half-open range. With three fixture calls already in the frame and two more from this body,
    // it is 3 to 5; equal ends mean no fixture call.
    int fixturesBegin = 0, fixturesEnd = 0;  // into Frame::fixtures
    b2BodyType type = b2_staticBody;
    bool fixedRotation = false, bullet = false, sleepingAllowed = true;
    b2Vec2 p{0, 0};
    float a = 0;
    b2Vec2 v{0, 0};
    float w = 0;
    float gravityScale = 1, linearDamping = 0, angularDamping = 0;
    b2MassData mass{};
    b2Vec2 force{0, 0};
    float torque = 0;
};

// For Destroy the state is the last one seen and only its id is used; the other kinds carry the
// new values.
struct FixtureCall {
    enum Kind : uint8_t { Destroy, Create, Reshape, Material } kind = Create;
    int body = -1;
    FixtureState state;  // its id, and what it becomes
};

struct JointCall {
    enum Kind : uint8_t { Destroy, Create, Settings } kind = Create;
    int id = -1;
    JointState state;
};

struct NewBody {
    int id = -1;
    BodyState state;
};

// The changes made between two live steps, plus the step length. It holds differences, not a whole
// world, so it fits only a copy that stands where the live world stood before it.
struct Frame {
    float dt = 1.f / 60.f;
    std::vector<JointCall> jointsGone;
    std::vector<int> bodiesGone;
    std::vector<NewBody> bodiesNew;  // oldest first
    std::vector<BodyCall> bodies;
    std::vector<FixtureCall> fixtures;
    std::vector<JointCall> joints;  // created or re-set
};

}  // namespace

// ---- cloning --------------------------------------------------------------------------------

void copyWorldSettings(const b2World& from, b2World& to) {
    // These settings change how Step solves, so the copy needs them to give comparable results.
    // Listeners and contact filters are not carried over.
    to.SetGravity(from.GetGravity());
    to.SetAllowSleeping(from.GetAllowSleeping());
    to.SetWarmStarting(from.GetWarmStarting());
    to.SetContinuousPhysics(from.GetContinuousPhysics());
    to.SetSubStepping(from.GetSubStepping());
    to.SetAutoClearForces(from.GetAutoClearForces());
}

// Returns a map from each original body to its copy. User pointers, pending forces, contacts and
// sleep timers are not copied. The list order matches only if the target world starts out empty.
std::unordered_map<const b2Body*, b2Body*> cloneWorld(b2World& from, b2World& to,
                                                      const FixtureFilter& filter) {
    copyWorldSettings(from, to);
    std::unordered_map<const b2Body*, b2Body*> map;
    // Box2D puts new bodies, fixtures and joints at the front of its lists: create them oldest
    // first so that the copy walks its lists in the same order as the original.
    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body* src = *it;
        b2BodyDef d;
        d.type = src->GetType();
        d.position = src->GetPosition();
        d.angle = src->GetAngle();
        d.linearVelocity = src->GetLinearVelocity();
        d.angularVelocity = src->GetAngularVelocity();
        d.linearDamping = src->GetLinearDamping();
        d.angularDamping = src->GetAngularDamping();
        d.gravityScale = src->GetGravityScale();
        d.fixedRotation = src->IsFixedRotation();
        d.bullet = src->IsBullet();
        d.awake = src->IsAwake();
        d.allowSleep = src->IsSleepingAllowed();
        d.enabled = src->IsEnabled();
        b2Body* dst = to.CreateBody(&d);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto fit = fixtures.rbegin(); fit != fixtures.rend(); ++fit) {
            b2Fixture* f = *fit;
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            // An empty filter function means the fixture keeps its own filter data.
            fd.filter = filter ? filter(f) : f->GetFilterData();
            dst->CreateFixture(&fd);
        }
        // CreateFixture has just derived a mass from the densities, which need not be the mass the
        // original was given. SetMassData ignores bodies that are not dynamic, hence the test.
        if (d.type == b2_dynamicBody) {
            b2MassData md;
            src->GetMassData(&md);
            dst->SetMassData(&md);
        }
        map[src] = dst;
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    for (auto jit = joints.rbegin(); jit != joints.rend(); ++jit) {
        JointState s;
        readJoint(*jit, s);
        // Joints come after the bodies because both ends must already be in the map. An
        // unsupported type makes no joint here and is left out of the copy.
        makeJoint(to, s, map[(*jit)->GetBodyA()], map[(*jit)->GetBodyB()]);
    }
    return map;
}

// ---- the replay -----------------------------------------------------------------------------

struct WorldReplay::Impl {
    // Held by reference, so the live world must outlive the replay.
    b2World& live;
    FixtureFilter filter;
    int velocityIterations, positionIterations;

    // Recording.
    std::unordered_map<const b2Body*, int> bodyId;
    std::unordered_map<const b2Joint*, int> jointId;
    // Ids are positions in this vector and are not reused: a dead body keeps its entry with alive
    // set to false. That keeps the ids in recorded frames valid.
    std::vector<BodyState> bodies;  // by id: the live body as last seen
    std::vector<JointState> joints;
    // Next free fixture id. Ids are unique across bodies, so a single vector can map them to the
    // copies.
    int fixtureIds = 0;
    std::vector<int> startBodies;  // ids in list order when the recording began
    // Kept apart from bodies, which moves on with the live world, while makeBare needs the state
    // as it was at the start.
    std::vector<BodyState> startStates;
    std::vector<int> startJoints;
    std::vector<JointState> startJointStates;
    std::vector<Frame> frames;
    WorldReplay::Mode mode = WorldReplay::Mode::Follow;
    Calls calls;  // of kept frames only
    Fidelity fidelity;

    // Playing.
    std::unique_ptr<b2World> bare;
    // Copies by recording id. Null means there is no copy, either not yet made or already
    // destroyed.
    std::vector<b2Body*> bareBody;
    std::vector<b2Fixture*> bareFixture;
    std::vector<b2Joint*> bareJoint;

    Impl(b2World& w, FixtureFilter f, int vi, int pi)
        : live(w), filter(std::move(f)), velocityIterations(vi), positionIterations(pi) {}

    // Reads a live body into s. Pass the previous state as before so that known fixtures keep
    // their ids, or null for a body seen for the first time. The two must not be the same object,
    // because s.fixtures is cleared before the old fixtures are searched.
    void readBody(b2Body* b, BodyState& s, const BodyState* before) {
        s.alive = true;
        s.live = b;
        s.user = b->GetUserData().pointer;
        s.type = b->GetType();
        s.enabled = b->IsEnabled();
        s.awake = b->IsAwake();
        s.fixedRotation = b->IsFixedRotation();
        s.bullet = b->IsBullet();
        s.sleepingAllowed = b->IsSleepingAllowed();
        s.p = b->GetPosition();
        s.a = b->GetAngle();
        s.v = b->GetLinearVelocity();
        s.w = b->GetAngularVelocity();
        s.gravityScale = b->GetGravityScale();
        s.linearDamping = b->GetLinearDamping();
        s.angularDamping = b->GetAngularDamping();
        b->GetMassData(&s.mass);
        s.force = pendingForce(b);
        s.torque = pendingTorque(b);
        s.sleepTime = sleepTime(b);
        s.fixtures.clear();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            FixtureState fs;
            fs.live = f;
            fs.user = f->GetUserData().pointer;
            fs.sensor = f->IsSensor();
            fs.density = f->GetDensity();
            fs.friction = f->GetFriction();
            fs.restitution = f->GetRestitution();
            fs.shape.read(f->GetShape());
            const FixtureState* known = nullptr;
            if (before)
                for (const auto& o : before->fixtures)
                    if (o.sameFixture(f)) known = &o;
            // The filter function is asked once, when a fixture first appears; after that its
            // answer travels along with the id.
            if (known) {
                fs.id = known->id;
                fs.filter = known->filter;
            } else {
                fs.id = fixtureIds++;
                fs.filter = filter ? filter(f) : f->GetFilterData();
            }
            s.fixtures.push_back(fs);
        }
    }

    // Overwrites any older entry for the same address, so the map leads to the newest body there.
    // The older id is retired later by the caller.
    int newBodyId(const b2Body* b) {
        int id = int(bodies.size());
        bodies.emplace_back();
        bodyId[b] = id;
        return id;
    }

    // Takes the starting state. Bodies go first because the joints look up their ids. The lists
    // run from newest to oldest, so id 0 is the newest body.
    void begin() {
        for (b2Body* b = live.GetBodyList(); b; b = b->GetNext()) {
            int id = newBodyId(b);
            readBody(b, bodies[size_t(id)], nullptr);
            startBodies.push_back(id);
        }
        startStates = bodies;
        for (b2Joint* j = live.GetJointList(); j; j = j->GetNext()) {
            JointState s;
            s.alive = true;
            s.live = j;
            s.bodyA = bodyId.at(j->GetBodyA());
            s.bodyB = bodyId.at(j->GetBodyB());
            readJoint(j, s);
            // Unsupported joints get no id and so do not show up in the replay. beforeStepDiff
            // applies the same test.
            if (!s.supported()) continue;
            int id = int(joints.size());
            jointId[j] = id;
            joints.push_back(s);
            startJoints.push_back(id);
        }
        startJointStates = joints;
    }

    // What changed on one body since it was last seen.
    void diffBody(int id, const BodyState& was, const BodyState& now, Frame& fr) {
        BodyCall c;
        c.id = id;
        c.fixturesBegin = int(fr.fixtures.size());
        bool fixturesAddedOrGone = false;
        for (const auto& o : was.fixtures) {
            bool kept = false;
            for (const auto& n : now.fixtures) kept = kept || n.id == o.id;
            if (kept) continue;
            fr.fixtures.push_back({FixtureCall::Destroy, id, o});
            ++calls.fixturesDestroyed;
            fixturesAddedOrGone = true;
        }
        // Newest first in the list: create from the back so that the copy's list keeps the order.
        for (auto it = now.fixtures.rbegin(); it != now.fixtures.rend(); ++it) {
            const FixtureState* old = nullptr;
            for (const auto& o : was.fixtures)
                if (o.id == it->id) old = &o;
            if (!old) {
                fr.fixtures.push_back({FixtureCall::Create, id, *it});
                ++calls.fixturesCreated;
                fixturesAddedOrGone = true;
                continue;
            }
            // Same fixture, new geometry: this is edited in place and needs a broad phase refresh,
            // whereas the mass is handled separately below.
            if (!(old->shape == it->shape)) {
                fr.fixtures.push_back({FixtureCall::Reshape, id, *it});
                ++calls.fixturesReshaped;
                c.bits |= kRefresh;
            }
            if (!old->sameMaterial(*it)) {
                fr.fixtures.push_back({FixtureCall::Material, id, *it});
                ++calls.other;
            }
        }
        c.fixturesEnd = int(fr.fixtures.size());

        if (was.enabled && !now.enabled) c.bits |= kDisable;
        if (!was.enabled && now.enabled) c.bits |= kEnable;
        // SetType recomputes the mass, and going static also clears the velocities, so pose,
        // velocities and mass are written again even if they compare equal.
        if (was.type != now.type) c.bits |= kType | kTransform | kLinearVelocity | kAngularVelocity | kMass;
        if (!same(was.p, now.p) || was.a != now.a) c.bits |= kTransform;
        if (!same(was.v, now.v)) c.bits |= kLinearVelocity;
        if (was.w != now.w) c.bits |= kAngularVelocity;
        if (was.gravityScale != now.gravityScale) c.bits |= kGravityScale;
        if (was.linearDamping != now.linearDamping) c.bits |= kLinearDamping;
        if (was.angularDamping != now.angularDamping) c.bits |= kAngularDamping;
        if (was.fixedRotation != now.fixedRotation) c.bits |= kFixedRotation;
        if (was.bullet != now.bullet) c.bits |= kBullet;
        if (was.sleepingAllowed != now.sleepingAllowed) c.bits |= kSleepingAllowed;
        // Creating or destroying a fixture resets the copy's mass to Box2D's own; the engine's
        // mass is set again on top.
        bool massMoved = was.mass.mass != now.mass.mass || was.mass.I != now.mass.I ||
                         !same(was.mass.center, now.mass.center);
        if (now.type == b2_dynamicBody && (massMoved || fixturesAddedOrGone)) c.bits |= kMass;
        // Waking an awake body also matters, as it resets the sleep timer. A body that ended the
        // last step with a timer of 0.3 and now shows 0 was woken in between; without this bit the
        // copy would fall asleep earlier.
        if (now.awake && (!was.awake || (now.sleepTime == 0.f && was.sleepTime != 0.f))) c.bits |= kWake;
        if (!now.awake && was.awake) c.bits |= kSleep;
        // Tested against zero, not against the earlier state, because with automatic clearing on,
        // Step empties the forces and whatever is pending was added since.
        if (now.force.x != 0.f || now.force.y != 0.f) c.bits |= kForce;
        if (now.torque != 0.f) c.bits |= kTorque;
        // A real SetTransform updates the broad phase too, so a separate refresh would be wasted
        // work.
        if (c.bits & kTransform) c.bits &= ~kRefresh;
        // The range is tested as well: a change of friction alone sets no bit but must still be
        // played.
        if (c.bits == 0 && c.fixturesBegin == c.fixturesEnd) return;

        c.type = now.type;
        c.fixedRotation = now.fixedRotation;
        c.bullet = now.bullet;
        c.sleepingAllowed = now.sleepingAllowed;
        c.p = now.p;
        c.a = now.a;
        c.v = now.v;
        c.w = now.w;
        c.gravityScale = now.gravityScale;
        c.linearDamping = now.linearDamping;
        c.angularDamping = now.angularDamping;
        c.mass = now.mass;
        c.force = now.force;
        c.torque = now.torque;
        fr.bodies.push_back(c);

        // Adds one for each call play() will make. Disable and enable exclude each other, as do
        // transform and refresh, so those pairs add at most one; linear and angular velocity are
        // separate calls and can add two.
        calls.setEnabled += (c.bits & (kDisable | kEnable)) != 0;
        calls.setType += (c.bits & kType) != 0;
        calls.setTransform += (c.bits & (kTransform | kRefresh)) != 0;
        calls.setVelocity += ((c.bits & kLinearVelocity) != 0) + ((c.bits & kAngularVelocity) != 0);
        calls.massData += (c.bits & kMass) != 0;
        calls.setAwake += (c.bits & (kWake | kSleep)) != 0;
        calls.force += ((c.bits & kForce) != 0) + ((c.bits & kTorque) != 0);
        calls.other += ((c.bits & kGravityScale) != 0) + ((c.bits & kLinearDamping) != 0) +
                       ((c.bits & kAngularDamping) != 0) + ((c.bits & kFixedRotation) != 0) +
                       ((c.bits & kBullet) != 0) + ((c.bits & kSleepingAllowed) != 0);
    }

    // In Follow mode the counters are put back, since that frame is dropped after being played and
    // must not show in the totals.
    void beforeStep(float dt) {
        const Calls before = calls;
        beforeStepDiff(dt);
        if (mode == WorldReplay::Mode::Follow) calls = before;
    }

    void beforeStepDiff(float dt) {
        frames.emplace_back();
        Frame& fr = frames.back();
        fr.dt = dt;
        // Runs parallel to bodies: an entry is pushed for each new body, so ids index both.
        // Entries still 0 after the walk belong to bodies that are gone.
        std::vector<char> seen(bodies.size(), 0);
        BodyState now;
        for (b2Body* b = live.GetBodyList(); b; b = b->GetNext()) {
            auto it = bodyId.find(b);
            int id = -1;
            // A known address with a different user pointer is a new body in a reused block. It
            // falls through to the code below and gets a fresh id.
            if (it != bodyId.end() && bodies[size_t(it->second)].user == b->GetUserData().pointer &&
                !seen[size_t(it->second)]) {
                id = it->second;
                readBody(b, now, &bodies[size_t(id)]);
                diffBody(id, bodies[size_t(id)], now, fr);
                bodies[size_t(id)] = now;
                seen[size_t(id)] = 1;
                continue;
            }
            // A body made since the last step (perhaps where a destroyed one was).
            id = newBodyId(b);
            seen.push_back(1);
            readBody(b, bodies[size_t(id)], nullptr);
            fr.bodiesNew.push_back({id, bodies[size_t(id)]});
            ++calls.bodiesCreated;
        }
        // The walk met the newest first. Reversed, the oldest is created first and the copy's list
        // ends up in the live order.
        std::reverse(fr.bodiesNew.begin(), fr.bodiesNew.end());
        for (size_t id = 0; id < seen.size(); ++id) {
            if (seen[id] || !bodies[id].alive) continue;
            bodies[id].alive = false;
            auto it = bodyId.find(bodies[id].live);
            // Erase only if the address still leads to this id. If body 3 died and body 7 took its
            // address, the entry now says 7 and must stay.
            if (it != bodyId.end() && it->second == int(id)) bodyId.erase(it);
            fr.bodiesGone.push_back(int(id));
            ++calls.bodiesDestroyed;
        }

        std::vector<char> jointSeen(joints.size(), 0);
        std::vector<JointCall> made;
        for (b2Joint* j = live.GetJointList(); j; j = j->GetNext()) {
            JointState s;
            s.alive = true;
            s.live = j;
            readJoint(j, s);
            if (!s.supported()) continue;
            // The lookup succeeds because the loop above has already given an id to each body in
            // the live world, new ones included.
            s.bodyA = bodyId.at(j->GetBodyA());
            s.bodyB = bodyId.at(j->GetBodyB());
            auto it = jointId.find(j);
            if (it != jointId.end()) {
                JointState& was = joints[size_t(it->second)];
                // The address is not enough here either. If a joint between bodies 2 and 4 died
                // with body 4 and its block now holds a joint between 2 and 9, the body ids differ
                // and it is recorded as a new joint.
                if (was.alive && was.bodyA == s.bodyA && was.bodyB == s.bodyB && was.type == s.type) {
                    jointSeen[size_t(it->second)] = 1;
                    if (!was.sameSettings(s)) {
                        fr.joints.push_back({JointCall::Settings, it->second, s});
                        ++calls.other;
                    }
                    was = s;
                    continue;
                }
            }
            int id = int(joints.size());
            joints.push_back(s);
            jointSeen.push_back(1);
            jointId[j] = id;
            made.push_back({JointCall::Create, id, s});
            ++calls.jointsCreated;
        }
        for (size_t id = 0; id < jointSeen.size(); ++id) {
            if (jointSeen[id] || !joints[id].alive) continue;
            joints[id].alive = false;
            auto it = jointId.find(joints[id].live);
            if (it != jointId.end() && it->second == int(id)) jointId.erase(it);
            // This also lists joints that Box2D destroyed along with a body, not just those
            // removed directly.
            fr.jointsGone.push_back({JointCall::Destroy, int(id), joints[id]});
            ++calls.jointsDestroyed;
        }
        std::reverse(made.begin(), made.end());
        fr.joints.insert(fr.joints.end(), made.begin(), made.end());
    }

    // Stores what the step itself did, so that the next comparison shows only changes made from
    // outside. Without this, ordinary motion would be recorded as a SetTransform on each moving
    // body.
    void afterStep() {
        for (b2Body* b = live.GetBodyList(); b; b = b->GetNext()) {
            auto it = bodyId.find(b);
            // A body created after beforeStep has no id yet; the next beforeStep picks it up as
            // new.
            if (it == bodyId.end()) continue;
            BodyState& s = bodies[size_t(it->second)];
            // Read into a separate state because s supplies the known fixture ids while it is
            // being replaced.
            BodyState now;
            readBody(b, now, &s);
            s = std::move(now);
        }
        if (mode == WorldReplay::Mode::Keep) return;
        // The same frame on the copy, in lock step; then forgotten.
        play(int(frames.size()) - 1);
        frames.pop_back();
        ++fidelity.frames;
        fidelity.liveContacts += uint64_t(live.GetContactCount());
        fidelity.bareContacts += uint64_t(bare->GetContactCount());
        for (size_t id = 0; id < bodies.size(); ++id) {
            const BodyState& s = bodies[id];
            b2Body* c = id < bareBody.size() ? bareBody[id] : nullptr;
            if (!s.alive || !c) continue;
            fidelity.liveAwake += s.awake && s.enabled;
            fidelity.bareAwake += c->IsAwake() && c->IsEnabled();
            // Disabled and static bodies are not moved by the solver, so they would say nothing
            // about drift.
            if (!s.enabled || s.type == b2_staticBody) continue;
            b2Vec2 d = c->GetPosition() - s.p;
            double off = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
            // The remainder takes out whole turns: angles 6.30 and 0.01 differ by 6.29, which
            // leaves about 0.007, so the body counts as aligned.
            float turn = std::fabs(std::remainder(c->GetAngle() - s.a, 2.f * b2_pi));
            fidelity.worstOffset = std::max(fidelity.worstOffset, off);
            // Counted per body and frame: one body that stays off for ten frames adds ten.
            if (off > 0.01 || turn > 0.01f) ++fidelity.bodiesOff;
        }
    }

    // Builds the copy of a starting body or of one that appears during play. Fixtures are created
    // from the back of the list, oldest first, to keep the list order.
    b2Body* makeBody(const BodyState& s) {
        b2BodyDef d;
        d.type = s.type;
        d.position = s.p;
        d.angle = s.a;
        d.linearVelocity = s.v;
        d.angularVelocity = s.w;
        d.linearDamping = s.linearDamping;
        d.angularDamping = s.angularDamping;
        d.gravityScale = s.gravityScale;
        d.fixedRotation = s.fixedRotation;
        d.bullet = s.bullet;
        d.awake = s.awake;
        d.allowSleep = s.sleepingAllowed;
        d.enabled = s.enabled;
        b2Body* b = bare->CreateBody(&d);
        for (auto it = s.fixtures.rbegin(); it != s.fixtures.rend(); ++it) {
            if (bareFixture.size() <= size_t(it->id)) bareFixture.resize(size_t(it->id) + 1, nullptr);
            bareFixture[size_t(it->id)] = makeFixture(b, *it);
        }
        // Has to come after the fixtures, whose creation recomputes the mass.
        if (s.type == b2_dynamicBody) b->SetMassData(&s.mass);
        // Skipped when zero, because the call also wakes the body and would rouse a copy that
        // should start asleep.
        if (s.force.x != 0.f || s.force.y != 0.f) b->ApplyForceToCenter(s.force, true);
        if (s.torque != 0.f) b->ApplyTorque(s.torque, true);
        return b;
    }

    // Builds the copy in its starting state. The allocation order matters here: placeholders
    // first, then the bodies with their fixtures, then the joints that connect them.
    void makeBare() {
        bare.reset();
        bare = std::make_unique<b2World>(live.GetGravity());
        copyWorldSettings(live, *bare);
        bareBody.assign(bodies.size(), nullptr);
        bareFixture.assign(size_t(fixtureIds), nullptr);
        bareJoint.assign(joints.size(), nullptr);
        b2Body* holder = arrangeLikeLive();
        for (auto it = startBodies.rbegin(); it != startBodies.rend(); ++it)
            bareBody[size_t(*it)] = makeBody(startStates[size_t(*it)]);
        // Only now may the holder go. Freed earlier, its block would be handed out first and shift
        // each copied body by one place.
        bare->DestroyBody(holder);
        for (auto it = startJoints.rbegin(); it != startJoints.rend(); ++it) {
            const JointState& s = startJointStates[size_t(*it)];
            bareJoint[size_t(*it)] =
                makeJoint(*bare, s, bareBody[size_t(s.bodyA)], bareBody[size_t(s.bodyB)]);
        }
    }

    // A copy made in one go has its bodies and fixtures side by side in list order, which Box2D
    // walks faster than the live world's, made and remade over a whole battle. Box2D's block
    // allocator hands out the block freed last first, so placeholders freed in the right order make
    // every copied body and fixture land in the same address order among its kind as its live twin.
    // Returns a placeholder body to destroy once the copies are made.
    b2Body* arrangeLikeLive() {
        std::vector<const void*> bodyLive, fixtureLive;  // in the order the copies are made
        for (auto it = startBodies.rbegin(); it != startBodies.rend(); ++it) {
            const BodyState& st = startStates[size_t(*it)];
            bodyLive.push_back(st.live);
            for (auto f = st.fixtures.rbegin(); f != st.fixtures.rend(); ++f) fixtureLive.push_back(f->live);
        }
        // Gives each element its place in address order. Addresses 300, 100, 200 sort to the
        // indexes 1, 2, 0, and turning that around gives the ranks 2, 0, 1.
        auto ranks = [](const std::vector<const void*>& v) {
            std::vector<size_t> order(v.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            // std::less gives a total order for pointers into unrelated objects, which the plain <
            // operator does not promise.
            std::sort(order.begin(), order.end(),
                      [&](size_t a, size_t b) { return std::less<const void*>()(v[a], v[b]); });
            std::vector<size_t> rank(v.size());
            for (size_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
            return rank;
        };
        auto byAddress = [](auto& v) { std::sort(v.begin(), v.end(), std::less<>()); };
        b2BodyDef def;
        // Carries the placeholder fixtures, so that they can be freed independently of the
        // placeholder bodies.
        b2Body* holder = bare->CreateBody(&def);
        std::vector<b2Body*> bodySlots(bodyLive.size());
        for (auto& b : bodySlots) b = bare->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        std::vector<b2Fixture*> fixtureSlots(fixtureLive.size());
        for (auto& f : fixtureSlots) f = holder->CreateFixture(&box, 0.f);
        byAddress(bodySlots);
        byAddress(fixtureSlots);
        // Freed in the reverse of the order the copies will ask for them.
        std::vector<size_t> rb = ranks(bodyLive), rf = ranks(fixtureLive);
        // With ranks 2, 0, 1 the slots are freed as 1, 0, 2. The allocator then hands out 2, 0, 1,
        // so the first copy gets the highest address, just as its live twin has.
        for (size_t k = rf.size(); k-- > 0;) holder->DestroyFixture(fixtureSlots[rf[k]]);
        for (size_t k = rb.size(); k-- > 0;) bare->DestroyBody(bodySlots[rb[k]]);
        return holder;
    }

    // Ids only grow, so new entries start out as null. Existing copies keep their positions.
    void ensureRoom() {
        if (bareBody.size() < bodies.size()) bareBody.resize(bodies.size(), nullptr);
        if (bareFixture.size() < size_t(fixtureIds)) bareFixture.resize(size_t(fixtureIds), nullptr);
        if (bareJoint.size() < joints.size()) bareJoint.resize(joints.size(), nullptr);
    }

    // Applies one frame to the copy and steps it. Removals come first, then new bodies, changes to
    // bodies and finally joints, so that what a call refers to already exists and what it replaces
    // is gone.
    void play(int index) {
        const Frame& fr = frames[size_t(index)];
        ensureRoom();
        // Done before the bodies are destroyed, because DestroyBody would free attached joints and
        // leave these pointers dangling.
        for (const JointCall& j : fr.jointsGone) {
            if (b2Joint* x = bareJoint[size_t(j.id)]) bare->DestroyJoint(x);
            bareJoint[size_t(j.id)] = nullptr;
        }
        // The pointers to attached joints and fixtures are cleared while the body's lists can
        // still be walked; after DestroyBody they would point at freed memory.
        for (int id : fr.bodiesGone) {
            b2Body* b = bareBody[size_t(id)];
            if (!b) continue;
            // Box2D frees the joints and fixtures with the body.
            for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
                for (auto& x : bareJoint)
                    if (x == e->joint) x = nullptr;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                for (auto& x : bareFixture)
                    if (x == f) x = nullptr;
            bare->DestroyBody(b);
            bareBody[size_t(id)] = nullptr;
        }
        for (const NewBody& n : fr.bodiesNew) bareBody[size_t(n.id)] = makeBody(n.state);
        for (const BodyCall& c : fr.bodies) {
            b2Body* b = bareBody[size_t(c.id)];
            if (!b) continue;
            uint32_t bits = c.bits;
            if (bits & kDisable) b->SetEnabled(false);
            if (bits & kType) b->SetType(c.type);
            // Fixtures change after SetType and before SetTransform, so the transform call also
            // brings new and reshaped fixtures up to date in the broad phase.
            for (int i = c.fixturesBegin; i < c.fixturesEnd; ++i) {
                const FixtureCall& f = fr.fixtures[size_t(i)];
                // A reference, so that creating and destroying update the table. It stays valid
                // because ensureRoom has already grown the vector and nothing in this loop resizes
                // it.
                b2Fixture*& x = bareFixture[size_t(f.state.id)];
                switch (f.kind) {
                    case FixtureCall::Destroy:
                        if (x) b->DestroyFixture(x);
                        x = nullptr;
                        break;
                    case FixtureCall::Create:
                        x = makeFixture(b, f.state);
                        break;
                    case FixtureCall::Reshape:
                        if (x) f.state.shape.writeInto(x->GetShape());
                        break;
                    case FixtureCall::Material:
                        if (!x) break;
                        x->SetSensor(f.state.sensor);
                        // SetDensity does not touch the body's mass; if the live mass changed, it
                        // arrives through kMass below.
                        x->SetDensity(f.state.density);
                        x->SetFriction(f.state.friction);
                        x->SetRestitution(f.state.restitution);
                        break;
                }
            }
            if (bits & kTransform)
                b->SetTransform(c.p, c.a);
            else if (bits & kRefresh)
                b->SetTransform(b->GetPosition(), b->GetAngle());
            if (bits & kLinearVelocity) b->SetLinearVelocity(c.v);
            if (bits & kAngularVelocity) b->SetAngularVelocity(c.w);
            if (bits & kGravityScale) b->SetGravityScale(c.gravityScale);
            if (bits & kLinearDamping) b->SetLinearDamping(c.linearDamping);
            if (bits & kAngularDamping) b->SetAngularDamping(c.angularDamping);
            if (bits & kFixedRotation) b->SetFixedRotation(c.fixedRotation);
            if (bits & kBullet) b->SetBullet(c.bullet);
            if (bits & kSleepingAllowed) b->SetSleepingAllowed(c.sleepingAllowed);
            // Placed after SetType, the fixture calls and SetFixedRotation, since these make Box2D
            // recompute the mass and would overwrite the recorded one.
            if (bits & kMass) b->SetMassData(&c.mass);
            // Enabling creates the broad phase entries, so it waits until shapes and pose are
            // final.
            if (bits & kEnable) b->SetEnabled(true);
            if (bits & kWake) b->SetAwake(true);
            // Comes after the velocity calls, since a non-zero velocity wakes a body, as does
            // forbidding sleep.
            if (bits & kSleep) b->SetAwake(false);
            // Last of the body calls, because putting a body to sleep clears its forces. The force
            // goes to the centre since its turning part is already in the recorded torque.
            if (bits & kForce) b->ApplyForceToCenter(c.force, true);
            if (bits & kTorque) b->ApplyTorque(c.torque, true);
        }
        for (const JointCall& j : fr.joints) {
            if (j.kind == JointCall::Create) {
                // New joints can attach to bodies created in this same frame, as those were made
                // above.
                bareJoint[size_t(j.id)] = makeJoint(*bare, j.state, bareBody[size_t(j.state.bodyA)],
                                                    bareBody[size_t(j.state.bodyB)]);
            } else if (b2Joint* x = bareJoint[size_t(j.id)]) {
                writeJointSettings(x, j.state);
            }
        }
        // Uses the recorded step length but the iteration counts given to the constructor, which
        // should match those of the live world for a fair comparison.
        bare->Step(fr.dt, velocityIterations, positionIterations);
    }
};

// Construct it between steps: the starting state is read and the copy built right here, and later
// frames are differences from this moment.
WorldReplay::WorldReplay(b2World& live, FixtureFilter filter, int velocityIterations, int positionIterations)
    : impl_(std::make_unique<Impl>(live, std::move(filter), velocityIterations, positionIterations)) {
    impl_->begin();
    impl_->makeBare();
}
// Defined here, where Impl is a complete type, because the unique_ptr needs that to delete it.
WorldReplay::~WorldReplay() = default;

void WorldReplay::beforeStep(float dt) { impl_->beforeStep(dt); }
void WorldReplay::afterStep() { impl_->afterStep(); }
int WorldReplay::frames() const { return int(impl_->frames.size()); }
// Follow plays just the newest frame on the copy, while Keep stores frames and leaves the copy
// where it is. Before going back to Follow, the kept frames must have been played, or the copy
// lags behind.
void WorldReplay::setMode(Mode mode) { impl_->mode = mode; }
// The index must be from 0 to frames() - 1 and is not checked. As frames are differences, play
// them in recorded order and each one once.
void WorldReplay::play(int frame) { impl_->play(frame); }
// The reference stays valid for the life of the replay, as the world is built once, in the
// constructor.
b2World& WorldReplay::bare() { return *impl_->bare; }
const WorldReplay::Calls& WorldReplay::calls() const { return impl_->calls; }
const WorldReplay::Fidelity& WorldReplay::fidelity() const { return impl_->fidelity; }

}  // namespace bench

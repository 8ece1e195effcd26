// The engine's frame against the bare Box2D step of the same bodies, read from one run:
//   BM_EngineFrame    Runtime::step() of a headless battle-sized scene
//   BM_BareBox2DStep  b2World::Step of a copy of that scene's Box2D world, with the same game-side
//                     moves (projectiles turned along their flight and relaunched, coins dropped
//                     again, ragdolls stood up again) done straight on the bodies
// The scene: 7 combatant trees of 16 objects with 8 jointed ragdoll bodies each, lying on their
// platforms and stood up again in turn, 30 projectiles in flight (capsule triggers, three
// fixtures each) and 20 falling coins. BM_EngineFrame reports the heap allocations per frame in
// steady state as allocs_per_frame (counted by the replaced operator new of AllocCounter.cpp).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "WorldClone.h"
#include "engine/physics.h"
#include "engine/physics/PhysicsWorldProbe.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Combatant i stands on platform i, so this must not exceed the number of platforms listed in
// buildBattle.
constexpr int kCombatants = 7;
// Must match the list of parts that buildCombatant stores in its Ragdoll.
constexpr int kParts = 8;
constexpr int kArrows = 30;
constexpr int kCoins = 20;
// Long enough for each ragdoll to be stood up five times (600 / 120) and each coin dropped four
// times (600 / 150) before timing begins.
constexpr int kWarmupFrames = 600;
constexpr float kGravity = -8.f;
constexpr int kReviveEvery = 120;
constexpr int kCoinEvery = 150;

int g_sink = 0;  // contact callbacks land here, so nothing is optimised away

// The game-side plan both benchmarks follow.
struct ArrowPlan {
    Vec2 launchPos;
    Vec2 launchVel;
};
struct CoinPlan {
    Vec2 dropPos;
    Vec2 dropVel;
    int phase;
};
// One standing pose in two forms: relative to the parent for the engine's transforms, and in world
// space for the bare bodies, which have no parents.
struct PartRest {
    Vec3 localPos;
    float localRot;
    Vec2 worldPos;
    float worldAngle;  // radians
};

// There is no upper bound, since gravity brings a high arrow back down. The limits themselves
// still count as inside.
bool outOfField(Vec2 p) { return p.y < -6.f || p.x < -10.f || p.x > 10.f; }
// Degrees, as the transforms take them: {0, 7} gives 90. The bare world needs radians and converts
// the result back.
float headingDeg(Vec2 v) { return std::atan2(v.y, v.x) * kRad2Deg; }

// A body part's hit zone: hears contacts, takes no update.
struct HitCounter : Component {
    void onTriggerEnter2D(Collider2D*) override { ++g_sink; }
    void onCollisionEnter2D(const Collision2D& c) override { g_sink += c.contactCount; }

  protected:
    bool wantsUpdate() const override { return false; }
};

// A projectile: turns along its flight, relaunched when it leaves the field.
struct FlyingArrow : Component {
    ArrowPlan plan;
    Rigidbody2D* rb = nullptr;
    explicit FlyingArrow(ArrowPlan p) : plan(p) {}
    // Looks the body up once, so the Rigidbody2D has to be added to the object before this
    // component, as buildBattle does.
    void awake() override { rb = gameObject()->getComponent<Rigidbody2D>(); }
    void update() override {
        Vec2 p = transform()->position().xy();
        if (outOfField(p)) {
            transform()->setPosition(plan.launchPos);
            transform()->setRotation(headingDeg(plan.launchVel));
            rb->setVelocity(plan.launchVel);
            // The arrow already points along its launch velocity, so the turning below is left for
            // the next frame.
            return;
        }
        Vec2 v = rb->velocity();
        // At zero speed atan2 would return 0 and snap the arrow level; skipping it keeps the last
        // heading.
        if (v.sqrLength() > 0.f) transform()->setRotation(headingDeg(v));
    }
    void onTriggerEnter2D(Collider2D*) override { ++g_sink; }
};

// A coin: dropped again from the sky now and then.
struct FallingCoin : Component {
    CoinPlan plan;
    Rigidbody2D* rb = nullptr;
    int frame = 0;
    explicit FallingCoin(CoinPlan p) : plan(p) {}
    void awake() override { rb = gameObject()->getComponent<Rigidbody2D>(); }
    void update() override {
        // The phase spreads the drops over the interval. Coin 1 has phase 7 and first drops at
        // frame 143, then at 293; coin 0 drops at 150.
        if ((++frame + plan.phase) % kCoinEvery != 0) return;
        transform()->setPosition(plan.dropPos);
        rb->setVelocity(plan.dropVel);
        rb->setAngularVelocity(0);
    }
    void onCollisionEnter2D(const Collision2D&) override { ++g_sink; }
};

// A combatant's root: stands its ragdoll up again now and then, so it falls onto its platform.
struct Ragdoll : Component {
    std::array<Rigidbody2D*, kParts> parts{};
    std::array<PartRest, kParts> rest{};
    int phase = 0;
    int frame = 0;
    void update() override {
        // Phases are 17 frames apart and reach 102, below the interval of 120, so no two ragdolls
        // are stood up in the same frame. Combatant 1 first rises at frame 103.
        if ((++frame + phase) % kReviveEvery != 0) return;
        // The root and the rig carry no body and stay where they were built, so putting back the
        // local poses of the eight parts restores the whole standing figure.
        for (int i = 0; i < kParts; ++i) {
            Transform* t = parts[size_t(i)]->transform();
            t->setLocalPosition(rest[size_t(i)].localPos);
            t->setLocalRotation(rest[size_t(i)].localRot);
            // Without clearing both velocities the part would carry the speed of its last fall
            // into the new one.
            parts[size_t(i)]->setVelocity({});
            parts[size_t(i)]->setAngularVelocity(0);
        }
    }
};

// The pointers lead into the scene of the Runtime given to buildBattle, so they must not be used
// once that is gone. arrows and arrowPlans share their indices, as do coins and coinPlans; the
// bare benchmark relies on it.
struct Battle {
    std::vector<Vec2> platforms;
    std::vector<Ragdoll*> ragdolls;
    std::vector<Rigidbody2D*> arrows;
    std::vector<ArrowPlan> arrowPlans;
    std::vector<Rigidbody2D*> coins;
    std::vector<CoinPlan> coinPlans;
    PhysicsWorld* world = nullptr;
};

GameObject* child(Scene& s, GameObject* parent, const char* name, Vec2 at) {
    auto* o = s.createObject(name, parent);
    o->transform()->setLocalPosition(at);
    return o;
}

// The anchor is in the new part's own space and marks the point where it hangs from joinTo. A null
// joinTo makes a part with no hinge, as the torso is.
Rigidbody2D* part(Scene& s, GameObject* parent, const char* name, Vec2 at, Rigidbody2D* joinTo, Vec2 anchor) {
    auto* o = child(s, parent, name, at);
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setAngularDrag(0.5f);
    o->addComponent<HitCounter>();
    if (joinTo) {
        auto* h = o->addComponent<HingeJoint2D>();
        h->setConnectedBody(joinTo);
        h->setAnchor(anchor);
        h->setUseLimits(true);
        h->setLimits({-45, 45});
    }
    return rb;
}

// Here at is the point on the platform's surface under the figure. The torso starts 1.6 above it,
// which puts the lower end of the shins at 1.6 - 0.78 - 0.5 - 0.25 = 0.07, just clear of the
// platform. A facing of -1 mirrors the tree through its x scale.
void buildCombatant(Scene& s, Battle& b, Vec2 at, float facing, int index) {
    auto* root = s.createObject("combatant");
    root->transform()->setPosition(at);
    root->transform()->setLocalScale({facing, 1, 1});
    auto* rig = child(s, root, "body_anim", {0, 0});
    Rigidbody2D* body = part(s, rig, "body", {0, 1.6f}, nullptr, {});
    auto* torso = body->gameObject()->addComponent<CapsuleCollider2D>();
    torso->setSize({0.5f, 1.0f});
    Rigidbody2D* head = part(s, body->gameObject(), "head", {0, 0.75f}, body, {0, -0.25f});
    head->gameObject()->addComponent<CircleCollider2D>()->setRadius(0.25f);
    auto limb = [&](GameObject* parent, const char* name, Vec2 at, Vec2 size, Rigidbody2D* joinTo) {
        // Half the height puts the hinge at the limb's top end. A shin is 0.5 long and sits 0.5
        // below its thigh, so its anchor at +0.25 meets the thigh's lower end at -0.25.
        Rigidbody2D* rb = part(s, parent, name, at, joinTo, {0, size.y * 0.5f});
        rb->gameObject()->addComponent<BoxCollider2D>()->setSize(size);
        return rb;
    };
    Rigidbody2D* armL = limb(body->gameObject(), "armL", {-0.35f, 0.1f}, {0.15f, 0.6f}, body);
    Rigidbody2D* armR = limb(body->gameObject(), "armR", {0.35f, 0.1f}, {0.15f, 0.6f}, body);
    auto* bow = child(s, armL->gameObject(), "bow", {0, -0.3f});
    child(s, bow, "string", {0.1f, 0});
    child(s, armR->gameObject(), "handFake", {0, -0.3f});
    Rigidbody2D* thighL = limb(body->gameObject(), "thighL", {-0.12f, -0.78f}, {0.18f, 0.5f}, body);
    Rigidbody2D* shinL = limb(thighL->gameObject(), "shinL", {0, -0.5f}, {0.16f, 0.5f}, thighL);
    Rigidbody2D* thighR = limb(body->gameObject(), "thighR", {0.12f, -0.78f}, {0.18f, 0.5f}, body);
    Rigidbody2D* shinR = limb(thighR->gameObject(), "shinR", {0, -0.5f}, {0.16f, 0.5f}, thighR);
    auto* hp = child(s, root, "hpBar", {0, 2.9f});
    child(s, hp, "hpFill", {0, 0});
    child(s, root, "arrowParrent", {0.2f, 1.6f});
    auto* r = root->addComponent<Ragdoll>();
    r->parts = {body, head, armL, armR, thighL, shinL, thighR, shinR};
    r->phase = index * 17;
    // The rest pose is read before the first step, while the figure still stands as built, and
    // after the root has been placed and mirrored, so the world values already include both.
    for (int i = 0; i < kParts; ++i) {
        Transform* t = r->parts[size_t(i)]->transform();
        Affine2 m = t->localToWorld();
        // A mirrored tree has a negative determinant and its x axis points backwards: an unrotated
        // enemy would read as half a turn. Taking the angle from the y axis instead gives 0.
        float angle = m.det() >= 0.f ? std::atan2(m.b, m.a) : std::atan2(-m.c, m.d);
        r->rest[size_t(i)] = {t->localPosition(), t->localRotation(), {m.tx, m.ty}, angle};
    }
    b.ragdolls.push_back(r);
}

std::unique_ptr<Battle> buildBattle(Runtime& rt) {
    auto b = std::make_unique<Battle>();
    rt.scenes.registerScene("Bench", [](Scene&) {});
    Scene& s = *rt.scenes.loadSceneNow("Bench");
    b->world = &engine::PhysicsWorld::of(s);
    b->world->setGravity({0, kGravity});
    // The first platform is the hero's, on the left; the others carry the enemies on the right.
    b->platforms = {{-6, -2},     {2.5f, -2.5f}, {4.5f, -1},  {6.5f, -2.5f},
                    {3.5f, 1.5f}, {5.5f, 2.5f},  {7.5f, 0.5f}};
    for (size_t i = 0; i < b->platforms.size(); ++i) {
        auto* p = s.createObject("platform");
        p->setTag(i == 0 ? "PlatformHero" : "PlatformEnemies");
        // The box is 0.4 high, so a centre 0.2 lower puts its top face exactly at the listed
        // point, where the combatant is built.
        p->transform()->setPosition(b->platforms[i] - Vec2{0, 0.2f});
        p->addComponent<BoxCollider2D>()->setSize({2, 0.4f});
    }
    auto* dead = s.createObject("DeadLine");
    dead->setTag("DeadLine");
    // One unit high around -7, so its top is at -6.5, below the height of -6 where arrows are
    // relaunched.
    dead->transform()->setPosition({0, -7});
    dead->addComponent<BoxCollider2D>()->setSize({40, 1});
    for (int i = 0; i < kCombatants; ++i)
        buildCombatant(s, *b, b->platforms[size_t(i)], i == 0 ? 1.f : -1.f, i);
    // Speeds from 7 to 12 and angles from 15 to 59 degrees come from the index, not from random
    // numbers, so both benchmarks start from the same flights. Arrow 1 leaves {6, 1.5} to the left
    // at speed 8 and 22 degrees.
    for (int i = 0; i < kArrows; ++i) {
        bool fromHero = i % 2 == 0;
        float speed = 7.f + float(i % 6);
        float angle = (15.f + float((i * 7) % 45)) * kDeg2Rad;
        ArrowPlan plan;
        plan.launchPos = fromHero ? Vec2{-6, 0.5f} : Vec2{6, 1.f + float(i % 5) * 0.5f};
        plan.launchVel = Vec2{std::cos(angle) * (fromHero ? speed : -speed), std::sin(angle) * speed};
        auto* a = s.createObject("arrow");
        a->setTag("Arrow");
        a->transform()->setPosition(plan.launchPos);
        a->transform()->setRotation(headingDeg(plan.launchVel));
        auto* rb = a->addComponent<Rigidbody2D>();
        auto* cap = a->addComponent<CapsuleCollider2D>();
        cap->setDirection(CapsuleDirection2D::Horizontal);
        cap->setSize({0.7f, 0.15f});
        cap->setOffset({0.2f, 0});
        cap->setIsTrigger(true);
        child(s, a, "arrowHead", {0.55f, 0});
        child(s, a, "trail", {-0.3f, 0});
        a->addComponent<FlyingArrow>(plan);
        rb->setVelocity(plan.launchVel);
        b->arrows.push_back(rb);
        b->arrowPlans.push_back(plan);
    }
    for (int i = 0; i < kCoins; ++i) {
        CoinPlan plan;
        // fmod wraps the spacing of 3.3 into a width of 16, so x stays from -8 up to just under 8.
        // Coin 5 gives 16.5, wrapped to 0.5, and drops at -7.5.
        plan.dropPos = {-8.f + std::fmod(float(i) * 3.3f, 16.f), 6.f};
        plan.dropVel = {i % 2 ? 1.f : -1.f, 0.f};
        plan.phase = i * 7;
        auto* c = s.createObject("coin");
        c->transform()->setPosition(plan.dropPos);
        auto* rb = c->addComponent<Rigidbody2D>();
        auto* col = c->addComponent<CircleCollider2D>();
        col->setRadius(0.15f);
        col->setBounciness(0.4f);
        c->addComponent<FallingCoin>(plan);
        rb->setVelocity(plan.dropVel);
        b->coins.push_back(rb);
        b->coinPlans.push_back(plan);
    }
    return b;
}

void BM_EngineFrame(benchmark::State& state) {
    Runtime rt(1);
    auto battle = buildBattle(rt);
    rt.steps(kWarmupFrames);
    int64_t frames = 0;
    int64_t contacts = 0;
    // Opened after the warm-up, so the building of the scene and the early growth of its
    // containers are not counted.
    bench::AllocScope allocs;
    for (auto _ : state) {
        rt.step();
        contacts += battle->world->lastContactCount();
        ++frames;
    }
    // Read before the counters are filled in, as adding them can allocate as well.
    uint64_t n = allocs.count();
    state.counters["allocs_per_frame"] = double(n) / double(std::max<int64_t>(frames, 1));
    state.counters["contacts_per_frame"] = double(contacts) / double(std::max<int64_t>(frames, 1));
    // Reported by both benchmarks, so a run shows whether the two worlds hold the same number of
    // bodies.
    state.counters["bodies"] = double(engine::PhysicsWorldProbe::box2dWorld(*battle->world).GetBodyCount());
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// ---- the bare world ---------------------------------------------------------------------------

void BM_BareBox2DStep(benchmark::State& state) {
    // Declared outside the block below because it owns the copied bodies, which have to outlive
    // the engine scene they were copied from.
    b2World world(b2Vec2(0.f, kGravity));
    std::vector<b2Body*> arrows, coins;
    std::vector<ArrowPlan> arrowPlans;
    std::vector<CoinPlan> coinPlans;
    struct Doll {
        std::array<b2Body*, kParts> parts;
        std::array<PartRest, kParts> rest;
        int phase;
    };
    std::vector<Doll> dolls;
    {
        // The runtime lives only in this block. Plans, rest poses and phases are copied out, and
        // the map turns the engine's body pointers into their copies, so nothing of the engine is
        // left when timing starts.
        Runtime rt(1);
        auto battle = buildBattle(rt);
        rt.step();  // joints and poses settled into Box2D
        auto map = bench::cloneWorld(engine::PhysicsWorldProbe::box2dWorld(*battle->world), world);
        for (auto* rb : battle->arrows) arrows.push_back(map[rb->box2dBody()]);
        for (auto* rb : battle->coins) coins.push_back(map[rb->box2dBody()]);
        arrowPlans = battle->arrowPlans;
        coinPlans = battle->coinPlans;
        for (auto* r : battle->ragdolls) {
            Doll d;
            for (int i = 0; i < kParts; ++i) d.parts[size_t(i)] = map[r->parts[size_t(i)]->box2dBody()];
            d.rest = r->rest;
            d.phase = r->phase;
            dolls.push_back(d);
        }
    }
    int frame = 0;
    const float dt = float(Time::kFixedStep);
    auto oneFrame = [&] {
        ++frame;
        // 8 velocity and 3 position iterations. These and the time step weigh directly on the
        // cost, so a change here shifts the comparison with the engine's frame.
        world.Step(dt, 8, 3);
        // The same game-side moves as the components of BM_EngineFrame make.
        for (size_t i = 0; i < arrows.size(); ++i) {
            b2Body* a = arrows[i];
            b2Vec2 p = a->GetPosition();
            if (outOfField({p.x, p.y})) {
                const ArrowPlan& plan = arrowPlans[i];
                a->SetTransform({plan.launchPos.x, plan.launchPos.y}, headingDeg(plan.launchVel) * kDeg2Rad);
                a->SetLinearVelocity({plan.launchVel.x, plan.launchVel.y});
                continue;
            }
            b2Vec2 v = a->GetLinearVelocity();
            // The position is passed back unchanged, so this only turns the body; its velocity is
            // not affected.
            if (v.LengthSquared() > 0.f) a->SetTransform(p, std::atan2(v.y, v.x));
        }
        for (size_t i = 0; i < coins.size(); ++i) {
            if ((frame + coinPlans[i].phase) % kCoinEvery != 0) continue;
            // Keeps the current angle, as the FallingCoin component does, which resets the
            // position and the velocities only.
            coins[i]->SetTransform({coinPlans[i].dropPos.x, coinPlans[i].dropPos.y}, coins[i]->GetAngle());
            coins[i]->SetLinearVelocity({coinPlans[i].dropVel.x, coinPlans[i].dropVel.y});
            coins[i]->SetAngularVelocity(0);
            coins[i]->SetAwake(true);
        }
        for (auto& d : dolls) {
            if ((frame + d.phase) % kReviveEvery != 0) continue;
            for (int i = 0; i < kParts; ++i) {
                b2Body* b = d.parts[size_t(i)];
                // World poses can be set directly because the combatants' roots never move.
                // Setting all eight parts together also leaves the hinges as they were at rest.
                b->SetTransform({d.rest[size_t(i)].worldPos.x, d.rest[size_t(i)].worldPos.y},
                                d.rest[size_t(i)].worldAngle);
                b->SetLinearVelocity({0, 0});
                b->SetAngularVelocity(0);
                // Box2D does not wake a body for a new transform or a zero velocity, so a ragdoll
                // that had gone to sleep would otherwise hang in its standing pose instead of
                // falling.
                b->SetAwake(true);
            }
        }
    };
    // The same warm-up as the engine's benchmark, so both are timed with the ragdolls fallen and
    // the coins spread.
    for (int i = 0; i < kWarmupFrames; ++i) oneFrame();
    for (auto _ : state) oneFrame();
    state.counters["bodies"] = double(world.GetBodyCount());
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace

// What the frame loop keeps between frames to go faster (cached world matrices, the per-slot flags
// of the update and animator lists) must never show: every read sees the pose of now, and a
// component switched on or off mid-frame runs exactly when it would without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

struct FrameCaches : ::testing::Test {
    Runtime rt{7};
    Scene* scene = nullptr;
    void SetUp() override {
        rt.scenes.registerScene("Test", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Test");
    }
};

// The world matrix worked out from scratch, the long way.
Affine2 reference(const Transform* t) {
    Affine2 m = Affine2::trs(t->localPosition().xy(), t->localRotation(), t->localScale().xy());
    for (const Transform* p = t->parent(); p; p = p->parent())
        m = Affine2::trs(p->localPosition().xy(), p->localRotation(), p->localScale().xy()) * m;
    return m;
}

void expectNear(const Affine2& a, const Affine2& b, const std::string& what) {
    const float x[6] = {a.a, a.b, a.c, a.d, a.tx, a.ty}, y[6] = {b.a, b.b, b.c, b.d, b.tx, b.ty};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(x[i], y[i], 1e-4f) << what << " [" << i << "]";
}

TEST_F(FrameCaches, CachedWorldPosesFollowEveryChangeUpTheChain) {
    GameObject* root = scene->createObject("root");
    GameObject* mid = scene->createObject("mid", root);
    GameObject* leaf = scene->createObject("leaf", mid);
    GameObject* other = scene->createObject("other");
    leaf->transform()->setLocalPosition({1.f, 0.5f, 2.f});
    mid->transform()->setLocalPosition({0.f, 2.f, 1.f});
    other->transform()->setPosition({-3.f, 4.f, 0.f});
    other->transform()->setRotation(30.f);
    struct Case {
        const char* what;
        void (*change)(GameObject* root, GameObject* mid, GameObject* leaf, GameObject* other);
    } cases[] = {
        {"root moved",
         [](auto* r, auto*, auto*, auto*) {
             r->transform()->setPosition({2.f, -1.f, 0.f});
         }},
        {"mid turned", [](auto*, auto* m, auto*, auto*) { m->transform()->setLocalRotation(45.f); }},
        {"root mirrored",
         [](auto* r, auto*, auto*, auto*) {
             r->transform()->setLocalScale({-2.f, 1.f, 1.f});
         }},
        {"mid set in world space",
         [](auto*, auto* m, auto*, auto*) {
             m->transform()->setPosition({5.f, 5.f, 0.f});
         }},
        {"mid turned in world space",
         [](auto*, auto* m, auto*, auto*) { m->transform()->setRotation(-60.f); }},
        {"leaf re-parented keeping its pose",
         [](auto*, auto*, auto* l, auto* o) { l->transform()->setParent(o->transform()); }},
        {"new parent moved",
         [](auto*, auto*, auto*, auto* o) {
             o->transform()->setPosition({0.f, 0.f, 0.f});
         }},
        {"leaf back under mid as it is",
         [](auto*, auto* m, auto* l, auto*) { l->transform()->setParent(m->transform(), false); }},
        {"same values set again",
         [](auto* r, auto*, auto*, auto*) {
             r->transform()->setLocalScale(r->transform()->localScale());
             r->transform()->setLocalRotation(r->transform()->localRotation());
         }},
    };
    for (const auto& c : cases) {
        // Read first, so that every transform of the chain has a cached matrix to go stale.
        (void)leaf->transform()->position();
        (void)mid->transform()->localToWorld();
        c.change(root, mid, leaf, other);
        expectNear(leaf->transform()->localToWorld(), reference(leaf->transform()), c.what);
        expectNear(mid->transform()->localToWorld(), reference(mid->transform()), c.what);
        Vec3 p = leaf->transform()->position();
        Affine2 r = reference(leaf->transform());
        EXPECT_NEAR(p.x, r.tx, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, r.ty, 1e-4f) << c.what;
    }
    // The world z adds up the chain, and follows a move of the root's z.
    root->transform()->setLocalPosition({0.f, 0.f, 10.f});
    EXPECT_FLOAT_EQ(leaf->transform()->position().z,
                    10.f + mid->transform()->localPosition().z + leaf->transform()->localPosition().z);
}

TEST_F(FrameCaches, AValueAlreadyThereKeepsTheStamp) {
    Transform* t = scene->createObject("o")->transform();
    t->setLocalPosition({1.f, 2.f, 3.f});
    t->setLocalRotation(10.f);
    uint64_t s = t->stamp();
    t->setLocalPosition({1.f, 2.f, 3.f});
    t->setLocalRotation(10.f);
    t->setLocalScale({1.f, 1.f, 1.f});
    t->setPosition({1.f, 2.f, 3.f});
    EXPECT_EQ(t->stamp(), s);
    // Bit for bit: -0 is a change (it turns the other way in a mirror).
    t->setLocalRotation(0.f);
    s = t->stamp();
    t->setLocalRotation(-0.f);
    EXPECT_NE(t->stamp(), s);
}

// Logs its update; may switch objects on or off from it.
struct Step : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    GameObject* switchOn = nullptr;
    GameObject* switchOff = nullptr;
    void update() override {
        log->push_back(name);
        if (switchOn) switchOn->setActive(true);
        if (switchOff) switchOff->setActive(false);
        switchOn = switchOff = nullptr;
    }
};

TEST_F(FrameCaches, ComponentsSwitchedMidFrameRunWhenTheirTurnComes) {
    std::vector<std::string> log;
    std::vector<GameObject*> objs;
    std::vector<Step*> steps;
    // Enough objects for the flags to span more than one 64-slot word.
    for (int i = 0; i < 70; ++i) {
        GameObject* o = scene->createObject("o" + std::to_string(i));
        auto* s = o->addComponent<Step>();
        s->log = &log;
        s->name = std::to_string(i);
        objs.push_back(o);
        steps.push_back(s);
    }
    rt.step();                                                          // every one starts
    for (int i = 1; i < 70; i += 2) objs[size_t(i)]->setActive(false);  // pooled: off
    log.clear();
    // A later one switched on runs this frame (3; 65 across the word boundary), an earlier one
    // from the next frame (7), a later one switched off not at all (6).
    steps[10]->switchOn = objs[7];
    steps[2]->switchOn = objs[3];
    steps[4]->switchOff = objs[6];
    steps[62]->switchOn = objs[65];
    rt.step();
    auto expected = [](auto on) {
        std::vector<std::string> v;
        for (int i = 0; i < 70; ++i)
            if (on(i)) v.push_back(std::to_string(i));
        return v;
    };
    EXPECT_EQ(log, expected([](int i) { return (i % 2 == 0 && i != 6) || i == 3 || i == 65; }));
    log.clear();
    rt.step();
    EXPECT_EQ(log, expected([](int i) { return (i % 2 == 0 && i != 6) || i == 3 || i == 7 || i == 65; }));
}

TEST_F(FrameCaches, AnAnimatorSwitchedOffByAnEarlierOnePosesNothing) {
    GameObject* a = scene->createObject("a");
    GameObject* b = scene->createObject("b");
    auto* first = a->addComponent<Animator>();
    auto* second = b->addComponent<Animator>();
    AnimationClip turnB("turn", 1.f, true);
    turnB.track("", Prop::Rotation).key(0.f, 0.f).key(1.f, 90.f);
    second->addClip(std::move(turnB));
    second->play("turn");
    AnimationClip off("off", 1.f, true);
    off.track("", Prop::PositionX).key(0.f, 1.f);
    off.event(0.f, [b] { b->setActive(false); });
    first->addClip(std::move(off));
    first->play("off");
    rt.step();
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(b->transform()->localRotation(), 0.f) << "switched off before its turn";
    b->setActive(true);  // back on: it plays from where it is told again
    second->play("turn");
    rt.step();
    EXPECT_GT(b->transform()->localRotation(), 0.f);
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim.h"
#include "engine/core/FloatBits.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Receives animation events by bound name, as a game component would.
struct Receiver : Component {
    Trace* trace;
    explicit Receiver(Trace* t) : trace(t) {}
    void listen(const std::string& name, const std::string& tag = "") {
        bindCall(name, [this, name, tag] {
            trace->push_back(tag + name + "@" + std::to_string(Runtime::get().time.frameCount));
        });
    }
};

// Stands for another module's component that a custom track drives (a renderer's alpha).
struct Tint : Component {
    float alpha = 1.f;
    int writes = 0;
};

// Like Tint, but counts the calls of its setter, as a renderer does, so that an animator holding
// a still pose can tell whether anyone else has set it.
struct CountedTint : Component {
    float alpha = 1.f;
    int writes = 0;
    uint32_t changes = 0;
    void setAlpha(float a) {
        alpha = a;
        ++changes;
    }
    const uint32_t* changeCounter() const { return &changes; }
};

// A small rig: enemy / body / head, enemy / arm / hand.
struct AnimFixture : ::testing::Test {
    Trace trace;
    Runtime rt{9};
    Scene* scene = nullptr;
    GameObject *enemy = nullptr, *body = nullptr, *head = nullptr, *arm = nullptr, *hand = nullptr;
    Animator* anim = nullptr;
    Receiver* receiver = nullptr;
    void SetUp() override {
        rt.scenes.registerScene("Test", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Test");
        enemy = scene->createObject("enemy");
        body = scene->createObject("body", enemy);
        head = scene->createObject("head", body);
        arm = scene->createObject("arm", enemy);
        hand = scene->createObject("hand", arm);
        anim = enemy->addComponent<Animator>();
        receiver = enemy->addComponent<Receiver>(&trace);
        Log::setQuiet(true);  // events nobody listens to in a test are reported
    }
    void TearDown() override { Log::setQuiet(false); }
    // hitHead: the head nods to -20 and back in 0.4 s; "onHit" at 0.2 s.
    static AnimationClip hitHead() {
        AnimationClip clip("hitHead", 0.4f, false);
        clip.track("body/head", Prop::Rotation).key(0, 0).key(0.1f, -20).key(0.4f, 0);
        clip.event(0.2f, "onHit");
        return clip;
    }
    // Idle: the arm sways between 0 and 10 degrees once a second, "breath" at 0.5 s.
    static AnimationClip idle() {
        AnimationClip clip("Idle", 1.f, true);
        clip.track("arm", Prop::Rotation).key(0, 0).key(0.5f, 10).key(1, 0);
        clip.event(0.5f, "breath");
        return clip;
    }
    float headAngle() const { return head->transform()->localRotation(); }
    float armAngle() const { return arm->transform()->localRotation(); }
};

}  // namespace

TEST(AnimationTrack, SamplesTheSameWhicheverOrderTheTimesComeIn) {
    // Forward as a clip plays, backward, and jumping about: each sample is the blend of the two
    // keys around it, bit for bit, whatever was sampled before.
    AnimationClip clip("c", 2.f);
    auto& tr = clip.track("a", Prop::Rotation);
    std::vector<Keyframe> keys;
    for (int i = 0; i <= 20; ++i) keys.push_back({float(i) * 0.1f, float((i * 7) % 11) - 3.5f});
    for (const Keyframe& k : keys) tr.key(k.time, k.value);
    auto reference = [&](float t) {
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        size_t i = 1;
        while (!(t < keys[i].time)) ++i;
        const Keyframe &a = keys[i - 1], &b = keys[i];
        float u = (t - a.time) / (b.time - a.time);
        return a.value + (b.value - a.value) * u;
    };
    std::vector<float> times;
    for (int i = -5; i <= 2100; ++i) times.push_back(float(i) * 0.001f);  // forward, past both ends
    for (int i = 2100; i >= -5; --i) times.push_back(float(i) * 0.001f);  // backward
    for (int i = 0; i < 3000; ++i) times.push_back(float((i * 7919) % 2300) * 0.001f - 0.1f);  // jumps
    for (const Keyframe& k : keys) times.push_back(k.time);  // exactly on the keys
    for (float t : times) ASSERT_EQ(floatBits(tr.sample(t)), floatBits(reference(t))) << t;
}

TEST(AnimationTrack, SamplesBlendHoldAndStep) {
    AnimationClip clip("c", 1.f);
    auto& lin = clip.track("a", Prop::PositionX).key(0.5f, 4).key(0.f, 0).key(1.f, 2);  // any order
    auto& step = clip.track("a", Prop::PositionY).key(0, 0).key(0.5f, 1).stepped();
    auto& flag = clip.track("a", Prop::Active).key(0, 1).key(0.3f, 0);
    struct Case {
        float t, lin, step, flag;
    };
    for (Case c : {Case{-1, 0, 0, 1}, Case{0, 0, 0, 1}, Case{0.25f, 2, 0, 1}, Case{0.3f, 2.4f, 0, 0},
                   Case{0.5f, 4, 1, 0}, Case{0.75f, 3, 1, 0}, Case{1, 2, 1, 0}, Case{5, 2, 1, 0}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(lin.sample(c.t), c.lin, 1e-5);
        EXPECT_EQ(step.sample(c.t), c.step);
        EXPECT_EQ(flag.sample(c.t), c.flag);
    }
    // A key at an existing time replaces it; references survive more tracks being added.
    lin.key(1.f, 8);
    for (int i = 0; i < 50; ++i) clip.track("x", Prop::Rotation);
    EXPECT_EQ(lin.sample(1.f), 8.f);
    EXPECT_EQ(lin.keys().size(), 3u);
}

TEST_F(AnimFixture, PlayPosesKeyedChildAndHoldsTheLastPose) {
    anim->addClip(hitHead());
    anim->play("hitHead");
    EXPECT_EQ(anim->currentClipName(), "hitHead");
    rt.steps(3);  // 0.05 s
    EXPECT_NEAR(headAngle(), -10, 1e-3);
    rt.steps(3);  // 0.1 s: the key
    EXPECT_NEAR(headAngle(), -20, 1e-3);
    EXPECT_TRUE(anim->isPlaying());
    rt.steps(18);  // 0.4 s: the end
    EXPECT_NEAR(headAngle(), 0, 1e-3);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.f);
    // Held: the pose is written every frame while the animator is enabled.
    head->transform()->setLocalRotation(33);
    rt.step();
    EXPECT_NEAR(headAngle(), 0, 1e-3);
    EXPECT_EQ(anim->currentClipName(), "hitHead");
}

TEST_F(AnimFixture, PlayRestartsWhileRequestLeavesTheCurrentStateRunning) {
    anim->addClip(hitHead());
    anim->addClip(idle());
    anim->play("Idle");
    rt.steps(15);
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4);
    anim->request("Idle");
    rt.steps(15);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4);
    anim->play("Idle");
    EXPECT_EQ(anim->normalizedTime(), 0.f);
    rt.step();
    EXPECT_NEAR(anim->time(), 1 / 60.f, 1e-5);
    anim->request("hitHead");
    EXPECT_EQ(anim->currentClipName(), "hitHead");
    EXPECT_TRUE(anim->isCurrent("hitHead"));
    // Starting part way in.
    anim->play("Idle", 0.5f);
    rt.step();
    EXPECT_NEAR(armAngle(), 10 - 20 / 60.f, 1e-3);
}

TEST_F(AnimFixture, UnknownStateIsReportedOnceAndTheCurrentOneGoesOn) {
    anim->addClip(idle());
    anim->play("Idle");
    Log::startCapture();
    anim->play("hitFoot");
    anim->request("hitFoot");
    Log::stopCapture();
    EXPECT_EQ(Log::captured().size(), 1u);
    EXPECT_TRUE(Log::capturedContains("hitFoot"));
    EXPECT_EQ(anim->currentClipName(), "Idle");
}

TEST_F(AnimFixture, EventsFireOncePerPassInOrderAndEveryLoop) {
    receiver->listen("breath");
    receiver->listen("onHit");
    anim->addClip(idle());
    anim->play("Idle");
    rt.steps(150);  // 2.5 s: passes at 0.5 s, 1.5 s and 2.5 s
    EXPECT_EQ(trace, (Trace{"breath@30", "breath@90", "breath@150"}));
    trace.clear();
    anim->addClip(hitHead());
    anim->play("hitHead");
    rt.steps(60);
    EXPECT_EQ(trace, (Trace{"onHit@162"}));  // 0.2 s in, once, though the clip holds on
}

TEST_F(AnimFixture, ALoopingClipPosesTheTimeInItsPassExactly) {
    // Lengths that no binary fraction hits, speeds from slow to thousands of passes a minute: the
    // pose is the track at time() (the library's fmod of the clip time) bit for bit every frame.
    struct Case {
        float length, speed;
    } cases[] = {{0.48f, 1.f}, {0.1f, 2.75f}, {1.f / 3.f, 0.3f}, {0.7f, 37.f}, {0.013f, 500.f}};
    for (const Case& c : cases) {
        AnimationClip clip("Loop", c.length, true);
        clip.track("arm", Prop::Rotation).key(0, 3.f).key(c.length * 0.37f, 50.f).key(c.length, 3.f);
        anim->addClip(std::move(clip));
        anim->setSpeed(c.speed);
        anim->play("Loop");
        const AnimationTrack& kept = anim->clip("Loop")->tracks().front();
        for (int f = 0; f < 1500; ++f) {
            rt.step();
            ASSERT_EQ(armAngle(), kept.sample(anim->time())) << c.length << " x" << c.speed << " frame " << f;
            ASSERT_LT(anim->time(), c.length);
        }
    }
}

TEST_F(AnimFixture, FramesThatJumpOverEventsStillFireThemAllInOrder) {
    AnimationClip clip("numAnim", 0.5f, true);
    clip.event(0.f, "start").event(0.1f, "a").event(0.1f, "b").event(0.4f, "c").event(0.5f, "end");
    for (const char* n : {"start", "a", "b", "c", "end"}) receiver->listen(n);
    anim->addClip(std::move(clip));
    anim->setSpeed(20.f);  // a third of a second per frame: several events and loops per frame
    anim->play("numAnim");
    rt.steps(3);  // one second of clip time: two whole passes
    EXPECT_EQ(trace, (Trace{"start@1", "a@1", "b@1", "c@2", "end@2", "start@2", "a@2", "b@2", "c@3", "end@3",
                            "start@3"}));
}

TEST_F(AnimFixture, EventsReachEveryComponentAndFunctionsRun) {
    auto* second = enemy->addComponent<Receiver>(&trace);
    receiver->listen("onHit", "first:");
    second->listen("onHit", "second:");
    AnimationClip clip = hitHead();
    int calls = 0;
    clip.event(0.3f, [&] { ++calls; });
    clip.event(0.35f, "nobodyListens");
    anim->addClip(std::move(clip));
    anim->play("hitHead");
    Log::startCapture();
    rt.steps(30);
    anim->play("hitHead");
    rt.steps(30);
    Log::stopCapture();
    EXPECT_EQ(trace, (Trace{"first:onHit@12", "second:onHit@12", "first:onHit@42", "second:onHit@42"}));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Log::captured().size(), 1u);  // the missing receiver, reported once
    EXPECT_TRUE(Log::capturedContains("nobodyListens"));
}

TEST_F(AnimFixture, AnEventThatStartsAnotherStateEndsTheOldClipsFrame) {
    receiver->listen("late");
    AnimationClip clip("startGame", 0.5f);
    clip.event(0.1f, [this] { anim->play("Idle"); });
    clip.event(0.1f, "late");  // same time, after the switch: never fires
    anim->addClip(std::move(clip));
    anim->addClip(idle());
    anim->play("startGame");
    rt.steps(6);
    EXPECT_EQ(anim->currentClipName(), "Idle");
    EXPECT_EQ(anim->time(), 0.f);
    rt.step();
    EXPECT_NEAR(anim->time(), 1 / 60.f, 1e-5);
    rt.steps(60);
    EXPECT_TRUE(trace.empty());
}

TEST_F(AnimFixture, ThenGoesOnToTheNextStateWithTheTimeLeftOver) {
    anim->addClip(hitHead().then("Idle"));
    anim->addClip(idle());
    anim->play("hitHead");
    rt.steps(24);  // exactly the end: the next state starts from its start
    EXPECT_EQ(anim->currentClipName(), "Idle");
    EXPECT_NEAR(anim->time(), 0.f, 1e-5);
    rt.steps(15);
    EXPECT_NEAR(armAngle(), 5, 1e-3);
    // A clip longer than a frame past its end carries the remainder.
    anim->setSpeed(3.f);
    anim->play("hitHead");
    rt.steps(8);  // 8 frames x 0.05 s = 0.4 s
    EXPECT_EQ(anim->currentClipName(), "Idle");
    rt.step();
    EXPECT_NEAR(anim->time(), 0.05f, 1e-4);
}

TEST_F(AnimFixture, DisabledAnimatorPosesNothingAndEnablingRestartsTheDefault) {
    anim->addClip(idle());
    anim->addClip(hitHead());
    anim->setDefaultState("Idle");
    EXPECT_EQ(anim->currentClipName(), "Idle");  // starts at once when nothing plays
    anim->play("hitHead");
    rt.steps(3);
    anim->setEnabled(false);
    head->transform()->setLocalRotation(42);  // the rig is posed by code now
    rt.steps(30);
    EXPECT_EQ(headAngle(), 42.f);
    EXPECT_NEAR(anim->time(), 0.05f, 1e-4);  // stood still
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentClipName(), "Idle");
    EXPECT_EQ(anim->time(), 0.f);
    // With the state kept, enabling again resumes where it was.
    anim->setKeepStateOnDisable(true);
    anim->play("hitHead");
    rt.steps(3);
    anim->setEnabled(false);
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentClipName(), "hitHead");
    EXPECT_NEAR(anim->time(), 0.05f, 1e-4);
}

TEST_F(AnimFixture, InactiveObjectIsNotPosedAndReactivationRestartsTheDefault) {
    receiver->listen("breath");
    anim->addClip(idle());
    anim->setDefaultState("Idle");
    rt.steps(20);
    enemy->setActive(false);  // back to the pool
    rt.steps(60);
    EXPECT_TRUE(trace.empty());
    enemy->setActive(true);
    EXPECT_EQ(anim->time(), 0.f);
    rt.steps(30);
    EXPECT_EQ(trace, (Trace{"breath@110"}));
}

TEST_F(AnimFixture, DefaultStateOnAnAnimatorAddedToAnInactiveObject) {
    auto* pooled = scene->createObject("pooled");
    auto* part = scene->createObject("part", pooled);
    pooled->setActive(false);
    auto* a = pooled->addComponent<Animator>();
    AnimationClip clip("arrowIdle", 1.f, true);
    clip.track("part", Prop::PositionX).key(0, 0).key(1, 1);
    a->addClip(std::move(clip));
    a->setDefaultState("arrowIdle");
    EXPECT_EQ(a->currentClipName(), "");
    pooled->setActive(true);
    EXPECT_EQ(a->currentClipName(), "arrowIdle");
    rt.steps(30);
    EXPECT_NEAR(part->transform()->localPosition().x, 0.5f, 1e-4);
}

TEST_F(AnimFixture, EveryKindOfTrack) {
    AnimationClip clip("HelpOpen", 1.f);
    clip.track("", Prop::PositionX).key(0, 0).key(1, 2);
    clip.track("body", Prop::PositionY).key(0, 0).key(1, -4);
    clip.track("body", Prop::Scale).key(0, 0).key(1, 2);
    clip.track("arm", Prop::ScaleX).key(0, 1).key(1, -1);
    clip.track("arm", Prop::ScaleY).key(0, 1).key(1, 3);
    clip.track("arm/hand", Prop::Active).key(0, 1).key(0.5f, 0);
    int writes = 0;
    clip.track("body/head",
               [&](GameObject* o, float v) {
                   ++writes;
                   o->setTag(v > 0.5f ? "late" : "early");
               })
        .key(0, 0)
        .key(1, 1);
    auto* tint = head->addComponent<Tint>();
    clip.track<Tint>("body/head",
                     [](Tint& t, float a) {
                         t.alpha = a;
                         ++t.writes;
                     })
        .key(0, 1)
        .key(1, 0);
    anim->addClip(std::move(clip));
    anim->play("HelpOpen");
    rt.steps(15);
    EXPECT_NEAR(enemy->transform()->localPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(body->transform()->localPosition().y, -1, 1e-4);
    EXPECT_NEAR(body->transform()->localScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(body->transform()->localScale().y, 0.5f, 1e-4);
    EXPECT_EQ(body->transform()->localScale().z, 1.f);
    EXPECT_NEAR(arm->transform()->localScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(arm->transform()->localScale().y, 1.5f, 1e-4);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(head->tag(), "early");
    EXPECT_NEAR(tint->alpha, 0.75f, 1e-4);
    rt.steps(45);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(head->tag(), "late");
    EXPECT_EQ(tint->alpha, 0.f);
    EXPECT_EQ(writes, 60);
    EXPECT_EQ(tint->writes, 60);
}

TEST_F(AnimFixture, AStillPoseIsWrittenAgainOnceAnythingElseHasSetItsParts) {
    // A clip held at its end (and one frozen at speed 0) writes nothing while its parts are as it
    // left them; once code has set one (an aim, a ragdoll, a tint), the next frame has the clip's
    // pose again. A custom target that counts nothing is set every frame, as before.
    auto* counted = hand->addComponent<CountedTint>();
    auto* plain = head->addComponent<Tint>();
    auto makeClip = [](bool loop) {
        AnimationClip clip("Hold", 0.25f, loop);
        clip.track("body/head", Prop::Rotation).key(0, 0).key(0.25f, 12.f);
        clip.track("arm", Prop::PositionY).key(0, 0).key(0.25f, 0.5f);
        clip.track<CountedTint>("arm/hand",
                                [](CountedTint& t, float a) {
                                    t.setAlpha(a);
                                    ++t.writes;
                                })
            .key(0, 1)
            .key(0.25f, 0.4f);
        return clip;
    };
    AnimationClip plainClip("Plain", 0.25f, false);
    plainClip.track<Tint>("body/head", [](Tint& t, float a) { t.alpha = a, ++t.writes; }).key(0, 0.3f);
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"the head turned by code", [&] { head->transform()->setLocalRotation(-40.f); }},
        {"the arm moved in world space",
         [&] {
             arm->transform()->setPosition({3.f, 3.f, 0.f});
         }},
        {"the head re-parented, keeping its world pose",
         [&] {
             enemy->transform()->setLocalRotation(20.f);
             head->transform()->setParent(enemy->transform());
             head->transform()->setParent(body->transform());
         }},
        {"the hand's tint set by code", [&] { counted->setAlpha(0.9f); }},
        {"the tint set to the value it has", [&] { counted->setAlpha(counted->alpha); }},
    };
    for (bool loop : {false, true}) {
        anim->addClip(makeClip(loop));
        anim->setSpeed(loop ? 0.f : 1.f);
        anim->play("Hold", loop ? 0.6f : 0.f);
        rt.steps(30);
        const float headWant = head->transform()->localRotation();
        const float armWant = arm->transform()->localPosition().y;
        const float alphaWant = counted->alpha;
        EXPECT_NEAR(headWant, loop ? 7.2f : 12.f, 1e-4f);
        for (const Case& c : cases) {
            const int before = counted->writes;
            c.change();
            rt.step();
            EXPECT_EQ(head->transform()->localRotation(), headWant) << c.what << (loop ? " frozen" : " held");
            EXPECT_EQ(arm->transform()->localPosition().y, armWant) << c.what;
            EXPECT_EQ(counted->alpha, alphaWant) << c.what;
            // One full pose after any change (the tint's setter with it), none while still.
            const int once = std::string(c.what) == "nothing" ? 0 : 1;
            EXPECT_EQ(counted->writes, before + once) << c.what;
            rt.step();
            EXPECT_EQ(counted->writes, before + once) << c.what << ": still again";
        }
    }
    anim->setSpeed(1.f);
    anim->addClip(std::move(plainClip));
    anim->play("Plain");
    rt.steps(30);
    EXPECT_EQ(plain->writes, 30) << "a target that counts nothing is set every frame";
}

TEST_F(AnimFixture, MissingPathIsReportedOnceAndTheOtherTracksPlay) {
    AnimationClip clip = hitHead();
    clip.track("body/tail", Prop::Rotation).key(0, 1).key(1, 2);
    clip.track<Tint>("arm", [](Tint& t, float a) { t.alpha = a; }).key(0, 0);  // arm has no Tint
    anim->addClip(std::move(clip));
    Log::startCapture();
    anim->play("hitHead");
    rt.steps(6);
    anim->play("hitHead");
    rt.steps(6);
    Log::stopCapture();
    EXPECT_EQ(Log::captured().size(), 2u);
    EXPECT_TRUE(Log::capturedContains("body/tail"));
    EXPECT_NEAR(headAngle(), -20, 1e-3);
}

TEST_F(AnimFixture, PartsAreFoundWhenTheStateStartsAndAgainAfterADestruction) {
    anim->addClip(idle());
    anim->play("Idle");
    rt.steps(15);
    EXPECT_NEAR(armAngle(), 5, 1e-3);
    // Found once: renaming the part later does not unhook it.
    arm->setName("renamed");
    rt.steps(15);
    EXPECT_NEAR(armAngle(), 10, 1e-3);
    arm->setName("arm");
    // The keyed part is destroyed and a new one takes its name: the animator follows, never
    // touching the freed one (the sanitizer build would catch it).
    arm->destroy();
    rt.step();
    auto* newArm = scene->createObject("arm", enemy);
    rt.steps(14);  // 0.75 s in
    EXPECT_NEAR(newArm->transform()->localRotation(), 5, 1e-3);
    rt.steps(15);
    EXPECT_NEAR(newArm->transform()->localRotation(), 0, 1e-3);
}

TEST_F(AnimFixture, AnEventThatDeactivatesItsObjectStopsThere) {
    receiver->listen("after");
    AnimationClip clip("arrowFade", 0.5f);
    clip.event(0.2f, [this] { enemy->setActive(false); });
    clip.event(0.2f, "after");
    anim->addClip(std::move(clip));
    anim->play("arrowFade");
    rt.steps(20);
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_TRUE(trace.empty());
}

TEST_F(AnimFixture, AnimatorPosesAfterTweensInTheFrame) {
    anim->addClip(hitHead());
    anim->play("hitHead");
    rt.scenes.activeScene()->tweens().rotateLocal(head, 90, 1.f);
    rt.steps(6);
    EXPECT_NEAR(headAngle(), -20, 1e-3);
}

TEST_F(AnimFixture, AnimatorSurvivingTheSceneChangeKeepsPlaying) {
    anim->addClip(idle());
    anim->play("Idle");
    enemy->dontDestroyOnLoad();
    rt.scenes.loadScene("Test");
    rt.steps(30);
    EXPECT_NEAR(armAngle(), 10, 1e-3);
    EXPECT_NEAR(anim->time(), 0.5f, 1e-4);
}

TEST_F(AnimFixture, AnimatorDestroyedWithItsObject) {
    anim->addClip(idle());
    anim->play("Idle");
    rt.steps(2);
    enemy->destroy();
    rt.steps(5);  // the scene no longer ticks it (checked by the sanitizer build)
    EXPECT_EQ(scene->find("enemy"), nullptr);
}

/*
 * Builds the battle's characters, projectiles, coins, numbers and effects in code: each maker
 * creates a GameObject tree, adds components, fills their reference fields and hands back the main
 * component or the root. The pooled and character roots are built inactive and switched on once
 * wired, so components wake with those fields set. Hero and enemy share one builder driven by
 * RigLayout, then get their own shields and effects on the already active root. The pool maker
 * stores the other makers as factories that hold a pointer to the scene, so the scene has to
 * outlive the pool. Clips address children by name path, which ties object names to track paths.
 */
#include "game/scenes/ActorTemplates.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/actors/ActorUtil.h"
#include "game/actors/AnimEvent.h"
#include "game/actors/Arrow.h"
#include "game/actors/AutoDisable.h"
#include "game/actors/BattleContext.h"
#include "game/actors/BoxTrigger.h"
#include "game/actors/Coin.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/NumberSpr.h"
#include "game/actors/ObjBase.h"
#include "game/actors/ObjTimeLife.h"
#include "game/actors/ObjTimeLifeFunctionUpdate.h"
#include "game/actors/ObjectPooling.h"
#include "game/core/Enums.h"
#include "game/data/PartImages.h"
#include "game/scenes/RigLayoutTemplate.h"
#include "game/services/SoundManager.h"

namespace game::templates {

using engine::AnimationClip;
using engine::Animator;
using engine::GameObject;
using engine::Prop;
using engine::Scene;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kLayerCharacter = "Character";
constexpr const char* kLayerEffect = "Effect";

// Position and rotation are relative to the parent. Scale is left alone, so a caller that has to
// cancel the rig's scale sets it afterwards.
GameObject* child(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos = {}, float rot = 0.f) {
    GameObject* o = scene.createObject(name, parent);
    o->transform()->setLocalPosition(Vec3(pos));
    o->transform()->setLocalRotation(rot);
    return o;
}

SpriteRenderer* sprite(GameObject* o, const std::string& key, const char* layer, int order) {
    auto* r = o->addComponent<SpriteRenderer>();
    r->setSprite(key);
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return r;
}

// A keyed alpha of the sprite at `path`, keeping its colour.
engine::AnimationTrack& alphaTrack(AnimationClip& clip, const std::string& path) {
    // The colour is read back at each sample and only its alpha replaced, so a tint set elsewhere
    // stays: (0.6, 1, 0.6, 1) sampled at 0.35 becomes (0.6, 1, 0.6, 0.35).
    return clip.track<SpriteRenderer>(path, [](SpriteRenderer& s, float a) {
        engine::Color c = s.color();
        c.a = a;
        s.setColor(c);
    });
}

// Matches the object's name, not its layout id, exactly and by linear scan. The answer decides
// which renderers are collected in sprsCharater.
bool isPartRenderer(const std::string& name) {
    for (const auto& p : kPartImages)
        if (p.renderer == name) return true;
    return false;
}

// The match is exact and case-sensitive. An empty or unknown name becomes "other" instead of
// failing, so a misspelt zone in the layout still yields a working trigger.
BodyParts bodyPartOf(const std::string& s) {
    if (s == "Head") return BodyParts::Head;
    if (s == "Foot") return BodyParts::Foot;
    if (s == "Body") return BodyParts::Body;
    return BodyParts::other;
}

// Only "x" and "rot" are recognised; every other string, "y" included, drives the vertical
// position.
Prop propOf(const std::string& s) {
    if (s == "x") return Prop::PositionX;
    if (s == "rot") return Prop::Rotation;
    return Prop::PositionY;
}

// A short grow-and-fade of the sprite on `path`, the effects' usual entrance.
AnimationClip popClip(const std::string& name, const std::string& path, float length, float peak) {
    // Key times are fractions of the length. With length 0.8 and peak 1.25 the scale runs 0.35 at
    // 0 s, 1.25 at 0.2 s and 1 at 0.36 s, while alpha holds 1 until 0.48 s and reaches 0 at 0.8 s.
    // The clip neither loops nor names a next state, so the caller adds whatever ends the effect.
    AnimationClip c(name, length, false);
    c.track(path, Prop::Scale).key(0.f, 0.35f).key(length * 0.25f, peak).key(length * 0.45f, 1.f);
    alphaTrack(c, path).key(0.f, 1.f).key(length * 0.6f, 1.f).key(length, 0.f);
    return c;
}

// The body animator's states, from the rig layout; every state the combatants name exists.
void addBodyClips(Animator* anim, const RigLayout& L) {
    // This list decides which states exist: a layout animation under another name is not turned
    // into a clip.
    const char* names[] = {"Idle", "darting", "HP+", "startGame", "hitHead", "hitFoot", "hitBody"};
    for (const char* name : names) {
        auto it = L.animations.find(name);
        RigLayout::Clip src;
        if (it != L.animations.end()) {
            src = it->second;
        } else {
            // A state missing from the layout becomes a clip without layout tracks, 0.3 s long, so
            // playing it by name still finds a state. Only Idle loops here, because the others
            // have to end to hand back to it.
            src.length = 0.3f;
            src.loop = std::string(name) == "Idle";
        }
        AnimationClip clip(name, src.length, src.loop);
        for (const auto& t : src.tracks) {
            // Paths start at the object that carries the Animator. That object is "body" itself,
            // so its own tracks need the empty path and every other part a path below it.
            auto& tr = clip.track(t.id == "body" ? std::string() : L.pathFromBody(t.id), propOf(t.prop));
            // Each key packs its time in x and its value in y.
            for (Vec2 k : t.keys) tr.key(k.x, k.y);
        }
        // The extra tracks scale with the clip's length, so they stay in step when the layout
        // changes it. In a 0.3 s Idle the arm is 2.5 degrees off rest at 0.15 s and back at 0.3 s;
        // equal first and last values keep the loop from jumping.
        if (std::string(name) == "Idle") {
            // At rest the bow arm hangs and sways a little; it is left raised after a shot.
            clip.track(L.pathFromBody("handLeft_rotate"), Prop::Rotation)
                .key(0.f, L.handLeftRest)
                .key(src.length * 0.5f, L.handLeftRest + 2.5f)
                .key(src.length, L.handLeftRest);
        } else if (std::string(name) == "darting") {
            // The throw's follow-through: the throwing arm swings down to rest.
            clip.track(L.pathFromBody("handLeft_rotate"), Prop::Rotation)
                .key(0.f, L.handLeftRest + 70.f)
                .key(src.length, L.handLeftRest);
        } else if (std::string(name) == "HP+") {
            // The keyed value is the strength of a green tint: 0 gives white, 1 gives (0.6, 1,
            // 0.6), with the sprite's alpha kept. It peaks at 30% of the clip and ends at white,
            // so another tint on this sprite does not survive the clip.
            clip.track<SpriteRenderer>(L.pathFromBody("than_tren"),
                                       [](SpriteRenderer& s, float g) {
                                           s.setColor({1.f - 0.4f * g, 1.f, 1.f - 0.4f * g, s.color().a});
                                       })
                .key(0.f, 0.f)
                .key(src.length * 0.3f, 1.f)
                .key(src.length, 0.f);
        }
        // One-shot states fall back to Idle when they finish; a looping state has no end to chain
        // from.
        if (!src.loop) clip.then("Idle");
        anim->addClip(std::move(clip));
    }
    anim->setDefaultState("Idle");
    // A state set while the rig was posed by code (the throw's "darting") plays on when the
    // animator comes back, rather than restarting at rest.
    anim->setKeepStateOnDisable(true);
}

// All three states key the alpha of "bar/fade", so whichever one takes over resets what the
// previous one left there. Without that, leaving hpHit in mid-blink would keep the strip half
// transparent.
void addHpBarClips(Animator* anim) {
    AnimationClip idle("hpIdle", 0.1f, false);
    alphaTrack(idle, "bar/fade").key(0.f, 1.f);
    anim->addClip(std::move(idle));

    // Blinks between full and 0.35 alpha every 0.6 s. It loops and has no follow-up, so it runs
    // until another state is played.
    AnimationClip hit("hpHit", 0.6f, true);
    alphaTrack(hit, "bar/fade").key(0.f, 1.f).key(0.3f, 0.35f).key(0.6f, 1.f);
    anim->addClip(std::move(hit));

    AnimationClip heal("sl_hp+", 0.8f, false);
    // The keyed value feeds red and blue together: 0 is pure green, 0.9 nearly white, 1 white.
    // Ending at 1 gives the fill image its own colours back.
    heal.track<SpriteRenderer>("bar/fill",
                               [](SpriteRenderer& s, float w) {
                                   s.setColor({w, 1.f, w, 1.f});
                               })
        .key(0.f, 0.f)
        .key(0.2f, 0.9f)
        .key(0.8f, 1.f);
    alphaTrack(heal, "bar/fade").key(0.f, 1.f);
    heal.then("hpIdle");
    anim->addClip(std::move(heal));
    anim->setDefaultState("hpIdle");
}

// An effect object under a character's root: world-sized images, so undo the rig scale.
GameObject* attachment(Scene& scene, GameObject* root, const RigLayout& L, const char* name,
                       const RigLayout::Sprite& s, int order) {
    // Two objects on purpose: the outer one holds the place and the counter-scale, the inner "fx"
    // holds the image. Clips can then animate the scale of "fx" around 1 without overwriting the
    // counter-scale. The outer object is returned, for switching the whole effect on and off.
    GameObject* o = child(scene, root, name, s.localPosition);
    o->transform()->setLocalScale({L.attachmentScale, L.attachmentScale, 1.f});
    GameObject* fx = child(scene, o, "fx");
    sprite(fx, s.image, kLayerEffect, order);
    return o;
}

// Runs from a to b and back to a, so the loop has no seam. It expects a child named "fx", as
// attachment() makes, and adds an Animator of its own, so it is meant for one call per object.
void loopClip(GameObject* o, const char* name, float length, Prop prop, float a, float b) {
    auto* anim = o->addComponent<Animator>();
    AnimationClip c(name, length, true);
    c.track("fx", prop).key(0.f, a).key(length * 0.5f, b).key(length, a);
    anim->addClip(std::move(c));
    anim->setDefaultState(name);
}

// Called by both the character builder and the pool maker, so the rules hold whichever runs first;
// repeating it sets the same values again. Ragdoll parts overlap within one figure and would push
// each other apart if they collided. Coins likewise pass through bodies and through each other.
void configurePhysicsLayers(Scene& scene) {
    auto& w = engine::PhysicsWorld::of(scene);
    w.ignoreLayerCollision(actor::kLayerRagdoll, actor::kLayerRagdoll);
    w.ignoreLayerCollision(actor::kLayerRagdoll, actor::kLayerCoin);
    w.ignoreLayerCollision(actor::kLayerCoin, actor::kLayerCoin);
    // Nothing in a battle needs continuous collision: projectiles are sensors (which Box2D never
    // sweeps), and coins and falling bodies move far less than their size in a step. Sweeping
    // every coin against the ground each step was half the cost of a battle frame.
    w.setContinuousPhysics(false);
}

// P is Hero or Enemy and must agree with the flag, which picks the name, the image set, the facing
// and the joint limits. The person returned is already active.
template <class P>
P* buildCharacter(Scene& scene, bool hero) {
    const RigLayout& L = RigLayout::get();
    configurePhysicsLayers(scene);
    GameObject* root = scene.createObject(hero ? "Hero" : "Enemy");
    // Built switched off, so that every component wakes once its references are set.
    root->setActive(false);
    // An enemy faces the other way through a negative x scale on the root. Everything below
    // inherits the mirror, which is why the joint limits and the hit-point bar are corrected
    // further down.
    root->transform()->setLocalScale({hero ? L.rootScale : -L.rootScale, L.rootScale, 1.f});
    P* person = root->template addComponent<P>();
    person->audioSource = root->template addComponent<engine::AudioSource>();
    person->hit_1 = engine::loadClip(scene, "pain_1");
    person->hit_2 = engine::loadClip(scene, "pain_2");
    person->audio_die = engine::loadClip(scene, "death");
    person->_name = hero ? "Hero" : "Dark Lord";

    // Maps layout ids to built objects. Seeding it with the root lets a part name "root" as its
    // parent.
    std::map<std::string, GameObject*> objs{{"root", root}};
    const std::string set = hero ? "hero0/" : "enemy_darkMan/";
    for (const auto& p : L.parts) {
        // The parent is looked up among the objects built so far, so the layout has to list a part
        // after its parent.
        GameObject* o = child(scene, objs[p.parent], p.name, p.localPosition, p.localRotation);
        objs[p.id] = o;
        // A part without an image is a bare pivot: it is already in the map for children to hang
        // on, and needs no renderer.
        if (p.image.empty()) continue;
        std::string key = p.image;
        // A bare name is taken from the combatant's own set, so "head" becomes "hero0/head" or
        // "enemy_darkMan/head". A key with a slash is used as a full path, with the first "<id>"
        // replaced by "0": "weapons/bow_<id>" becomes "weapons/bow_0".
        if (key.find('/') == std::string::npos) {
            key = set + key;
        } else if (auto at = key.find("<id>"); at != std::string::npos) {
            key.replace(at, 4, "0");
        }
        SpriteRenderer* r = sprite(o, key, kLayerCharacter, p.sortingOrder);
        if (p.color) r->setColor(*p.color);
        if (p.id == "bow") person->archerySpr = r;
        if (isPartRenderer(p.name)) person->sprsCharater.push_back(r);
    }
    // Looks up without inserting, unlike objs[...], and gives null for an unknown id. The optional
    // parts below depend on that null to be skipped or left unset.
    auto find = [&](const std::string& id) -> GameObject* {
        auto it = objs.find(id);
        return it == objs.end() ? nullptr : it->second;
    };

    // The rig file names these parts (its check refuses one without them); an empty rig, which
    // only a broken shipped file leaves, still builds a figure that stands.
    GameObject* body = find("body");
    if (!body) body = objs["body"] = child(scene, root, "body");
    person->body_animator = body->template addComponent<Animator>();
    addBodyClips(person->body_animator, L);

    if (GameObject* h = find("handLeft_rotate"))
        person->handLeft_rotate = h->template addComponent<ObjBase>();
    person->arrowParrent = find("arrowParrent");
    person->pointArchery = find("pointArchery");
    person->rightHand = find(L.rightHand);
    person->rightHandFake = find(L.rightHandFake);
    for (const auto& id : L.baseHands)
        if (GameObject* o = find(id)) {
            // A hand may already carry an ObjBase, as handLeft_rotate does from just above; it is
            // reused so that the object does not get a second one.
            auto* b = o->template getComponent<ObjBase>();
            person->baseHands.push_back(b ? b : o->template addComponent<ObjBase>());
        }
    // The drawn-back poses on this combatant's own parts: the bow hand goes back to its place in
    // the rig.
    if (const RigLayout::Part* bow = L.part("arrowParrent")) {
        person->armPoses.bowPosition = bow->localPosition;
        person->armPoses.bowRotation = bow->localRotation;
    }
    person->armPoses.arrowNock = L.arrowNock;
    // Turns poses keyed by id into poses on this figure's transforms. The two flags record whether
    // the layout gave a position or a rotation; where it did not, the stored zero is only a
    // filler. Poses for parts that were not built are dropped, so the output can be shorter than
    // the input.
    auto resolve = [&](const std::vector<RigLayout::PartPose>& poses, std::vector<ArmPoses::Part>& out) {
        for (const auto& pose : poses)
            if (GameObject* o = find(pose.id))
                out.push_back({o->transform(), pose.localPosition.has_value(),
                               Vec3(pose.localPosition.value_or(Vec2{})), pose.localRotation.has_value(),
                               pose.localRotation.value_or(0.f)});
    };
    resolve(L.throwRest, person->armPoses.throwParts);
    person->armPoses.heldPosition = L.throwHeld.localPosition;
    person->armPoses.heldRotation = L.throwHeld.localRotation;
    resolve(L.enemyThrow, person->armPoses.enemyThrowParts);

    // The ragdoll: static bodies while alive, joined by hinges so that the body folds at death.
    std::map<std::string, engine::Rigidbody2D*> bodies;
    // Shared set-up for a ragdoll part: own layer, static body, and a box in the part's local
    // space. Being static, the parts follow the animated rig instead of falling until their body
    // type is changed.
    auto addBody = [&](GameObject* o, const RigLayout::Box& box) {
        o->setLayer(actor::kLayerRagdoll);
        auto* rb = o->template addComponent<engine::Rigidbody2D>();
        rb->setBodyType(engine::RigidbodyType2D::Static);
        rb->setMass(box.mass);
        rb->setAngularDrag(1.f);
        auto* col = o->template addComponent<engine::BoxCollider2D>();
        col->setOffset(box.center);
        col->setSize(box.size);
        col->setFriction(0.8f);
        return rb;
    };
    for (const auto& [id, box] : L.bodies) {
        // The resting drawing arm is switched on and off at every shot: it stays a plain part.
        if (id == L.rightHand) continue;
        if (GameObject* o = find(id)) bodies[id] = addBody(o, box);
    }
    // The torso is kept apart from the limbs: it goes into rigBody, and the loop below skips it so
    // that it is not in rigids as well.
    person->rigBody = bodies.count("body") ? bodies["body"] : nullptr;
    for (const auto& id : L.rigids) {
        auto it = bodies.find(id);
        if (it == bodies.end() || id == "body") continue;
        person->rigids.push_back(it->second);
        GameObject* o = it->second->gameObject();
        if (!o->template getComponent<ObjBase>()) o->template addComponent<ObjBase>();
    }
    // The hinge sits on part b and pivots at b's own origin, attached to a at anchorInA. Automatic
    // anchoring is switched off first, since it would derive the connected anchor itself. A joint
    // is dropped if either body is absent.
    for (const auto& j : L.joints) {
        auto a = bodies.find(j.a), b = bodies.find(j.b);
        if (a == bodies.end() || b == bodies.end()) continue;
        auto* hinge = b->second->gameObject()->template addComponent<engine::HingeJoint2D>();
        hinge->setAutoConfigureConnectedAnchor(false);
        hinge->setAnchor({0.f, 0.f});
        hinge->setConnectedAnchor(j.anchorInA);
        hinge->setConnectedBody(a->second);
        if (j.limits) {
            // A mirrored rig bends the other way round.
            engine::JointAngleLimits2D lim{j.limits->x, j.limits->y};
            // Negating alone would put the lower limit above the upper one, so the two also change
            // places: -10 to 60 on the hero becomes -60 to 10 on an enemy.
            if (!hero) lim = {-j.limits->y, -j.limits->x};
            hinge->setLimits(lim);
            hinge->setUseLimits(true);
        }
    }
    // The bow hand: a light body of its own that drops at death, and an "other" zone.
    if (person->arrowParrent) {
        RigLayout::Box bow;
        bow.center = {-0.15f, 0.f};
        bow.size = {0.5f, 2.7f};
        bow.mass = 0.3f;
        // This body is not entered in `bodies`, so this step adds it to neither the hinges nor
        // rigids; it is reached through arrowParrentRid.
        person->arrowParrentRid = addBody(person->arrowParrent, bow);
        person->arrowParrent->template addComponent<ObjBase>();
        GameObject* str = child(scene, person->arrowParrent, "string");
        auto* line = str->template addComponent<engine::LineRenderer>();
        // The points are in the bow hand's local space, so the string follows the hand without
        // being updated. They start from points_idle, the string at rest.
        line->setUseWorldSpace(false);
        line->setPositionCount(3);
        for (int i = 0; i < 3; ++i) line->setPosition(i, person->points_idle[size_t(i)]);
        line->setWidth(L.bowstringWidth * L.rootScale);
        line->setColor(L.bowstringColor);
        line->setSortingLayerName(kLayerCharacter);
        line->setSortingOrder(L.bowstringOrder);
        person->lineArchery = line;
    }
    // Hit zones: the ragdoll parts double as them; a part the layout names no zone for is "other".
    std::map<std::string, bool> zoned;
    for (const auto& z : L.hitZones) {
        GameObject* o = find(z.object);
        if (!o) continue;
        // A part with a ragdoll box keeps that box as its zone, and the zone's own centre and size
        // are ignored. They count only for a part without a collider, which gets a trigger so that
        // it is hit without pushing anything.
        if (!o->template getComponent<engine::BoxCollider2D>()) {
            auto* col = o->template addComponent<engine::BoxCollider2D>();
            col->setIsTrigger(true);
            col->setOffset(z.center);
            col->setSize(z.size);
        }
        o->template addComponent<BoxTrigger>()->bind(*person, bodyPartOf(z.bodyPart));
        zoned[z.object] = true;
    }
    // Zones and bodies are keyed by the same layout ids, so this pass reaches exactly the ragdoll
    // parts that the loop above left without a zone.
    for (const auto& [id, rb] : bodies)
        if (!zoned.count(id)) {
            rb->gameObject()->template addComponent<BoxTrigger>()->bind(*person, BodyParts::other);
        }

    // The hit-point bar, counter-mirrored on enemies so that it reads the same way.
    GameObject* hp = child(scene, root, "hpBar", L.hpBarPosition);
    person->imgHPfade = hp->template addComponent<Animator>();
    // The names "bar", "fade" and "fill" are the paths used in addHpBarClips; renaming one here
    // detaches its tracks. The mirror goes on "bar", where -1 times the enemy root's negative x
    // scale comes out positive again.
    GameObject* bar = child(scene, hp, "bar");
    if (!hero) bar->transform()->setLocalScale({-1.f, 1.f, 1.f});
    sprite(child(scene, bar, "frame", L.hpFrame.localPosition), L.hpFrame.image, kLayerEffect,
           L.hpFrame.sortingOrder);
    sprite(child(scene, bar, "fade", L.hpFade.localPosition), L.hpFade.image, kLayerEffect,
           L.hpFade.sortingOrder);
    GameObject* fill = child(scene, bar, "fill", L.hpFill.localPosition);
    sprite(fill, L.hpFill.image, kLayerEffect, L.hpFill.sortingOrder);
    person->imgHPfill = fill;
    addHpBarClips(person->imgHPfade);

    GameObject* heal = attachment(scene, root, L, "eff_hp", L.effHp, 45);
    {
        auto* anim = heal->template addComponent<Animator>();
        heal->template addComponent<AnimEvent>();
        AnimationClip c("effectRun", 1.f, false);
        c.track("fx", Prop::PositionY).key(0.f, 0.f).key(1.f, 0.6f);
        c.track("fx", Prop::Scale).key(0.f, 0.6f).key(0.2f, 1.1f).key(0.4f, 1.f);
        alphaTrack(c, "fx").key(0.f, 1.f).key(0.7f, 1.f).key(1.f, 0.f);
        // Fires at 1 s, when the rising image has just faded to 0. The AnimEvent next to the
        // Animator is there for this event, so its name has to match what that component handles.
        c.event(1.f, "moveDone");
        anim->addClip(std::move(c));
        anim->setDefaultState("effectRun");
    }
    heal->setActive(false);
    person->eff_hp = heal;

    // Comes after all the wiring above: switching the root on is what wakes the components. The
    // heal effect stays off because its own switch is off.
    root->setActive(true);
    return person;
}

}  // namespace

// The shared builder returns an active figure, so the fields filled here are set after its
// components have woken. Wake-up code in Hero therefore cannot count on protect, effectContinue or
// the two clips.
Hero* makeHero(Scene& scene) {
    Hero* hero = buildCharacter<Hero>(scene, true);
    const RigLayout& L = RigLayout::get();
    GameObject* root = hero->gameObject();

    GameObject* shield = attachment(scene, root, L, "protect", L.protect, 2);
    // The tag is what separates this shield from an enemy's, which is tagged "EnemyProtect".
    shield->setTag("Protect");
    auto* col = shield->addComponent<engine::CircleCollider2D>();
    col->setIsTrigger(true);
    // The collider is on the outer object while the pulse scales only the "fx" child, so the area
    // that stops hits keeps its size as the image breathes.
    col->setRadius(L.protectRadius * L.rootScale);
    loopClip(shield, "shieldPulse", 0.8f, Prop::Scale, 1.f, 1.06f);
    // The paid shield is a bounded skill: it goes down by itself after its lifetime.
    shield->addComponent<AutoDisable>()->timeLife = Hero::kShieldLifetime;
    shield->setActive(false);
    hero->protect = shield;

    GameObject* revival = attachment(scene, root, L, "effectContinue", L.effectContinue, 46);
    // Swings half a turn forward in the first 0.5 s and back in the second, rather than spinning
    // on.
    loopClip(revival, "effectRun", 1.f, Prop::Rotation, 0.f, 180.f);
    revival->setActive(false);
    hero->effectContinue = revival;

    hero->audio_start = engine::loadClip(scene, "whoosh");
    hero->audioUpgrade = engine::loadClip(scene, "click");
    return hero;
}

// The figure is built with the enemy_darkMan images whatever kind it will play; the sizes for all
// the kinds are stored up front. As with the hero, the fields set here arrive after the components
// have woken.
Enemy* makeEnemy(Scene& scene) {
    Enemy* enemy = buildCharacter<Enemy>(scene, false);
    const RigLayout& L = RigLayout::get();
    GameObject* root = enemy->gameObject();

    // The position in this list is the index into sizeByKind, so the order must agree with the
    // kind numbers used to read it. The loop runs to the size of sizeByKind, which must not exceed
    // these eight names. A kind absent from the layout gets size 1.
    static constexpr const char* kKindSets[8] = {
        "enemy_darkMan",   "enemy_darkGhost",  "enemy_skeletonWarrior", "enemy_devilSamurai",
        "enemy_boneGolem", "enemy_devilFirer", "enemy_devilVolcano",    "enemy_mummy"};
    for (size_t k = 0; k < enemy->sizeByKind.size(); ++k) {
        auto it = L.sizeByKind.find(kKindSets[k]);
        enemy->sizeByKind[k] = it == L.sizeByKind.end() ? 1.f : it->second;
    }
    enemy->bossScale = L.bossScale;
    GameObject* shield = attachment(scene, root, L, "protect", L.protect, 2);
    shield->setTag("EnemyProtect");
    auto* col = shield->addComponent<engine::CircleCollider2D>();
    col->setIsTrigger(true);
    col->setRadius(L.protectRadius * L.rootScale);
    // Unlike the hero's shield, this one gets no AutoDisable, so it stays up until other code
    // switches it off.
    loopClip(shield, "shieldPulse", 0.8f, Prop::Scale, 1.f, 1.06f);
    shield->setActive(false);
    enemy->protect = shield;

    GameObject* fire = attachment(scene, root, L, "effect_fire", L.effectFire, 44);
    loopClip(fire, "effectRun", 0.3f, Prop::ScaleY, 1.f, 1.15f);
    fire->setActive(false);
    enemy->effect_fire = fire;

    GameObject* frozen = attachment(scene, root, L, "effect_frezee", L.effectFrezee, 43);
    {
        auto* anim = frozen->addComponent<Animator>();
        // Built by hand because loopClip animates only a Prop and this effect pulses its alpha,
        // from 0.95 to 0.75 and back over 1.2 s.
        AnimationClip c("effectRun", 1.2f, true);
        alphaTrack(c, "fx").key(0.f, 0.95f).key(0.6f, 0.75f).key(1.2f, 0.95f);
        anim->addClip(std::move(c));
        anim->setDefaultState("effectRun");
    }
    frozen->setActive(false);
    enemy->effect_frezee = frozen;
    return enemy;
}

// One projectile serves all three weapons, with the sprites, effects and trails for each already
// attached and mostly switched off. It comes out static with its collider disabled, so it neither
// falls nor hits anything until it is launched.
Arrow* makeArrow(Scene& scene) {
    const RigLayout& L = RigLayout::get();
    GameObject* root = scene.createObject("Arrow");
    root->setActive(false);
    root->setTag("Arrow");
    Arrow* a = root->addComponent<Arrow>();
    a->rigid = root->addComponent<engine::Rigidbody2D>();
    a->rigid->setBodyType(engine::RigidbodyType2D::Static);
    a->rigid->setMass(1.f);
    a->cir2d = root->addComponent<engine::CapsuleCollider2D>();
    a->cir2d->setIsTrigger(true);
    a->cir2d->setDirection(engine::CapsuleDirection2D::Horizontal);
    a->cir2d->setOffset(L.arrow.colliderOffset);
    a->cir2d->setSize(L.arrow.colliderSize);
    a->cir2d->setEnabled(false);
    a->audioSource = root->addComponent<engine::AudioSource>();
    a->launchClipByWeapon = {engine::loadClip(scene, "bow_release"), engine::loadClip(scene, "whoosh"),
                             engine::loadClip(scene, "whoosh")};
    a->hitClip = engine::loadClip(scene, "hit_body");
    // Indexed by weapon in the order arrow, axe, spear. launchClipByWeapon uses the same order, so
    // a new weapon needs an entry at the same place in both.
    a->arrowHeadByWeapon = {Vec3(L.arrow.arrowHead), Vec3(L.axe.arrowHead), Vec3(L.spear.arrowHead)};

    GameObject* spr = child(scene, root, "spr");
    a->spr = sprite(spr, "weapons/arrow_0", kLayerCharacter, 50);
    a->arrowHead = child(scene, root, "arrowHead", L.arrow.arrowHead);

    a->anim = root->addComponent<Animator>();
    {
        // Not an empty pose: it puts both sprites back to full alpha. arrowFade ends at 0 and
        // names no next state, so a reused projectile would stay invisible without this state.
        AnimationClip idle("arrowIdle", 0.1f, false);
        alphaTrack(idle, "spr").key(0.f, 1.f);
        alphaTrack(idle, "axeFake").key(0.f, 1.f);
        a->anim->addClip(std::move(idle));
        AnimationClip fade("arrowFade", 1.5f, false);
        alphaTrack(fade, "spr").key(0.f, 1.f).key(0.9f, 1.f).key(1.5f, 0.f);
        alphaTrack(fade, "axeFake").key(0.f, 1.f).key(0.9f, 1.f).key(1.5f, 0.f);
        a->anim->addClip(std::move(fade));
        a->anim->setDefaultState("arrowIdle");
    }

    GameObject* fire = child(scene, root, "fireEff", L.arrow.effects);
    sprite(fire, L.fireImage, kLayerCharacter, 51);
    fire->setActive(false);
    a->fireEff = fire;
    GameObject* ice = child(scene, root, "iceEff", L.arrow.effects);
    sprite(ice, L.iceImage, kLayerCharacter, 51);
    ice->setActive(false);
    a->iceEff = ice;
    // The size of trailEff sets how many trails are made. Where the layout lists fewer images, the
    // name is made from the index, so the fourth falls back to "fx/trail_3".
    for (size_t i = 0; i < a->trailEff.size(); ++i) {
        std::string img = i < L.trailImages.size() ? L.trailImages[i] : "fx/trail_" + std::to_string(i);
        GameObject* t = child(scene, root, "trail" + std::to_string(i), L.arrow.trail);
        sprite(t, img, kLayerCharacter, 49);
        t->setActive(false);
        a->trailEff[i] = t;
    }

    GameObject* spin = child(scene, root, "axeFake");
    a->axeFake = sprite(spin, "weapons/axe_0", kLayerCharacter, 50);
    a->animFake = spin->addComponent<Animator>();
    {
        // A speed of 0 would divide by zero below, so -900 replaces it. One turn then takes 360 /
        // 900 = 0.4 s, and the sign moves into the turn of -360 degrees. A whole turn ends where
        // it began, so the loop shows no jump.
        float speed = L.axe.spinDegreesPerSecond != 0.f ? L.axe.spinDegreesPerSecond : -900.f;
        float turn = speed < 0.f ? -360.f : 360.f;
        AnimationClip c("axeRotation", 360.f / std::fabs(speed), true);
        c.track("", Prop::Rotation).key(0.f, 0.f).key(c.length(), turn);
        a->animFake->addClip(std::move(c));
    }
    spin->setActive(false);
    // Bind every state once now, so that a pooled projectile's first flight allocates nothing.
    a->animFake->play("axeRotation");
    a->anim->play("arrowFade");
    // Played last so that the projectile is left in its opaque state rather than at the start of a
    // fade.
    a->anim->play("arrowIdle");

    root->setActive(true);
    return a;
}

// The collider is solid, not a trigger, so a coin lands and bounces; its layer keeps it from
// colliding with ragdolls and other coins.
Coin* makeCoin(Scene& scene) {
    GameObject* root = scene.createObject("Coin");
    root->setActive(false);
    root->setLayer(actor::kLayerCoin);
    Coin* c = root->addComponent<Coin>();
    c->body2d = root->addComponent<engine::Rigidbody2D>();
    c->body2d->setMass(1.f);
    auto* col = root->addComponent<engine::CircleCollider2D>();
    col->setRadius(0.18f);
    col->setBounciness(0.35f);
    c->collider2d = col;
    GameObject* img = child(scene, root, "fx");
    sprite(img, "fx/coin", kLayerEffect, 5);
    auto* anim = root->addComponent<Animator>();
    AnimationClip spinClip("coinSpin", 0.48f, true);
    // The four frames are looked up once and the pointers copied into the clip, so changing frame
    // needs no lookup by name while coins spin.
    const engine::Sprite* frames[4] = {
        engine::loadSprite(scene, "fx/coin"), engine::loadSprite(scene, "fx/coin_1"),
        engine::loadSprite(scene, "fx/coin_2"), engine::loadSprite(scene, "fx/coin_3")};
    // Stepped keys hold each frame for 0.12 s instead of blending, four frames making 0.48 s. The
    // value is the frame index, so 2 shows "fx/coin_2", and the clamp keeps it inside the array.
    spinClip
        .track<SpriteRenderer>(
            "fx", [frames](SpriteRenderer& s, float f) { s.setSprite(frames[std::clamp(int(f), 0, 3)]); })
        .key(0.f, 0.f)
        .key(0.12f, 1.f)
        .key(0.24f, 2.f)
        .key(0.36f, 3.f)
        .stepped();
    anim->addClip(std::move(spinClip));
    anim->setDefaultState("coinSpin");
    root->setActive(true);
    return c;
}

NumberSpr* makeNumber(Scene& scene) {
    GameObject* root = scene.createObject("Number");
    root->setActive(false);
    NumberSpr* n = root->addComponent<NumberSpr>();
    // The index is the digit itself: numSprs[7] holds "digits/7".
    for (int d = 0; d < 10; ++d)
        n->numSprs[size_t(d)] = engine::loadSprite(scene, "digits/" + std::to_string(d));
    GameObject* digits = child(scene, root, "digits");
    // The size of sprs is the number of digit places. The names "d0", "d1" and so on are repeated
    // in the alpha tracks below and have to agree with them. Each place starts hidden.
    for (size_t i = 0; i < n->sprs.size(); ++i) {
        GameObject* d = child(scene, digits, "d" + std::to_string(i));
        n->sprs[i] = sprite(d, "digits/0", kLayerEffect, 30);
        d->setActive(false);
    }
    n->animator = root->addComponent<Animator>();
    AnimationClip c("numAnim", 1.1f, false);
    // Height and scale move the common "digits" parent, so the number travels as one, while alpha
    // is keyed per digit because it belongs to each renderer. The fade is complete at 1.05 s, just
    // before the clip ends at 1.1 s.
    c.track("digits", Prop::PositionY).key(0.f, 0.f).key(1.1f, 0.9f);
    c.track("digits", Prop::Scale).key(0.f, 0.5f).key(0.1f, 1.3f).key(0.25f, 1.f);
    for (size_t i = 0; i < n->sprs.size(); ++i)
        alphaTrack(c, "digits/d" + std::to_string(i)).key(0.f, 1.f).key(0.65f, 1.f).key(1.05f, 0.f);
    n->animator->addClip(std::move(c));
    n->animator->play("numAnim");  // bound once now; the digits stay hidden until a number is shown
    root->setActive(true);
    return n;
}

GameObject* makeHeadshotEffect(Scene& scene) {
    GameObject* root = scene.createObject("EffHeadshot");
    root->setActive(false);
    sprite(child(scene, root, "fx"), "fx/headshot", kLayerEffect, 40);
    auto* anim = root->addComponent<Animator>();
    root->addComponent<AnimEvent>();
    AnimationClip c = popClip("effectRun", "fx", 0.8f, 1.25f);
    c.track("fx", Prop::PositionY).key(0.f, 0.f).key(0.8f, 0.35f);
    // The animation switches the effect off at its end.
    c.event(0.8f, "disableObj");
    anim->addClip(std::move(c));
    anim->setDefaultState("effectRun");
    root->setActive(true);
    return root;
}

GameObject* makeHitEffect(Scene& scene) {
    const RigLayout& L = RigLayout::get();
    GameObject* root = scene.createObject("EffHit");
    root->setActive(false);
    // Parented to a hit zone at local scale 1: undo the rig scale for the world-sized image.
    GameObject* fx = child(scene, root, "fx");
    fx->transform()->setLocalScale({L.attachmentScale, L.attachmentScale, 1.f});
    sprite(fx, "fx/hit", kLayerEffect, 41);
    auto* anim = root->addComponent<Animator>();
    anim->addClip(popClip("effectRun", "fx", 0.35f, 1.2f));
    anim->setDefaultState("effectRun");
    // Equal to the clip's length of 0.35 s, so change the two together; a shorter life would cut
    // the fade.
    root->addComponent<ObjTimeLife>()->timeLife = 0.35f;
    root->setActive(true);
    return root;
}

GameObject* makeIceImpact(Scene& scene) {
    GameObject* root = scene.createObject("EffIceImpact");
    root->setActive(false);
    // The image is raised one unit above the root, so the root can be placed at the point of
    // impact.
    sprite(child(scene, root, "fx", {0.f, 1.f}), "fx/ice_impact", kLayerEffect, 42);
    auto* anim = root->addComponent<Animator>();
    anim->addClip(popClip("effectRun", "fx", 0.6f, 1.3f));
    anim->setDefaultState("effectRun");
    // Matches the 0.6 s clip, for the same reason as in the hit effect.
    root->addComponent<ObjTimeLifeFunctionUpdate>()->timeLife = 0.6f;
    root->setActive(true);
    return root;
}

BattleContext* makeBattleContext(Scene& scene) {
    auto* battle = scene.createObject("BattleContext")->addComponent<BattleContext>();
    // Read once, at this moment: a SoundManager installed later is not picked up, so it has to
    // exist before this call.
    battle->sound = SoundManager::ins;
    return battle;
}

// Links pool and battle both ways by address, so the battle passed in has to live as long as the
// pool uses it.
ObjectPooling* makeObjectPooling(Scene& scene, BattleContext& battle, bool prefilled) {
    configurePhysicsLayers(scene);
    GameObject* o = scene.createObject("ObjectPooling");
    auto* pool = o->addComponent<ObjectPooling>();
    pool->battle = &battle;
    battle.setPool(pool);
    // The factories outlive this call, so they capture a copy of this pointer rather than a
    // reference to the parameter.
    Scene* s = &scene;
    pool->arrowTemplate = [s] { return makeArrow(*s); };
    pool->coinTemplate = [s] { return makeCoin(*s); };
    pool->effNumTemplate = [s] { return makeNumber(*s); };
    pool->effHeadshotTemplate = [s] { return makeHeadshotEffect(*s); };
    pool->effHealth = [s] { return makeHitEffect(*s); };
    pool->effectIceImpact = [s] { return makeIceImpact(*s); };
    pool->templates_enemy = {[s] { return makeEnemy(*s); }};
    if (prefilled) {
        // Enough for seven enemies and the hero shooting at full pace, a wave's coins and the
        // numbers of a burning, busy field: a battle then makes nothing new while it runs.
        ObjectPooling::Prefill n;
        n.arrows = 40;
        n.coins = 60;
        n.numbers = 24;
        n.headshots = 6;
        n.hitEffects = 16;
        n.iceImpacts = 6;
        // Runs after the factories are assigned, since filling the pool makes objects through
        // them. The counts above ask for 152 objects, none of them enemies.
        pool->prefill(n);
    }
    return pool;
}

}  // namespace game::templates

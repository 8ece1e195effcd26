/*
 * Carries one pooled projectile from the hand to its end. onSetup readies it as a static body,
 * fire detaches and launches it, update turns it along its velocity and watches the field's edges,
 * and onTriggerEnter2D decides what a contact does. Sticking and deflecting both stop the flight
 * first and then wait kFadeTime before the pool takes the projectile back. isFire gates the
 * steering and the strikes, so it must be false whenever the projectile is not flying.
 */
#include "game/actors/Arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/actors/ActorUtil.h"
#include "game/actors/BattleContext.h"
#include "game/actors/BoxTrigger.h"
#include "game/actors/ObjectPooling.h"
#include "game/actors/Person.h"
#include "game/actors/ProjectileTarget.h"
#include "game/core/Ballistics.h"
#include "game/core/Enums.h"
#include "game/core/RandomDraw.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kFadeTime = 1.5f;
constexpr int kOrderHeld = 50;
constexpr int kOrderStuck = -50;
}  // namespace

// Projectiles are reused, so this undoes what the last flight left: collider, body, trails, flags,
// and the sprite that an axe swaps for its spinning copy.
void Arrow::onSetup(int idIn) {
    id = idIn;
    if (axeFake && spr) axeFake->setSprite(spr->sprite());
    if (cir2d) cir2d->setEnabled(false);
    if (rigid) {
        actor::makeStatic(rigid);
        // stickInto switches simulation off, so a reused projectile needs it back on.
        rigid->setSimulated(true);
    }
    if (spr) {
        spr->setSortingOrder(kOrderHeld);
        spr->setEnabled(true);
    }
    isFire = false;
    for (auto* t : trailEff) actor::setActive(t, false);
    trailObj = nullptr;
    actor::setActive(fireEff, false);
    actor::setActive(iceEff, false);
    if (anim) anim->request("arrowIdle");
    arrowSkill = ArrowSkill::none;
    parrentWood = false;
    stuck_ = false;
    returnPending_ = false;

    // Keeps the index inside the three-entry tables: a value of 5 would read entry 2, and -1 entry
    // 0.
    size_t family = size_t(std::clamp(int(weapons), 0, 2));
    if (arrowHead) arrowHead->transform()->setLocalPosition(arrowHeadByWeapon[family]);
    if (audioSource && launchClipByWeapon[family]) audioSource->setClip(launchClipByWeapon[family]);

    bool isAxe = weapons == Weapons::axe;
    if (animFake) animFake->gameObject()->setActive(isAxe);
    if (spr) spr->setEnabled(!isAxe);
    if (cir2d) {
        cir2d->setDirection(engine::CapsuleDirection2D::Horizontal);
        if (isAxe) {
            cir2d->setOffset({0.f, 0.7f});
            cir2d->setSize({0.7f, 0.3f});
        } else {
            // Centred at 2.24 with width 0.7, the capsule spans x from 1.89 to 2.59, just short of
            // the default tip marker at 2.65.
            cir2d->setOffset({2.24f, 0.f});
            cir2d->setSize({0.7f, 0.15f});
        }
    }
}

// Stores the skill and the shooter before launching; the two-argument overload leaves both as they
// were.
void Arrow::fire(float force, bool fromHeroIn, ArrowSkill arrowSkillIn, Person* personIn) {
    person = personIn;
    arrowSkill = arrowSkillIn;
    fire(force, fromHeroIn);
}

void Arrow::fire(float force, bool fromHeroIn) {
    fromHero = fromHeroIn;
    isFire = true;
    stuck_ = false;
    if (cir2d) cir2d->setEnabled(true);

    actor::setActive(trailObj, false);
    trailObj = getEffect(id);
    if (trailObj) {
        trailObj->setActive(true);
        if (weapons == Weapons::Archery)
            trailObj->transform()->setLocalPosition(Vec3(0.3f, 0.f, 0.f));
        else if (weapons == Weapons::Spear)
            trailObj->transform()->setLocalPosition(Vec3(-1.47f, 0.f, 0.f));
        else
            trailObj->setActive(false);
    }
    if (weapons == Weapons::axe && animFake) animFake->play("axeRotation");

    // Leaves the hand with its world pose kept, so the direction and scale read below are those
    // the thrower was holding.
    actor::detach(transform());
    if (rigid) {
        actor::makeDynamic(rigid);
        rigid->setSimulated(true);
        // Whatever the scene's gravity, the flight falls as the aiming preview assumes.
        if (auto* w = rigid->world()) {
            // If the world's gravity is twice Ballistics::kGravity, the scale is 0.5. Near-zero
            // gravity gives 0 instead of a division by almost nothing.
            float g = w->gravity().length();
            rigid->setGravityScale(g > 1e-6f ? Ballistics::kGravity / g : 0.f);
        }
    }
    // A negative x scale means the sprite is mirrored, so update adds half a turn. Flying straight
    // left, the velocity's angle of 180 plus 180 makes a full turn, and the mirrored sprite points
    // left.
    sub = transform()->lossyScale().x > 0.f ? 0 : 180;
    if (rigid) {
        rigid->setAngularVelocity(0.f);
        rigid->setVelocity(getArrowNormalize() * force);
    }
    if (audioSource) {
        audioSource->setVolume(battle->soundVolume());
        audioSource->play();
    }
}

// The world direction from the projectile's origin to its tip marker, or its own right axis
// without one. It has unit length, so fire's force is the launch speed itself.
Vec2 Arrow::getArrowNormalize() const {
    if (!arrowHead) return transform()->right();
    Vec2 d = arrowHead->transform()->position().xy() - transform()->position().xy();
    return d.normalized();
}

// Several ids share a trail, and an id not listed gets the first. The entry may be null, which
// fire checks.
engine::GameObject* Arrow::getEffect(int idIn) const {
    switch (idIn) {
        case 1:
        case 15:
        case 18:
            return trailEff[1];
        case 2:
        case 6:
        case 21:
            return trailEff[2];
        case 3:
        case 5:
        case 20:
            return trailEff[3];
        default:
            return trailEff[0];
    }
}

void Arrow::playHit() {
    if (!audioSource || !hitClip) return;
    const float volume = battle->soundVolume();
    if (volume <= 0.f) return;
    // Replaces the launch clip on the shared source; onSetup puts the launch clip back.
    audioSource->setClip(hitClip);
    audioSource->setVolume(volume);
    audioSource->play();
}

void Arrow::stopFlight() {
    isFire = false;
    if (cir2d) cir2d->setEnabled(false);
    actor::setActive(trailObj, false);
}

void Arrow::stickInto(engine::Transform* into) {
    stopFlight();
    if (spr) spr->setSortingOrder(kOrderStuck);
    if (rigid) {
        actor::makeStatic(rigid);
        // With simulation off, the projectile follows the part it is parented to instead of being
        // moved by physics.
        rigid->setSimulated(false);
    }
    if (into) transform()->setParent(into, true);
    stuck_ = true;
}

void Arrow::showStillAxe() {
    if (weapons != Weapons::axe) return;
    if (spr) spr->setEnabled(true);
    if (animFake) animFake->gameObject()->setActive(false);
}

void Arrow::destroyArrow() {
    if (anim) anim->request("arrowFade");
    delayFunction(kFadeTime, [this] {
        // Cleared before the return, since onEnable would otherwise take the next activation for
        // an interrupted fade.
        parrentWood = false;
        battle->pool->resetArrow(this);
    });
}

void Arrow::destroyArrowNow() { battle->pool->resetArrow(this); }

// Knocks the projectile back against its flight and lets it tumble until the delay ends. The body
// stays dynamic, and with isFire off update no longer turns it along its velocity.
void Arrow::disableFromProtect() {
    stopFlight();
    if (rigid) {
        // stopFlight leaves the velocity alone, so its sign still tells the incoming direction. A
        // projectile flying right is pushed left, and one with zero vx is pushed right.
        float vx = rigid->velocity().x;
        // Drawn one at a time, torque first: the order in which a call's arguments are worked
        // out is the compiler's choice, and a seed must give the same push with every compiler.
        if (vx > 0.f) {
            const float torque = float(randomInt(random(), 120, 200));
            const float fx = float(randomInt(random(), -700, -610));
            const float fy = float(randomInt(random(), 250, 350));
            actor::push(rigid, {fx, fy}, torque);
        } else {
            const float torque = float(randomInt(random(), -200, -120));
            const float fx = float(randomInt(random(), 610, 700));
            const float fy = float(randomInt(random(), 250, 350));
            actor::push(rigid, {fx, fy}, torque);
        }
    }
    delayFunction(kFadeTime, [this] { destroyArrowNow(); });
    showStillAxe();
}

void Arrow::onReturnedToPool() {
    stopFlight();
    parrentWood = false;
    stuck_ = false;
    returnPending_ = false;
}

void Arrow::onEnable() {
    // Its obstacle (or the body it struck) was switched off before the fade ended, which ended
    // the fade too: leave now. Returning is deferred to the frame step, out of the activation.
    if (parrentWood || stuck_) {
        parrentWood = false;
        returnPending_ = true;
    }
}

void Arrow::update() {
    // Handled before the flight check, because a projectile waiting to return is no longer flying.
    if (returnPending_) {
        returnPending_ = false;
        destroyArrowNow();
        return;
    }
    if (!isFire || !rigid) return;
    Vec2 v = rigid->velocity();
    // A zero velocity has no direction, and turning to it would snap the sprite to a fixed angle.
    if (v.x == 0.f && v.y == 0.f) return;
    // A velocity of (3, 3) gives 45 degrees, or 225 when sub is 180.
    transform()->setRotation(engine::pmath::atan2(v.y, v.x) * engine::kRad2Deg + float(sub));
    Vec3 p = transform()->position();
    // There is no upper limit, so a high shot may leave the top and fall back in.
    if (p.y < kFieldMinY || p.x < kFieldMinX || p.x > kFieldMaxX) destroyArrowNow();
}

void Arrow::onTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // The one handler of a projectile's contacts. A hit zone is read as the data it carries
    // (whose, which part, whether a projectile of this side hurts there); anything else is asked
    // what it is, reacts (a push, a sound), and the table says what the projectile does.
    if (BoxTrigger* zone = other->gameObject()->getComponent<BoxTrigger>()) {
        if (isFire && zone->person && !zone->person->is_die && zone->hurtsFrom[fromHero]) hurt(*zone);
        return;
    }
    const Contact met = whatIs(*other);
    // The target reacts before the flight check, whatever the strike table then says.
    if (met.target) met.target->struckBy(*this);
    if (!isFire) return;
    switch (strikeOf(met.kind, met.owner, fromHero)) {
        case Strike::pass:
        case Strike::hurt:  // only a hit zone hurts, and it was read above
            return;
        case Strike::stick:
            stickInto(other->transform());
            destroyArrow();
            parrentWood = true;
            showStillAxe();
            return;
        case Strike::deflectMetal:
            battle->playObstacleSound(TypeObstacles::metal);
            disableFromProtect();
            return;
        case Strike::deflect:
            disableFromProtect();
            return;
    }
}

void Arrow::hurt(BoxTrigger& zone) {
    // Sticking comes first, so isFire is already false when the combatant reacts and this
    // projectile cannot hurt twice.
    stickInto(zone.transform());
    destroyArrow();
    zone.person->hurtBy(*this, dame, zone.bodyParts);
    playHit();
    if (engine::GameObject* eff = battle->pool->getEffHealth()) {
        eff->transform()->setParent(zone.transform(), true);
        // Parenting with the world pose kept adjusts the local scale, so it is set back to 1
        // afterwards.
        eff->transform()->setLocalScale({1.f, 1.f, 1.f});
        engine::GameObject* head = arrowHead ? arrowHead : gameObject();
        eff->transform()->setPosition(head->transform()->position());
    }
    showStillAxe();
}

}  // namespace game

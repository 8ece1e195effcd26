/*
 * Runs a combatant through its battle life: loading projectiles, aiming, shooting, taking damage,
 * healing and falling as a ragdoll. init() resets the rig and ends in idle(), which fills empty
 * projectile slots from the battle's pool. From there archeryDown() poses the arms, archeryUp()
 * stores force and angle, and a release launches the slots and leads back to idle(). Blows pass
 * through land() to takeDamage(), which calls fall() on death before writing events and telling
 * the listener. The steps share `force`, `arrows`, `canAttack` and `bodyParts_latest`, so the
 * order in which they are written and read matters.
 */
#include "game/actors/Person.h"

#include <algorithm>
#include <span>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/actors/ActorUtil.h"
#include "game/actors/Arrow.h"
#include "game/actors/BattleContext.h"
#include "game/actors/BattleListener.h"
#include "game/actors/Coin.h"
#include "game/actors/NumberSpr.h"
#include "game/actors/ObjBase.h"
#include "game/actors/ObjectPooling.h"
#include "game/actors/ProjectileTarget.h"
#include "game/core/Enums.h"
#include "game/core/Facing.h"
#include "game/core/RandomDraw.h"
#include "game/data/DataHolder.h"
#include "game/data/GameConfig.h"

namespace game {

using engine::Vec3;

namespace {
// These bound how far the string is drawn on screen. The shot's own force has separate bounds in
// GameConfig, so changing these alters the look of the draw and not its strength.
constexpr float kPullMin = 0.7f;
constexpr float kPullMax = 2.1f;
constexpr float kIdleAfterShot = 0.3f;
// Must stay longer than kSecondShotDelay: the second throw reads `force` at 0.15 s, and idle()
// sets it to zero at 0.16 s.
constexpr float kIdleAfterThrowX2 = 0.16f;
constexpr float kSecondShotDelay = 0.15f;
constexpr float kRearmTime = 0.4f;

// A missing line is accepted, so weapons without a string can call this freely. The count is set
// to three before any point is written.
void setString(engine::LineRenderer* line, const std::array<Vec3, 3>& p) {
    if (!line) return;
    if (line->positionCount() != 3) line->setPositionCount(3);
    for (int i = 0; i < 3; ++i) line->setPosition(i, p[size_t(i)]);
}
}  // namespace

// The resting string is a straight vertical line at x = -0.35; archeryUp() pulls its middle point
// back from there.
Person::Person() {
    points_idle = {Vec3(-0.35f, 1.35f, 0.f), Vec3(-0.35f, 0.f, 0.f), Vec3(-0.35f, -1.35f, 0.f)};
    points = {};
    numArrow = 1;
    canAttack = true;
    arrowsRotation = {Vec3()};
}

// Fills in just the bodies that were not assigned already. init() and idle() repeat some of these
// lookups for rigs whose parts are assigned later.
void Person::awake() {
    if (!rigBody && body_animator) rigBody = body_animator->gameObject()->getComponent<engine::Rigidbody2D>();
    if (!arrowParrentRid && arrowParrent) arrowParrentRid = arrowParrent->getComponent<engine::Rigidbody2D>();
}

bool Person::facingRight() const { return facesRight(*transform()); }

// The head, foot and other factors come from GameConfig and the product is truncated, while a body
// blow passes through unchanged.
int Person::scaledDamage(int dame, BodyParts bodyParts) {
    switch (bodyParts) {
        case BodyParts::Head:
            return engine::truncToInt(float(dame) * GameConfig::PERCENT_HEAD);
        case BodyParts::Foot:
            return engine::truncToInt(float(dame) * GameConfig::PERCENT_FOOT);
        case BodyParts::other:
            return engine::truncToInt(float(dame) * GameConfig::PERCENT_OTHER);
        case BodyParts::Body:
            return dame;
    }
    // Reached by a value outside the named parts, which counts like a body blow.
    return dame;
}

// Starts a life, the first or a later one, so it has to undo everything fall() did: loosened
// bodies, detached bow, hidden bar, death flag. The projectile slots are emptied before the poses
// are set, and idle() near the end fills them again.
void Person::init() {
    // The bar went away with the last life (see die()); a new life shows it again.
    if (imgHPfade) imgHPfade->gameObject()->setActive(true);
    callDisObj = false;
    HP_current = float(HP_before);
    // Makes the idle() call below arm a thrower at once, without the 0.4 s wait that follows a
    // throw.
    theFirstInit = true;

    // One z angle in degrees per slot, spread evenly about the aim: three projectiles leave at -8,
    // 0 and 8, two at -5 and 5.
    switch (numArrow) {
        case 3:
            arrowsRotation = {Vec3(0, 0, -8), Vec3(0, 0, 0), Vec3(0, 0, 8)};
            break;
        case 2:
            arrowsRotation = {Vec3(0, 0, -5), Vec3(0, 0, 5)};
            break;
        case 1:
            arrowsRotation = {Vec3(0, 0, 0)};
            break;
        default:
            break;
    }
    // A count outside 1..3 keeps the old fan; never let it be shorter than the slots.
    if (arrowsRotation.size() < size_t(std::max(numArrow, 0)))
        arrowsRotation.resize(size_t(numArrow), Vec3());

    // Projectiles still held from the last life are given up before the slots are cleared; after
    // the assign nothing here would point to them any more.
    for (Arrow* a : arrows)
        if (a) a->destroyArrowNow();
    arrows.assign(size_t(std::max(numArrow, 0)), nullptr);

    for (auto* rb : rigids) {
        actor::makeStatic(rb);
        // The ragdoll left its parts wherever they fell: back to the rest pose.
        if (rb)
            if (auto* base = rb->gameObject()->getComponent<ObjBase>()) base->onReset();
    }
    // The bow fell from the hands with the last life: its body rests again before it goes back.
    actor::makeStatic(arrowParrentRid);
    // Clears the motion left from the fall's push, so the bow does not carry it into the new life.
    if (arrowParrentRid) {
        arrowParrentRid->setVelocity({0, 0});
        arrowParrentRid->setAngularVelocity(0.f);
    }
    if (arrowParrent)
        if (auto* base = arrowParrent->getComponent<ObjBase>()) base->onReset();
    // Same lookup as in awake(), needed when the animator was assigned after awake() had run.
    if (!rigBody && body_animator) rigBody = body_animator->gameObject()->getComponent<engine::Rigidbody2D>();
    // The root body fell with the ragdoll too; a continue or a reuse stands it up again.
    actor::makeStatic(rigBody);
    if (rigBody) rigBody->setVelocity({0, 0});

    is_die = false;
    if (body_animator) {
        auto* bt = body_animator->transform();
        bt->setLocalPosition(Vec3(0.f, 3.f, 0.f));
        bt->setLocalRotation(0.f);
    }

    // The order counts. archeryDown() may select the throwing clip and switches the animator off;
    // "Idle" then replaces that clip, and idle() switches the animator back on. Asking for "Idle"
    // here matters because idle() skips it while `force` still holds a drawn value from an earlier
    // life.
    archeryDown();
    playAnim("Idle", true);
    idle();
    if (!arrowParrentRid && arrowParrent) arrowParrentRid = arrowParrent->getComponent<engine::Rigidbody2D>();

    // Thrown weapons have no bow or string to show. For a bow, an `idArchery` outside the table
    // keeps the sprite already set.
    if (weapons == Weapons::axe || weapons == Weapons::Spear) {
        if (lineArchery) lineArchery->gameObject()->setActive(false);
        if (archerySpr) archerySpr->setEnabled(false);
    } else {
        if (lineArchery) lineArchery->gameObject()->setActive(true);
        if (archerySpr) {
            auto* dh = DataHolder::ins.get();
            if (dh && idArchery >= 0 && size_t(idArchery) < dh->weaponesData.archeryInfos.size())
                archerySpr->setSprite(dh->weaponesData.archeryInfos[size_t(idArchery)].sprArchery);
            archerySpr->setEnabled(true);
        }
    }
    setActiveHandRight(true);
}

HitResult Person::hit(int dameIn, BodyParts bodyParts, Arrow* arrow) {
    // A blow without a projectile counts as coming from the opposing side. With a projectile, its
    // own side is used, and anything the table does not call `hurt` returns an empty result with
    // no damage done.
    const bool fromHero = arrow ? arrow->fromHero : !isHero;
    if (strikeOf(Struck::hitZone, isHero ? Side::hero : Side::enemies, fromHero) != Strike::hurt) return {};
    return land(dameIn, bodyParts, arrow);
}

HitResult Person::hurtBy(const Arrow& arrow, int dameIn, BodyParts bodyParts) {
    return land(dameIn, bodyParts, &arrow);
}

// The hit step: it decides (not dead, the battle running, at rest once), damages, reports, and
// hands what happened to the kind once: its reaction to a blow, or, for a killing one, its part
// before the fall (the fall's number and the battle's report are then this step's).
HitResult Person::land(int dameIn, BodyParts bodyParts, const Arrow* arrow) {
    // `is_idle` becomes true in idle(), so a combatant that has not yet been through init() takes
    // no damage.
    if (is_die || !battle->running() || !is_idle) return {};

    const int damage = scaledDamage(dameIn, bodyParts);
    if (bodyParts == BodyParts::Head) {
        if (auto* eff = battle->pool->getEffectHeadshot()) {
            // The effect sits half a unit towards the side the combatant faces and 1.5 above it.
            // It is placed before being activated, so it does not appear at its previous spot.
            Vec3 off = facingRight() ? Vec3(0.5f, 1.5f, 0.f) : Vec3(-0.5f, 1.5f, 0.f);
            eff->transform()->setPosition(transform()->position() + off);
            eff->setActive(true);
        }
    }
    // Stored before the damage step because fall() picks the coin range by it and the death event
    // reports it. A burn does not set it, so a burn death reports the part of the last blow.
    bodyParts_latest = bodyParts;
    const Damage d{damage, false, bodyParts, dameIn};
    // Asked before any hit points are taken, so that beforeFall() can still see the combatant as
    // it was. With 30 points left, a blow of 30 kills and one of 29 does not. takeDamage() repeats
    // the same arithmetic and so reaches the same answer.
    if (!killedBy(damage)) {
        const HitResult r{true, damage, takeDamage(d, nullptr)};
        updatePercent();
        struck(r, bodyParts, arrow);
        return r;
    }
    const Fall parts = beforeFall();
    const HitResult r{true, damage, takeDamage(d, &parts)};
    updatePercent();
    if (parts.showsBlow)
        if (NumberSpr* n = battle->pool->getEffNum())
            n->onShow(damage, transform()->position() + Vec3(0.f, parts.numberAbove, 0.f));
    return r;
}

void Person::struck(const HitResult&, BodyParts, const Arrow*) {}

Person::Fall Person::beforeFall() { return {}; }

// `parts` is null when the blow does not kill, or when the caller has not asked the kind yet; in a
// killing case beforeFall() is then called here. The bar is not touched, so callers follow up with
// updatePercent().
bool Person::takeDamage(const Damage& d, const Fall* parts) {
    // May go below zero; the events report that value as it is, while the bar shows it as empty.
    HP_current -= float(d.amount);
    // A blow that kills falls before its events are written: the death's event counts the coins.
    // The kind has said its fall already (its part before the fall comes before the damage).
    const bool killed = HP_current <= 0.f;
    int coins = 0;
    if (killed) coins = fall(parts ? *parts : beforeFall());

    // These arrays are locals that the spans below merely point into, so they must outlive the
    // emit loop.
    const EventField hitFields[] = {{"target", eventTarget},
                                    {"part", actor::partName(d.part)},
                                    {"dame", d.dame},
                                    {"damage", d.amount},
                                    {"hp", HP_current}};
    const EventField burnFields[] = {{"target", eventTarget}, {"damage", d.amount}, {"hp", HP_current}};
    const EventField deathFields[] = {
        {"target", eventTarget}, {"part", actor::partName(bodyParts_latest)}, {"coins", coins}};
    const struct {
        const char* name;
        std::span<const EventField> fields;
    } written[] = {{d.burn ? "burn" : "hit", d.burn ? std::span<const EventField>(burnFields)
                                                    : std::span<const EventField>(hitFields)},
                   {"death", deathFields}};
    // The blow's or the tick's event, then a fall's, from one place and in that order.
    for (size_t i = 0; i < (killed ? 2u : 1u); ++i) battle->events.emit(written[i].name, written[i].fields);

    if (killed) {
        // An enemy's killing blow is told with its fall (it scores; a boss's bar empties).
        const bool tellsBlow = parts && parts->showsBlow && !d.burn;
        // Burn deaths and kinds that do not show their blow pass null instead, so the listener
        // hears of the fall alone.
        LandedBlow blow{d.amount, d.part == BodyParts::Head, true, tellsBlow && parts->boss};
        tellFall(tellsBlow ? &blow : nullptr);
        playAudio(audio_die);
    } else {
        playHurtSound();
    }
    return killed;
}

// The random draw happens before playAudio() checks for a source or clip, so the random sequence
// advances equally with or without sound.
void Person::playHurtSound() { playAudio(randomInt(random(), 0, 10) < 5 ? hit_1 : hit_2); }

// Scales the fill along x: 25 of 100 points gives 0.25. A negative total or a maximum of zero
// counts as empty, which also avoids dividing by zero. Exactly full or empty asks for the resting
// state, anything else for the hit state.
void Person::updatePercent() {
    float ratio = HP_current < 0.f || HP_before <= 0 ? 0.f : HP_current / float(HP_before);
    if (imgHPfill) imgHPfill->transform()->setLocalScale(Vec3(ratio, 1.f, 1.f));
    if (imgHPfade) imgHPfade->request(ratio == 0.f || ratio == 1.f ? "hpIdle" : "hpHit");
}

// Takes the stance from which an aim starts. Called from init() it finds the slots empty and just
// poses the arms; later it also puts the loaded projectiles back in place.
void Person::archeryDown() {
    if (body_animator) {
        if (weapons == Weapons::Archery)
            playAnim("Idle", true);
        else if (body_animator->currentClipName() != "darting")
            playAnim("darting", true);
        // Switched off after the clip is chosen, so the animator does not overwrite the arm poses
        // set below and during the aim. idle() switches it on again.
        body_animator->setEnabled(false);
    }
    resetOnBasehand();
    if (handLeft_rotate) handLeft_rotate->onReset();
    if (arrowParrent) {
        arrowParrent->transform()->setLocalRotation(armPoses.bowRotation);
        arrowParrent->transform()->setLocalPosition(armPoses.bowPosition);
    }

    if (weapons == Weapons::Archery) {
        for (size_t i = 0; i < arrows.size(); ++i) {
            Arrow* a = arrows[i];
            if (!a) continue;
            actor::makeStatic(a->rigid);
            auto* t = a->transform();
            if (arrowParrent && t->parent() != arrowParrent->transform())
                t->setParent(arrowParrent->transform(), true);
            t->setLocalPosition(armPoses.arrowNock);
            t->setLocalRotation(i < arrowsRotation.size() ? arrowsRotation[i].z : 0.f);
        }
        return;
    }

    // Throwers pose just the first slot, the one in the hand.
    ArmPoses::apply(armPoses.throwParts);
    if (!arrows.empty() && arrows[0]) {
        auto* t = arrows[0]->transform();
        t->setLocalPosition(armPoses.heldPosition);
        t->setLocalRotation(armPoses.heldRotation);
        t->setLocalScale(Vec3(1.f, 1.f, 1.f));
    }
}

// Strictly greater: archeryUp() raises weak draws to ARROW_FORCE_MIN, so a draw resting on that
// bound does not shoot.
bool Person::drawn() const { return force > GameConfig::ARROW_FORCE_MIN; }

float Person::archeryUp(float forceIn, float angle) {
    force = std::clamp(forceIn, GameConfig::ARROW_FORCE_MIN, GameConfig::ARROW_FORCE_MAX);
    // Taken from the raw input and not from the clamped `force`, since the two have different
    // bounds.
    float pull = std::clamp(forceIn, kPullMin, kPullMax);
    angleLatest = angle;

    if (weapons == Weapons::Archery) {
        for (size_t i = 0; i < arrows.size(); ++i) {
            if (!arrows[i]) continue;
            auto* t = arrows[i]->transform();
            t->setLocalPosition(Vec3(-pull, 0.f, 0.f));
            t->setLocalRotation(i < arrowsRotation.size() ? arrowsRotation[i].z : 0.f);
        }
    }
    bool right = facingRight();
    // Enemies mirror the angle by its sign. An aim of 60 gives 60 facing right and -60 facing
    // left; 150 is held at 145 or -145.
    float a = right ? std::clamp(angle, 40.f, 145.f) : std::clamp(-angle, -145.f, -40.f);

    // A throwing arm leads the aim by 30 degrees, so 60 becomes 90 facing right and -60 becomes
    // -90 facing left. The string and the hand swap below belong to the bow.
    if (weapons != Weapons::Archery) {
        if (handLeft_rotate) handLeft_rotate->transform()->setRotation(right ? a + 30.f : a - 30.f);
        return force;
    }
    if (handLeft_rotate) handLeft_rotate->transform()->setRotation(a);
    // The middle point moves with the pull: 0.7 puts it at x = -0.5 and 2.1 at x = -1.9, while the
    // ends stay at their resting places.
    points = {Vec3(-0.35f, 1.35f, 0.f), Vec3(0.2f - pull, 0.f, 0.f), Vec3(-0.35f, -1.35f, 0.f)};
    setString(lineArchery, points);
    if (pointArchery) pointArchery->transform()->setLocalPosition(Vec3(0.5f - pull, 0.f, 0.f));
    // The drawing hand copies the world position of `pointArchery`, so that point must be moved
    // first.
    if (rightHandFake) {
        rightHandFake->transform()->setRotation(a);
        if (pointArchery) rightHandFake->transform()->setPosition(pointArchery->transform()->position());
    }
    // Swaps to the drawing hand once per draw, since this runs again with every aim update.
    if (rightHand && rightHand->activeSelf()) setActiveHandRight(false);
    return force;
}

// Reads `force` and `angleLatest` as they stand, so it has to run before idle() zeroes the force.
void Person::emitShot(int count, ArrowSkill skill) const {
    battle->events.emit("shot", {{"by", eventTarget},
                                 {"weapon", weapons},
                                 {"force", force},
                                 {"angle", angleLatest},
                                 {"count", count},
                                 {"skill", skill}});
}

// Empty slots are skipped and not counted. Clearing each slot hands the projectile over to its
// flight and lets the next idle() load a new one.
void Person::launchAll() {
    int launched = 0;
    for (size_t i = 0; i < arrows.size() && int(i) < numArrow; ++i) {
        Arrow* a = arrows[i];
        if (!a) continue;
        a->dame = dame;
        a->fire(force, isHero, skillOfArrow, this);
        arrows[i] = nullptr;
        ++launched;
    }
    emitShot(launched, skillOfArrow);
}

Person::Release Person::release() {
    // Copied before shooting, because an undrawn release and a single throw call idle() straight
    // away, which sets `force` to zero.
    const Release r{drawn(), angleLatest, force};
    if (skillOfArrow == ArrowSkill::duplicate || doublesEveryRelease)
        shootTwice(r.shot);
    else
        shootOnce(r.shot);
    // Cleared after the volley has read it, and also when the draw was too weak to shoot.
    skillOfArrow = ArrowSkill::none;
    return r;
}

void Person::attack() { shootOnce(drawn()); }

void Person::attack_x2() { shootTwice(drawn()); }

// `canAttack` stays false until idle() has run: 0.3 s later for a bow. A thrower rests at once,
// and its wait is the 0.4 s rearm inside idle().
void Person::shootOnce(bool drawnEnough) {
    if (!drawnEnough) {
        idle();
        return;
    }
    canAttack = false;
    launchAll();
    setString(lineArchery, points_idle);
    if (weapons == Weapons::Archery)
        delayFunction(kIdleAfterShot, [this] { idle(); });
    else
        idle();
}

void Person::shootTwice(bool drawnEnough) {
    if (!drawnEnough) {
        idle();
        return;
    }
    canAttack = false;
    // The copy is taken and placed before launchAll(), which empties slot 0 and sends the original
    // off. Only the first projectile is doubled: three loaded ones give a volley of three, then
    // one more, with a shot event for each release.
    Arrow* extra = nullptr;
    if (!arrows.empty() && arrows[0]) {
        Arrow* first = arrows[0];
        extra = battle->pool->getArrow(weapons, idArchery);
        if (extra) {
            auto* ft = first->transform();
            auto* et = extra->transform();
            actor::detach(et);
            // Once detached the copy has no parent, so the original's world scale is what keeps it
            // the same size.
            Vec3 ws = ft->lossyScale();
            et->setLocalScale(ws);
            et->setPosition(ft->position());
            et->setRotation(ft->rotation());
            extra->dame = dame;
            actor::makeStatic(extra->rigid);
            // The copy carries the same look as the volley it follows.
            actor::setActive(extra->fireEff, actor::isActive(first->fireEff));
            actor::setActive(extra->iceEff, actor::isActive(first->iceEff));
        }
    }
    launchAll();
    setString(lineArchery, points_idle);
    if (extra) {
        // Reads the damage and `force` when it runs, not when it is scheduled. That works because
        // idle() comes later for both weapon types, at 0.3 s or 0.16 s.
        delayFunction(kSecondShotDelay, [this, extra] {
            extra->dame = dame;
            extra->fire(force, isHero, skillOfArrow, this);
            emitShot(1, skillOfArrow);
        });
    }
    delayFunction(weapons == Weapons::Archery ? kIdleAfterShot : kIdleAfterThrowX2, [this] { idle(); });
}

// Brings the combatant back to rest and reloads it. It follows shots, weak draws and init(), so it
// must cope with slots that are full, empty or too few.
void Person::idle() {
    setActiveHandRight(true);
    resetOnBasehand();
    is_idle = true;
    if (body_animator) body_animator->setEnabled(true);
    // `force` still has the release's value here. After a real throw the clip set by archeryDown()
    // plays on; after a weak draw the body returns to "Idle". This is why the force is zeroed
    // further down.
    if (!drawn()) playAnim("Idle", true);
    if (pointArchery) pointArchery->transform()->setLocalPosition(Vec3(-0.36f, 0.f, 0.f));
    setString(lineArchery, points_idle);
    force = 0.f;

    // Makes room when `numArrow` has grown since init(); extra slots are not removed.
    if (arrows.size() < size_t(std::max(numArrow, 0))) arrows.resize(size_t(numArrow), nullptr);
    for (size_t i = 0; int(i) < numArrow; ++i) {
        if (!arrows[i] && arrowParrent) {
            Arrow* a = battle->pool->getArrow(weapons, idArchery);
            // The slot stays empty, and the next idle() tries again.
            if (!a) continue;
            a->transform()->setParent(arrowParrent->transform(), false);
            arrows[i] = a;
            // Later slots copy the fire and ice look of slot 0, so the whole volley matches.
            if (i > 0 && arrows[0]) {
                Vec3 effPos = weapons == Weapons::axe ? Vec3(-0.5f, 0.4f, 0.f) : Vec3(2.65f, 0.f, 0.f);
                actor::setActive(a->fireEff, actor::isActive(arrows[0]->fireEff));
                actor::setActive(a->iceEff, actor::isActive(arrows[0]->iceEff));
                if (a->fireEff) a->fireEff->transform()->setLocalPosition(effPos);
                if (a->iceEff) a->iceEff->transform()->setLocalPosition(effPos);
            }
        }
        if (!arrows[i]) continue;
        auto* t = arrows[i]->transform();
        t->setLocalPosition(armPoses.arrowNock);
        t->setLocalRotation(i < arrowsRotation.size() ? arrowsRotation[i].z : 0.f);
        t->setLocalScale(Vec3(1.f, 1.f, 1.f));
    }

    if (weapons == Weapons::Archery) {
        canAttack = true;
        return;
    }
    // For thrown weapons this replaces the nock pose the loop has just given slot 0 with the pose
    // of a weapon held in the hand.
    Arrow* held = arrows.empty() ? nullptr : arrows[0];
    if (held) {
        auto* t = held->transform();
        t->setLocalRotation(-90.f);
        if (weapons == Weapons::axe) {
            t->setLocalPosition(Vec3(0.28f, 0.7f, 0.f));
        } else {
            t->setLocalPosition(Vec3(0.28f, -0.5f, 0.f));
            t->setLocalScale(Vec3(-1.f, 1.f, 1.f));
        }
    }
    // A bow returns above without using up this flag, so it concerns throwers alone.
    if (theFirstInit) {
        theFirstInit = false;
        canAttack = true;
        return;
    }
    // A new axe or spear comes to hand a moment after the throw.
    if (held) {
        if (weapons == Weapons::axe) {
            if (held->animFake) held->animFake->gameObject()->setActive(false);
        } else if (held->spr) {
            held->spr->setEnabled(false);
        }
    }
    delayFunction(kRearmTime, [this] {
        // Slot 0 is read again because its content may have changed during the wait. The combatant
        // may attack again even when the slot is empty.
        Arrow* h = arrows.empty() ? nullptr : arrows[0];
        if (h && !h->isFire) {
            if (weapons == Weapons::axe) {
                if (h->animFake) h->animFake->gameObject()->setActive(true);
            } else if (h->spr) {
                h->spr->setEnabled(true);
            }
        }
        canAttack = true;
    });
}

// Refills the hit points at once, while the bar grows to full over 0.5 s by a tween instead of
// through updatePercent().
void Person::healing() {
    HP_current = float(HP_before);
    if (body_animator) body_animator->request("HP+");
    if (imgHPfade) imgHPfade->request("sl_hp+");
    auto& tweens = this->tweens();
    if (imgHPfill) tweens.scale(imgHPfill, Vec3(1.f, 1.f, 1.f), 0.5f);
    // The delay equals the length of the fill's tween, so the bar's own scaling starts once it is
    // full.
    if (imgHPfade) tweens.scaleFrom(imgHPfade->gameObject(), Vec3(2.f, 4.f, 4.f), 0.3f).setDelay(0.5f);
    if (eff_hp) {
        eff_hp->transform()->setPosition(transform()->position() + Vec3(0.f, 0.2f, 0.f));
        eff_hp->setActive(true);
        delayFunction(1.f, [this] { eff_hp->setActive(false); });
    }
    battle->events.emit("heal", {{"target", eventTarget}, {"hp", HP_current}});
}

// For deaths that do not come from damage; a killing blow reaches fall() through takeDamage()
// instead. The hit points are left as they are, and the listener gets no blow.
void Person::die() {
    if (!battle->running()) return;
    const int coins = fall(beforeFall());
    battle->events.emit(
        "death", {{"target", eventTarget}, {"part", actor::partName(bodyParts_latest)}, {"coins", coins}});
    tellFall(nullptr);
}

// `blow` points to a local of the caller, so it is valid just for the duration of this call.
void Person::tellFall(const LandedBlow* blow) {
    if (gameManager) gameManager->fell(*this, blow);
}

// Random draws are taken in a fixed order: bow, each held projectile, body, coins. Adding or
// moving one changes what a given seed produces from there on.
int Person::fall(const Fall& parts) {
    setActiveHandRight(true);
    onResetPlatformMove();
    is_die = true;
    if (body_animator) body_animator->setEnabled(false);
    setString(lineArchery, points_idle);
    // An empty bar would hang in the air where the body stood: it goes with the fall.
    if (imgHPfade) imgHPfade->gameObject()->setActive(false);

    if (arrowParrent) {
        actor::detach(arrowParrent->transform());
        if (arrowParrentRid) {
            actor::makeDynamic(arrowParrentRid);
            // Each push is drawn one value at a time, torque first: the order in which a call's
            // arguments are worked out is the compiler's choice, and a seed must give the same
            // fall with every compiler.
            const float torque = float(randomInt(random(), -10, 10));
            const float fx = float(randomInt(random(), -50, 50));
            const float fy = float(randomInt(random(), 50, 100));
            actor::push(arrowParrentRid, {fx, fy}, torque);
        }
    }
    for (auto* rb : rigids) actor::makeDynamic(rb);
    // The projectiles drop from the hands but stay in their slots, so the next init() can still
    // find them and give them back.
    for (Arrow* a : arrows) {
        if (!a) continue;
        actor::makeDynamic(a->rigid);
        actor::detach(a->transform());
        const float torque = float(randomInt(random(), -150, 150));
        const float fx = float(randomInt(random(), -50, 50));
        actor::push(a->rigid, {fx, 20.f}, torque);
    }
    if (rigBody) {
        actor::makeDynamic(rigBody);
        // One draw picks the side, and push and spin follow it: to the left, a push of -50 to -30
        // with a torque of 15 to 40; to the right, both signs flip.
        const bool left = randomInt(random(), 0, 10) < 5;
        const float torque = left ? randomFloat(random(), 15.f, 40.f) : randomFloat(random(), -40.f, -15.f);
        const float fx = left ? randomFloat(random(), -50.f, -30.f) : randomFloat(random(), 30.f, 50.f);
        const float fy = randomFloat(random(), 30.f, 60.f);
        actor::push(rigBody, {fx, fy}, torque);
    }
    // Only this combatant's own tweens end (its aim, its bar): the others fight on.
    actor::cancelTweens(gameObject());
    stopAllCoroutines();

    int coins = 0;
    if (parts.dropsCoins) {
        const auto& range = bodyParts_latest == BodyParts::Head ? parts.headCoins : parts.otherCoins;
        coins = randomInt(random(), range[0], range[1]);
        const Vec3 pos = transform()->position();
        for (int i = 0; i < coins; ++i) {
            Coin* c = battle->pool->getCoin();
            if (!c) break;
            c->transform()->setPosition(pos);
            c->gameManager = gameManager;
            // Activated inside the loop because getCoin() hands out the first inactive coin; left
            // inactive, the same one could come back on the next pass.
            c->gameObject()->setActive(true);
            c->onFire();
        }
        battle->playCoinDrop();
    }
    for (const Fall::Off& o : parts.off) {
        if (o.call) cancelInvoke(o.call);
        actor::setActive(o.object, false);
    }
    return coins;
}

void Person::onResetPlatformMove() {
    // The platform is the battle's: it stops and goes there.
    if (platformDynamic && battle->listener) battle->listener->leavePlatform(*this);
}

// Keeps the two right hands opposite: the resting one or the drawing one is shown.
void Person::setActiveHandRight(bool isActive) {
    actor::setActive(rightHand, isActive);
    actor::setActive(rightHandFake, !isActive);
}

void Person::resetOnBasehand() {
    for (auto* b : baseHands)
        if (b) b->onReset();
}

void Person::playAudio(const engine::AudioClip* clip) {
    if (!audioSource || !clip) return;
    // Volume is read at each play, so a changed setting applies from the next sound on.
    audioSource->setVolume(battle->soundVolume());
    audioSource->setClip(clip);
    audioSource->play();
}

void Person::playAnim(const std::string& name) {
    if (body_animator) body_animator->request(name);
}

void Person::playAnim(const std::string& name, bool /*now*/) {
    if (body_animator) body_animator->play(name);
}

void Person::loadSprite(int idHero) {
    auto* dh = DataHolder::ins.get();
    if (!dh) return;
    for (auto* r : sprsCharater)
        if (r) r->setSprite(dh->GetSpriteParts(isHero, idHero, r->gameObject()->name()));
}

}  // namespace game

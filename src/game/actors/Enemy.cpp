/*
 * Drives a computer-controlled fighter: a coroutine waits, aims and shoots, then starts its own
 * successor, while named delayed calls run the burn, the thaw and the end of the shield. New
 * attacks are started through delayAttact, which outdates the routine before it. While isArcheryUp
 * is set, update poses the arms from angleCurrent, which tweens move, and hit animations are held
 * back. Enemies are reused, so takeStats comes first, then init clears what the previous life left
 * pending, and disableObj hands the body back to the pool.
 */
#include "game/actors/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim.h"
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
#include "game/actors/Hero.h"
#include "game/actors/NumberSpr.h"
#include "game/actors/ObjBase.h"
#include "game/actors/ObjectPooling.h"
#include "game/core/Enums.h"
#include "game/core/RandomDraw.h"
#include "game/data/DataHolder.h"
#include "game/data/MissionData.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// Height above the enemy's position at which damage numbers appear; beforeFall passes the same
// height on for the killing blow.
constexpr float kNumberAbove = 1.5f;

// The aim error per unit of distance, by weapon family.
void errorBand(Weapons w, float& lo, float& hi) {
    // The result is multiplied by the distance to the hero: at distance 10 an axe is turned 4 to
    // 11 degrees off the direct angle, a spear between -4 and 5.5.
    switch (w) {
        case Weapons::axe:
            lo = 0.4f, hi = 1.1f;
            return;
        case Weapons::Spear:
            lo = -0.4f, hi = 0.55f;
            return;
        case Weapons::Archery:
            break;
    }
    // Archery and any value without a case end up here, so lo and hi are set on every path.
    lo = 0.7f, hi = 1.3f;
}
}  // namespace

Enemy::Enemy() {
    isHero = false;
    // Numbered by the battle as it joins; -1 until then.
    eventTarget = EventValue(-1);
}

void Enemy::awake() {
    Person::awake();
    // invoke and cancelInvoke find these calls by their text, so a renamed one has to change here
    // and at each place that uses it, including the slots filled in beforeFall.
    bindCall("disableFreeze", [this] { disableFreeze(); });
    bindCall("disableProtect", [this] { disableProtect(); });
    bindCall("hitAuto", [this] { hitAuto(); });
    bindCall("nextRount", [this] { nextRount(); });
    bindCall("disableObj", [this] { disableObj(); });
}

bool Enemy::battleRunning() const { return battle->running(); }

void Enemy::init() {
    // Calls meant for a previous life must not reach this one.
    cancelInvoke("disableObj");
    cancelInvoke("disableFreeze");
    cancelInvoke("disableProtect");
    cancelInvoke("hitAuto");
    Person::init();
    // The sprites and the root scale are both chosen from enemyName, so the kind has to be in
    // place before this point.
    loadSpriteEnemy(enemyName);
    applyLooksScale();
    isArcheryUp = false;
    updatePercent();
    // Arms the low-health skill again; struck clears it when the heal or the shield goes off, so
    // either happens once per life.
    theFirst = true;
}

void Enemy::takeStats(const EnemyMission& m) {
    HP_before = m.hp;
    dame = m.dame;
    betweenTurnAtackMin = m.minTime;
    betweenTurnAtackMax = m.maxTime;
    rateHit = m.rateHit;
    weapons = m.weapon;
    isBoss = false;
    enemyName = m.enemyName;
    superSkillEnemies = m.superSkill;
    // Half the full hit points, rounded down: 75 gives 37. The test in struck is strict, so
    // exactly 37 left does not set the skill off yet.
    Hp_ActiveSuperSkill = m.hp / 2;
}

void Enemy::applyLooksScale(bool presentedBoss) {
    engine::Transform* t = transform();
    // Measured once, before a factor is applied. Reading it again on a reused enemy would multiply
    // the factors on top of each other, life after life. The vertical scale is used because the
    // horizontal one is turned negative below.
    if (baseScale_ <= 0.f) baseScale_ = std::abs(t->localScale().y);
    // A kind outside the table takes the nearest entry: -1 uses the first, 9 uses the eighth.
    const size_t kind = size_t(std::clamp(int(enemyName), 0, int(sizeByKind.size()) - 1));
    const float s = baseScale_ * sizeByKind[kind] * (presentedBoss ? bossScale : 1.f);
    // Enemies face left: a negative horizontal scale.
    t->setLocalScale({-s, s, 1.f});
}

void Enemy::loadSpriteEnemy(EnemyName name) {
    auto* dh = DataHolder::ins.get();
    if (!dh) return;
    // Each renderer's object name is the key that selects its sprite, so renaming a rig part
    // changes what it looks up.
    for (auto* r : sprsCharater)
        if (r) r->setSprite(dh->GetSpriteEnemies(name, r->gameObject()->name()));
}

void Enemy::idle() {
    Person::idle();
    if (addFireArrowSkill) setFireArrowEnemy();
}

void Enemy::setFireArrowEnemy() {
    if (is_die || !battleRunning()) return;
    for (Arrow* a : arrows)
        if (a) actor::setActive(a->fireEff, true);
}

void Enemy::startAttact() {
    playAnim("Idle");
    delayAttact(randomFloat(random(), betweenTurnAtackMin, betweenTurnAtackMax));
}

void Enemy::reAttack() {
    // A frozen enemy starts again when the freeze ends.
    if (actor::isActive(effect_frezee)) return;
    delayAttact(randomFloat(random(), betweenTurnAtackMin, betweenTurnAtackMax));
}

void Enemy::delayAttact(float timeDelay) {
    // One attack routine at a time: a newer one retires any older one still waiting.
    ++attackGeneration_;
    // Nothing stops the older coroutine here; it notices the raised count when it next wakes and
    // ends by itself.
    startCoroutine(attackRoutine(timeDelay));
}

engine::Routine Enemy::attackRoutine(float timeDelay) {
    // The routine remembers its own number. If it holds 3 and another delayAttact raises the count
    // to 4, its next check ends it. The check is repeated after each wait, because the enemy may
    // have died or the battle stopped meanwhile.
    const uint64_t generation = attackGeneration_;
    auto over = [this, generation] { return is_die || !battleRunning() || generation != attackGeneration_; };
    if (over()) co_return;
    co_await engine::WaitForSeconds{timeDelay};

    if (over()) co_return;
    playAnim("Idle", true);
    co_await engine::WaitForSeconds{0.05f};

    // The animator goes off before code poses the arms, so that the idle animation does not drive
    // the same parts. It also silences playAnimBody until it is on again.
    if (body_animator) body_animator->setEnabled(false);
    if (over()) co_return;
    archeryDown();
    if (weapons != Weapons::Archery) ArmPoses::apply(armPoses.enemyThrowParts);
    // The swing starts from 120 degrees, and from the next update on the arms follow angleCurrent.
    angleCurrent = 120.f;
    isArcheryUp = true;

    Vec2 heroPos = gameManager ? gameManager->heroPosition() : Vec2();
    Vec2 d = transform()->position().xy() - heroPos;
    float distance = d.length();
    // The angle is measured from straight up to the line from hero to enemy. An enemy level with
    // the hero gets 90; one 10 to the side and 10 above gets 45. The clamp keeps rounding from
    // pushing the ratio outside what acos accepts, and a zero distance gives 0 instead of a
    // division by zero.
    float angle = distance > 1e-6f
                      ? engine::pmath::acos(std::clamp(d.y / distance, -1.f, 1.f)) * engine::kRad2Deg
                      : 0.f;
    // A roll under rateHit gives an aimed shot at fixed force: with angle 90, distance 10 and a
    // bow, angleFire lands between 97 and 103. Any other roll picks both angle and force at
    // random.
    if (randomInt(random(), 0, 100) < rateHit) {
        float lo, hi;
        errorBand(weapons, lo, hi);
        angleFire = angle + randomFloat(random(), lo, hi) * distance;
        force = 12.f;
    } else {
        angleFire = randomFloat(random(), 0.f, angleMax);
        force = randomFloat(random(), 5.f, 12.f);
    }
    // The arm first swings to a point slightly off the target, then settles on it. With angleFire
    // 100 and r 6 it goes from 120 to 106 in half a second and from 106 to 100 in the next.
    // Together the tweens fill the one-second wait below, so changing one duration means changing
    // the others.
    float r = randomFloat(random(), -5.f, 10.f);
    setValueTo(angleCurrent, angleFire + r, 0.5f, 0.f);
    setValueTo(angleFire + r, angleFire, 0.5f, 0.5f);
    co_await engine::WaitForSeconds{1.f};

    if (over()) co_return;
    if (superSkillEnemies == SuperSkillEnemies::arrowSnake)
        attack_x2();
    else
        attack();
    isArcheryUp = false;
    // The loop is a chain: this call starts the next routine and outdates the present one, which
    // has nothing left to do.
    delayAttact(randomFloat(random(), betweenTurnAtackMin, betweenTurnAtackMax));
}

// Values are rounded to whole degrees on the way, so 97.6 reaches angleCurrent as 98.
void Enemy::setValueTo(float _from, float _to, float _time, float timeDelay) {
    tweens()
        .value(gameObject(), _from, _to, _time,
               [this](float v) { tweenOnUpdateCallBack(int(std::lround(v))); })
        .setDelay(timeDelay)
        .setEase(engine::Ease::QuadOut);
}

void Enemy::tweenOnUpdateCallBack(int newValue) { angleCurrent = float(newValue); }

void Enemy::update() {
    if (!is_die && battleRunning() && isArcheryUp) archeryUp(force, angleCurrent);
    // An enemy takes no hits once dead; its bar stays where the last hit left it.
}

// Does nothing while the animator is off, so a frozen enemy does not flinch.
void Enemy::playAnimBody(const std::string& nameAnim) {
    if (body_animator && body_animator->enabled() && !is_die) body_animator->play(nameAnim);
}

void Enemy::struck(const HitResult& r, BodyParts bodyParts, const Arrow* arrow) {
    // The hit step let this blow through only while the battle runs, and nothing since stops it.
    if (!isArcheryUp) {
        switch (bodyParts) {
            case BodyParts::Head:
            case BodyParts::other:
                playAnimBody("hitHead");
                break;
            case BodyParts::Foot:
                playAnimBody("hitFoot");
                break;
            case BodyParts::Body:
                playAnimBody("hitBody");
                break;
        }
    }
    if (NumberSpr* n = battle->pool->getEffNum())
        n->onShow(r.damage, transform()->position() + Vec3(0.f, kNumberAbove, 0.f));

    if (arrow && arrow->fromHero && !is_die) {
        // A freeze arrow that hits an already frozen enemy does not extend the time. Stopping the
        // coroutines drops the attack in progress, and disableFreeze queues a new one.
        if (arrow->arrowSkill == ArrowSkill::freeze && !actor::isActive(effect_frezee)) {
            if (body_animator) body_animator->setEnabled(false);
            isArcheryUp = false;
            stopAllCoroutines();
            actor::setActive(effect_frezee, true);
            invoke("disableFreeze", kFreezeTime);
            battle->events.emit("freeze", {{"target", eventTarget}, {"time", kFreezeTime}});
        } else if (arrow->arrowSkill == ArrowSkill::fire) {
            // A second fire arrow only restarts the count, because the next tick is already
            // pending and calling hitAuto again would run two burns at once. Hit after three
            // ticks, the enemy takes five more. A burn left alone ticks at once and then each
            // second, 5 times 50 damage in 4 seconds.
            countAutoHit = 0;
            if (!actor::isActive(effect_fire)) {
                actor::setActive(effect_fire, true);
                hitAuto();
            }
        }
    }
    if (gameManager) {
        LandedBlow blow{r.damage, bodyParts == BodyParts::Head, true, isBoss};
        // The part of the boss's health that is left: 30 of 120 gives 0.25. Health below zero, or
        // a full value of zero, gives 0.
        if (isBoss) blow.bossShare = HP_current < 0.f || HP_before <= 0 ? 0.f : HP_current / float(HP_before);
        gameManager->blowLanded(blow);
    }

    // theFirst is cleared inside the branches, so an enemy with another skill passes through here
    // without effect.
    if (HP_current < float(Hp_ActiveSuperSkill) && !is_die && theFirst) {
        if (superSkillEnemies == SuperSkillEnemies::healing) {
            theFirst = false;
            Person::healing();
            updatePercent();
        } else if (superSkillEnemies == SuperSkillEnemies::protect) {
            theFirst = false;
            actor::setActive(protect, true);
            invoke("disableProtect", kProtectTime);
            battle->events.emit("shield", {{"target", eventTarget}, {"time", kProtectTime}});
        }
    }
}

void Enemy::hitAuto() {
    if (is_die) return;
    // A stopped battle puts the flames out and queues no further tick.
    if (!battleRunning()) {
        actor::setActive(effect_fire, false);
        return;
    }
    countAutoHit += 1;
    // A tick that kills lets this enemy say its fall first, as a killing blow does.
    const bool kills = killedBy(kBurnDamage);
    const Fall parts = kills ? beforeFall() : Fall{};
    const bool killed = takeDamage({kBurnDamage, true}, kills ? &parts : nullptr);
    if (!killed) updatePercent();
    if (NumberSpr* n = battle->pool->getEffNum())
        n->onShow(kBurnDamage, transform()->position() + Vec3(0.f, kNumberAbove, 0.f));
    // A burn that killed is over: no tick may reach the next life of this pooled enemy.
    if (killed) return;
    if (countAutoHit < kBurnTicks)
        invoke("hitAuto", kBurnInterval);
    else
        actor::setActive(effect_fire, false);
}

void Enemy::disableFreeze() {
    if (is_die) return;
    idle();
    playAnimBody("Idle");
    // Queued directly, because reAttack returns early while the freeze effect is still shown, and
    // that effect goes off last. When beforeFall runs this, the routine queued here ends at its
    // own check once is_die is set.
    delayAttact(randomFloat(random(), betweenTurnAtackMin, betweenTurnAtackMax));
    if (auto* eff = battle->pool->getEffectIceImpact()) {
        eff->transform()->setPosition(transform()->position());
        eff->setActive(true);
    }
    actor::setActive(effect_frezee, false);
}

void Enemy::disableProtect() { actor::setActive(protect, false); }

bool Enemy::isBossWave() const { return gameManager && gameManager->bossWave(); }

Person::Fall Enemy::beforeFall() {
    // A frozen enemy thaws before it falls (the thaw's own draws come before the fall's).
    if (actor::isActive(effect_frezee)) {
        // Cancelled first, so that the timed thaw cannot run a second time after this one.
        cancelInvoke("disableFreeze");
        disableFreeze();
    }
    isArcheryUp = false;
    Fall f;
    f.dropsCoins = true;
    f.headCoins = {10, 20};
    f.otherCoins = {5, 10};
    // Each slot pairs a delayed call with the object that call would switch off. The shield's slot
    // is filled whenever the enemy has that skill, the fire's only while it burns.
    if (superSkillEnemies == SuperSkillEnemies::protect) f.off[0] = {"disableProtect", protect};
    if (actor::isActive(effect_fire)) f.off[1] = {"hitAuto", effect_fire};
    f.showsBlow = true;
    f.numberAbove = kNumberAbove;
    f.boss = isBoss;
    return f;
}

void Enemy::CallDisObj(float timeDelay) {
    // Later requests are ignored while one is registered, so the first delay given is the one that
    // counts.
    if (callDisObj) return;
    callDisObj = true;
    invoke("disableObj", timeDelay);
}

void Enemy::nextRount() {
    if (gameManager) gameManager->nextWave();
}

void Enemy::disableObj() {
    if (arrowParrent && handLeft_rotate)
        arrowParrent->transform()->setParent(handLeft_rotate->transform(), true);
    actor::makeStatic(rigBody);
    // Held arrows go back to the arrow pool and their slots are emptied, so the next life of this
    // enemy does not keep pointers to arrows someone else may be using.
    for (Arrow*& a : arrows) {
        if (!a) continue;
        battle->pool->resetArrow(a);
        a = nullptr;
    }
    actor::makeStatic(arrowParrentRid);
    battle->pool->addEnemy(this);
    gameObject()->setActive(false);
}

void Enemy::IdleGameLose() {
    // A burn ends with the attempt: its next tick would find the battle stopped and leave the
    // flames up for good (a later fire arrow sees them and never lights a new burn).
    if (actor::isActive(effect_fire)) {
        cancelInvoke("hitAuto");
        actor::setActive(effect_fire, false);
    }
    if (is_die) return;
    // An aim or a freeze may have left the animator off, and the idle animation needs it on.
    if (body_animator) body_animator->setEnabled(true);
    playAnim("Idle", true);
}

}  // namespace game

#pragma once
// What the battle's actors tell the battle, and the little they ask of it. The controller
// implements it and keeps the books in one place (slots, the list of enemies, the next wave, the
// tallies, the boss bar); actors report and never edit them.
#include "engine/core.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Enemy;
class Person;

// A landed blow as the battle keeps it.
struct LandedBlow {
    int damage = 0;
    bool head = false;
    bool onEnemy = false;  // the hero's blow: it scores
    bool onBoss = false;   // bossShare is then the boss's share of hit points left, 0 to 1
    float bossShare = 0.f;
};

class BattleListener {
  public:
    // A combatant has fallen (its ragdoll and an enemy's coins are out, its death written),
    // told once. An enemy's slot, its place in the wave, the wave change and the kill counts are
    // the battle's, and its killing blow, when there is one to tell, is then told as any landed
    // blow is; the hero's fall ends the attempt.
    virtual void fell(Person& who, const LandedBlow* killingBlow) = 0;
    // The last enemy of a wave asks, a moment after its fall, for the next wave.
    virtual void nextWave() = 0;
    // A coin reached the counter.
    virtual void coinCollected() = 0;
    // A blow reached a combatant's hit points (told once per blow, by the combatant's reaction):
    // a head hit shakes the camera, an enemy's damage goes to the score, a boss's bar shows what
    // it has left.
    virtual void blowLanded(const LandedBlow& blow) = 0;
    // The hero an enemy aims at, and where coins fly to (null when there is none).
    virtual engine::Vec2 heroPosition() const = 0;
    virtual const engine::GameObject* coinTarget() const = 0;
    // The wave on the field is a boss level's last (its kills count as boss kills).
    virtual bool bossWave() const = 0;
    // A combatant falls or leaves: the platform it stands on stops and goes, and the combatant
    // no longer rides it.
    virtual void leavePlatform(Person& person) = 0;

  protected:
    ~BattleListener() = default;
};

}  // namespace game

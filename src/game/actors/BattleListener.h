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

class BattleListener {
  public:
    // An enemy has fallen (its ragdoll and coins are out): its slot, its place in the wave, the
    // wave change and the kill counts are the battle's.
    virtual void enemyDied(Enemy& enemy) = 0;
    // The last enemy of a wave asks, a moment after its fall, for the next wave.
    virtual void nextWave() = 0;
    // Damage dealt to an enemy, shown and added to the score.
    virtual void scored(int amount) = 0;
    // A coin reached the counter.
    virtual void coinCollected() = 0;
    // The boss's share of hit points left, 0 to 1.
    virtual void bossHitPoints(float ratio) = 0;
    // A head hit: the camera shakes (and the device, if allowed).
    virtual void headHit() = 0;
    // The hero has fallen.
    virtual void heroFell() = 0;
    // The hero an enemy aims at, and where coins fly to (null when there is none).
    virtual engine::Vec2 heroPosition() const = 0;
    virtual const engine::GameObject* coinTarget() const = 0;
    // The wave on the field is a boss level's last (its kills count as boss kills).
    virtual bool bossWave() const = 0;
    // The attempt is running (the controller's is_gameStart).
    virtual bool battleRunning() const = 0;
    // A combatant falls or leaves: the platform it stands on stops and goes, and the combatant
    // no longer rides it.
    virtual void leavePlatform(Person& person) = 0;

  protected:
    ~BattleListener() = default;
};

}  // namespace game

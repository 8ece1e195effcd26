#pragma once
#include "engine/core.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Arrow;
class Coin;
class Enemy;
class Hero;
class NumberSpr;
class BattleContext;
class ObjectPooling;

// The battle's templates: each function builds a fresh object tree in `scene` (cloning a
// template is calling its factory). Characters follow the rig layout of
// assets/sprites/rig.json, where each part sits relative to the character's root at its feet.
namespace templates {

// The player's combatant, facing right, with its shield ("Protect", 5 s), revival effect and
// healing effect. Root is inactive-free and unparented; the battle places it.
Hero* makeHero(engine::Scene& scene);
// One enemy, facing left, with shield ("EnemyProtect"), burning and frozen effects. Every kind
// is this template dressed by its EnemyName.
Enemy* makeEnemy(engine::Scene& scene);
// A projectile tagged "Arrow": sprite, tip marker, capsule trigger, four trails, fire and ice
// effects, the axe's spinning copy.
Arrow* makeArrow(engine::Scene& scene);
Coin* makeCoin(engine::Scene& scene);
NumberSpr* makeNumber(engine::Scene& scene);

// Short effects; each switches itself off (the hit effect back into its pool).
engine::GameObject* makeHeadshotEffect(engine::Scene& scene);
engine::GameObject* makeHitEffect(engine::Scene& scene);
engine::GameObject* makeIceImpact(engine::Scene& scene);

// The battle's context on its own object of the scene, with the sound service if there is one.
// The scene gives it its listener (the controller) and its pool keeper.
BattleContext* makeBattleContext(engine::Scene& scene);

// The pool keeper of a battle scene with every template above installed (the enemy platforms
// are the battle's and are added by the scene), taken by `battle`: everything it makes belongs to
// that battle. Prefilled, its lists start with enough inactive objects for a busy battle; tests
// that count what a pool makes start it empty.
ObjectPooling* makeObjectPooling(engine::Scene& scene, BattleContext& battle, bool prefilled = true);

}  // namespace templates
}  // namespace game

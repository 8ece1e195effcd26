#pragma once
// Real projectiles into real hit zones: a test that wants a combatant struck launches one of the
// pool's projectiles so that the next physics step brings the contact, and the hit, the score, the
// death and whatever follows come through the same path as in play.
#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace game {
class Arrow;
class BoxTrigger;
class ObjectPooling;
class Person;
}  // namespace game

namespace testsupport {

// A projectile of the pool launched from `from` along `velocity` (its speed is the force).
game::Arrow* launchProjectile(game::ObjectPooling& pool, bool fromHero, engine::Vec2 from,
                              engine::Vec2 velocity, int dame,
                              game::ArrowSkill skill = game::ArrowSkill::none,
                              game::Weapons weapon = game::Weapons::Archery);
// A zone of that part, one with a point of its own where there is such a zone.
game::BoxTrigger* hitZone(game::Person* target, game::BodyParts part);
engine::Vec2 zoneCenter(game::BoxTrigger* z);
// A point of the zone no other zone of its owner covers; false (and the centre) if none.
bool clearPoint(game::BoxTrigger* z, engine::Vec2& out);
// A projectile flying slowly into the middle of one of a combatant's hit zones, from the side it
// faces, so that the next physics step brings the contact.
game::Arrow* shootZone(game::ObjectPooling& pool, game::Person* target, game::BodyParts part, int dame,
                       bool fromHero, game::ArrowSkill skill = game::ArrowSkill::none);

}  // namespace testsupport

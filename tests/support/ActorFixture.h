#pragma once
// A small battle-like arena for the combatants and projectiles: the runtime with a fixed seed, an
// in-memory profile over the shipped content, a scene with the battle's gravity, the pool keeper
// and its templates, the hero standing at (-6, -1), and a battle controller that only keeps the
// tallies (its opening never runs), so that waves never interfere.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/actors/BattleContext.h"
#include "game/core/Enums.h"
#include "game/events/EventStream.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class Arrow;
class BoxTrigger;
class DataHolder;
class Enemy;
class GameManager;
class Hero;
class ObjectPooling;
class Person;
}  // namespace game

namespace actortest {

struct EnemyStats {
    int hp = 100;
    int dame = 10;
    game::Weapons weapon = game::Weapons::Archery;
    game::SuperSkillEnemies superSkill = game::SuperSkillEnemies::none;
    int rateHit = 0;
    float minTime = 1000.f;  // by default it never shoots within a test
    float maxTime = 1000.f;
};

struct ActorFixture : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::Localization localization;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<game::EventStream::Capture> capture;
    game::DataHolder* data = nullptr;
    engine::Scene* scene = nullptr;
    game::GameManager* gm = nullptr;
    game::BattleContext* battle = nullptr;
    game::ObjectPooling* pool = nullptr;
    game::Hero* hero = nullptr;
    engine::GameObject* coinTarget = nullptr;

    // Change before build().
    uint64_t seed = 11;
    game::Weapons heroWeapon = game::Weapons::Archery;
    int heroWeaponId = 0;
    // Whether build() starts the attempt (false: the arena stands outside a battle until the
    // test calls gm->beginAttempt()).
    bool live = true;

    void SetUp() override;
    void TearDown() override;
    // Builds the arena, puts the hero at rest and starts the attempt (unless `live` is false).
    void build();

    game::Enemy* spawnEnemy(engine::Vec2 feet, const EnemyStats& stats = {});
    // A projectile of the pool launched from `from` along `velocity` (its speed is the force).
    game::Arrow* launch(bool fromHero, engine::Vec2 from, engine::Vec2 velocity, int dame,
                        game::ArrowSkill skill = game::ArrowSkill::none,
                        game::Weapons weapon = game::Weapons::Archery);
    // A projectile flying slowly into the middle of one of a combatant's hit zones, from the side
    // it faces, so that the next physics step brings the contact.
    game::Arrow* shootZone(game::Person* target, game::BodyParts part, int dame, bool fromHero,
                           game::ArrowSkill skill = game::ArrowSkill::none);
    // A zone of that part, one with a point of its own where there is such a zone.
    game::BoxTrigger* zone(game::Person* target, game::BodyParts part);
    engine::Vec2 zoneCenter(game::BoxTrigger* z);
    // A point of the zone no other zone of its owner covers; false (and the centre) if none.
    bool clearPoint(game::BoxTrigger* z, engine::Vec2& out);
    // A static box collider with a tag (a platform, the DeadLine, a saw).
    engine::GameObject* addBox(const char* name, const char* tag, engine::Vec2 center, engine::Vec2 size,
                               bool trigger = false);

    void steps(int n) { rt->steps(n); }
    void seconds(double s) { rt->seconds(s); }
    // Projectiles in flight right now.
    int flying() const;
};

}  // namespace actortest

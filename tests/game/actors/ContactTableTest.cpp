// What a flying projectile does at each thing it can meet, for each side that shot it, through
// real contacts and stepped frames: the one table of the projectiles' contacts, seen from outside.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Arrow.h"
#include "game/actors/BoxTrigger.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/ProjectileTarget.h"
#include "game/battle/PlatformDynamic.h"
#include "game/battle/RopeController.h"
#include "game/battle/WoodController.h"
#include "support/ActorFixture.h"

using namespace game;
using engine::Vec2;

namespace {

struct ContactTable : actortest::ActorFixture {};

const char* name(Strike s) {
    switch (s) {
        case Strike::pass:
            return "pass";
        case Strike::hurt:
            return "hurt";
        case Strike::stick:
            return "stick";
        case Strike::deflect:
        case Strike::deflectMetal:
            return "deflect";
    }
    return "?";
}

}  // namespace

TEST_F(ContactTable, EveryThingAProjectileMeetsForEachSide) {
    build();
    Enemy* enemy = spawnEnemy({4.f, -1.f});
    steps(1);

    // Things away from the combatants, each on its own spot, made as the battle scene makes them
    // (a tagged collider, with its own component where the game gives it one).
    int made = 0;
    auto thing = [&](const char* tag, bool trigger, std::function<void(engine::GameObject*)> dress = {}) {
        // Two rows above the combatants, clear of their shields.
        const int k = made++;
        engine::GameObject* o =
            addBox(tag, tag, {-4.5f + 1.5f * float(k % 8), 3.2f + 1.4f * float(k / 8)}, {0.4f, 1.f}, trigger);
        if (dress) dress(o);
        return o;
    };
    struct Case {
        const char* what;
        Strike byHero, byEnemy;
        // Puts the thing up; returns the transform a stuck projectile hangs from (or none).
        std::function<engine::Transform*()> setUp;
        // The projectile of that side sent into it.
        std::function<Arrow*(bool fromHero)> shoot;
    };
    engine::GameObject* spot = nullptr;
    auto intoSpot = [&](bool fromHero) {
        Vec2 c = spot->transform()->position().xy();
        return launch(fromHero, {c.x - 0.9f, c.y}, {2.f, 0.f}, 10);
    };
    auto standing = [&](const char* tag, bool trigger, std::function<void(engine::GameObject*)> dress = {}) {
        return [&, tag, trigger, dress] {
            spot = thing(tag, trigger, dress);
            return spot->transform();
        };
    };
    auto shieldOf = [&](engine::GameObject* shield) {
        return [&, shield] {
            shield->setActive(true);
            spot = shield;
            return static_cast<engine::Transform*>(nullptr);
        };
    };
    auto intoShield = [&](bool fromHero) {
        // From outside the shield (radius 1.38), towards its centre, as shots come.
        Vec2 c = spot->transform()->position().xy();
        const float dir = spot == hero->protect ? -1.f : 1.f;
        return launch(fromHero, {c.x - dir * 2.2f, c.y}, {dir * 3.f, 0.f}, 10);
    };
    auto zoneOf = [&](Person* p) {
        return [&, p] {
            spot = p->gameObject();
            return static_cast<engine::Transform*>(nullptr);
        };
    };
    auto intoZone = [&](bool fromHero) {
        return shootZone(static_cast<Person*>(spot->getComponent<Person>()), BodyParts::Body, 10, fromHero);
    };

    const Case cases[] = {
        {"the hero's body", Strike::pass, Strike::hurt, zoneOf(hero), intoZone},
        {"an enemy's body", Strike::hurt, Strike::pass, zoneOf(enemy), intoZone},
        {"the hero's shield", Strike::pass, Strike::deflect, shieldOf(hero->protect), intoShield},
        {"an enemy's shield", Strike::deflect, Strike::pass, shieldOf(enemy->protect), intoShield},
        {"wood", Strike::stick, Strike::stick,
         standing("wood", false, [](engine::GameObject* o) { o->addComponent<WoodController>(); }), intoSpot},
        {"the swing's log", Strike::stick, Strike::stick, standing("wood", false), intoSpot},
        {"a saw", Strike::deflect, Strike::deflect, standing("shaw", true), intoSpot},
        {"the rope", Strike::pass, Strike::pass,
         standing("Untagged", false, [](engine::GameObject* o) { o->addComponent<RopeController>(); }),
         intoSpot},
        {"the hero's platform", Strike::pass, Strike::stick,
         standing("PlatformHero", false, [](engine::GameObject* o) { o->addComponent<PlatformDynamic>(); }),
         intoSpot},
        {"an enemy's platform", Strike::stick, Strike::pass,
         standing("PlatformEnemies", false,
                  [](engine::GameObject* o) { o->addComponent<PlatformDynamic>(); }),
         intoSpot},
        {"a coin", Strike::pass, Strike::pass, standing("Untagged", true), intoSpot},
    };

    for (const Case& c : cases) {
        for (bool fromHero : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (fromHero ? ", the hero's shot" : ", an enemy's shot"));
            engine::Transform* holder = c.setUp();
            const float heroHp = hero->HP_current, enemyHp = enemy->HP_current;
            Arrow* a = c.shoot(fromHero);
            const float vx = a->rigid->velocity().x;
            for (int i = 0; i < 30 && a->isFire; ++i) steps(1);
            steps(3);  // a deflection's push takes a step
            const char* seen = "stopped, neither stuck nor sent back";
            if (hero->HP_current < heroHp || enemy->HP_current < enemyHp)
                seen = name(Strike::hurt);
            else if (a->isFire)
                seen = name(Strike::pass);
            else if (holder && a->transform()->parent() == holder)
                seen = name(Strike::stick);
            else if (!a->transform()->parent() && a->rigid->velocity().x * vx < 0.f)
                seen = name(Strike::deflect);
            const Strike want = fromHero ? c.byHero : c.byEnemy;
            EXPECT_STREQ(seen, name(want));
            if (want == Strike::hurt) {
                // Stuck into the body part it hurt.
                ASSERT_NE(a->transform()->parent(), nullptr);
                EXPECT_NE(a->transform()->parent()->gameObject()->getComponent<BoxTrigger>(), nullptr);
            }
            // Clear the field for the next case.
            a->destroyArrowNow();
            hero->HP_current = heroHp;
            enemy->HP_current = enemyHp;
            // The shields go down, the things are taken away.
            if (spot != hero->gameObject() && spot != enemy->gameObject()) spot->setActive(false);
            steps(1);
        }
    }
}

/*
 * Sets up and tears down a small arena in which combatants and projectiles run under a real
 * runtime. build() makes the runtime, the profile data, the scene, the battle context with its
 * pool, the hero and the controller in that order, because later steps take pointers made by
 * earlier ones. The helpers that spawn or launch work on that pool and scene, so they need a
 * finished build(). Most of the zone and projectile helpers just pass their arguments on to
 * testsupport.
 */
#include "support/ActorFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Arrow.h"
#include "game/actors/BoxTrigger.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/BattleServices.h"
#include "game/battle/GameManager.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/data/MissionData.h"
#include "game/scenes/ActorTemplates.h"
#include "support/GameBoot.h"
#include "support/HitZones.h"

namespace actortest {

using engine::Vec2;
using engine::Vec3;

void ActorFixture::SetUp() { engine::Log::setQuiet(true); }

void ActorFixture::TearDown() {
    // The capture holds the address of the runtime's clock, so it has to go before the runtime
    // does.
    capture.reset();
    rt.reset();
    engine::Log::setQuiet(false);
}

void ActorFixture::build() {
    // One runtime at a time: a test that builds again ends the old one first (made first, the new
    // one would be left unpublished when the old one's end clears the current runtime).
    capture.reset();
    rt.reset();
    rt = std::make_unique<engine::Runtime>(seed);
    // The runtime gets bare pointers to fixture members declared before rt, which therefore
    // outlive it. The store is not emptied here, so a second build() in one test is given the same
    // store again.
    rt->services.prefs = &store;
    rt->services.localization = &localization;
    capture = std::make_unique<game::EventStream::Capture>(&rt->time);

    game::GameContent content;
    ASSERT_TRUE(testsupport::shippedContent(content));
    // The weapon has to be set before the content is moved into the data holder below.
    content.gameData.weaponsEquiped = heroWeapon;
    content.gameData.idWeaponeEquiped = heroWeaponId;
    data = testsupport::bootDataHolder(*rt, std::move(content), &store, &localization);

    rt->scenes.registerScene("Arena", [](engine::Scene&) {});
    scene = rt->scenes.loadSceneNow("Arena");
    engine::PhysicsWorld::of(*scene).setGravity({0.f, -8.f});
    battle = game::templates::makeBattleContext(*scene);
    pool = game::templates::makeObjectPooling(*scene, *battle, false);

    hero = game::templates::makeHero(*scene);
    hero->battle = battle;
    hero->transform()->setPosition({-6.f, -1.f, 0.f});
    coinTarget = scene->createObject("CoinTarget");
    coinTarget->transform()->setPosition({-8.f, 4.5f, 0.f});

    // The controller only keeps the tallies here: switched off, it never starts its opening.
    engine::GameObject* gmo = scene->createObject("GameManager");
    // The object stays inactive while the controller is added and given its views and slots. The
    // component is disabled before the object is activated again, so activation never meets an
    // enabled controller.
    gmo->setActive(false);
    gm = gmo->addComponent<game::GameManager>();
    gm->setEnabled(false);
    battle->listener = gm;
    game::BattleViews views;
    views.battle = battle;
    views.hero = hero;
    views.targetCoinPosition = coinTarget;
    gm->setViews(views);
    gm->buildSlots();
    gmo->setActive(true);
    hero->gameManager = gm;

    // By now the hero has its battle, position and controller. The attempt, if wanted, begins
    // before the first step, so that frame already belongs to it.
    hero->init();
    if (live) gm->beginAttempt();
    rt->step();
}

game::Enemy* ActorFixture::spawnEnemy(Vec2 feet, const EnemyStats& stats) {
    // An enemy waiting in the pool is switched on and removed from it; on null, one comes from
    // getTemplateEnemy() instead.
    game::Enemy* e = pool->getEnemy();
    if (e) {
        e->gameObject()->setActive(true);
        pool->removeEnemy(e);
    } else {
        e = pool->getTemplateEnemy();
    }
    gm->enlist(*e);
    game::EnemyMission m;
    m.hp = stats.hp;
    m.dame = stats.dame;
    m.minTime = stats.minTime;
    m.maxTime = stats.maxTime;
    m.rateHit = stats.rateHit;
    m.weapon = stats.weapon;
    m.superSkill = stats.superSkill;
    m.enemyName = e->enemyName;  // the arena keeps whatever kind the enemy wore
    e->takeStats(m);
    e->init();
    e->transform()->setPosition(Vec3(feet));
    e->startAttact();
    return e;
}

game::Arrow* ActorFixture::launch(bool fromHero, Vec2 from, Vec2 velocity, int dame, game::ArrowSkill skill,
                                  game::Weapons weapon) {
    return testsupport::launchProjectile(*pool, fromHero, from, velocity, dame, skill, weapon);
}

game::BoxTrigger* ActorFixture::zone(game::Person* target, game::BodyParts part) {
    return testsupport::hitZone(target, part);
}

Vec2 ActorFixture::zoneCenter(game::BoxTrigger* z) { return testsupport::zoneCenter(z); }

bool ActorFixture::clearPoint(game::BoxTrigger* z, Vec2& out) { return testsupport::clearPoint(z, out); }

game::Arrow* ActorFixture::shootZone(game::Person* target, game::BodyParts part, int dame, bool fromHero,
                                     game::ArrowSkill skill) {
    return testsupport::shootZone(*pool, target, part, dame, fromHero, skill);
}

engine::GameObject* ActorFixture::addBox(const char* name, const char* tag, Vec2 center, Vec2 size,
                                         bool trigger) {
    engine::GameObject* o = scene->createObject(name);
    o->setTag(tag);
    o->transform()->setPosition(Vec3(center));
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    // A static body is not moved by gravity, so the box stays at the given centre.
    rb->setBodyType(engine::RigidbodyType2D::Static);
    auto* col = o->addComponent<engine::BoxCollider2D>();
    col->setSize(size);
    col->setIsTrigger(trigger);
    return o;
}

int ActorFixture::flying() const {
    int n = 0;
    // Adds 1 for a projectile with isFire set and 0 otherwise: three listed with two of them
    // flying give 2.
    for (auto* a : pool->arrow_play) n += a->isFire;
    return n;
}

}  // namespace actortest

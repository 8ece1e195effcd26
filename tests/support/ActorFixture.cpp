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
#include "game/scenes/ActorTemplates.h"

namespace actortest {

using engine::Vec2;
using engine::Vec3;

void ActorFixture::SetUp() {
    engine::Log::setQuiet(true);
    game::GameManager::is_gameStart = false;
    game::GameManager::mode = game::GameMode::adventure;
    game::GameManager::MISSION_NUM = 0;
}

void ActorFixture::TearDown() {
    capture.reset();
    rt.reset();
    game::GameManager::is_gameStart = false;
    engine::Log::setQuiet(false);
}

void ActorFixture::build() {
    rt = std::make_unique<engine::Runtime>(seed);
    rt->services.prefs = &store;
    rt->services.localization = &localization;
    capture = std::make_unique<game::BattleEvents::Capture>();

    game::GameContent content;
    std::vector<std::string> errors;
    ASSERT_TRUE(game::loadContent(game::defaultContentDir(), content, errors)) << errors.front();
    content.gameData.weaponsEquiped = heroWeapon;
    content.gameData.idWeaponeEquiped = heroWeaponId;
    rt->scenes.registerScene("Boot", [](engine::Scene&) {});
    engine::Scene* boot = rt->scenes.loadSceneNow("Boot");
    data = boot->createObject("DataHolder")
               ->addComponent<game::DataHolder>(std::move(content), &store, &localization);

    rt->scenes.registerScene("Arena", [](engine::Scene&) {});
    scene = rt->scenes.loadSceneNow("Arena");
    scene->physics().setGravity({0.f, -8.f});
    pool = game::templates::makeObjectPooling(*scene, false);

    hero = game::templates::makeHero(*scene);
    hero->transform()->setPosition({-6.f, -1.f, 0.f});
    coinTarget = scene->createObject("CoinTarget");
    coinTarget->transform()->setPosition({-8.f, 4.5f, 0.f});

    // The controller only keeps the tallies here: switched off, it never starts its opening.
    engine::GameObject* gmo = scene->createObject("GameManager");
    gmo->setActive(false);
    gm = gmo->addComponent<game::GameManager>();
    gm->setEnabled(false);
    gm->hero = hero;
    gm->targetCoinPosition = coinTarget;
    for (int i = 0; i < 7; ++i)
        gm->posPlatforms.push_back(game::PosPlatform{i, game::GameManager::posBefore[size_t(i)], true});
    gmo->setActive(true);
    hero->gameManager = gm;

    hero->init();
    game::GameManager::is_gameStart = true;
    rt->step();
}

game::Enemy* ActorFixture::spawnEnemy(Vec2 feet, const EnemyStats& stats) {
    game::Enemy* e = pool->getEnemy();
    if (e) {
        e->gameObject()->setActive(true);
        pool->removeEnemy(e);
    } else {
        e = pool->getTemplateEnemy();
    }
    gm->enemiesIns.push_back(e);
    e->gameManager = gm;
    e->eventId = spawned++;
    e->HP_before = stats.hp;
    e->dame = stats.dame;
    e->betweenTurnAtackMin = stats.minTime;
    e->betweenTurnAtackMax = stats.maxTime;
    e->rateHit = stats.rateHit;
    e->weapons = stats.weapon;
    e->isBoss = false;
    e->superSkillEnemies = stats.superSkill;
    e->Hp_ActiveSuperSkill = stats.hp / 2;
    e->init();
    e->transform()->setPosition(Vec3(feet));
    e->startAttact();
    return e;
}

game::Arrow* ActorFixture::launch(bool fromHero, Vec2 from, Vec2 velocity, int dame, game::ArrowSkill skill,
                                  game::Weapons weapon) {
    game::Arrow* a = pool->getArrow(weapon, 0);
    auto* t = a->transform();
    float s = 0.3f;
    // An enemy's projectile is mirrored, as it is when it leaves an enemy's hands.
    t->setLocalScale({fromHero ? s : -s, s, 1.f});
    float heading = std::atan2(velocity.y, velocity.x) * engine::kRad2Deg;
    t->setRotation(fromHero ? heading : heading + 180.f);
    t->setPosition(Vec3(from));
    a->dame = dame;
    a->fire(velocity.length(), fromHero, skill, nullptr);
    return a;
}

game::BoxTrigger* ActorFixture::zone(game::Person* target, game::BodyParts part) {
    std::vector<game::BoxTrigger*> zones;
    target->gameObject()->getComponentsInChildren(zones);
    game::BoxTrigger* first = nullptr;
    for (auto* z : zones) {
        if (z->bodyParts != part) continue;
        Vec2 p;
        if (clearPoint(z, p)) return z;
        if (!first) first = z;
    }
    return first;
}

Vec2 ActorFixture::zoneCenter(game::BoxTrigger* z) {
    auto* col = z->gameObject()->getComponent<engine::BoxCollider2D>();
    return z->transform()->transformPoint(col ? col->offset() : Vec2());
}

bool ActorFixture::clearPoint(game::BoxTrigger* z, Vec2& out) {
    // A point of the zone that no other zone of its owner covers, with room for the projectile's
    // tip around it, so that the contact tells the zone apart.
    std::vector<game::BoxTrigger*> zones;
    z->person->gameObject()->getComponentsInChildren(zones);
    auto* box = z->gameObject()->getComponent<engine::BoxCollider2D>();
    Vec2 off = box ? box->offset() : Vec2(), size = box ? box->size() : Vec2(0.2f, 0.2f);
    auto coveredByOther = [&](Vec2 w) {
        for (auto* o : zones) {
            if (o == z) continue;
            auto* c = o->gameObject()->getComponent<engine::Collider2D>();
            if (c && c->overlapPoint(w)) return true;
        }
        return false;
    };
    const float margin = 0.15f;  // world units: the tip collider is 0.21 long
    for (int r = 0; r <= 4; ++r)
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != r) continue;
                Vec2 local{off.x + size.x * 0.1f * float(i), off.y + size.y * 0.1f * float(j)};
                Vec2 w = z->transform()->transformPoint(local);
                if (!coveredByOther(w) && !coveredByOther(w + Vec2(margin, 0)) &&
                    !coveredByOther(w - Vec2(margin, 0))) {
                    out = w;
                    return true;
                }
            }
    out = zoneCenter(z);
    return false;
}

game::Arrow* ActorFixture::shootZone(game::Person* target, game::BodyParts part, int dame, bool fromHero,
                                     game::ArrowSkill skill) {
    game::BoxTrigger* z = zone(target, part);
    if (!z) return nullptr;
    Vec2 c;
    clearPoint(z, c);
    // The tip collider sits 2.24 rig units (0.67 world) ahead of the pivot: start with it on the
    // point, moving slowly, so that the next physics step brings this zone's contact alone.
    float dir = fromHero ? 1.f : -1.f;
    return launch(fromHero, {c.x - dir * 2.24f * 0.3f, c.y}, {dir * 0.5f, 0.f}, dame, skill);
}

engine::GameObject* ActorFixture::addBox(const char* name, const char* tag, Vec2 center, Vec2 size,
                                         bool trigger) {
    engine::GameObject* o = scene->createObject(name);
    o->setTag(tag);
    o->transform()->setPosition(Vec3(center));
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    rb->setBodyType(engine::RigidbodyType2D::Static);
    auto* col = o->addComponent<engine::BoxCollider2D>();
    col->setSize(size);
    col->setIsTrigger(trigger);
    return o;
}

int ActorFixture::flying() const {
    int n = 0;
    for (auto* a : pool->arrow_play) n += a->isFire;
    return n;
}

}  // namespace actortest

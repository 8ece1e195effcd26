#include "support/HitZones.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Arrow.h"
#include "game/actors/BoxTrigger.h"
#include "game/actors/ObjectPooling.h"
#include "game/actors/Person.h"

namespace testsupport {

using engine::Vec2;
using engine::Vec3;

game::Arrow* launchProjectile(game::ObjectPooling& pool, bool fromHero, Vec2 from, Vec2 velocity, int dame,
                              game::ArrowSkill skill, game::Weapons weapon) {
    game::Arrow* a = pool.getArrow(weapon, 0);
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

game::BoxTrigger* hitZone(game::Person* target, game::BodyParts part) {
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

Vec2 zoneCenter(game::BoxTrigger* z) {
    auto* col = z->gameObject()->getComponent<engine::BoxCollider2D>();
    return z->transform()->transformPoint(col ? col->offset() : Vec2());
}

bool clearPoint(game::BoxTrigger* z, Vec2& out) {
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

game::Arrow* shootZone(game::ObjectPooling& pool, game::Person* target, game::BodyParts part, int dame,
                       bool fromHero, game::ArrowSkill skill) {
    game::BoxTrigger* z = hitZone(target, part);
    if (!z) return nullptr;
    Vec2 c;
    clearPoint(z, c);
    // The tip collider sits 2.24 rig units (0.67 world) ahead of the pivot: start with it on the
    // point, moving slowly, so that the next physics step brings this zone's contact alone.
    float dir = fromHero ? 1.f : -1.f;
    return launchProjectile(pool, fromHero, {c.x - dir * 2.24f * 0.3f, c.y}, {dir * 0.5f, 0.f}, dame, skill);
}

}  // namespace testsupport

/*
 * Classifies the collider a projectile has touched. A ProjectileTarget component answers first;
 * failing that, the object's tag is looked up in a short list, and an unlisted tag gives the
 * default Contact, whose kind is Struck::nothing. A compile-time check keeps kContactRules in step
 * with the enum that indexes it.
 */
#include "game/actors/ProjectileTarget.h"

#include <string_view>

#include "engine/physics.h"
#include "engine/scene.h"

namespace game {

namespace {
// The table follows the order of Struck.
constexpr bool rulesInOrder() {
    for (size_t i = 0; i < std::size(kContactRules); ++i)
        if (static_cast<size_t>(kContactRules[i].kind) != i) return false;
    return true;
}
static_assert(rulesInOrder(), "kContactRules is indexed by Struck");

struct Tagged {
    std::string_view tag;
    Struck kind;
};
// Things with no component of their own answer by their tag.
constexpr Tagged kTagged[] = {
    {"Protect", Struck::heroShield},
    {"EnemyProtect", Struck::enemyShield},
    {"shaw", Struck::saw},
    {"wood", Struck::wood},
    {"PlatformHero", Struck::heroPlatform},
    {"PlatformEnemies", Struck::enemyPlatform},
};
}  // namespace

Contact whatIs(const engine::Collider2D& other) {
    engine::GameObject* o = other.gameObject();
    if (auto* t = o->getComponent<ProjectileTarget>()) return {t->struckKind(), t->owner(), t};
    const std::string& tag = o->tag();
    // A tag match carries Side::none and no target, so strikeOf takes the owner from the rule
    // table instead.
    for (const Tagged& t : kTagged)
        if (tag == t.tag) return {t.kind, Side::none, nullptr};
    return {};
}

}  // namespace game

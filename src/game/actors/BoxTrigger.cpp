/*
 * Fills a hit zone's data for projectiles to read and turns a dead enemy's ragdoll contacts into a
 * delayed removal.
 */
#include "game/actors/BoxTrigger.h"

#include "engine/physics.h"
#include "engine/scene.h"
#include "game/actors/Enemy.h"
#include "game/actors/Person.h"
#include "game/actors/ProjectileTarget.h"
#include "game/core/Enums.h"

namespace game {

namespace {
constexpr float kRemoveAfterDeadLine = 1.f;
constexpr float kRemoveAfterPlatform = 3.f;
}  // namespace

void BoxTrigger::bind(Person& p, BodyParts part) {
    person = &p;
    bodyParts = part;
    // The side is read once here, so isHero must be set before binding.
    const Side side = p.isHero ? Side::hero : Side::enemies;
    for (bool fromHero : {false, true})
        hurtsFrom[fromHero] = strikeOf(Struck::hitZone, side, fromHero) == Strike::hurt;
}

void BoxTrigger::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!person || !collision.gameObject) return;
    float delay;
    if (collision.gameObject->compareTag("DeadLine"))
        delay = kRemoveAfterDeadLine;
    else if (collision.gameObject->compareTag("PlatformEnemies"))
        delay = kRemoveAfterPlatform;
    else
        return;
    // The hero, the living and an enemy whose callDisObj is already set are left alone, so a later
    // contact does not ask again.
    if (person->isHero || !person->is_die || person->callDisObj) return;
    if (auto* enemy = dynamic_cast<Enemy*>(person)) enemy->CallDisObj(delay);
}

}  // namespace game

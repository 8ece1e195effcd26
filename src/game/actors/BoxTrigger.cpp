#include "game/actors/BoxTrigger.h"

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/actors/Arrow.h"
#include "game/actors/BattleContext.h"
#include "game/actors/Enemy.h"
#include "game/actors/ObjectPooling.h"
#include "game/actors/Person.h"
#include "game/core/Enums.h"

namespace game {

namespace {
constexpr float kRemoveAfterDeadLine = 1.f;
constexpr float kRemoveAfterPlatform = 3.f;
}  // namespace

void BoxTrigger::onTriggerEnter2D(engine::Collider2D* other) {
    if (!person || person->is_die || !other) return;
    engine::GameObject* o = other->gameObject();
    if (!o->compareTag("Arrow")) return;
    Arrow* arrow = o->getComponent<Arrow>();
    if (!arrow) return;
    // A zone takes only the other side's projectiles, and only in flight.
    if (arrow->fromHero == person->isHero || !arrow->isFire) return;

    arrow->stickInto(transform());
    arrow->destroyArrow();
    person->hit(arrow->dame, bodyParts, arrow);
    arrow->playHit();

    {
        if (engine::GameObject* eff = person->battle->pool->getEffHealth()) {
            eff->transform()->setParent(transform(), true);
            eff->transform()->setLocalScale({1.f, 1.f, 1.f});
            engine::GameObject* head = arrow->arrowHead ? arrow->arrowHead : arrow->gameObject();
            eff->transform()->setPosition(head->transform()->position());
        }
    }
    arrow->showStillAxe();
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
    if (person->isHero || !person->is_die || person->callDisObj) return;
    if (auto* enemy = dynamic_cast<Enemy*>(person)) enemy->CallDisObj(delay);
}

}  // namespace game

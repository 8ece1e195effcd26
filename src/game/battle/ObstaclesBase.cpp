/*
 * Holds the shared steps for standing an obstacle up, taking it down and sounding a hit. Variants
 * pass in their own parts, and a null part is skipped.
 */
#include "game/battle/ObstaclesBase.h"

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/battle/BattleServices.h"

namespace game {

void ObstaclesBase::showStanding(engine::GameObject* impack, engine::SpriteRenderer* spr,
                                 engine::Collider2D* collider) {
    if (impack) impack->setActive(false);
    if (spr) spr->setEnabled(true);
    if (collider) collider->setEnabled(true);
}

void ObstaclesBase::takeDown(engine::GameObject* impack, engine::SpriteRenderer* spr,
                             engine::Collider2D* collider) {
    if (impack) impack->setActive(true);
    if (spr) spr->setEnabled(false);
    if (collider) collider->setEnabled(false);
    // The object stays active during this second so the effect can be seen. Deactivating the
    // parent hides everything under it as well.
    delayFunction(1.f, [this] {
        auto* p = transform()->parent();
        (p ? p->gameObject() : gameObject())->setActive(false);
    });
}

void ObstaclesBase::playHit(engine::AudioSource* audio) {
    if (!audio) return;
    audio->setVolume(BattleServices::volumeSound());
    audio->play();
}

}  // namespace game

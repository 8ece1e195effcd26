#include "game/battle/ShawController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/RandomDraw.h"

namespace game {

void ShawController::onEnable() {
    if (impack) impack->setActive(false);
    if (spr) spr->setEnabled(true);
    if (pcollider) pcollider->setEnabled(true);
    if (animator) animator->setEnabled(true);
    const int n = int(sprite_shaws.size());
    const int pick = randomInt(0, n);
    if (spr && n > 0) spr->setSprite(sprite_shaws[size_t(pick)]);
}

void ShawController::onDisbleObj() {
    if (animator) animator->setEnabled(false);
    if (impack) impack->setActive(true);
    if (spr) spr->setEnabled(false);
    if (pcollider) pcollider->setEnabled(false);
    delayFunction(1.f, [this] {
        if (auto* p = transform()->parent()) p->gameObject()->setActive(false);
    });
}

}  // namespace game

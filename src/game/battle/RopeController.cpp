#include "game/battle/RopeController.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/battle/BattleServices.h"
#include "game/core/RandomDraw.h"

namespace game {

void RopeController::onEnable() {
    if (impack) impack->setActive(false);
    if (spr) spr->setEnabled(true);
    if (pcollider) pcollider->setEnabled(true);
}

void RopeController::onTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->compareTag("Arrow")) return;
    const float ax = other->transform()->position().x;
    const float fx =
        ax >= transform()->position().x ? float(randomInt(-2000, -1000)) : float(randomInt(1000, 2000));
    if (rigBody) rigBody->addForce({fx, 50.f});
    if (audioSource) {
        audioSource->setVolume(BattleServices::volumeSound());
        audioSource->play();
    }
}

void RopeController::onDisbleObj() {
    if (impack) impack->setActive(true);
    if (spr) spr->setEnabled(false);
    if (pcollider) pcollider->setEnabled(false);
    delayFunction(1.f, [this] {
        if (auto* p = transform()->parent()) p->gameObject()->setActive(false);
    });
}

}  // namespace game

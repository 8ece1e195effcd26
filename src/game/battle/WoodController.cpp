#include "game/battle/WoodController.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/battle/BattleServices.h"
#include "game/core/RandomDraw.h"

namespace game {

void WoodController::onEnable() {
    if (impack) impack->setActive(false);
    if (spr) spr->setEnabled(true);
    if (pcollider) pcollider->setEnabled(true);
}

void WoodController::onTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->compareTag("Arrow")) return;
    const engine::Vec3 a = other->transform()->position();
    const engine::Vec3 w = transform()->position();
    float torque = 0.f;
    if (a.x >= w.x)
        torque = a.y >= w.y ? float(randomInt(20, 50)) : randomFloat(-50.f, -20.f);
    else
        torque = a.y < w.y ? float(randomInt(20, 50)) : float(randomInt(-50, -20));
    if (rigBody) rigBody->addTorque(torque, engine::ForceMode::Force);
    if (audioSource) {
        audioSource->setVolume(BattleServices::volumeSound());
        audioSource->play();
    }
}

void WoodController::onDisbleObj() {
    if (impack) impack->setActive(true);
    if (spr) spr->setEnabled(false);
    if (pcollider) pcollider->setEnabled(false);
    delayFunction(1.f, [this] {
        if (auto* p = transform()->parent()) p->gameObject()->setActive(false);
    });
}

}  // namespace game

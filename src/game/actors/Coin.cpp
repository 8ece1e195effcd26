/*
 * Runs a coin from its burst to the counter. onFire throws it as a dynamic body, the first
 * collision starts a delay, and startMove then hands it to update, which flies it to the target
 * and reports it.
 */
#include "game/actors/Coin.h"

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "game/actors/ActorUtil.h"
#include "game/actors/BattleContext.h"
#include "game/actors/BattleListener.h"
#include "game/core/RandomDraw.h"

namespace game {

void Coin::awake() {
    if (!body2d) body2d = gameObject()->getComponent<engine::Rigidbody2D>();
    if (!collider2d) collider2d = gameObject()->getComponent<engine::Collider2D>();
}

void Coin::onEnable() {
    isMove = false;
    // Left set from an earlier use, this would make onCollisionEnter2D ignore the next landing.
    landingPending_ = false;
}

void Coin::onFire() {
    isMove = false;
    // startMove switched the collider off, and without it the coin could not land.
    if (collider2d) collider2d->setEnabled(true);
    if (body2d) {
        actor::makeDynamic(body2d);
        body2d->setVelocity({0.f, 0.f});
        // Coins burst toward the middle of the field.
        float x = transform()->position().x < 0.f ? float(randomInt(random(), 50, 200))
                                                  : float(randomInt(random(), -200, -50));
        float y = float(randomInt(random(), 100, 300));
        body2d->addForce({x, y}, engine::ForceMode::Force);
    }
}

void Coin::onCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    // Every bounce would ask again; the first timer is the one that counts, so one is enough.
    if (landingPending_ || isMove) return;
    landingPending_ = true;
    delayFunction(kLandDelay, [this] {
        landingPending_ = false;
        startMove();
    });
}

void Coin::startMove() {
    isMove = true;
    if (collider2d) collider2d->setEnabled(false);
    // A static body is not pulled by gravity while update sets its position.
    actor::makeStatic(body2d);
}

void Coin::update() {
    if (!isMove) return;
    const engine::GameObject* target = gameManager ? gameManager->coinTarget() : nullptr;
    if (target) {
        engine::Vec3 p = transform()->position();
        engine::Vec3 t = target->transform()->position();
        engine::Vec2 d = t.xy() - p.xy();
        float step = speed * deltaTime();
        float len = d.length();
        // With 10 left and a step of 2, the coin covers a fifth of the way. Within one step it
        // lands exactly on the target, which also avoids dividing by a zero length.
        engine::Vec2 np = len <= step ? t.xy() : p.xy() + d * (step / len);
        transform()->setPosition({np.x, np.y, p.z});
        if (engine::Vec2::distance(np, t.xy()) >= kArriveDistance) return;
    }
    // Reached on arrival, or at once when there is no target, so the coin is still counted.
    isMove = false;
    if (gameManager) gameManager->coinCollected();
    gameObject()->setActive(false);
}

}  // namespace game

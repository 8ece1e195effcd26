#include "game/actors/NumberSpr.h"

#include <algorithm>

#include "engine/anim.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/actors/BattleContext.h"
#include "game/actors/ObjectPooling.h"

namespace game {

void NumberSpr::awake() {
    if (!animator) animator = gameObject()->getComponent<engine::Animator>();
    // A number in the pool has nothing to animate: its animator is off until a number is shown.
    if (animator && !showing_) animator->setEnabled(false);
}

void NumberSpr::onShow(int num, engine::Vec3 pos) { onShow(num, pos, colorDefault); }

void NumberSpr::onShow(int num, engine::Vec3 pos, engine::Color color) {
    // Four digits are all there is: a bigger amount shows as 9999, a negative one as 00.
    num = std::clamp(num, 0, kMaxShown);
    shown_ = num;
    for (auto* r : sprs) {
        if (!r) continue;
        r->setColor(color);
        r->gameObject()->setActive(false);
    }
    transform()->setPosition(pos);
    showing_ = true;
    if (animator) {
        animator->setEnabled(true);
        animator->play("numAnim");
    }

    int digits[4];
    const float* xs;
    int count;
    if (num <= 99) {
        digits[0] = num / 10;
        digits[1] = num % 10;
        xs = posX2.data();
        count = 2;
    } else if (num <= 999) {
        digits[0] = num / 100;
        digits[1] = num / 10 % 10;
        digits[2] = num % 10;
        xs = posX3.data();
        count = 3;
    } else {
        digits[0] = num / 1000;
        digits[1] = num / 100 % 10;
        digits[2] = num / 10 % 10;
        digits[3] = num % 10;
        xs = posX4.data();
        count = 4;
    }
    for (int i = 0; i < count; ++i) {
        auto* r = sprs[size_t(i)];
        if (!r) continue;
        r->setSprite(numSprs[size_t(digits[i])]);
        r->transform()->setLocalPosition({xs[i], 0.f, 0.f});
        r->gameObject()->setActive(true);
    }
    delayFunction(kLifetime, [this] {
        // Its animation ended invisible long ago; it holds that pose while it waits in the pool.
        showing_ = false;
        if (animator) animator->setEnabled(false);
        battle->pool->addEffNum(this);
    });
}

}  // namespace game

#include "game/battle/PlatformDynamic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/battle/BattleServices.h"
#include "game/core/Enums.h"
#include "game/core/RandomDraw.h"

namespace game {

namespace {
// A lane narrower than this leaves the platform standing still rather than trembling.
constexpr float kLeastTravel = 0.15f;
// Room for the step past a turning height before the platform turns.
constexpr float kTurnMargin = 0.05f;
}  // namespace

void PlatformDynamic::awake() {
    col2d.clear();
    for (auto& c : gameObject()->components())
        if (auto* col = dynamic_cast<engine::Collider2D*>(c.get())) col2d.push_back(col);
}

void PlatformDynamic::onEnable() { posYBefore = transform()->position().y; }

void PlatformDynamic::OnSetup() {
    switch (platformMoveType) {
        case PlatformMoveType::sin:
            distanceUpDown = randomFloat(random(), 0.8f, 1.2f);
            // Within its lane: the swing never carries it into a neighbour's space.
            distanceUpDown = std::min({distanceUpDown, laneMax - posYBefore, posYBefore - laneMin});
            isMove = distanceUpDown > kLeastTravel;
            break;
        case PlatformMoveType::linear:
            posY_max = randomFloat(random(), posYBefore + 0.2f, 2.7f);
            posY_min = randomFloat(random(), posYBefore - 0.2f, -3.2f);
            // Its turning heights stay in its lane, a step inside so that the turn's overshoot does too.
            posY_max = std::min(posY_max, laneMax - kTurnMargin);
            posY_min = std::max(posY_min, laneMin + kTurnMargin);
            isMove = posY_max - posY_min > kLeastTravel;
            break;
        default:
            break;
    }
    const int n = int(platformSprs.size());
    rd = randomInt(random(), 0, n);
    if (spr_platform && n > 0) spr_platform->setSprite(platformSprs[size_t(rd)]);
    for (int i = 0; i < n && i < int(col2d.size()); ++i) col2d[size_t(i)]->setEnabled(i == rd);
}

void PlatformDynamic::update() {
    if (!isMove) return;
    engine::Transform* t = transform();
    if (platformMoveType == PlatformMoveType::sin) {
        const double clock = time();
        engine::Vec3 p = t->position();
        p.y = posYBefore + float(engine::pmath::sin(double(speed) * clock)) * distanceUpDown;
        t->setPosition(p);
    } else if (platformMoveType == PlatformMoveType::linear) {
        const float dt = deltaTime();
        t->translate({0.f, float(direction) * speed * dt});
        const float y = t->position().y;
        if (y > posY_max)
            direction = -1;
        else if (y < posY_min)
            direction = 1;
    }
}

Struck PlatformDynamic::struckKind() const {
    return gameObject()->compareTag("PlatformHero") ? Struck::heroPlatform : Struck::enemyPlatform;
}

void PlatformDynamic::struckBy(const Arrow&) {
    const float v = BattleServices::volumeSound();
    if (v > 0.f && audioSource) {
        audioSource->setVolume(v);
        audioSource->play();
    }
}

}  // namespace game

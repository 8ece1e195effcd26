// Aiming: press, drag and release on the field; the drag sets force and angle, and one dotted
// path per loaded arrow shows the flight.
#include <algorithm>
#include <cmath>

#include "engine/render.h"
#include "engine/scene.h"
#include "game/actors/Arrow.h"
#include "game/actors/Hero.h"
#include "game/battle/BattleServices.h"
#include "game/battle/GameManager.h"
#include "game/battle/TrajectoryParrent.h"
#include "game/core/Ballistics.h"

namespace game {

bool GameManager::aimDown(engine::Vec2 world) {
    if (!hero || !hero->canAttack || !is_gameStart || hero->is_die) return false;
    pointStart = world;
    if (dotStart) {
        dotStart->transform()->setPosition(pointStart);
        dotStart->setActive(true);
    }
    if (dotEnd) {
        dotEnd->transform()->setPosition(pointStart);
        dotEnd->setActive(true);
    }
    if (lineDot) {
        lineDot->setPositionCount(2);
        lineDot->setPosition(0, pointStart);
        lineDot->setPosition(1, pointStart);
        lineDot->gameObject()->setActive(true);
    }
    hero->archeryDown();
    const size_t n = std::min(hero->arrows.size(), trajectories.size());
    for (size_t i = 0; i < n; ++i)
        if (trajectories[i]) trajectories[i]->gameObject()->setActive(true);
    return true;
}

void GameManager::aimDrag(engine::Vec2 current) {
    if (!hero || !hero->canAttack || !is_gameStart || !dotStart || !dotStart->activeSelf()) return;
    if (dotEnd) dotEnd->transform()->setPosition(current);
    if (lineDot) {
        lineDot->setPosition(0, pointStart);
        lineDot->setPosition(1, current);
    }
    const engine::Vec2 d = current - pointStart;
    const float len = d.length();
    // Unsigned angle from straight up: 0 up, 90 sideways either way, 180 down.
    float angle = 0.f;
    if (len > 1e-6f) angle = engine::pmath::acos(std::clamp(d.y / len, -1.f, 1.f)) * engine::kRad2Deg;
    // The hero keeps the force in its bounds; the dotted paths show the force it took.
    const float force = hero->archeryUp(3.f * len, angle);
    const size_t n = std::min(hero->arrows.size(), trajectories.size());
    for (size_t i = 0; i < n; ++i) {
        Arrow* a = hero->arrows[i];
        if (!a || !trajectories[i]) continue;
        setTrajectoryPoints(a->transform()->position().xy(), a->getArrowNormalize() * force, trajectories[i]);
    }
}

void GameManager::setTrajectoryPoints(engine::Vec2 p, engine::Vec2 v, TrajectoryParrent* t) {
    if (!t) return;
    // Dot k shows where the arrow will be 0.1 (k + 1) s after the release.
    float tau = 0.1f;
    for (engine::GameObject* dot : t->dots) {
        // A null dot is skipped but tau still advances, so later dots keep their times.
        if (dot) dot->transform()->setPosition(Ballistics::pointAt(p, v, tau));
        tau += 0.1f;
    }
}

void GameManager::aimUp() {
    if (!hero || !hero->canAttack || !is_gameStart) return;
    disableActiveDot();
    // The hero decides once whether the draw shoots, and says at what angle and force it did.
    const Person::Release shot = hero->release();
    if (shot.shot) {
        noteFirstShot();
        lastShotAngle_ = shot.angle;
        lastShotForce_ = shot.force;
    }
    for (TrajectoryParrent* t : trajectories)
        if (t) t->gameObject()->setActive(false);
}

void GameManager::noteFirstShot() {
    if (helpShotNoted_) return;
    helpShotNoted_ = true;
    if (BattleServices::prefInt(scene()->services(), kHelpShotKey) <= 0)
        BattleServices::setPrefInt(scene()->services(), kHelpShotKey, 1);
}

void GameManager::disableActiveDot() {
    if (dotStart) dotStart->setActive(false);
    if (dotEnd) dotEnd->setActive(false);
    if (lineDot) lineDot->gameObject()->setActive(false);
}

}  // namespace game

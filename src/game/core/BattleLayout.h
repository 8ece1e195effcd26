#pragma once
// Where things stand on the battle field, in world units: the camera, the view it gives, the
// hero's spot and the height he drops from, the lines that bodies, coins and projectiles meet.
// The scene, the controller and the actors all read it here.
#include "engine/core.h"

namespace game::BattleLayout {

// The camera: half the height it sees, and how far its lens sits above the field's origin.
inline constexpr float kCameraHalfHeight = 5.8f;
inline constexpr float kCameraLift = 0.7f;
// The picture is laid out for a 16:9 screen.
inline constexpr float kAspect = 16.f / 9.f;
inline constexpr float kViewHalfWidth = kCameraHalfHeight * kAspect;
inline constexpr float kViewBottom = kCameraLift - kCameraHalfHeight;
inline constexpr float kViewTop = kCameraLift + kCameraHalfHeight;

// The hero's spot on his platform, where he drops in from, and where a new attempt holds him
// before the drop.
inline constexpr engine::Vec3 kHeroSpot{-6.f, -1.f, 0.f};
inline constexpr float kHeroDropHeight = 10.f;
inline constexpr engine::Vec3 kHeroWaiting{0.f, 8.f, 0.f};
inline constexpr float kHeroDropTime = 0.5f;

// The HUD's bottom strip (the hint bar) ends this high; what comes to rest on the DeadLine (bodies,
// coins) lies above it, in the picture.
inline constexpr float kHudStripTop = kViewBottom + 1.05f;
inline constexpr float kDeadLineTop = kHudStripTop + 0.05f;
// The skill buttons fill the bottom left up to this height, as far right as this: a ledge of the
// DeadLine over them keeps the hero's body in sight when he falls.
inline constexpr float kSkillStripTop = kViewBottom + 2.1f;
inline constexpr float kSkillStripRight = -3.3f;

// A projectile leaves play once it is wholly outside the view at a side (its sprite trails its
// pivot by less than this), or once it falls below the field.
inline constexpr float kProjectileMargin = 0.5f;
inline constexpr float kFieldMinX = -(kViewHalfWidth + kProjectileMargin);
inline constexpr float kFieldMaxX = kViewHalfWidth + kProjectileMargin;
inline constexpr float kFieldMinY = -6.f;

}  // namespace game::BattleLayout

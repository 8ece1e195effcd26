#pragma once
// Tweens of positions, scales, rotations and plain values, with easing curves.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenService.h"

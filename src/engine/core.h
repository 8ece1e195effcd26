#pragma once
// The basics every module builds on: math (Vec2, Vec3, Color, trigonometry that rounds the same
// on every platform), the unscaled clock and scene
// clocks, seeded random draws, logging, saturating counters, a multicast event, the record of
// platform services an app lends to a run, the folder the assets are read from, and the
// owner-held reference to the one of a kind (`Current`).
#include "engine/core/AssetKey.h"
#include "engine/core/AssetRoot.h"
#include "engine/core/Current.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Math.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Random.h"
#include "engine/core/Saturate.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

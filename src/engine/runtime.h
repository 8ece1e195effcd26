#pragma once
// The frame loop and the services of one run: clocks, random draws, the UI-time queue and tweens,
// input, the scenes and the platform services lent by the app.
#include "engine/runtime/Runtime.h"

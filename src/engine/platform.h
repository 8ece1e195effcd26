#pragma once
// The platform services the game uses: preference store, JSON records, localization, device
// clock, vibration, links, performance counters. The backends (SQLite and in-memory stores, SDL
// rumble, input record and replay) are chosen by the app and included by it on their own.
#include "engine/platform/DeviceClock.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PerfCounters.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"

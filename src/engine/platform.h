#pragma once
// The platform services: preference store, localization, device clock, vibration, links,
// performance counters, input record and replay.
#include "engine/platform/DeviceClock.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplay.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PerfCounters.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"

#pragma once
// Sound: clips by name, audio sources and the device interface (its backends are the app's).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

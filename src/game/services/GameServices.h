#pragma once
#include <string>

#include "game/services/AdSettings.h"

namespace engine {
class Scene;
}

namespace game {

class SoundManager;
class AdsManager;
class AdSimulation;
class ProfilingLog;

struct ServiceOptions {
    // The advert section of the settings file, read and reported by the caller.
    AdSettings ads;
};

// The long-lived services, made once at start-up.
struct GameServices {
    SoundManager* sound = nullptr;
    AdsManager* ads = nullptr;
    AdSimulation* adSimulation = nullptr;
    ProfilingLog* profiling = nullptr;
};

// Creates the sound service, the ad facade with its two networks (our simulated ones) and the
// advert cover, and the diagnostic overlay, all on `persistent` (the scene that survives scene
// changes). Call once, after the data holder exists: the sound service reads the profile's
// volumes.
GameServices createServices(engine::Scene& persistent, const ServiceOptions& options = {});

}  // namespace game

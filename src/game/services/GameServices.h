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

// Creates the sound service and the ad facade with its two networks (our simulated ones) on
// `persistent` (the scene that survives scene changes). Their screens are the app's to add
// (`ServicesUi::buildServiceScreens`), which fills `profiling`. Call once, after the data holder
// exists: the sound service reads the profile's volumes.
GameServices createServices(engine::Scene& persistent, const ServiceOptions& options = {});

}  // namespace game

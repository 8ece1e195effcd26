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
}  // namespace game

namespace app {

struct ServiceOptions {
    // The advert section of the settings file, read and reported by the caller.
    game::AdSettings ads;
};

// The long-lived services, made once at start-up.
struct GameServices {
    game::SoundManager* sound = nullptr;
    game::AdsManager* ads = nullptr;
    game::AdSimulation* adSimulation = nullptr;
    game::ProfilingLog* profiling = nullptr;
};

// Creates the sound service and the ad facade with its two networks (our simulated ones) on
// `persistent` (the scene that survives scene changes). Their screens come next, from
// `game::ServicesUi::buildServiceScreens`, which hands back the overlay for `profiling`. Call once,
// after the data holder exists: the sound service reads the profile's volumes.
GameServices createServices(engine::Scene& persistent, const ServiceOptions& options = {});

}  // namespace app

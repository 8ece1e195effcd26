#pragma once

namespace engine {

class PreferenceStore;
class Localization;
class AudioDevice;
class DeviceClock;
class Vibrator;
class UrlOpener;
class PerfCounters;

// Platform services the app (or a test fixture) owns and lends to one run (Runtime::services);
// every scene of the run is handed the same record (Scene::services()). Any of them may be
// missing, and some come late or go early (the audio device opens on its own thread), so read
// them when they are needed rather than keeping a copy.
struct Services {
    PreferenceStore* prefs = nullptr;
    Localization* localization = nullptr;
    AudioDevice* audio = nullptr;
    DeviceClock* clock = nullptr;
    Vibrator* vibrator = nullptr;
    UrlOpener* urlOpener = nullptr;
    PerfCounters* perf = nullptr;
};

}  // namespace engine

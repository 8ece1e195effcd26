#pragma once
#include <functional>
#include <string>

namespace engine {
struct Services;
}

namespace game {

// The shared services the battle calls (sound, vibration, adverts, dialog and toast, texts),
// each behind a check that the service exists, so a battle runs where one is missing (tests,
// a machine without audio). The run's platform services come from the caller's scene
// (`scene()->services()`).
struct BattleServices {
    using Action = std::function<void()>;

    static void playMusicIfStopped();
    static void playMusic(float volume);
    static void stopMusic();
    // The sound manager's win or lose source at the given volume.
    static void playResultSound(bool isWin, float volume);
    static float volumeSound();
    static void vibrate(const engine::Services* services, int milliseconds);

    static void showInterstitial();
    // Runs `success` after a video granted its reward, `fail` when it closed without it.
    static void showVideoReward(Action success, Action fail);

    static void toast(const std::string& text);
    static void dialog(const std::string& text, Action ok = {}, Action close = {});
    // The localized text of a term key.
    static std::string text(const engine::Services* services, const std::string& term);
    // An integer of the preference store (0 when absent or when there is no store).
    static int prefInt(const engine::Services* services, const std::string& key);
    static void setPrefInt(const engine::Services* services, const std::string& key, int value);

    // Stands in for the ad service where none is installed (tests choose the outcome).
    static inline std::function<void(Action, Action)> videoStandIn;
    // What the toast and the dialog showed last, for tests and the log.
    static inline std::string lastToast;
    static inline std::string lastDialog;
    static inline Action lastDialogOk;
    static inline Action lastDialogClose;
};

}  // namespace game

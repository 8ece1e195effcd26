#pragma once
#include <string>
#include <string_view>

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace game {

class NotificationPopup;
class Setting;
class AdOverlay;
class AdPlayer;
class ProfilingLog;
class AdSimulation;

// Scene content of the shared services: the message dialog, toast and gift panel, the popup
// fade, the settings popup, the simulated advert cover and the diagnostic overlay. Scenes call
// these while they build their objects.
struct ServicesUi {
    // A root canvas on a sorting layer ("UI", "Popup", "Top").
    static engine::GameObject* createCanvas(engine::Scene& scene, const std::string& name,
                                            std::string_view layer, int order = 0);

    // The scene's message service on its own canvas (layer "Popup"), dialog, toast and gift
    // panel hidden. Build one per scene; the one built last is NotificationPopup::ins.
    static NotificationPopup* buildNotificationPopup(engine::Scene& scene);

    // A full-screen flash under `parent` that fades out and hides itself whenever it is
    // activated: the fade object of the popups. Built inactive.
    static engine::GameObject* buildFade(engine::GameObject* parent);

    // The settings popup under a UI parent (a canvas), inactive: opened by activating its
    // object, closed by its close button. `fade` may be null. Later siblings draw on top, so
    // build it after the screen's other elements, or give it a canvas of its own on "Popup".
    static Setting* buildSettingPopup(engine::GameObject* parent, engine::GameObject* fade = nullptr);

    // The cover of the simulated adverts on its own canvas (layer "Top"), following `player`.
    static AdOverlay* buildAdOverlay(engine::Scene& scene, AdPlayer& player);

    // The diagnostic overlay on its own canvas (layer "Top"), its lines hidden until F3.
    static ProfilingLog* buildProfilingLog(engine::Scene& scene);

    // The long-lived services' screens on `persistent`: the advert cover following the ad
    // simulation's player (none without a simulation) and the diagnostic overlay, which it returns.
    // The app calls it once, right after making the services.
    static ProfilingLog* buildServiceScreens(engine::Scene& persistent, AdSimulation* simulation);

    static constexpr float kToastSeconds = 2.2f;
    static constexpr float kGiftSeconds = 3.f;
};

}  // namespace game

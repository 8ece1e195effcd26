#pragma once
#include <functional>
#include <vector>

namespace engine {
class Scene;
class SceneManager;
class GameObject;
}  // namespace engine

namespace game {

class UIController;
class ShopHero;
class ShopBow;
class ShopGem;
class GemControl;
class NotificationPopup;
class SprCharacterLoad;

// The home scene "Home": the menu with its mode buttons, the hero panel with the hero shop and
// its upgrade panel, the weapon shop, the currency shop with the gem exchange, the counters,
// the settings, and the loading overlay towards the battle. Built from the UI kit and
// assets/layouts/home.json and shops.json.
struct HomeScene {
    static constexpr const char* kName = "Home";

    // What the scene made, for the builders that hang more on it (the reward popups).
    struct Parts {
        engine::Scene* scene = nullptr;
        engine::GameObject* canvas = nullptr;       // the menu ("UI", order 0)
        engine::GameObject* popupCanvas = nullptr;  // full-screen popups ("Popup", order 30)
        engine::GameObject* fade = nullptr;         // the popups' fade, on popupCanvas
        // Empty places on the menu's left column, top to bottom, for the daily gift, the lucky
        // wheel and the achievements buttons (96 x 96 each; put a button filling the slot).
        engine::GameObject* slotDailyGift = nullptr;
        engine::GameObject* slotSpin = nullptr;
        engine::GameObject* slotAchievements = nullptr;
        // The shop's gems page: empty cards, left to right, for the places gems come from (the
        // daily gift, the lucky wheel, the achievements); put a button filling each.
        engine::GameObject* gemFromDailyGift = nullptr;
        engine::GameObject* gemFromSpin = nullptr;
        engine::GameObject* gemFromAchievements = nullptr;
        UIController* ui = nullptr;
        ShopHero* shopHero = nullptr;
        ShopBow* shopBow = nullptr;
        ShopGem* shopGem = nullptr;
        GemControl* counter = nullptr;
        NotificationPopup* popup = nullptr;
        SprCharacterLoad* preview = nullptr;
        // Objects that Escape (or B) closes, topmost last; a builder adds its popups' roots.
        std::vector<engine::GameObject*> closable;
    };
    using Extension = std::function<void(Parts&)>;
    // Builders run at the end of every build of the scene, in the order added.
    static void addExtension(Extension e);

    static void build(engine::Scene& scene);
    // The same, handing back what it made (for tests and tools).
    static Parts buildParts(engine::Scene& scene);
    static void install(engine::SceneManager& scenes);
};

// The launch scene: the logo and the loading bar that brings in "Home".
struct LaunchScene {
    static constexpr const char* kName = "Launch";
    static void build(engine::Scene& scene);
    static void install(engine::SceneManager& scenes);
};

}  // namespace game

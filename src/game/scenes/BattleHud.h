#pragma once
#include <array>
#include <string>

#include "engine/core.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Camera;
}  // namespace engine

namespace game {

// The battle's screen: the HUD over the field, the continue offer and the result panel, each
// built on the UI kit from the places in layouts/battle.json. The builders make what they say
// and hand it back; the battle scene wires it to the controllers.
struct BattleHud {
    static constexpr const char* kLayout = "battle.json";

    struct Counters {
        engine::GameObject* coinTarget = nullptr;  // where coin pickups fly, in the world
    };
    struct Corner {
        engine::Button* home = nullptr;
        engine::Button* setting = nullptr;
    };
    struct Bars {
        engine::Text* level = nullptr;
        engine::Text* score = nullptr;
        engine::GameObject* progress = nullptr;
        engine::Image* progressFill = nullptr;
        engine::Image* bossFill = nullptr;
    };
    struct Banner {
        engine::Text* text = nullptr;
        engine::Animator* animator = nullptr;
    };
    struct Skills {
        std::array<engine::Button*, 4> buttons{};
        std::array<engine::Text*, 4> prices{};
        std::array<engine::Image*, 4> faces{};
    };
    struct Parts {
        engine::GameObject* canvas = nullptr;
        Counters counters;
        Corner corner;
        Bars bars;
        Banner banner;
        Skills skills;
        engine::Animator* help = nullptr;
        engine::Text* helpText = nullptr;
    };
    struct ContinueOffer {
        engine::GameObject* group = nullptr;
        engine::RectTransform* panel = nullptr;
        std::array<float, 2> heights{};  // with the countdown, and closed up once it is over
        engine::Text* count = nullptr;
        engine::Button* watch = nullptr;
        engine::Image* watchFace = nullptr;
        engine::Text* watchCaption = nullptr;
        engine::Image* watchIcon = nullptr;
        engine::Button* cancel = nullptr;
    };
    struct ResultPanel {
        engine::GameObject* group = nullptr;
        engine::Text* title = nullptr;
        engine::GameObject* win = nullptr;
        engine::GameObject* lose = nullptr;
        engine::Text* coins = nullptr;
        engine::Text* score = nullptr;
        // A survival run's lines, and the group of every line, which moves up for them.
        engine::Text* run = nullptr;
        engine::Text* best = nullptr;
        engine::RectTransform* stats = nullptr;
        std::array<engine::Vec2, 2> statsAt{};
        engine::Button* doubleCoins = nullptr;
        engine::Button* replay = nullptr;
        engine::Button* next = nullptr;
        engine::Button* home = nullptr;
    };

    // The HUD's canvas and what sits on it over the field; `camera` turns the coin counter's
    // place into the world point coins fly to.
    static Parts build(engine::Scene& scene, const engine::Camera& camera);
    static ContinueOffer buildContinueOffer(engine::GameObject* canvas);
    static ResultPanel buildResultPanel(engine::GameObject* canvas);

    static Counters buildCounters(engine::GameObject* canvas, const engine::Camera& camera);
    static Corner buildCorner(engine::GameObject* canvas);
    static Bars buildBars(engine::GameObject* canvas);
    static Banner buildBanner(engine::GameObject* canvas);
    static Skills buildSkills(engine::GameObject* canvas);
    static engine::Animator* buildHelp(engine::GameObject* canvas, engine::Text** text = nullptr);
    // The hint's words for the pointer, the keys and the controller (engine::InputDevice order).
    static std::array<std::string, 3> helpTexts(const engine::Scene& s);
};

}  // namespace game

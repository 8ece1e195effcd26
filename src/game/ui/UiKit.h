#pragma once
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameTexts.h"

namespace engine {
class Scene;
class GameObject;
class Image;
class Button;
class Slider;
}  // namespace engine

namespace game {

// The one look of every screen: colours, faces, and the few shapes the screens are built of.
// A screen never carries its own colours or widget helpers; it asks the kit, with positions
// from its layout file (UiLayout).
struct Palette {
    static constexpr engine::Color white = engine::Color::white();
    static constexpr engine::Color ink = engine::Color::rgb255(74, 46, 28);  // text on the light panels
    static constexpr engine::Color inkSoft = engine::Color::rgb255(128, 96, 70);
    static constexpr engine::Color dim{0.f, 0.f, 0.f, 0.6f};                       // the cover behind a popup
    static constexpr engine::Color focusEdge = engine::Color::rgb255(30, 26, 46);  // the kit's outline
    static constexpr engine::Color overlay{0.f, 0.f, 0.f, 0.55f};  // readable boxes over the field
    static constexpr engine::Color panel = engine::Color::rgb255(24, 28, 40, 230);
    static constexpr engine::Color panelLight = engine::Color::rgb255(52, 60, 84, 240);
    static constexpr engine::Color night = engine::Color::rgb255(16, 18, 32);  // advert cover, loading
    static constexpr engine::Color gold = engine::Color::rgb255(255, 206, 84);
    static constexpr engine::Color green = engine::Color::rgb255(76, 175, 80);
    static constexpr engine::Color red = engine::Color::rgb255(214, 69, 65);
    static constexpr engine::Color blue = engine::Color::rgb255(66, 133, 244);
    static constexpr engine::Color grey = engine::Color::rgb255(120, 124, 136);
    static constexpr engine::Color amber = engine::Color::rgb255(176, 112, 16);  // coins on the light panels
    static constexpr engine::Color ice = engine::Color::rgb255(160, 220, 255);   // gems over the field
    static constexpr engine::Color band{0.f, 0.f, 0.f, 0.35f};  // a hint's band over the field
    static constexpr engine::Color faceOff =
        engine::Color::rgb255(200, 200, 200);  // a button face that is off
    // Tab titles: the selected one (ink on the yellow tab) and the others (on the purple ones).
    static constexpr engine::Color tabOn = ink;
    static constexpr engine::Color tabOff = engine::Color::rgb255(236, 230, 252);
    // Colours that hold at least 4.5:1 on the light panels: a next level's value, a title's
    // warmth, coins.
    static constexpr engine::Color leaf = engine::Color::rgb255(28, 112, 40);
    static constexpr engine::Color ember = engine::Color::rgb255(168, 84, 0);
    // The ink a caption takes on a button sprite: dark on the light faces (yellow, grey, the
    // selected tab, the cards), white on the deep ones.
    static engine::Color captionOn(std::string_view sprite);
};

// Where an element sits in its parent: the RectTransform's anchor (both corners at one point),
// pivot, size and the pivot's offset from the anchor, in logical pixels, y up. `stretch` fills
// the parent instead (insets left, bottom, right, top).
struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 size{100.f, 100.f};
    engine::Vec2 pos{};
    bool stretch = false;
    std::array<float, 4> insets{};

    static Place centred(engine::Vec2 size, engine::Vec2 pos = {}) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, size, pos};
    }
    static Place fill() {
        Place p;
        p.stretch = true;
        return p;
    }
};

// A label's look. Titles, numbers and button captions use the display face; body text the
// regular one.
struct LabelDef {
    int size = 28;
    engine::Color color = Palette::white;
    bool display = false;
    bool bold = false;
    bool shadow = true;
    bool wrap = false;
    engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter;

    // Light body text with a shadow, for dark covers and the field.
    static LabelDef body(int size) { return {size}; }
    // Dark body text on the light panels.
    static LabelDef ink(int size) { return {size, Palette::ink, false, false, false}; }
    // A title or a number in the display face: light with a shadow, or ink on a light panel.
    static LabelDef title(int size) { return {size, Palette::white, true, false, true}; }
    static LabelDef inkTitle(int size) { return {size, Palette::ink, true, false, false}; }
    // Bold light text with a shadow in the body face: the battle's HUD and panels.
    static LabelDef strong(int size) { return {size, Palette::white, false, true, true}; }
    // A caption in the display face on a button sprite: its ink, and the shadow only under white.
    static LabelDef captionOn(std::string_view sprite, int size) {
        const engine::Color c = Palette::captionOn(sprite);
        return {size, c, true, false, c.r > 0.5f};
    }
    LabelDef& aligned(engine::Text::Alignment a) {
        align = a;
        return *this;
    }
    LabelDef& coloured(engine::Color c) {
        color = c;
        return *this;
    }
    LabelDef& wrapped() {
        wrap = true;
        return *this;
    }
};

// A button: its sprite, an optional caption and an optional icon drawn over it.
struct ButtonDef {
    std::string sprite = "ui/btn_green";
    std::string caption;
    LabelDef label = LabelDef::title(30);
    std::string icon;  // sprite key, drawn centred
    engine::Vec2 iconSize{40.f, 40.f};
    std::optional<Place> iconPlace;   // the icon somewhere else than centred at iconSize
    std::optional<Place> labelPlace;  // the caption in a box of its own instead of the whole button
    bool clickSound = false;          // add the shared click before the button's own listeners

    // A sprite with a caption in the display face at `size`, in the ink its face takes.
    static ButtonDef captioned(std::string sprite, std::string caption, int size = 30) {
        ButtonDef b;
        b.sprite = std::move(sprite);
        b.caption = std::move(caption);
        b.label = LabelDef::captionOn(b.sprite, size);
        return b;
    }
};

// A popup's frame: a dimming cover over the whole screen (it keeps the pointer from what lies
// below), a panel, and optionally a title and a round close button at the panel's corner.
struct PanelDef {
    std::string sprite = "ui/panel";
    engine::Color cover = Palette::dim;
    bool hasCover = true;
    std::string title;
    LabelDef titleLabel = LabelDef::inkTitle(38);
    bool closeButton = false;
};

struct PopupFrame {
    engine::GameObject* root = nullptr;  // the cover (or the bare root without one)
    engine::GameObject* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
};

// Lays its active children side by side, centred, `spacing` pixels apart between centres, so a
// row of buttons stays centred whichever of them show (the shops' Buy, Equip and Upgrade).
class RowLayout : public engine::Component {
  public:
    float spacing = 200.f;
    void layout();

  protected:
    void update() override { layout(); }
    void onEnable() override { layout(); }
};

struct UiKit {
    // A root canvas on a sorting layer ("UI", "Popup", "Top").
    static engine::GameObject* canvas(engine::Scene& scene, const std::string& name, std::string_view layer,
                                      int order = 0);
    // A UI element under `parent` placed as `place` says.
    static engine::GameObject* element(engine::GameObject* parent, const std::string& name,
                                       const Place& place);
    // A UI element filling its parent.
    static engine::GameObject* stretched(engine::GameObject* parent, const std::string& name);
    // An image on `o`: a sprite of the kit (or a plain box of `color` with no key).
    static engine::Image* image(engine::GameObject* o, std::string_view key,
                                engine::Color color = Palette::white, bool raycast = true);
    // A label on `o`, or on a new element under a parent.
    static engine::Text* label(engine::GameObject* o, std::string_view text, const LabelDef& def);
    static engine::Text* label(engine::GameObject* parent, const std::string& name, const Place& place,
                               std::string_view text, const LabelDef& def);
    // A button with its sprite, caption and icon.
    static engine::Button* button(engine::GameObject* parent, const std::string& name, const Place& place,
                                  const ButtonDef& def);
    // Buttons of one size side by side, `spacing` apart between centres, the row centred on
    // `centre`. Names and definitions pair up in order.
    static std::vector<engine::Button*> buttonRow(engine::GameObject* parent,
                                                  std::initializer_list<std::string_view> names,
                                                  engine::Vec2 centre, engine::Vec2 size, float spacing,
                                                  std::initializer_list<ButtonDef> defs);
    // A popup's frame under `parent`: the cover fills the parent, the panel sits at `panel`,
    // the title at `title`, the close button at `close`. Built active.
    static PopupFrame popupFrame(engine::GameObject* parent, const std::string& name, const Place& panel,
                                 const PanelDef& def, const Place& title = {}, const Place& close = {});
    // A caption on a dark plate of its own, at `place` under `parent`: a label that stands over
    // the background art, which no one colour reads on everywhere.
    static engine::Text* captionPlate(engine::GameObject* parent, const Place& place, std::string_view text,
                                      int size);
    // A horizontal slider with its frame, fill and knob.
    static engine::Slider* slider(engine::GameObject* parent, const std::string& name, const Place& place);

    // A text of the current language by term key (the key itself when the term is unknown).
    // `near` is the scene being built, or any object of it: the language is its run's.
    static std::string term(const engine::Scene& near, const char* key);
    static std::string term(const engine::GameObject* near, const char* key);
    // One of the game's own texts in the current language (its English when the language lacks it).
    static std::string text(const engine::GameObject* near, const GameText& text);
    // The shared click sound. The kit sits below the services, so the sound service hands it
    // the way to play the click when it starts; until then a click is silent.
    static void clickSound();
    static void setClickSound(void (*play)());

    // Animation tracks that key an image's or a label's alpha (an image's up to `full`).
    static std::function<void(engine::Image&, float)> imageAlpha(float full = 1.f);
    static std::function<void(engine::Text&, float)> textAlpha();
};

}  // namespace game

/*
 * Builds the screens' widgets out of scene objects. A Place says where an object sits, `element`
 * creates the object with that rectangle, and the other builders add images, texts, buttons or
 * sliders to it; the larger ones, such as the popup frame, are made by calling the smaller. Words
 * of the current language are reached through the services of the scene an object belongs to. The
 * state shared between calls is the click player, a function pointer that is set once from outside
 * and read at each click.
 */
#include "game/ui/UiKit.h"

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

// Matches by prefix, so "ui/day_" covers each key that starts with it. A key shorter than a prefix
// is compared whole and does not match; no match, as with an empty key, gives white.
Color Palette::captionOn(std::string_view sprite) {
    for (std::string_view light :
         {"ui/btn_yellow", "ui/btn_grey", "ui/tab_on", "ui/btn_round_yellow", "ui/cell", "ui/day_"})
        if (sprite.substr(0, light.size()) == light) return ink;
    return white;
}

// Counts the active children first, then places them from the left: three at spacing 200 stand at
// -200, 0 and 200, two at -100 and 100. Hidden children take no slot.
void RowLayout::layout() {
    int n = 0;
    for (auto* ch : transform()->children())
        if (ch->gameObject()->activeSelf()) ++n;
    float x = -spacing * float(n - 1) * 0.5f;
    for (auto* ch : transform()->children()) {
        if (!ch->gameObject()->activeSelf()) continue;
        if (auto* r = ch->gameObject()->getComponent<RectTransform>()) {
            // The layout runs on every update, so a settled row is left unwritten. The exact float
            // comparison works because the same count and spacing give the same x again.
            if (r->anchoredPosition().x != x) r->setAnchoredPosition({x, r->anchoredPosition().y});
        }
        // Stands outside the RectTransform test because the count above included such a child too;
        // skipping its slot would push the row off centre.
        x += spacing;
    }
}

// The object is inactive while the canvas gets its layer and order, so it becomes active with both
// already set.
GameObject* UiKit::canvas(engine::Scene& scene, const std::string& name, std::string_view layer, int order) {
    auto* o = scene.createObject(name);
    o->setActive(false);
    auto* c = o->addComponent<engine::Canvas>();
    c->setSortingLayerName(layer);
    c->setSortingOrder(order);
    o->setActive(true);
    return o;
}

GameObject* UiKit::element(GameObject* parent, const std::string& name, const Place& place) {
    auto* o = parent->scene()->createObject(name, parent);
    // A stretched place uses its insets alone; anchor, pivot, size and pos are ignored.
    if (place.stretch) {
        o->addComponent<RectTransform>()->stretch(place.insets[0], place.insets[1], place.insets[2],
                                                  place.insets[3]);
        return o;
    }
    auto* r = o->addComponent<RectTransform>(place.anchor, place.anchor, place.pivot, place.size);
    r->setAnchoredPosition(place.pos);
    return o;
}

GameObject* UiKit::stretched(GameObject* parent, const std::string& name) {
    return element(parent, name, Place::fill());
}

// The sprite is loaded through the object's own scene, so with a key `o` must belong to one.
Image* UiKit::image(GameObject* o, std::string_view key, Color color, bool raycast) {
    auto* i =
        key.empty() ? o->addComponent<Image>() : o->addComponent<Image>(engine::loadSprite(*o->scene(), key));
    i->setColor(color);
    i->setRaycastTarget(raycast);
    return i;
}

Text* UiKit::label(GameObject* o, std::string_view text, const LabelDef& def) {
    auto* t = o->addComponent<Text>(text, def.size);
    t->setBold(def.bold);
    t->setDisplay(def.display);
    t->setColor(def.color);
    t->setShadow(def.shadow);
    t->setWrap(def.wrap);
    // One line never spills out of its box: a long number or a longer language shrinks to it.
    t->setFitWidth(!def.wrap);
    t->setAlignment(def.align);
    return t;
}

Text* UiKit::label(GameObject* parent, const std::string& name, const Place& place, std::string_view text,
                   const LabelDef& def) {
    return label(element(parent, name, place), text, def);
}

// An empty caption or icon creates no child at all, so there is no "Label" or "Icon" to fill in
// later. The icon's image is no raycast target, which leaves the pointer to the button's face.
engine::Button* UiKit::button(GameObject* parent, const std::string& name, const Place& place,
                              const ButtonDef& def) {
    auto* o = element(parent, name, place);
    image(o, def.sprite);
    auto* b = o->addComponent<engine::Button>();
    if (def.clickSound) b->onClick.addListener(&UiKit::clickSound);
    if (!def.icon.empty())
        image(element(o, "Icon", def.iconPlace.value_or(Place::centred(def.iconSize))), def.icon,
              Palette::white, false);
    if (!def.caption.empty())
        label(def.labelPlace ? element(o, "Label", *def.labelPlace) : stretched(o, "Label"), def.caption,
              def.label);
    return b;
}

std::vector<engine::Button*> UiKit::buttonRow(GameObject* parent,
                                              std::initializer_list<std::string_view> names, Vec2 centre,
                                              Vec2 size, float spacing,
                                              std::initializer_list<ButtonDef> defs) {
    std::vector<engine::Button*> out;
    // The longer list is cut to the shorter. With no pairs, `n - 1` wraps round, but the loop then
    // never runs and `first` goes unused.
    const size_t n = std::min(names.size(), defs.size());
    const float first = centre.x - spacing * float(n - 1) * 0.5f;
    auto name = names.begin();
    auto def = defs.begin();
    for (size_t i = 0; i < n; ++i, ++name, ++def)
        out.push_back(button(parent, std::string(*name),
                             Place::centred(size, {first + spacing * float(i), centre.y}), *def));
    return out;
}

// `title` and `close` stay null when the definition asks for neither, so callers test them before
// use. The close button comes without a listener; the caller attaches what it does.
PopupFrame UiKit::popupFrame(GameObject* parent, const std::string& name, const Place& panel,
                             const PanelDef& def, const Place& title, const Place& close) {
    PopupFrame f;
    f.root = stretched(parent, name);
    if (def.hasCover) image(f.root, "", def.cover);
    f.panel = element(f.root, "Panel", panel);
    image(f.panel, def.sprite);
    if (!def.title.empty()) f.title = label(f.panel, "Title", title, def.title, def.titleLabel);
    if (def.closeButton) {
        ButtonDef b;
        b.sprite = "ui/btn_round_red";
        b.icon = "ui/icon_close";
        f.close = button(f.panel, "BtnClose", close, b);
    }
    return f;
}

Text* UiKit::captionPlate(GameObject* parent, const Place& place, std::string_view text, int size) {
    auto* plate = element(parent, "CaptionPlate", place);
    image(plate, "ui/plate", Palette::white, false);
    return label(plate, "Caption", Place::fill(), text, LabelDef::title(size));
}

// The frame is the one raycast target, so a press on the fill or the knob lands on the object that
// holds the Slider.
engine::Slider* UiKit::slider(GameObject* parent, const std::string& name, const Place& place) {
    auto* o = element(parent, name, place);
    image(o, "ui/bar_frame");
    auto* s = o->addComponent<engine::Slider>();
    auto* fill = stretched(o, "Fill");
    image(fill, "ui/bar_fill", Palette::white, false);
    auto* handle = element(o, "Handle", {{0.f, 0.5f}, {0.5f, 0.5f}, {40.f, 40.f}, {}});
    image(handle, "ui/slider_knob", Palette::white, false);
    s->setFillRect(fill->getComponent<RectTransform>());
    s->setHandleRect(handle->getComponent<RectTransform>());
    return s;
}

// `key` must not be null, since it becomes the returned string when the services, the localization
// or the term is absent.
std::string UiKit::term(const engine::Scene& near, const char* key) {
    const engine::Services* services = near.services();
    if (services && services->localization && services->localization->hasTerm(key))
        return services->localization->get(key);
    return key;
}

std::string UiKit::term(const GameObject* near, const char* key) {
    return near && near->scene() ? term(*near->scene(), key) : std::string(key);
}

std::string UiKit::text(const GameObject* near, const GameText& text) {
    return GameTexts::get(near && near->scene() ? near->scene()->services() : nullptr, text);
}

namespace {
void (*clickPlayer)() = nullptr;
}

// Reads the player at the moment of the click, so buttons built before it was set sound as well.
void UiKit::clickSound() {
    if (clickPlayer) clickPlayer();
}

void UiKit::setClickSound(void (*play)()) { clickPlayer = play; }

// Scales the alpha by `full`: 0.5 on a cover with `full` 0.6 gives 0.3. The colour is read afresh
// on each call, so a tint changed during the animation is kept.
std::function<void(Image&, float)> UiKit::imageAlpha(float full) {
    return [full](Image& i, float a) {
        Color c = i.color();
        c.a = a * full;
        i.setColor(c);
    };
}

std::function<void(Text&, float)> UiKit::textAlpha() {
    return [](Text& t, float a) {
        Color c = t.color();
        c.a = a;
        t.setColor(c);
    };
}

}  // namespace game

#include "app/UiTree.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/ui/UiFocus.h"

namespace app {

namespace {

// The widget the keyboard's focus is on, if any.
const engine::GameObject* g_focused = nullptr;
// The root canvas being walked and how many of its objects came before: with the canvas's
// layer and order, where a widget comes in the drawing (later is on top).
const engine::Canvas* g_canvas = nullptr;
int g_drawIndex = 0;

void walk(const engine::GameObject* o, bool inCanvas, std::ostream& out) {
    if (!o->activeInHierarchy()) return;
    if (!inCanvas) {
        auto* c = o->getComponent<engine::Canvas>();
        inCanvas = c && c->enabled();
        if (inCanvas) {
            g_canvas = c;
            g_drawIndex = 0;
        }
    }
    if (inCanvas) {
        ++g_drawIndex;
        auto* sel = o->getComponent<engine::Selectable>();
        auto* g = o->getComponent<engine::Graphic>();
        if ((sel || g) && o->getComponent<engine::RectTransform>()) {
            std::string text;
            if (auto* t = o->getComponent<engine::Text>()) {
                text = t->text();
            } else if (sel) {
                if (auto* t2 = o->getComponentInChildren<engine::Text>()) text = t2->text();
            }
            auto f = engine::RectTransform::frameOf(o);
            engine::Vec2 a = engine::RectTransform::canvasToScreen(f.matrix.apply(f.rectMin()));
            engine::Vec2 b = engine::RectTransform::canvasToScreen(f.matrix.apply(f.rectMax()));
            // A row scrolled out of its list is not on screen; one partly out shows its visible
            // part, so a click at the middle of it lands.
            const engine::Canvas::Clip clip = engine::Canvas::clipOf(o);
            if (clip.on) {
                const engine::Canvas::Clip box = engine::Canvas::Clip{}.within(f);
                if (!clip.overlaps(box.lo, box.hi)) {
                    for (const auto* ch : o->transform()->children()) walk(ch->gameObject(), inCanvas, out);
                    return;
                }
                const engine::Vec2 lo{std::fmax(box.lo.x, clip.lo.x), std::fmax(box.lo.y, clip.lo.y)};
                const engine::Vec2 hi{std::fmin(box.hi.x, clip.hi.x), std::fmin(box.hi.y, clip.hi.y)};
                a = engine::RectTransform::canvasToScreen(lo);
                b = engine::RectTransform::canvasToScreen(hi);
            }
            nlohmann::ordered_json j;
            j["name"] = o->name();
            j["text"] = text;
            j["x"] = std::round(std::fmin(a.x, b.x) * 10.f) / 10.f;
            j["y"] = std::round(std::fmin(a.y, b.y) * 10.f) / 10.f;
            j["w"] = std::round(std::fabs(b.x - a.x) * 10.f) / 10.f;
            j["h"] = std::round(std::fabs(b.y - a.y) * 10.f) / 10.f;
            j["interactable"] = sel != nullptr && sel->interactable() && sel->enabled();
            if (o == g_focused) j["focused"] = true;
            // Where it comes in the drawing, a label's look and an image's alpha, so tools can
            // measure each label against the picture behind it and tell when a cover dims it.
            j["draw"] = {g_canvas->sortingLayer(), g_canvas->sortingOrder(), g_canvas->id(), g_drawIndex};
            if (auto* i = o->getComponent<engine::Image>(); i && i->enabled())
                j["alpha"] = std::round(i->drawColor().a * 1000.f) / 1000.f;
            if (auto* t = o->getComponent<engine::Text>(); t && t->enabled()) {
                const engine::Color c = t->drawColor();
                j["color"] = {std::lround(c.r * 255.f), std::lround(c.g * 255.f), std::lround(c.b * 255.f),
                              std::round(c.a * 1000.f) / 1000.f};
                j["size"] = t->fontSize();
                j["face"] = t->display() ? "display" : t->bold() ? "bold" : "regular";
                // The caption of a control that is switched off (a contrast rule leaves it out).
                for (const engine::Transform* p = o->transform(); p; p = p->parent())
                    if (auto* s = p->gameObject()->getComponent<engine::Selectable>()) {
                        if (!s->interactable() || !s->enabled()) j["inactive"] = true;
                        break;
                    }
            }
            out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        }
    }
    for (const auto* ch : o->transform()->children()) walk(ch->gameObject(), inCanvas, out);
}

}  // namespace

bool writeUiTree(engine::Runtime& rt, const std::string& path, std::string& error) {
    // "-" is the standard output (the browser's console).
    std::ofstream file;
    if (path != "-") file.open(path, std::ios::binary | std::ios::trunc);
    std::ostream& out = path == "-" ? std::cout : file;
    if (!out) {
        error = "cannot write the UI tree to " + path;
        return false;
    }
    g_focused = nullptr;
    for (engine::Scene* s : {rt.scenes.activeScene(), rt.scenes.persistentScene()}) {
        if (!s) continue;
        for (const auto& o : s->objects())
            if (auto* f = o->getComponent<game::UiFocus>(); f && f->isActiveAndEnabled() && f->focused())
                g_focused = f->focused()->gameObject();
    }
    for (engine::Scene* s : {rt.scenes.activeScene(), rt.scenes.persistentScene()}) {
        if (!s) continue;
        for (const auto& o : s->objects())
            if (!o->transform()->parent()) walk(o.get(), false, out);
    }
    g_focused = nullptr;
    out.flush();
    if (!out) {
        error = "cannot write the UI tree to " + path;
        return false;
    }
    return true;
}

}  // namespace app

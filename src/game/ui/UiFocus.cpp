#include "game/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/ui/UiKit.h"

namespace game {

namespace {

// A widget's rectangle in screen pixels (top-left origin): its centre and size.
struct ScreenRect {
    engine::Vec2 centre, size;
};
ScreenRect screenRect(const engine::GameObject* o) {
    auto f = engine::RectTransform::frameOf(o);
    engine::Vec2 a = engine::RectTransform::canvasToScreen(f.matrix.apply(f.rectMin()));
    engine::Vec2 b = engine::RectTransform::canvasToScreen(f.matrix.apply(f.rectMax()));
    return {{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
}

// The control's rectangle grown round its captions: a caption under a round button stays inside
// the frame instead of under its line.
void growByCaptions(const engine::GameObject* o, engine::Vec2& lo, engine::Vec2& hi) {
    for (const engine::Transform* ch : o->transform()->children()) {
        const engine::GameObject* c = ch->gameObject();
        if (!c->activeSelf()) continue;
        if (auto* t = c->getComponent<engine::Text>(); t && t->enabled() && !t->text().empty()) {
            const ScreenRect r = screenRect(c);
            lo = {std::fmin(lo.x, r.centre.x - r.size.x * 0.5f),
                  std::fmin(lo.y, r.centre.y - r.size.y * 0.5f)};
            hi = {std::fmax(hi.x, r.centre.x + r.size.x * 0.5f),
                  std::fmax(hi.y, r.centre.y + r.size.y * 0.5f)};
        }
        growByCaptions(c, lo, hi);
    }
}

ScreenRect framedRect(const engine::GameObject* o) {
    const ScreenRect r = screenRect(o);
    engine::Vec2 lo = r.centre - r.size * 0.5f, hi = r.centre + r.size * 0.5f;
    growByCaptions(o, lo, hi);
    return {(lo + hi) * 0.5f, hi - lo};
}

bool under(const engine::GameObject* o, const engine::GameObject* root) {
    for (const engine::Transform* t = o->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

constexpr engine::SceneSystemKey kModalsKey{"UiModals"};

}  // namespace

// Every popup of one run. The top one is asked for every frame (the focus, the window's keys),
// and looking at a handful of popups is far cheaper than at every object of the scene. The run's
// persistent scene keeps the list (a scene with no manager keeps its own): it goes after every
// object of the run, so no popup outlives it, and two runs in one process never see each other's
// popups or share their opening count. Should it go first all the same, its popups let go of it.
class UiModal::List final : public engine::SceneSystem {
  public:
    ~List() override {
        for (UiModal* m : all) m->list_ = nullptr;
    }
    void fixedStep(float) override {}

    template <class S>
    static S* keeper(S* s) {
        const engine::SceneManager* m = s->manager();
        return m && m->persistentScene() ? m->persistentScene() : s;
    }
    static List* find(const engine::Scene* s) { return static_cast<List*>(keeper(s)->system(kModalsKey)); }
    static List& of(engine::Scene& s) {
        engine::Scene* k = keeper(&s);
        if (List* l = find(k)) return *l;
        return static_cast<List&>(k->addSystem(kModalsKey, std::make_unique<List>()));
    }

    std::vector<UiModal*> all;
    uint64_t opened = 0;  // the run's popups opened so far: the next one's openedAt is one more
};

UiModal::~UiModal() {
    if (!list_) return;
    auto& all = list_->all;
    if (auto it = std::find(all.begin(), all.end(), this); it != all.end()) all.erase(it);
}

void UiModal::join() {
    if (!list_ && scene()) {
        list_ = &List::of(*scene());
        list_->all.push_back(this);
    }
}

void UiModal::awake() { join(); }

void UiModal::onEnable() {
    join();
    openedAt_ = list_ ? ++list_->opened : 0;
}

UiModal* UiModal::top(const engine::GameObject* anyInScene) {
    return top(anyInScene ? anyInScene->scene() : nullptr);
}

UiModal* UiModal::top(const engine::Scene* scene) {
    if (!scene) return nullptr;
    const List* list = List::find(scene);
    if (!list) return nullptr;
    const engine::Scene* persistent = scene->manager() ? scene->manager()->persistentScene() : nullptr;
    UiModal* best = nullptr;
    for (UiModal* m : list->all) {
        const engine::GameObject* o = m->gameObject();
        if (!o || (o->scene() != scene && o->scene() != persistent) || !o->activeInHierarchy()) continue;
        if (m->enabled() && (!best || m->openedAt() > best->openedAt())) best = m;
    }
    return best;
}

namespace {

// Four bars of `thickness` pixels along the inside of `parent`'s edges: a frame whose lines keep
// their width whatever the size of the control it goes round (a stretched picture thinned them
// to a hairline round the small round buttons).
void edges(engine::GameObject* parent, float inset, float thickness, engine::Color color) {
    auto* box = UiKit::stretched(parent, "Edges");
    box->getComponent<engine::RectTransform>()->stretch(inset, inset, inset, inset);
    struct Edge {
        const char* name;
        engine::Vec2 min, max, pivot, size;
    };
    const Edge all[] = {{"Top", {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, thickness}},
                        {"Bottom", {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, thickness}},
                        {"Left", {0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {thickness, 0.f}},
                        {"Right", {1.f, 0.f}, {1.f, 1.f}, {1.f, 0.5f}, {thickness, 0.f}}};
    for (const Edge& e : all) {
        auto* o = UiKit::element(box, e.name, Place::centred({1.f, 1.f}));
        auto* rt = o->getComponent<engine::RectTransform>();
        rt->setAnchors(e.min, e.max);
        rt->setPivot(e.pivot);
        rt->setSizeDelta(e.size);
        rt->setAnchoredPosition({0.f, 0.f});
        UiKit::image(o, "", color, false);
    }
}

}  // namespace

UiFocus* UiFocus::build(engine::Scene& scene) {
    auto* canvas = UiKit::canvas(scene, "FocusCanvas", "Top", 300);
    auto* ring = UiKit::element(canvas, "FocusFrame", Place::centred({100.f, 100.f}));
    // A gold band between two dark lines: it stands out on the light sky and on the dark panels.
    edges(ring, 0.f, kFrameLine, Palette::focusEdge);
    edges(ring, kFrameLine * 0.25f, kFrameLine * 0.5f, Palette::gold);
    ring->setActive(false);
    auto* f = canvas->addComponent<UiFocus>();
    f->frame = ring->getComponent<engine::RectTransform>();
    return f;
}

void UiFocus::onEnable() {
    if (engine::Input* input = scene()->input()) input->addHandler(this);
}

void UiFocus::onDisable() {
    if (engine::Input* input = scene()->input()) input->removeHandler(this);
}

bool UiFocus::candidate(engine::Selectable* s, const UiModal* modal) const {
    if (!s || !s->isActiveAndEnabled() || !s->interactable()) return false;
    if (!s->gameObject()->getComponent<engine::RectTransform>()) return false;
    if (modal && !under(s->gameObject(), modal->gameObject())) return false;
    if (frame && under(s->gameObject(), frame->gameObject())) return false;
    return true;
}

void UiFocus::collect(std::vector<engine::Selectable*>& out) const {
    out.clear();
    const UiModal* modal = UiModal::top(gameObject());
    auto scan = [&](engine::Scene* s) {
        if (!s) return;
        for (const auto& o : s->objects()) {
            if (!o->activeInHierarchy()) continue;
            auto* sel = o->getComponent<engine::Selectable>();
            if (candidate(sel, modal)) out.push_back(sel);
        }
    };
    scan(scene());
    if (scene()->manager()) scan(scene()->manager()->persistentScene());
}

bool UiFocus::showAmong(std::vector<engine::Selectable*>& all) {
    collect(all);
    visible_ = true;
    if (all.empty()) focused_ = nullptr;
    return !all.empty();
}

engine::Selectable* UiFocus::entry(const std::vector<engine::Selectable*>& all) const {
    if (all.empty()) return nullptr;
    if (const UiModal* m = UiModal::top(gameObject()); m && m->firstFocus)
        if (engine::Selectable* s = m->firstFocus(); s && std::find(all.begin(), all.end(), s) != all.end())
            return s;
    return *std::min_element(all.begin(), all.end(), [](auto* a, auto* b) {
        ScreenRect ra = screenRect(a->gameObject()), rb = screenRect(b->gameObject());
        return ra.centre.y + ra.centre.x * 0.25f < rb.centre.y + rb.centre.x * 0.25f;
    });
}

void UiFocus::move(int dx, int dy) {
    std::vector<engine::Selectable*> all;
    if (!showAmong(all)) return;
    if (std::find(all.begin(), all.end(), focused_) == all.end()) {
        // No focus yet (or it left the screen): start where the screen or its popup says.
        focused_ = entry(all);
        onField_ = false;
        reveal();
        return;
    }
    // A focused slider takes Left and Right for itself.
    if (dy == 0 && dx != 0) {
        if (auto* slider = dynamic_cast<engine::Slider*>(focused_)) {
            const float range = slider->maxValue() - slider->minValue();
            float step = range / 20.f;
            if (slider->wholeNumbers()) step = std::max(1.f, std::round(step));
            if (range > 0.f) {
                slider->setValue(
                    std::clamp(slider->value() + float(dx) * step, slider->minValue(), slider->maxValue()));
                return;
            }
        }
    }
    const ScreenRect from = screenRect(focused_->gameObject());
    // The nearest control in the pressed direction: first one in the same row (or column), then
    // one within 45 degrees of the direction, and only then anything on that side. A tab up in
    // the corner is not to the right of a cell just because it lies a little further right.
    engine::Selectable* best = nullptr;
    int bestTier = 3;
    float bestScore = std::numeric_limits<float>::max();
    const bool horizontal = dx != 0;
    for (auto* s : all) {
        if (s == focused_) continue;
        const ScreenRect to = screenRect(s->gameObject());
        const float ax = to.centre.x - from.centre.x, ay = to.centre.y - from.centre.y;
        const float along = ax * float(dx) + ay * float(dy);
        if (along <= 1.f) continue;
        const float across = std::fabs(horizontal ? ay : ax);
        const float halfAcross =
            horizontal ? (from.size.y + to.size.y) * 0.5f : (from.size.x + to.size.x) * 0.5f;
        const int tier = across < halfAcross ? 0 : across <= along ? 1 : 2;
        const float score = along + across * 2.5f;
        if (tier < bestTier || (tier == bestTier && score < bestScore)) {
            bestTier = tier;
            bestScore = score;
            best = s;
        }
    }
    if (best) focused_ = best;
    reveal();
}

void UiFocus::step(int dir) {
    std::vector<engine::Selectable*> all;
    if (!showAmong(all)) return;
    // Reading order: a widget whose centre lies above the other's by more than half the
    // smaller height comes first; side by side, the left one.
    std::vector<std::pair<ScreenRect, engine::Selectable*>> order;
    for (auto* s : all) order.push_back({screenRect(s->gameObject()), s});
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const float dy = a.first.centre.y - b.first.centre.y;
        if (std::fabs(dy) > 0.5f * std::min(a.first.size.y, b.first.size.y)) return dy < 0.f;
        return a.first.centre.x < b.first.centre.x;
    });
    auto it =
        std::find_if(order.begin(), order.end(), [this](const auto& e) { return e.second == focused_; });
    const int n = int(order.size());
    // With the field in the round, it stands before the first control and after the last.
    const bool withField = field && field->fieldOpen() && !UiModal::top(gameObject());
    int at = 0;
    if (it == order.end() || (withField && onField_)) {
        at = dir >= 0 ? 0 : n - 1;
    } else {
        at = int(it - order.begin()) + (dir >= 0 ? 1 : -1);
        if (withField && (at < 0 || at >= n)) {
            focusField();
            return;
        }
        at = (at % n + n) % n;
    }
    focused_ = order[size_t(at)].second;
    onField_ = false;
    reveal();
}

bool UiFocus::fieldFocused() const {
    return field && onField_ && field->fieldOpen() && !UiModal::top(gameObject());
}

void UiFocus::focusField() {
    if (!field) return;
    onField_ = true;
    focused_ = nullptr;
}

bool UiFocus::fieldKey(const engine::KeyEvent& e) {
    if (e.key == kTab) {
        if (e.down && !field->fieldBusy()) {
            const engine::Input* input = scene()->input();
            const bool shift = input && (input->keyHeld(kLeftShift) || input->keyHeld(kRightShift));
            step(shift ? -1 : 1);
        }
        return true;
    }
    if (e.key == kEscape) return false;
    // The keys are in use: popups that open now take the focus (the frame stays off the field).
    if (e.down) visible_ = true;
    const bool arrow = e.key == kUp || e.key == kDown || e.key == kLeft || e.key == kRight;
    if (e.pad && e.down && arrow && !field->fieldBusy()) {
        // A controller has no Tab: its D-pad leaves the field for the controls (the stick,
        // which aims, brings the focus back).
        move(0, 0);
        return true;
    }
    if (field->fieldKey(e)) return true;
    // Nothing behind the field is pressed or moved by the keys it leaves.
    switch (e.key) {
        case kUp:
        case kDown:
        case kLeft:
        case kRight:
        case kEnter:
        case kPadEnter:
        case kSpace:
            return true;
        default:
            return false;
    }
}

void UiFocus::reveal() {
    if (!focused_) return;
    engine::GameObject* o = focused_->gameObject();
    auto* list = o->getComponentInParent<engine::ScrollView>();
    if (!list || !list->content) return;
    // The whole row the widget sits in, not just the widget.
    engine::GameObject* row = o;
    for (engine::Transform* t = o->transform(); t && t->parent(); t = t->parent())
        if (t->parent() == list->content->transform()) {
            row = t->gameObject();
            break;
        }
    list->ensureVisible(row);
}

void UiFocus::press() {
    std::vector<engine::Selectable*> all;
    collect(all);
    if (std::find(all.begin(), all.end(), focused_) == all.end()) {
        move(0, 0);
        return;
    }
    if (auto* b = dynamic_cast<engine::Button*>(focused_)) b->click();
}

void UiFocus::back() {
    if (UiModal* m = UiModal::top(gameObject())) {
        if (m->close) m->close();
        return;
    }
    if (onBack) onBack();
}

bool UiFocus::onPointer(const engine::PointerEvent& e) {
    if (e.type == engine::PointerEvent::Type::Down) {
        visible_ = false;
        // A player on the pointer who turns to the keys finds them on the field.
        focusField();
    }
    return false;  // the pointer goes on to the canvases
}

bool UiFocus::onKey(const engine::KeyEvent& e) {
    if (fieldFocused()) {
        if (fieldKey(e)) return true;
    }
    if (!e.down) return false;
    switch (e.key) {
        case kUp:
            move(0, -1);
            return true;
        case kDown:
            move(0, 1);
            return true;
        case kLeft:
            move(-1, 0);
            return true;
        case kRight:
            move(1, 0);
            return true;
        case kEnter:
        case kPadEnter:
        case kSpace:
            visible_ = true;
            press();
            return true;
        case kTab: {
            const engine::Input* input = scene()->input();
            const bool shift = input && (input->keyHeld(kLeftShift) || input->keyHeld(kRightShift));
            step(shift ? -1 : 1);
            return true;
        }
        case kEscape:
            back();
            return true;
        default:
            return false;
    }
}

void UiFocus::follow(const std::vector<engine::Selectable*>& all) {
    const UiModal* top = UiModal::top(gameObject());
    const uint64_t at = top ? top->openedAt() : 0;
    if (!synced_) {  // the keys are back: follow from the screen as it is
        synced_ = true;
        modalAt_ = at;
        before_.clear();
        return;
    }
    if (at == modalAt_) return;
    auto onShow = [&](engine::Selectable* s) {
        return s && std::find(all.begin(), all.end(), s) != all.end();
    };
    // The popups opened after the top one have closed: the focus goes back where the earliest of
    // them took it from.
    engine::Selectable* back = nullptr;
    bool closed = false;
    while (!before_.empty() && before_.back().first > at) {
        back = before_.back().second;
        before_.pop_back();
        closed = true;
    }
    const bool opened = at != 0 && (before_.empty() || before_.back().first != at);
    if (opened) before_.emplace_back(at, closed ? back : focused_);
    modalAt_ = at;
    if (opened) {
        focused_ = nullptr;
        move(0, 0);  // the popup's first control
    } else if (!onShow(focused_)) {
        focused_ = onShow(back) ? back : nullptr;
        if (!focused_) move(0, 0);
    }
}

void UiFocus::update() {
    if (!frame) return;
    if (field) {
        // The field takes the focus back whenever its battle starts again and whenever the last
        // popup over it closes.
        const UiModal* top = UiModal::top(gameObject());
        const uint64_t at = top ? top->openedAt() : 0;
        const bool open = field->fieldOpen();
        if ((open && !fieldWasOpen_) || (at == 0 && fieldModalAt_ != 0)) {
            if (visible_) {
                collect(onShow_);
                follow(onShow_);
            }
            focusField();
        }
        fieldWasOpen_ = open;
        fieldModalAt_ = at;
    }
    engine::GameObject* ring = frame->gameObject();
    if (!visible_) {
        // The pointer is in use: popups are not followed until the keys come back.
        synced_ = false;
        if (ring->activeSelf()) ring->setActive(false);
        return;
    }
    collect(onShow_);
    follow(onShow_);
    const bool show = focused_ && std::find(onShow_.begin(), onShow_.end(), focused_) != onShow_.end();
    if (!show) {
        if (ring->activeSelf()) ring->setActive(false);
        return;
    }
    const ScreenRect r = framedRect(focused_->gameObject());
    // The frame's canvas spans the field: its anchored position is the centre in y-up pixels.
    const engine::Vec2 c = engine::RectTransform::screenToCanvas(r.centre);
    frame->setAnchors({0.f, 0.f}, {0.f, 0.f});
    // The frame goes round the control, its lines outside the control's own edge.
    frame->setSizeDelta(
        {r.size.x + 2.f * (kFrameLine + kFrameGap), r.size.y + 2.f * (kFrameLine + kFrameGap)});
    frame->setAnchoredPosition(c);
    if (!ring->activeSelf()) ring->setActive(true);
}

}  // namespace game

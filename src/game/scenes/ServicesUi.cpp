#include "game/scenes/ServicesUi.h"

#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/actors/AutoDisable.h"
#include "game/services/AdOverlay.h"
#include "game/services/NotificationPopup.h"
#include "game/services/ProfilingLog.h"
#include "game/services/Setting.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

const Color kDim{0.f, 0.f, 0.f, 0.6f};
const Color kInk = Color::rgb255(74, 46, 28);  // text on the light panels
const Vec2 kCentre{0.5f, 0.5f};

std::string term(const char* key) {
    auto* rt = engine::Runtime::current();
    if (rt && rt->services.localization && rt->services.localization->hasTerm(key))
        return rt->services.localization->get(key);
    return key;
}

// A UI element of `size` whose pivot sits `pos` pixels from its anchor point.
GameObject* element(GameObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos = {},
                    Vec2 pivot = kCentre) {
    auto* o = parent->scene()->createObject(name, parent);
    auto* r = o->addComponent<RectTransform>(anchor, anchor, pivot, size);
    r->setAnchoredPosition(pos);
    return o;
}

// A UI element filling its parent.
GameObject* stretched(GameObject* parent, const char* name) {
    auto* o = parent->scene()->createObject(name, parent);
    o->addComponent<RectTransform>()->stretch();
    return o;
}

Image* image(GameObject* o, std::string_view key, Color c = Color::white(), bool raycast = true) {
    auto* i = key.empty() ? o->addComponent<Image>() : o->addComponent<Image>(key);
    i->setColor(c);
    i->setRaycastTarget(raycast);
    return i;
}

// Light text with a shadow, for buttons and dark covers.
Text* label(GameObject* o, const std::string& s, int size, bool bold = false) {
    auto* t = o->addComponent<Text>(s, size);
    t->setBold(bold);
    t->setShadow(true);
    return t;
}

// Dark text, for the light panels.
Text* ink(GameObject* o, const std::string& s, int size, bool bold = false) {
    auto* t = o->addComponent<Text>(s, size);
    t->setBold(bold);
    t->setColor(kInk);
    return t;
}

Text* labelIn(GameObject* parent, const char* name, const std::string& s, int size, bool bold = false) {
    return label(stretched(parent, name), s, size, bold);
}

engine::Button* button(GameObject* parent, const char* name, std::string_view sprite, Vec2 size, Vec2 pos,
                       const std::string& caption) {
    auto* o = element(parent, name, kCentre, size, pos);
    image(o, sprite);
    auto* b = o->addComponent<engine::Button>();
    if (!caption.empty()) labelIn(o, "Label", caption, 30, true);
    return b;
}

void clickSound() {
    if (SoundManager::ins) SoundManager::ins->play_audioClick();
}

// Keys the alpha of an object's image (and optionally of its label child).
std::function<void(Image&, float)> imageAlpha(float full = 1.f) {
    return [full](Image& i, float a) {
        Color c = i.color();
        c.a = a * full;
        i.setColor(c);
    };
}
std::function<void(Text&, float)> textAlpha() {
    return [](Text& t, float a) {
        Color c = t.color();
        c.a = a;
        t.setColor(c);
    };
}

engine::Slider* slider(GameObject* parent, const char* name, Vec2 pos) {
    auto* o = element(parent, name, kCentre, {300, 26}, pos);
    image(o, "ui/bar_frame");
    auto* s = o->addComponent<engine::Slider>();
    auto* fill = stretched(o, "Fill");
    image(fill, "ui/bar_fill", Color::white(), false);
    auto* handle = element(o, "Handle", {0.f, 0.5f}, {40, 40});
    image(handle, "ui/slider_knob", Color::white(), false);
    s->setFillRect(fill->getComponent<RectTransform>());
    s->setHandleRect(handle->getComponent<RectTransform>());
    return s;
}

// Sits on the dialog's second button: while it shows, the confirm button stands at its side,
// and alone the confirm button moves to the middle.
class PairedButtonLayout : public engine::Component {
  public:
    RectTransform* confirm = nullptr;
    float pairedX = 0.f;

  protected:
    void onEnable() override { place(pairedX); }
    void onDisable() override { place(0.f); }
    bool wantsUpdate() const override { return false; }

  private:
    void place(float x) {
        if (confirm) confirm->setAnchoredPosition({x, confirm->anchoredPosition().y});
    }
};

}  // namespace

GameObject* ServicesUi::createCanvas(engine::Scene& scene, const std::string& name, std::string_view layer,
                                     int order) {
    auto* o = scene.createObject(name);
    o->setActive(false);
    auto* c = o->addComponent<engine::Canvas>();
    c->setSortingLayerName(layer);
    c->setSortingOrder(order);
    o->setActive(true);
    return o;
}

NotificationPopup* ServicesUi::buildNotificationPopup(engine::Scene& scene) {
    auto* root = createCanvas(scene, "NotificationPopup", "Popup", 100);
    root->setActive(false);

    // The dialog: a dim cover that keeps the pointer from what lies below, and the panel.
    auto* dialog = stretched(root, "Dialog");
    image(dialog, "", kDim);
    auto* panel = element(dialog, "Panel", kCentre, {660, 360});
    image(panel, "ui/panel");
    auto* content = element(panel, "Content", kCentre, {580, 190}, {0, 55});
    auto* txtContent = ink(content, "", 30);
    txtContent->setWrap(true);
    // Alone in the middle; PairedButtonLayout moves it aside while the second button shows.
    auto* btnOk = button(panel, "BtnOk", "ui/btn_green", {220, 76}, {0, -110}, term("_OK"));
    auto* btnClose = button(panel, "BtnClose", "ui/btn_red", {220, 76}, {130, -110}, term("_CANCEL"));
    auto* layout = btnClose->gameObject()->addComponent<PairedButtonLayout>();
    layout->confirm = btnOk->gameObject()->getComponent<RectTransform>();
    layout->pairedX = -130.f;
    dialog->setActive(false);

    // The toast: a line near the bottom that pops in, stays, fades and hides itself.
    auto* toast = element(root, "Toast", {0.5f, 0.18f}, {780, 84});
    image(toast, "ui/toast", Color::white(), false);
    auto* txtToast = labelIn(toast, "Text", "", 28);
    auto* toastAnim = toast->addComponent<engine::Animator>();
    {
        engine::AnimationClip clip("toastAnim", kToastSeconds, false);
        clip.track("", engine::Prop::Scale).key(0.f, 0.8f).key(0.15f, 1.f);
        clip.track<Image>("", imageAlpha())
            .key(0.f, 0.f)
            .key(0.15f, 1.f)
            .key(kToastSeconds - 0.4f, 1.f)
            .key(kToastSeconds, 0.f);
        clip.track<Text>("Text", textAlpha())
            .key(0.f, 0.f)
            .key(0.15f, 1.f)
            .key(kToastSeconds - 0.4f, 1.f)
            .key(kToastSeconds, 0.f);
        clip.event(kToastSeconds, [toast] { toast->setActive(false); });
        toastAnim->addClip(std::move(clip));
    }
    toast->setActive(false);

    // The gift panel: closed by its button, or by itself after a few seconds.
    auto* gift = stretched(root, "GiftSuccess");
    image(gift, "", kDim);
    auto* giftPanel = element(gift, "Panel", kCentre, {500, 400});
    image(giftPanel, "ui/panel");
    auto* title = element(giftPanel, "Title", kCentre, {440, 60}, {0, 140});
    ink(title, term("YOU_RECEIVE"), 34, true);
    auto* pic = element(giftPanel, "Image", kCentre, {150, 150}, {0, 25});
    auto* imgGift = image(pic, "ui/icon_coin", Color::white(), false);
    imgGift->setPreserveAspect(true);
    auto* amount = element(giftPanel, "Amount", kCentre, {400, 56}, {0, -75});
    auto* txtGift = ink(amount, "", 40, true);
    auto* btnGift = button(giftPanel, "BtnOk", "ui/btn_green", {200, 72}, {0, -150}, term("_OK"));
    btnGift->onClick.addListener([gift] {
        gift->setActive(false);
        clickSound();
    });
    gift->addComponent<AutoDisable>()->timeLife = kGiftSeconds;
    gift->setActive(false);

    // The dialog's animator, on the popup's own object.
    auto* animator = root->addComponent<engine::Animator>();
    {
        engine::AnimationClip open("notificationOpen", 0.2f, false);
        open.track("Dialog/Panel", engine::Prop::Scale).key(0.f, 0.7f).key(0.2f, 1.f);
        open.track<Image>("Dialog", imageAlpha(kDim.a)).key(0.f, 0.f).key(0.2f, 1.f);
        animator->addClip(std::move(open));
        engine::AnimationClip close("notificationClose", NotificationPopup::kCloseSeconds, false);
        close.track("Dialog/Panel", engine::Prop::Scale).key(0.f, 1.f).key(0.25f, 0.6f);
        close.track<Image>("Dialog", imageAlpha(kDim.a))
            .key(0.f, 1.f)
            .key(NotificationPopup::kCloseSeconds, 0.f);
        animator->addClip(std::move(close));
    }

    auto* popup = root->addComponent<NotificationPopup>();
    popup->txtContent = txtContent;
    popup->parrent = dialog;
    popup->btnOk = btnOk;
    popup->btnClose = btnClose;
    popup->toastAnim = toastAnim;
    popup->txtToast = txtToast;
    popup->imgGift = imgGift;
    popup->txtGift = txtGift;
    popup->notifyGiftSuccess = gift;
    root->setActive(true);
    return popup;
}

GameObject* ServicesUi::buildFade(GameObject* parent) {
    auto* fade = stretched(parent, "Fade");
    fade->setActive(false);
    image(fade, "", Color::black(), false);  // a flash, never in the pointer's way
    auto* anim = fade->addComponent<engine::Animator>();
    engine::AnimationClip clip("fade", 0.3f, false);
    clip.track<Image>("", imageAlpha()).key(0.f, 0.45f).key(0.3f, 0.f);
    clip.event(0.3f, [fade] { fade->setActive(false); });
    anim->addClip(std::move(clip));
    anim->setDefaultState("fade");  // replays on every activation
    return fade;
}

Setting* ServicesUi::buildSettingPopup(GameObject* parent, GameObject* fade) {
    auto* root = stretched(parent, "Setting");
    root->setActive(false);
    image(root, "", kDim);
    auto* panel = element(root, "Panel", kCentre, {620, 460});
    image(panel, "ui/panel");
    auto* title = element(panel, "Title", kCentre, {500, 60}, {0, 180});
    ink(title, term("_SETTING"), 38, true);

    auto row = [&](const char* name, std::string_view icon, const char* caption, float y) {
        auto* ic = element(panel, name, kCentre, {56, 56}, {-240, y});
        image(ic, icon, Color::white(), false);
        auto* cap = element(panel, "Caption", kCentre, {150, 50}, {-130, y});
        ink(cap, term(caption), 28);
    };
    row("IconMusic", "ui/icon_music", "_MUSIC", 85);
    auto* music = slider(panel, "MusicSlider", {120, 85});
    row("IconSound", "ui/icon_sound", "_SOUND", -5);
    auto* sound = slider(panel, "SoundSlider", {120, -5});
    row("IconVibrate", "ui/icon_vibrate", "_vibrate", -95);
    auto* vib = button(panel, "BtnVibrate", "ui/cell", {64, 64}, {0, -95}, "");
    auto* tick = element(vib->gameObject(), "Tick", kCentre, {52, 52});
    image(tick, "ui/icon_tick", Color::white(), false);

    auto* close = button(panel, "BtnClose", "ui/btn_round_red", {72, 72}, {280, 200}, "");
    image(element(close->gameObject(), "Icon", kCentre, {40, 40}), "ui/icon_close", Color::white(), false);

    auto* s = root->addComponent<Setting>();
    s->fade = fade;
    s->musicSlider = music;
    s->soundSlider = sound;
    s->imgTick = tick;
    music->onValueChanged.addListener([s](float) { s->sliderMusicDrag(); });
    sound->onValueChanged.addListener([s](float) { s->sliderSoundDrag(); });
    vib->onClick.addListener([s] { s->btn_vibrate(); });
    close->onClick.addListener([s] { s->onClose(); });
    return s;
}

AdOverlay* ServicesUi::buildAdOverlay(engine::Scene& scene, AdPlayer& player) {
    auto* root = createCanvas(scene, "AdOverlay", "Top", 100);
    root->setActive(false);
    auto* screen = stretched(root, "Screen");
    image(screen, "", Color::rgb255(16, 18, 32));  // covers and takes every press
    auto* icon = element(screen, "Icon", kCentre, {160, 160}, {0, 80});
    image(icon, "ui/icon_video", Color::white(), false);
    auto* title = element(screen, "Title", kCentre, {900, 70}, {0, 220});
    auto* txtTitle = label(title, "", 44, true);
    auto* count = element(screen, "Countdown", kCentre, {1000, 60}, {0, -60});
    auto* txtCountdown = label(count, "", 32);
    auto* close = element(screen, "BtnClose", {1.f, 1.f}, {84, 84}, {-60, -60});
    image(close, "ui/btn_round_grey");
    image(element(close, "Icon", kCentre, {44, 44}), "ui/icon_close", Color::white(), false);
    auto* btnClose = close->addComponent<engine::Button>();
    screen->setActive(false);

    auto* o = root->addComponent<AdOverlay>();
    o->player = &player;
    o->screen = screen;
    o->txtTitle = txtTitle;
    o->txtCountdown = txtCountdown;
    o->btnClose = btnClose;
    root->setActive(true);
    return o;
}

ProfilingLog* ServicesUi::buildProfilingLog(engine::Scene& scene) {
    auto* root = createCanvas(scene, "ProfilingLog", "Top", 200);
    root->setActive(false);
    // Below the coin counters of the screens' top-left corner.
    auto* panel = element(root, "Lines", {0.f, 1.f}, {240, 96}, {8, -80}, {0.f, 1.f});
    image(panel, "", {0.f, 0.f, 0.f, 0.55f}, false);  // readable, never in the pointer's way
    auto line = [&](const char* name, float y) {
        auto* o = element(panel, name, {0.f, 1.f}, {224, 28}, {10, y}, {0.f, 1.f});
        auto* t = label(o, "", 20);
        t->setAlignment(Text::Alignment::MiddleLeft);
        return t;
    };
    auto* fps = line("Fps", -4);
    auto* cpu = line("Cpu", -34);
    auto* ram = line("Ram", -64);
    panel->setActive(false);

    auto* p = root->addComponent<ProfilingLog>();
    p->m_Text = fps;
    p->txtCpu = cpu;
    p->txtRam = ram;
    p->panel = panel;
    root->setActive(true);
    return p;
}

}  // namespace game

#include "game/scenes/ServicesUi.h"

#include <functional>

#include "engine/anim.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/actors/AutoDisable.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdSimulation.h"
#include "game/services/NotificationPopup.h"
#include "game/services/ProfilingLog.h"
#include "game/services/Setting.h"
#include "game/services/SoundManager.h"
#include "game/ui/UiFocus.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLayout.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;

constexpr const char* kLayout = "services.json";

Place at(const char* name) { return UiLayout::at(kLayout, name); }

// `row`'s vertical position with `column`'s size and horizontal position.
Place cell(const char* row, const char* column) {
    // Everything but the y comes from the column, so one column entry serves several rows. With a
    // column at (200, 0) and a row at (-40, 90), the result sits at (200, 90) with the column's
    // size.
    Place p = at(column);
    p.pos.y = at(row).pos.y;
    return p;
}

// Sits on the dialog's second button: while it shows, the confirm button stands at its side,
// and alone the confirm button moves to the middle.
class PairedButtonLayout : public engine::Component {
  public:
    // Borrowed, not owned. It is filled in after the component is added, which is why place()
    // accepts null.
    RectTransform* confirm = nullptr;
    // The confirm button's x while both buttons show; the builder sets it to mirror the cancel
    // button.
    float pairedX = 0.f;

  protected:
    void onEnable() override { place(pairedX); }
    void onDisable() override { place(0.f); }
    // The button moves only when this object is switched on or off, so there is nothing to do per
    // frame.
    bool wantsUpdate() const override { return false; }

  private:
    void place(float x) {
        // Only x changes; the y the layout file gave the confirm button is kept.
        if (confirm) confirm->setAnchoredPosition({x, confirm->anchoredPosition().y});
    }
};

}  // namespace

GameObject* ServicesUi::createCanvas(engine::Scene& scene, const std::string& name, std::string_view layer,
                                     int order) {
    return UiKit::canvas(scene, name, layer, order);
}

NotificationPopup* ServicesUi::buildNotificationPopup(engine::Scene& scene) {
    auto* root = UiKit::canvas(scene, "NotificationPopup", "Popup", 100);
    root->setActive(false);
    // Popups run on the UI clock: a paused or slowed battle does not hold a dialog half open.
    root->setTimeMode(engine::TimeMode::Ui);

    // The dialog: a dim cover that keeps the pointer from what lies below, and the panel.
    PopupFrame dialogFrame = UiKit::popupFrame(root, "Dialog", at("Dialog.Panel"), PanelDef{});
    GameObject* dialog = dialogFrame.root;
    GameObject* panel = dialogFrame.panel;
    auto* txtContent =
        UiKit::label(panel, "Content", at("Dialog.Content"), "", LabelDef::inkTitle(30).wrapped());
    // Alone in the middle; PairedButtonLayout moves it aside while the second button shows.
    auto* btnOk = UiKit::button(panel, "BtnOk", at("Dialog.Ok"),
                                ButtonDef::captioned("ui/btn_green", UiKit::term(panel, "_OK")));
    const Place cancelPlace = at("Dialog.Cancel");
    auto* btnClose = UiKit::button(panel, "BtnClose", cancelPlace,
                                   ButtonDef::captioned("ui/btn_red", UiKit::term(panel, "_CANCEL")));
    auto* layout = btnClose->gameObject()->addComponent<PairedButtonLayout>();
    layout->confirm = btnOk->gameObject()->getComponent<RectTransform>();
    layout->pairedX = -cancelPlace.pos.x;
    dialog->setActive(false);

    // The toast: a line near the bottom that pops in, stays, fades and hides itself.
    auto* toast = UiKit::element(root, "Toast", at("Toast"));
    UiKit::image(toast, "ui/toast", Palette::white, false);
    auto* txtToast = UiKit::label(UiKit::stretched(toast, "Text"), "", LabelDef::body(28));
    auto* toastAnim = toast->addComponent<engine::Animator>();
    {
        engine::AnimationClip clip("toastAnim", kToastSeconds, false);
        clip.track("", engine::Prop::Scale).key(0.f, 0.8f).key(0.15f, 1.f);
        clip.track<Image>("", UiKit::imageAlpha())
            .key(0.f, 0.f)
            .key(0.15f, 1.f)
            .key(kToastSeconds - 0.4f, 1.f)
            .key(kToastSeconds, 0.f);
        clip.track<Text>("Text", UiKit::textAlpha())
            .key(0.f, 0.f)
            .key(0.15f, 1.f)
            .key(kToastSeconds - 0.4f, 1.f)
            .key(kToastSeconds, 0.f);
        clip.event(kToastSeconds, [toast] { toast->setActive(false); });
        toastAnim->addClip(std::move(clip));
    }
    toast->setActive(false);

    // The gift panel: closed by its button, or by itself after a few seconds.
    PanelDef giftDef;
    giftDef.title = UiKit::term(scene, "YOU_RECEIVE");
    giftDef.titleLabel = LabelDef::inkTitle(34);
    PopupFrame giftFrame =
        UiKit::popupFrame(root, "GiftSuccess", at("Gift.Panel"), giftDef, at("Gift.Title"));
    GameObject* gift = giftFrame.root;
    auto* pic = UiKit::element(giftFrame.panel, "Image", at("Gift.Image"));
    auto* imgGift = UiKit::image(pic, "ui/icon_coin", Palette::white, false);
    imgGift->setPreserveAspect(true);
    auto* txtGift = UiKit::label(giftFrame.panel, "Amount", at("Gift.Amount"), "", LabelDef::inkTitle(40));
    auto* btnGift = UiKit::button(giftFrame.panel, "BtnOk", at("Gift.Ok"),
                                  ButtonDef::captioned("ui/btn_green", UiKit::term(giftFrame.panel, "_OK")));
    btnGift->onClick.addListener([gift] {
        gift->setActive(false);
        UiKit::clickSound();
    });
    gift->addComponent<AutoDisable>()->timeLife = kGiftSeconds;
    gift->setActive(false);

    // The dialog's animator, on the popup's own object.
    auto* animator = root->addComponent<engine::Animator>();
    {
        engine::AnimationClip open("notificationOpen", 0.2f, false);
        open.track("Dialog/Panel", engine::Prop::Scale).key(0.f, 0.7f).key(0.2f, 1.f);
        open.track<Image>("Dialog", UiKit::imageAlpha(Palette::dim.a)).key(0.f, 0.f).key(0.2f, 1.f);
        animator->addClip(std::move(open));
        engine::AnimationClip close("notificationClose", NotificationPopup::kCloseSeconds, false);
        close.track("Dialog/Panel", engine::Prop::Scale).key(0.f, 1.f).key(0.25f, 0.6f);
        close.track<Image>("Dialog", UiKit::imageAlpha(Palette::dim.a))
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
    // Escape (or B) closes the dialog or the gift panel like their buttons; the focus stays in them.
    dialog->addComponent<UiModal>()->close = [popup] { popup->btnOnClose(); };
    gift->addComponent<UiModal>()->close = [gift] {
        gift->setActive(false);
        UiKit::clickSound();
    };
    root->setActive(true);
    return popup;
}

// A short black flash over the parent: alpha starts at 0.45, reaches 0 after 0.3 s, and the clip's
// event then switches the object off. Activating it again is all a caller does to replay it.
GameObject* ServicesUi::buildFade(GameObject* parent) {
    auto* fade = UiKit::stretched(parent, "Fade");
    fade->setActive(false);
    fade->setTimeMode(engine::TimeMode::Ui);
    UiKit::image(fade, "", engine::Color::black(), false);  // a flash, never in the pointer's way
    auto* anim = fade->addComponent<engine::Animator>();
    engine::AnimationClip clip("fade", 0.3f, false);
    clip.track<Image>("", UiKit::imageAlpha()).key(0.f, 0.45f).key(0.3f, 0.f);
    clip.event(0.3f, [fade] { fade->setActive(false); });
    anim->addClip(std::move(clip));
    anim->setDefaultState("fade");  // replays on every activation
    return fade;
}

Setting* ServicesUi::buildSettingPopup(GameObject* parent, GameObject* fade) {
    PanelDef def;
    def.title = UiKit::term(parent, "_SETTING");
    def.closeButton = true;
    PopupFrame frame = UiKit::popupFrame(parent, "Setting", at("Setting.Panel"), def, at("Setting.Title"),
                                         at("Setting.Close"));
    GameObject* root = frame.root;
    GameObject* panel = frame.panel;
    root->setActive(false);
    root->setTimeMode(engine::TimeMode::Ui);

    auto row = [&](const char* name, const char* rowName, std::string_view icon, const char* caption) {
        UiKit::image(UiKit::element(panel, name, cell(rowName, "Setting.IconColumn")), icon, Palette::white,
                     false);
        UiKit::label(panel, "Caption", cell(rowName, "Setting.CaptionColumn"), UiKit::term(panel, caption),
                     LabelDef::ink(28));
    };
    row("IconMusic", "Setting.Music", "ui/icon_music", "_MUSIC");
    auto* music = UiKit::slider(panel, "MusicSlider", cell("Setting.Music", "Setting.Slider"));
    row("IconSound", "Setting.Sound", "ui/icon_sound", "_SOUND");
    auto* sound = UiKit::slider(panel, "SoundSlider", cell("Setting.Sound", "Setting.Slider"));
    row("IconVibrate", "Setting.Vibrate", "ui/icon_vibrate", "_vibrate");
    ButtonDef toggle;
    toggle.sprite = "ui/cell";
    auto* vib = UiKit::button(panel, "BtnVibrate", cell("Setting.Vibrate", "Setting.Toggle"), toggle);
    auto* tick = UiKit::element(vib->gameObject(), "Tick", at("Setting.Tick"));
    UiKit::image(tick, "ui/icon_tick", Palette::white, false);

    auto* s = root->addComponent<Setting>();
    s->fade = fade;
    s->musicSlider = music;
    s->soundSlider = sound;
    s->imgTick = tick;
    music->onValueChanged.addListener([s](float) { s->sliderMusicDrag(); });
    sound->onValueChanged.addListener([s](float) { s->sliderSoundDrag(); });
    vib->onClick.addListener([s] { s->btn_vibrate(); });
    frame.close->onClick.addListener([s] { s->onClose(); });
    // The keys stay inside while it shows; Escape is its close button, with whatever a scene
    // adds to that button (the battle saves the volumes).
    auto* modal = root->addComponent<UiModal>();
    modal->close = [close = frame.close] { close->click(); };
    // The keys open on the music slider, not on the close button: a first Enter must not leave.
    modal->firstFocus = [music]() -> engine::Selectable* { return music; };
    return s;
}

// Builds the ad screen on a canvas that stays active while its "Screen" child starts hidden, so
// the AdOverlay component is live before anything is shown. The player is kept by address and must
// outlive the overlay.
AdOverlay* ServicesUi::buildAdOverlay(engine::Scene& scene, AdPlayer& player) {
    auto* root = UiKit::canvas(scene, "AdOverlay", "Top", 100);
    root->setActive(false);
    root->setTimeMode(engine::TimeMode::Ui);
    PanelDef def;
    def.cover = Palette::night;  // covers and takes every press
    auto* screen = UiKit::stretched(root, "Screen");
    UiKit::image(screen, "", def.cover);
    UiKit::image(UiKit::element(screen, "Icon", at("Ad.Icon")), "ui/icon_video", Palette::white, false);
    auto* txtTitle = UiKit::label(screen, "Title", at("Ad.Title"), "", LabelDef::title(44));
    auto* txtCountdown = UiKit::label(screen, "Countdown", at("Ad.Countdown"), "", LabelDef::body(32));
    ButtonDef closeDef;
    closeDef.sprite = "ui/btn_round_grey";
    closeDef.icon = "ui/icon_close";
    closeDef.iconSize = {44.f, 44.f};
    auto* btnClose = UiKit::button(screen, "BtnClose", at("Ad.Close"), closeDef);
    // While it plays the keys stay on it; Escape closes it as its button does.
    screen->addComponent<UiModal>()->close = [btnClose] { btnClose->click(); };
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

// With a null simulation no ad overlay is built, while the profiling lines are built either way.
// The overlay's pointer is not kept here; only the ProfilingLog is returned.
ProfilingLog* ServicesUi::buildServiceScreens(engine::Scene& persistent, AdSimulation* simulation) {
    if (simulation) buildAdOverlay(persistent, simulation->player);
    return buildProfilingLog(persistent);
}

ProfilingLog* ServicesUi::buildProfilingLog(engine::Scene& scene) {
    // The same layer as the ad overlay but a higher order, 200 against 100.
    auto* root = UiKit::canvas(scene, "ProfilingLog", "Top", 200);
    root->setActive(false);
    // Below the coin counters of the screens' top-left corner.
    auto* panel = UiKit::element(root, "Lines", at("Profiling.Lines"));
    UiKit::image(panel, "", Palette::overlay, false);  // readable, never in the pointer's way
    const Place first = at("Profiling.Line");
    auto line = [&](const char* name, int i) {
        Place p = first;
        // Lines stack downwards from the first one, a line's height plus 2 apart: with a height of
        // 24, the three sit 0, 26 and 52 below the layout's position.
        p.pos.y -= float(i) * (first.size.y + 2.f);
        return UiKit::label(panel, name, p, "", LabelDef::body(20).aligned(Text::Alignment::MiddleLeft));
    };
    auto* fps = line("Fps", 0);
    auto* cpu = line("Cpu", 1);
    auto* ram = line("Ram", 2);
    // Only the panel stays hidden; the component sits on the root, which is switched on below, and
    // gets the panel's pointer.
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

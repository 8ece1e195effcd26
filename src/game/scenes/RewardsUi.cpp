/*
 * Builds the reward popups (daily gift, lucky wheel, achievements, rating prompt, boss reward,
 * video ladder) from the layout in rewards.json and connects their buttons to the components that
 * run them. Each builder makes a popup frame, turns its root off, adds and fills the component on
 * that root, and returns it, so opening a popup is just activating its object. buildBattle puts
 * together the battle's set with its focus and modal keys, and its result is what hideUnderPopups
 * takes to keep the result panel out of sight. installHome registers one extension that hangs the
 * home popups, their menu buttons and the shop's gem cards on the places the home scene left
 * empty. The popups call their components through raw pointers captured in listeners, so component
 * and button have to live in the same scene.
 */
#include "game/scenes/RewardsUi.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/actors/AutoDisable.h"
#include "game/battle/BattlePause.h"
#include "game/core/BattleWallet.h"
#include "game/data/DataHolder.h"
#include "game/data/FormatCoin.h"
#include "game/data/TermKeys.h"
#include "game/rewards/AchieCell.h"
#include "game/rewards/AchievementPopup.h"
#include "game/rewards/ButtonBetLucky.h"
#include "game/rewards/CellDailyGift.h"
#include "game/rewards/DailyGift.h"
#include "game/rewards/GiftCalendar.h"
#include "game/rewards/RateUs.h"
#include "game/rewards/RedNodeControl.h"
#include "game/rewards/RewardPopup.h"
#include "game/rewards/RewardRules.h"
#include "game/rewards/Spin.h"
#include "game/rewards/VideoRewardPopup.h"
#include "game/scenes/HomeScene.h"
#include "game/services/NotificationPopup.h"
#include "game/ui/UiFocus.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLayout.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;

// Names such as "Daily.Panel" below are entries of rewards.json. Only the gem cards at the end of
// the file read shops.json instead.
Place at(const char* name) { return UiLayout::at("rewards.json", name); }

// The place `name` moved `n` steps of `step` (a layout entry whose pos is the step).
Place stepped(const char* name, const char* step, int n) {
    // Works on a copy, and only the position changes; size and the rest stay those of `name`. An
    // entry at (10, 20) with a step of (100, 0) gives (310, 20) for n = 3, and n = 0 gives the
    // entry itself.
    Place p = at(name);
    const Vec2 d = at(step).pos;
    p.pos = {p.pos.x + d.x * float(n), p.pos.y + d.y * float(n)};
    return p;
}

// Keeps the sprite's proportions inside its place, so an icon is not distorted when the layout box
// has another shape.
Image* picture(GameObject* parent, const char* name, const Place& place, std::string_view key) {
    auto* img = UiKit::image(UiKit::element(parent, name, place), key, Palette::white, false);
    img->setPreserveAspect(true);
    return img;
}

// The dot is only drawn here. The caller hands the returned object to the component that holds it
// as its redNode: a badge, a day cell or an achievement row.
GameObject* dot(GameObject* parent, const char* place) {
    auto* o = UiKit::element(parent, "RedDot", at(place));
    UiKit::image(o, "ui/icon_red_dot", Palette::white, false);
    return o;
}

// A soft pulse on a cell that is ready to collect, and the pop of a wheel cell that won.
engine::AnimationClip pulse(const char* name, float seconds, float from, float to, bool loop) {
    // The clip ends at the value it began with, so a loop has no jump and a single run leaves the
    // object at its base size. With 1.2 s, 1 and 1.05 it grows until 0.6 s and is back at 1 at 1.2
    // s.
    engine::AnimationClip clip(name, seconds, loop);
    clip.track("", engine::Prop::Scale).key(0.f, from).key(seconds * 0.5f, to).key(seconds, from);
    return clip;
}

std::string term(const GameObject* near, const char* key) { return UiKit::term(near, key); }
// A localized line with its "{n}" replaced by the number.
std::string withNumber(std::string text, int n) {
    // Replaces the first "{n}" only (3 is its length), and returns a text without one unchanged.
    // "Up to {n} gems" with 20 becomes "Up to 20 gems".
    if (auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

// A battle popup runs on the UI clock; the battle's pause holds the battle while it shows.
void coverBattle(GameObject* root) { root->setTimeMode(engine::TimeMode::Ui); }

// Opens `target` once `waitFor` is hidden, then hides itself: the rating prompt after a claim
// waits for the coins' panel the claim showed, so the two never stand one over the other (the
// prompt, opened last, would have the keys while the panel hides it).
class OpenWhenClear : public engine::Component {
  public:
    // What to open after the wait. When null nothing opens, but this object still hides itself.
    GameObject* target = nullptr;
    // Null counts as already hidden, so the target then opens on the first update.
    GameObject* waitFor = nullptr;

  protected:
    // Activating this object starts the wait, and hiding itself at the end leaves it ready for the
    // next one. The target is opened before this object goes off: HiddenUnder counts both as
    // cover, and with the order turned round there could be a moment with neither showing, which
    // would bring the result panel back.
    void update() override {
        if (waitFor && waitFor->activeInHierarchy()) return;
        if (target) target->setActive(true);
        gameObject()->setActive(false);
    }
};

// Hides a panel while any popup of `over` shows above it, and shows it again once they have all
// closed: the result panel would otherwise peek out round the smaller reward and rating popups.
// The panel's own root keeps its state (the battle shows and hides that); only its frame and
// buttons go.
class HiddenUnder : public engine::Component {
  public:
    // Switched by refresh(); while it is null refresh() does nothing.
    GameObject* panel = nullptr;
    // The entries are used without a null check, so whoever fills the list has to leave nulls out.
    std::vector<GameObject*> over;

    // Compares before it switches, so it can be called from the enable hook, the frame update and
    // every TellsWhenShown without repeating work. The state is wrong exactly when activeSelf
    // equals covered: shown while covered, or hidden while nothing covers it.
    void refresh() {
        if (!panel) return;
        // Asks for activeInHierarchy, so a popup that is on but stands under a parent that is off
        // does not count as cover. An empty list means not covered.
        const bool covered =
            std::any_of(over.begin(), over.end(), [](GameObject* o) { return o->activeInHierarchy(); });
        if (panel->activeSelf() == covered) panel->setActive(!covered);
    }

  protected:
    void onEnable() override { refresh(); }
    // The coins' panel belongs to the whole game, not to this scene: it is looked at each frame.
    void update() override { refresh(); }
};

// Tells the panel under a popup the moment the popup opens or closes, so the panel is back (and
// its buttons can take the keys back) in the same frame the last popup closes.
class TellsWhenShown : public engine::Component {
  public:
    // Set after addComponent has returned, so it is null for a moment on a new component; the
    // hooks below check for that.
    HiddenUnder* under = nullptr;

  protected:
    void onEnable() override {
        if (under) under->refresh();
    }
    void onDisable() override {
        if (under) under->refresh();
    }
    // The enable and disable hooks do all the work, so no frame update is needed.
    bool wantsUpdate() const override { return false; }
};

}  // namespace

// Takes the Battle that buildBattle returned. The popups of this scene both report their opening
// and closing and are looked at each frame, while the coins' panel is only looked at. A null root,
// or one with no "Panel" to find, leaves everything as it is.
void RewardsUi::hideUnderPopups(GameObject* resultRoot, const Battle& b) {
    GameObject* panel = resultRoot ? resultRoot->find("Panel") : nullptr;
    if (!panel) return;
    // On an object of its own on the UI clock: it keeps looking while the battle is held.
    GameObject* keeper = resultRoot->scene()->createObject("ResultUnderPopups");
    coverBattle(keeper);
    auto* hidden = keeper->addComponent<HiddenUnder>();
    hidden->panel = panel;
    // ratePending is in the list as well as the rating popup itself: it is active from the moment
    // the rating is due until the coins' panel has closed, so the result panel does not flash up
    // between the two.
    for (GameObject* o : {b.reward ? b.reward->gameObject() : nullptr,
                          b.rate ? b.rate->gameObject() : nullptr, b.ratePending}) {
        // Popups the battle does not have are skipped, which keeps `over` free of nulls.
        if (!o) continue;
        hidden->over.push_back(o);
        o->addComponent<TellsWhenShown>()->under = hidden;
    }
    // No TellsWhenShown goes on this one: it outlives the scene, and the component would be left
    // pointing at a keeper that went with it.
    if (auto* n = NotificationPopup::ins.get(); n && n->notifyGiftSuccess)
        hidden->over.push_back(n->notifyGiftSuccess);
}

// `type` is a RedNodeType passed as an int and cast back without a check, so pass only values of
// that enum. The popup builders take the returned badge, which is why the button and its badge are
// made before the popup.
RedNodeControl* RewardsUi::addBadge(GameObject* button, int type) {
    auto* badge = button->addComponent<RedNodeControl>();
    badge->type = RedNodeType(type);
    badge->redNode = dot(button, "Badge.Dot");
    return badge;
}

// Makes one card per day and then gives the finished lists to DailyGift. The position in the list
// is the day's index, shared by the weekday names, the coin table, OnClickBtn and the home
// screen's first focus, so the cards must stay in calendar order.
DailyGift* RewardsUi::buildDailyGift(GameObject* parent, RedNodeControl* badge, GameObject* fade) {
    PanelDef def;
    def.title = term(parent, "_DAILY_GIFTS");
    def.closeButton = true;
    PopupFrame f =
        UiKit::popupFrame(parent, "DailyGift", at("Daily.Panel"), def, at("Daily.Title"), at("Daily.Close"));
    // Off before any component is added, so that the component on the root is filled in completely
    // by the time the popup first opens. The other builders do the same.
    f.root->setActive(false);
    std::vector<CellDailyGift*> cells;
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < DailyGiftData::kDays; ++i) {
        const bool sunday = i == GiftCalendar::kSunday;
        ButtonDef cellDef;
        cellDef.sprite = sunday ? "ui/day_sunday" : "ui/day_wait";
        // Sunday has a place of its own in the layout. The other days are steps along one line
        // from "Daily.Cell", so day 2 stands two steps from day 0.
        const Place place = sunday ? at("Daily.Sunday") : stepped("Daily.Cell", "Daily.CellStep", i);
        // Today's glow, behind the card.
        Place glowPlace = place;
        // 48 more in each direction than the card, which leaves a rim of light to see: a card of
        // 150 x 200 gets a glow of 198 x 248.
        glowPlace.size = {place.size.x + 48.f, place.size.y + 48.f};
        // Made before the card's button, because earlier siblings are drawn first; made after it,
        // the glow would cover the card.
        auto* glow = UiKit::element(f.panel, "Glow" + std::to_string(i), glowPlace);
        UiKit::image(glow, "ui/day_glow", Palette::white, false);
        auto* b = UiKit::button(f.panel, "Day" + std::to_string(i), place, cellDef);
        GameObject* o = b->gameObject();
        UiKit::label(o, "Day", at("Daily.Day"), term(o, Term::weekdays[size_t(i)]), LabelDef::title(18));
        const int coins = GiftCalendar::kCoinGift[size_t(i)];
        picture(o, "Coin", at("Daily.Icon"), sunday ? "ui/icon_chest" : "ui/icon_coin");
        if (sunday) picture(o, "Gem", at("Daily.Gem"), "ui/icon_gem");
        std::string amount = std::to_string(coins);
        // Sunday pays both kinds, so its line carries two numbers: 1000 coins and 5 gems would
        // read "1000 +5".
        if (sunday) amount += " +" + std::to_string(GiftCalendar::kSundayGems);
        UiKit::label(o, "Amount", at("Daily.Amount"), amount, LabelDef::inkTitle(28));
        auto* status = UiKit::label(o, "Status", at("Daily.Status"), UiKit::text(o, GameTexts::DailyWait),
                                    LabelDef::title(26));
        auto* tick = UiKit::element(o, "Tick", at("Daily.Tick"));
        UiKit::image(tick, "ui/icon_tick", Palette::white, false);
        // From here the cell holds pointers to the parts that change with the day's state: status
        // text, dot, background, tick and glow. The weekday, the icons and the amount are fixed at
        // build time.
        auto* cell = o->addComponent<CellDailyGift>();
        cell->txtStatus = status;
        cell->redNode = dot(o, "Daily.Dot");
        cell->imgBg = o->getComponent<Image>();
        cell->tick = tick;
        cell->highlight = glow;
        // Both lists keep one order: wait, done, miss, get. Sunday has the same picture for the
        // first and the last, so its background alone does not tell a waiting Sunday from one that
        // is ready. Keep the order when changing a sprite.
        if (sunday)
            cell->sprStates = {"ui/day_sunday", "ui/day_sunday_done", "ui/day_sunday_miss", "ui/day_sunday"};
        else
            cell->sprStates = {"ui/day_wait", "ui/day_done", "ui/day_miss", "ui/day_get"};
        glow->addComponent<engine::Animator>()->addClip(pulse("glow", 1.2f, 1.f, 1.05f, true));
        cells.push_back(cell);
        buttons.push_back(b);
    }
    UiKit::label(f.panel, "Hint", at("Daily.Hint"), term(f.panel, "DAILY_HINT"), LabelDef::ink(24));
    auto* popup = f.root->addComponent<DailyGift>();
    popup->fade = fade;
    popup->cellDailyGifts = cells;
    popup->nodeControl = badge;
    // A second loop, because the listeners need the DailyGift component, which is added only after
    // the cells exist. Each listener keeps its own copy of the day's index.
    for (int i = 0; i < int(buttons.size()); ++i)
        buttons[size_t(i)]->onClick.addListener([popup, i] { popup->OnClickBtn(i); });
    f.close->onClick.addListener([popup] { popup->onClose(); });
    return popup;
}

// Builds the wheel, the stake buttons and the two ways to spin. Icons and amounts are children of
// the wheel, so Spin turns a single object and they travel with it. The prize data comes from
// DataHolder when there is one; otherwise built-in defaults let the popup be built all the same.
Spin* RewardsUi::buildSpin(GameObject* parent, GameObject* fade) {
    PanelDef def;
    def.title = term(parent, "_SPIN");
    def.closeButton = true;
    PopupFrame f =
        UiKit::popupFrame(parent, "Spin", at("Spin.Panel"), def, at("Spin.Title"), at("Spin.Close"));
    f.root->setActive(false);
    auto* spin = f.root->addComponent<Spin>();
    spin->fade = fade;
    const LuckyData* lucky = DataHolder::ins ? &DataHolder::ins->luckyData : nullptr;

    // The wheel turns with its eight prizes on it; the pointer and the winner's mark stay.
    auto* wheel = UiKit::element(f.panel, "Wheel", at("Spin.Wheel"));
    UiKit::image(wheel, "ui/wheel", Palette::white, false);
    spin->objSpin = wheel;
    // At rest a whole cell (cell 0) stands under the pointer.
    wheel->transform()->setLocalRotation(22.5f);
    // Not a place: only the y of this entry is used, as the distance from the hub to the middle of
    // a cell.
    const float radius = at("Spin.CellRadius").pos.y;
    const std::vector<int> slots = lucky ? lucky->rotation_slot : spin->rotation_slot;
    for (int i = 0; i < LuckyData::kCells; ++i) {
        // A cell's middle sits 22.5 degrees clockwise of its slot angle, counted from the top.
        const float slot = i < int(slots.size()) ? float(slots[size_t(i)]) : 45.f * float(i);
        const float deg = slot + 22.5f;
        const float rad = deg * 3.14159265f / 180.f;
        // The angle runs clockwise from the top, hence sine for x and cosine for y. A slot at 90
        // has its middle at 112.5 degrees; with a radius of 200 that is about (184.8, -76.5),
        // right of the hub and a little below it.
        Place p = Place::centred({120.f, 120.f}, {radius * std::sin(rad), radius * std::cos(rad)});
        auto* cell = UiKit::element(wheel, "Cell" + std::to_string(i), p);
        // Turned by the same angle as its position, so the top of each icon points away from the
        // hub. When the wheel brings the cell to the top the two turns cancel and the prize stands
        // upright.
        cell->transform()->setLocalRotation(-deg);
        // Plays once and ends at scale 1, so a cell that has popped goes back to its normal size.
        cell->addComponent<engine::Animator>()->addClip(pulse("cellSpinEff", 0.5f, 1.f, 1.3f, false));
        // Icon and amount are stored under the cell's index, the same index that picks its slot
        // angle, so entry i always belongs to the i-th cell. The coin is just a starting picture
        // and the amount starts empty.
        spin->imgGifts[size_t(i)] = picture(cell, "Icon", at("Spin.CellIcon"), "ui/icon_coin");
        // On a dark tag: no one ink reads on all eight colours of the wheel.
        auto* tag = UiKit::element(cell, "Tag", at("Spin.CellText"));
        UiKit::image(tag, "ui/plate", Palette::white, false);
        spin->txtGifts[size_t(i)] = UiKit::label(tag, "Amount", Place::fill(), "", LabelDef::title(26));
    }
    auto* mark = UiKit::element(f.panel, "WinMark", at("Spin.WinMark"));
    UiKit::image(mark, "ui/wheel_win", Palette::white, false);
    mark->addComponent<engine::Animator>()->addClip(pulse("win", 0.6f, 1.f, 1.12f, true));
    mark->setActive(false);
    spin->winMark = mark;
    picture(f.panel, "Pointer", at("Spin.Pointer"), "ui/wheel_pointer");

    UiKit::label(f.panel, "BetCaption", at("Spin.BetCaption"), term(f.panel, "SPIN_CHOOSE_BET"),
                 LabelDef::inkTitle(30));
    // Plain white for two of the caption colours; the grey one is chosen to be readable on the
    // grey button sprite.
    spin->colorTxtBlue = Palette::white;
    spin->colorTxtRed = Palette::white;
    spin->colorTxtGray = Palette::captionOn("ui/btn_grey");
    // Without the data holder these four stakes are offered. A stake of 0 is valid and gets a
    // button too.
    const std::vector<int> stakes = lucky ? lucky->betButtons : std::vector<int>{0, 100, 500, 1000};
    for (int i = 0; i < int(stakes.size()); ++i) {
        Place p = at("Spin.Bet");
        const Vec2 step = at("Spin.BetStep").pos;
        // Two columns, filled row by row: i % 2 is the column and i / 2 the row, so stake 3 lands
        // one step across and one step down the rows. The x and y of "Spin.BetStep" are the two
        // spacings.
        p.pos = {p.pos.x + step.x * float(i % 2), p.pos.y + step.y * float(i / 2)};
        ButtonDef bd;
        bd.sprite = "ui/btn_grey";
        bd.clickSound = false;
        auto* b = UiKit::button(f.panel, "Bet" + std::to_string(stakes[size_t(i)]), p, bd);
        GameObject* o = b->gameObject();
        // Switched off while ButtonBetLucky is added and filled, and on again at the end of the
        // loop, so it is enabled with its stake, picture, caption and wheel already in place.
        o->setActive(false);
        auto* bet = o->addComponent<ButtonBetLucky>();
        bet->num = stakes[size_t(i)];
        bet->img = o->getComponent<Image>();
        // A stake of 0 costs nothing and shows no coin. Its label below then sits in the middle
        // instead of 16 to the right, where it makes room for the coin.
        if (bet->num > 0) picture(o, "Coin", Place::centred({36.f, 36.f}, {-58.f, 0.f}), "ui/icon_coin");
        bet->txt = UiKit::label(o, "Label", Place::centred({130.f, 60.f}, {bet->num > 0 ? 16.f : 0.f, 0.f}),
                                "", LabelDef::captionOn(bd.sprite, 30));
        bet->spin = spin;
        o->setActive(true);
    }
    // The caption in a box inside the button's round ends ("WATCH TO SPIN" shrinks to it), beside
    // the video mark it shows with.
    ButtonDef spinDef = ButtonDef::captioned("ui/btn_yellow", UiKit::text(parent, GameTexts::SpinButton), 40);
    spinDef.labelPlace = at("Spin.ButtonCaption");
    auto* btnSpin = UiKit::button(f.panel, "BtnSpin", at("Spin.Button"), spinDef);
    // The button kit made this caption, so it is looked up among the button's children, inactive
    // ones included, for Spin to hold.
    spin->txtBtnSpin = btnSpin->gameObject()->getComponentInChildren<Text>(true);
    spin->spinVideoIcon =
        picture(btnSpin->gameObject(), "Video", at("Spin.ButtonVideo"), "ui/icon_video")->gameObject();
    spin->spinVideoIcon->setActive(false);
    // The leading spaces push the words to the right to leave room for the video mark placed at x
    // = -118.
    ButtonDef videoDef = ButtonDef::captioned("ui/btn_green", "   " + term(parent, "SPIN_WATCH"), 26);
    auto* btnVideo = UiKit::button(f.panel, "BtnSpinVideo", at("Spin.Video"), videoDef);
    picture(btnVideo->gameObject(), "Video", Place::centred({44.f, 44.f}, {-118.f, 0.f}), "ui/icon_video");
    spin->btnVideo = btnVideo->gameObject();
    btnSpin->onClick.addListener([spin] { spin->Btn_spin(); });
    btnVideo->onClick.addListener([spin] { spin->btn_spinByVideo(); });
    f.close->onClick.addListener([spin] { spin->onClose(); });
    return spin;
}

namespace {

// Opens the achievement list at its first row with something to collect (the top when none).
class RowOpener : public engine::Component {
  public:
    AchievementPopup* popup = nullptr;
    engine::ScrollView* list = nullptr;

  protected:
    // Runs each time the popup opens, so the list does not stay where it was left. It reads the
    // rows and their actionProcess as they are at that moment, so the popup must have made its
    // rows by then for a jump to happen; with nothing to collect the list stays at the top.
    void onEnable() override {
        if (!popup || !list) return;
        list->setOffset(0.f);
        for (AchieCell* row : popup->listsAchie)
            if (row->actionProcess == ActionProcess::get) {
                // ensureVisible sets the offset the list should move to; copying that target into
                // the offset puts the list there at once instead of letting it glide while the
                // popup opens.
                list->ensureVisible(row->gameObject());
                list->setOffset(list->target());
                break;
            }
    }
    bool wantsUpdate() const override { return false; }
};

}  // namespace

// Builds the frame and the scrolling list but no rows. The popup gets a function in achieCell that
// makes one finished row per call, with "Rows" as the parent it is meant for, so the number of
// achievements need not be known here.
AchievementPopup* RewardsUi::buildAchievements(GameObject* parent, RedNodeControl* badge, GameObject* fade) {
    PanelDef def;
    def.title = term(parent, "_ACHIVEMENT");
    def.closeButton = true;
    PopupFrame f = UiKit::popupFrame(parent, "Achievements", at("Achie.Panel"), def, at("Achie.Title"),
                                     at("Achie.Close"));
    f.root->setActive(false);
    // The rows scroll inside the list's rectangle: by the wheel, a drag, or the keyboard's focus.
    auto* list = UiKit::element(f.panel, "List", at("Achie.List"));
    UiKit::image(list, "", {0.f, 0.f, 0.f, 0.f});  // takes a drag that starts between rows
    list->addComponent<engine::RectMask>();
    auto* content = UiKit::element(list, "Rows", at("Achie.Rows"));
    auto* scroll = list->addComponent<engine::ScrollView>();
    scroll->content = content->getComponent<engine::RectTransform>();
    // One notch of the wheel moves the list by one row. The layout step may be negative, as rows
    // go down, while a scroll distance has to be positive, hence fabs.
    scroll->wheelStep = std::fabs(at("Achie.RowStep").pos.y);
    auto* track = UiKit::element(f.panel, "Track", at("Achie.Track"));
    UiKit::image(track, "", {0.f, 0.f, 0.f, 0.16f}, false);
    auto* handle = UiKit::element(track, "Handle", Place::fill());
    UiKit::image(handle, "", Palette::gold, false);
    scroll->handle = handle->getComponent<engine::RectTransform>();
    auto* popup = f.root->addComponent<AchievementPopup>();
    popup->fade = fade;
    popup->redNode = badge;
    popup->achieParrent = content->transform();
    // Counts the rows made so far. It is shared because the function below outlives this call and
    // may be copied, and every copy has to continue the same numbering. It is never set back, so a
    // row made later is placed after the existing ones.
    auto rows = std::make_shared<int>(0);
    popup->achieCell = [rows, scroll](GameObject* parentObj) {
        const int n = (*rows)++;
        auto* o =
            UiKit::element(parentObj, "Row" + std::to_string(n), stepped("Achie.Row", "Achie.RowStep", n));
        // The list is as tall as its rows.
        const float step = std::fabs(at("Achie.RowStep").pos.y);
        // Grows with every row, n being the index of the newest. With a step of 110 and rows 100
        // high, the fifth row (n = 4) makes it 4 * 110 + 100 = 540. The scroll range depends on
        // this height, so a row placed without it could not be reached.
        scroll->content->setSizeDelta({at("Achie.Rows").size.x, step * float(n) + at("Achie.Row").size.y});
        auto* glow = UiKit::stretched(o, "Highlight");
        UiKit::image(glow, "ui/row_glow", Palette::white, false);
        // Negative insets let the glow reach 10 beyond the row on each side. It is made before the
        // background, which covers its middle and leaves only the rim.
        glow->getComponent<engine::RectTransform>()->stretch(-10.f, -10.f, -10.f, -10.f);
        UiKit::image(UiKit::stretched(o, "Bg"), "ui/row", Palette::white, false);
        auto* row = o->addComponent<AchieCell>();
        row->imgHighlight = glow;
        row->imgAvatar = picture(o, "Icon", at("Achie.Icon"), "ui/icon_achievements");
        row->txtDescription = UiKit::label(o, "Description", at("Achie.Description"), "",
                                           LabelDef::inkTitle(28).aligned(Text::Alignment::MiddleLeft));
        // The number of stars is the size of the row's own tierPips, so the layout step has to
        // leave room for that many.
        for (size_t k = 0; k < row->tierPips.size(); ++k)
            row->tierPips[k] =
                picture(o, "Pip", stepped("Achie.Pips", "Achie.PipStep", int(k)), "ui/icon_star_empty");
        auto* bar = UiKit::element(o, "Bar", at("Achie.Bar"));
        UiKit::image(bar, "ui/bar_frame", Palette::white, false);
        auto* fill = UiKit::stretched(bar, "Fill");
        // Positive insets keep the fill 4 inside the frame on each side.
        fill->getComponent<engine::RectTransform>()->stretch(4.f, 4.f, 4.f, 4.f);
        row->imgSlider = UiKit::image(fill, "ui/bar_fill_yellow", Palette::white, false);
        // Filled draws just a part of the picture, so progress is shown by the fill amount and the
        // rectangle keeps its size.
        row->imgSlider->setType(Image::Type::Filled);
        // Beside the bar, on the row: no one ink reads on both its fill and its track.
        row->txtProgress = UiKit::label(o, "Progress", at("Achie.Progress"), "",
                                        LabelDef::inkTitle(24).aligned(Text::Alignment::MiddleRight));
        ButtonDef bd;
        bd.sprite = "ui/btn_grey";
        auto* b = UiKit::button(o, "BtnClaim", at("Achie.Button"), bd);
        // The button is built grey and without a caption. The row gets its picture, icon and text
        // along with the three button sprites, so the look can follow the state of the
        // achievement.
        row->imgBtn = b->gameObject()->getComponent<Image>();
        row->imgAvatarBtn = picture(b->gameObject(), "Icon", at("Achie.ButtonIcon"), "ui/icon_coin");
        row->txtBtn = UiKit::label(b->gameObject(), "Label", at("Achie.ButtonText"), "",
                                   LabelDef::title(28).aligned(Text::Alignment::MiddleCenter));
        row->sprBtns = {"ui/btn_grey", "ui/btn_green", "ui/btn_blue"};
        row->redNode = dot(b->gameObject(), "Achie.Dot");
        glow->addComponent<engine::Animator>()->addClip(pulse("glow", 1.2f, 1.f, 1.02f, true));
        b->onClick.addListener([row] { row->OnClickBtn(); });
        return row;
    };
    auto* opener = f.root->addComponent<RowOpener>();
    opener->popup = popup;
    opener->list = scroll;
    f.close->onClick.addListener([popup] { popup->onClose(); });
    return popup;
}

// Has no close button in its frame: the ways out are the two buttons, and buildBattle sends Escape
// to btn_cancel as well.
RateUs* RewardsUi::buildRateUs(GameObject* parent) {
    PanelDef def;
    def.title = term(parent, "_RATE_US");
    PopupFrame f = UiKit::popupFrame(parent, "RateUs", at("Rate.Panel"), def, at("Rate.Title"));
    f.root->setActive(false);
    for (int i = 0; i < 5; ++i) {
        auto* star = picture(f.panel, "Star", stepped("Rate.Stars", "Rate.StarStep", i), "ui/icon_star");
        // Each star is 0.2 s slower than the one before, from 1.6 s to 2.4 s, so they drift out of
        // step and twinkle instead of beating together.
        star->gameObject()->addComponent<engine::Animator>()->addClip(
            pulse("twinkle", 1.6f + 0.2f * float(i), 1.f, 1.12f, true));
    }
    UiKit::label(f.panel, "Text", at("Rate.Text"), term(f.panel, "IF_YOU_LIKE"), LabelDef::ink(28).wrapped());
    auto* rate = f.root->addComponent<RateUs>();
    auto* bRate = UiKit::button(f.panel, "BtnRate", at("Rate.Rate"),
                                ButtonDef::captioned("ui/btn_green", term(f.panel, "_RATE_US")));
    auto* bCancel = UiKit::button(f.panel, "BtnCancel", at("Rate.Cancel"),
                                  ButtonDef::captioned("ui/btn_grey", term(parent, "NO_THANK"), 26));
    bRate->onClick.addListener([rate] { rate->btn_rate(); });
    bCancel->onClick.addListener([rate] { rate->btn_cancel(); });
    coverBattle(f.root);
    return rate;
}

// `coins` is both the amount written on the panel and the component's coinReceive, so the two
// agree as built. `rate` is the object kept as ratePopup for after the reward; buildBattle may
// replace it later. The wallet is kept as a pointer and must outlive the popup.
RewardPopup* RewardsUi::buildRewardPopup(GameObject* parent, BattleWallet* wallet, GameObject* rate,
                                         int coins) {
    PanelDef def;
    def.title = term(parent, "LEVEL_REWARD");
    PopupFrame f = UiKit::popupFrame(parent, "RewardPopup", at("Reward.Panel"), def, at("Reward.Title"));
    f.root->setActive(false);
    auto* rays = UiKit::element(f.panel, "Rays", at("Reward.Icon"));
    // Shares the chest's place but is widened to 260 x 260 so the rays show around it. Made before
    // the chest, they are drawn behind it.
    rays->getComponent<engine::RectTransform>()->setSizeDelta({260.f, 260.f});
    UiKit::image(rays, "ui/rays", Palette::white, false);
    {
        engine::AnimationClip spinClip("rays", 8.f, true);
        // One full turn in 8 seconds, 45 degrees each second, clockwise. 0 and -360 are the same
        // angle, so the loop runs on without a jump.
        spinClip.track("", engine::Prop::Rotation).key(0.f, 0.f).key(8.f, -360.f);
        rays->addComponent<engine::Animator>()->addClip(std::move(spinClip));
    }
    picture(f.panel, "Icon", at("Reward.Icon"), "ui/icon_chest");
    auto* r = f.root->addComponent<RewardPopup>();
    r->wallet = wallet;
    r->coinReceive = coins;
    r->txtCoinReceive =
        UiKit::label(f.panel, "Amount", at("Reward.Amount"), std::to_string(coins), LabelDef::inkTitle(56));
    r->ratePopup = rate;
    // The coins' panel is made elsewhere and may not exist; these three fields then keep their
    // defaults.
    if (auto* n = NotificationPopup::ins.get()) {
        r->giftSuccess = n->notifyGiftSuccess;
        r->txt_gifSuccess = n->txtGift;
        r->img_gifSuccess = n->imgGift;
    }
    ButtonDef video = ButtonDef::captioned("ui/btn_green", "   x4", 36);
    r->btnWatchVideo = UiKit::button(f.panel, "BtnVideo", at("Reward.Video"), video);
    picture(r->btnWatchVideo->gameObject(), "Video", Place::centred({48.f, 48.f}, {-62.f, 0.f}),
            "ui/icon_video");
    auto* claim = UiKit::button(f.panel, "BtnClaim", at("Reward.Claim"),
                                ButtonDef::captioned("ui/btn_blue", term(f.panel, "_CLAIM")));
    r->btnWatchVideo->onClick.addListener([r] { r->btn_watchVideo(); });
    // Claiming and closing are the same call, so Escape, which buildBattle sends to btn_onClose
    // too, does what this button does.
    claim->onClick.addListener([r] { r->btn_onClose(); });
    coverBattle(f.root);
    return r;
}

// Makes a tab and a group for every gift of the ladder. A press on a tab calls onShow with its
// index; btnTabs and giftGroups are filled in the same loop, so one index names a tab and its
// group in both.
VideoRewardPopup* RewardsUi::buildVideoRewardPopup(GameObject* parent, BattleWallet* wallet) {
    PanelDef def;
    def.title = term(parent, "VIDEO_REWARD");
    def.closeButton = true;
    PopupFrame f = UiKit::popupFrame(parent, "VideoReward", at("Ladder.Panel"), def, at("Ladder.Title"),
                                     at("Ladder.Close"));
    f.root->setActive(false);
    auto* v = f.root->addComponent<VideoRewardPopup>();
    v->wallet = wallet;
    auto* effect = UiKit::element(f.panel, "Effect", at("Ladder.Effect"));
    UiKit::image(effect, "ui/rays", Palette::white, false);
    {
        engine::AnimationClip burst("burst", RewardRules::kEffectSeconds, false);
        // Bursts from 0.3 to 1.2 in the first 0.4 s and settles at 1 by the end. The keys are in
        // time order only while kEffectSeconds is greater than 0.4, so mind this when shortening
        // it.
        burst.track("", engine::Prop::Scale)
            .key(0.f, 0.3f)
            .key(0.4f, 1.2f)
            .key(RewardRules::kEffectSeconds, 1.f);
        burst.track("", engine::Prop::Rotation).key(0.f, 0.f).key(RewardRules::kEffectSeconds, -90.f);
        effect->addComponent<engine::Animator>()->addClip(std::move(burst));
    }
    effect->setActive(false);
    v->effectSuccess = effect;
    for (int i = 0; i < RewardRules::kLadderTabs; ++i) {
        ButtonDef td;
        td.sprite = "ui/cell";
        auto* b =
            UiKit::button(f.panel, "Tab" + std::to_string(i), stepped("Ladder.Tab", "Ladder.TabStep", i), td);
        GameObject* o = b->gameObject();
        UiKit::label(o, "Number", at("Ladder.TabNumber"),
                     term(o, "LADDER_GIFT") + " " + std::to_string(i + 1), LabelDef::inkTitle(24));
        // The last gift gets the chest, the others the coin. The test follows kLadderTabs, so the
        // chest stays last when the number of tabs changes.
        picture(o, "Icon", at("Ladder.TabIcon"),
                i + 1 == RewardRules::kLadderTabs ? "ui/icon_chest" : "ui/icon_coin");
        UiKit::label(o, "Amount", at("Ladder.TabAmount"),
                     std::to_string(RewardRules::kLadderCoins[size_t(i)]), LabelDef::inkTitle(28));
        v->btnTabs.push_back(o->getComponent<engine::RectTransform>());
        // The selected gift's group, on the panel: the lit frame round its tab (drawn under the
        // tabs) and the line under the row.
        auto* group = UiKit::element(f.panel, "Gift" + std::to_string(i), Place::fill());
        group->getComponent<engine::RectTransform>()->stretch();
        Place frame = stepped("Ladder.Tab", "Ladder.TabStep", i);
        // The tab's size times 1.2 plus 16, so the frame stands out on all sides: a tab of 100 x
        // 120 gets one of 136 x 160.
        frame.size = {frame.size.x * 1.2f + 16.f, frame.size.y * 1.2f + 16.f};
        UiKit::image(UiKit::element(group, "Frame", frame), "ui/day_glow", Palette::white, false);
        UiKit::label(group, "Line", at("Ladder.Gift"),
                     withNumber(term(parent, "LADDER_WATCH_FM"), RewardRules::kLadderCoins[size_t(i)]),
                     LabelDef::inkTitle(28));
        // The group is made after its tab and would be drawn over it; the first place among the
        // siblings puts it behind this tab and the earlier ones.
        group->transform()->setSiblingIndex(0);
        group->setActive(false);
        v->giftGroups.push_back(group);
        b->onClick.addListener([v, i] {
            v->onShow(i);
            UiKit::clickSound();
        });
    }
    ButtonDef claimDef = ButtonDef::captioned("ui/btn_green", "   " + term(parent, "_Watch"), 32);
    v->btnClaim = UiKit::button(f.panel, "BtnClaim", at("Ladder.Claim"), claimDef);
    picture(v->btnClaim->gameObject(), "Video", Place::centred({48.f, 48.f}, {-100.f, 0.f}), "ui/icon_video");
    // Only a picture, with no listener, so a press on it collects nothing. The popup holds it
    // beside btnClaim, as btnDone.
    auto* done = UiKit::element(f.panel, "Done", at("Ladder.Done"));
    UiKit::image(done, "ui/btn_grey", Palette::white, false);
    picture(done, "Tick", Place::centred({44.f, 44.f}, {-90.f, 0.f}), "ui/icon_tick");
    UiKit::label(done, "Label", Place::fill(), "   " + term(done, "_DONE"),
                 LabelDef::captionOn("ui/btn_grey", 32));
    v->btnDone = done;
    v->btnClaim->onClick.addListener([v] {
        v->btn_watchVideo();
        UiKit::clickSound();
    });
    // Closing needs nothing from the component, so the listener hides the root directly.
    // buildBattle repeats the same two steps for Escape; change them together.
    f.close->onClick.addListener([root = f.root] {
        root->setActive(false);
        UiKit::clickSound();
    });
    coverBattle(f.root);
    return v;
}

// The rating is built first because the reward popup takes its root. The popups share a canvas of
// order 40, above the ladder's HUD button on a canvas of order 5. The returned Battle gathers the
// pointers that hideUnderPopups needs afterwards.
RewardsUi::Battle RewardsUi::buildBattle(engine::Scene& scene, BattleWallet* wallet, BattlePause* pause) {
    Battle b;
    // The battle's keys: the arrows and Tab walk the HUD's buttons and the popups, Enter presses.
    b.focus = UiFocus::build(scene);
    // Its frame follows the focus while the battle stands still under a popup.
    b.focus->gameObject()->setTimeMode(engine::TimeMode::Ui);
    auto* canvas = UiKit::canvas(scene, "RewardsCanvas", "Popup", 40);
    ButtonDef giftDef;
    giftDef.sprite = "ui/btn_round_yellow";
    giftDef.icon = "ui/icon_gift";
    giftDef.iconSize = {50.f, 50.f};
    giftDef.clickSound = true;
    auto* hud = UiKit::canvas(scene, "RewardsHud", "UI", 5);
    auto* btnLadder = UiKit::button(hud, "btnVideoReward", at("Hud.Ladder"), giftDef);
    b.rate = buildRateUs(canvas);
    b.reward = buildRewardPopup(canvas, wallet, b.rate->gameObject(), kBossRewardCoins);
    b.ladder = buildVideoRewardPopup(canvas, wallet);
    b.ladderButton = btnLadder->gameObject();
    // With a coins' panel in the game, the reward opens this waiting object instead of the rating:
    // it stays active until the coins' panel has closed and then opens the rating. Without that
    // panel there is nothing to wait for, and the reward keeps the rating's root it was built
    // with.
    if (auto* n = NotificationPopup::ins.get(); n && n->notifyGiftSuccess) {
        auto* pending = UiKit::element(canvas, "RateAfterCoins", Place::fill());
        coverBattle(pending);
        // Off before OpenWhenClear is added; left on, its update would open the rating as soon as
        // the battle starts.
        pending->setActive(false);
        auto* opener = pending->addComponent<OpenWhenClear>();
        opener->target = b.rate->gameObject();
        opener->waitFor = n->notifyGiftSuccess;
        b.reward->ratePopup = pending;
        b.ratePending = pending;
    }
    btnLadder->onClick.addListener([ladder = b.ladder] { ladder->gameObject()->setActive(true); });
    // Registers the three popups with the pause. `pause` may be null, and then the popups are
    // built without being registered.
    if (pause)
        for (GameObject* p : {b.rate->gameObject(), b.reward->gameObject(), b.ladder->gameObject()})
            pause->popups.push_back(p);
    // The keys stay inside whichever shows; Escape is the popup's own way out: the rating's
    // "no thanks", the reward's claim (closing it always pays), the ladder's close.
    b.rate->gameObject()->addComponent<UiModal>()->close = [rate = b.rate] { rate->btn_cancel(); };
    b.reward->gameObject()->addComponent<UiModal>()->close = [reward = b.reward] { reward->btn_onClose(); };
    b.ladder->gameObject()->addComponent<UiModal>()->close = [root = b.ladder->gameObject()] {
        root->setActive(false);
        UiKit::clickSound();
    };
    return b;
}

namespace {

// The most gems one spin can give, over every bet; the gems every achievement tier pays in all.
int mostGemsASpin(const LuckyData& lucky) {
    int most = 0;
    for (const BetLucky& b : lucky.bets)
        for (const CellLucky& c : b.cells)
            if (c.giftType == GemType::Gem) most = std::max(most, c.numGift);
    return most;
}

// A sum, unlike the wheel's maximum, because every tier can be collected. Negative values count as
// 0, so 5, -3 and 10 make 15, and the adding goes through satAdd because a plain signed sum that
// overflowed would be undefined.
int gemsOfAchievements(const AchievementData& data) {
    int sum = 0;
    for (const Achievement& a : data.achievements)
        for (const AchievementInfo& t : a.achievementInfos)
            if (t.giftAchis == GemType::Gem) sum = engine::satAdd(sum, std::max(0, t.giftValue));
    return sum;
}

// A card of the shop's gems page: the place's icon and name, what it gives, and a press that
// opens it over the shop (closing it comes back to the shop).
void gemSourceCard(GameObject* slot, const char* name, const char* icon, const std::string& title,
                   const std::string& gives, GameObject* popup) {
    // Without a slot there is no place for the card, and without a popup nothing for it to open,
    // so none is made.
    if (!slot || !popup) return;
    ButtonDef d;
    d.sprite = "ui/cell";
    d.clickSound = true;
    auto* b = UiKit::button(slot, name, Place::fill(), d);
    // The card is part of the shop's page, so its inner places come from the shop's layout and not
    // from at().
    auto shop = [](const char* n) { return UiLayout::at("shops.json", n); };
    picture(b->gameObject(), "Icon", shop("Gem.SourceIcon"), icon);
    UiKit::label(b->gameObject(), "Title", shop("Gem.SourceTitle"), title, LabelDef::inkTitle(30));
    UiKit::label(b->gameObject(), "Gives", shop("Gem.SourceLine"), gives,
                 LabelDef::inkTitle(22).coloured(Palette::leaf));
    picture(b->gameObject(), "Go", shop("Gem.SourceGo"), "ui/icon_play");
    b->onClick.addListener([popup] { popup->setActive(true); });
}

}  // namespace

void RewardsUi::installHome() {
    // Once per process: the home screen keeps its builders for every later build.
    static bool installed = false;
    // A second registration would run the builder twice in every build, putting two buttons in
    // each slot and two copies of each popup on the canvas.
    if (installed) return;
    installed = true;
    // Captures nothing and takes every object from `p`, since it runs again for each new build of
    // the scene and pointers from an earlier one would no longer hold.
    HomeScene::addExtension([](HomeScene::Parts& p) {
        if (!p.popupCanvas) return;
        auto slotButton = [](GameObject* slot, const char* name, const char* icon,
                             const std::string& caption) -> engine::Button* {
            ButtonDef d;
            d.sprite = "ui/btn_round_yellow";
            d.icon = icon;
            d.iconSize = {58.f, 58.f};
            d.clickSound = true;
            auto* b = UiKit::button(slot, name, Place::fill(), d);
            UiKit::captionPlate(b->gameObject(), at("Home.Caption"), caption, 19);
            return b;
        };
        // Makes the listener for a menu button. It only activates the root; whatever a popup does
        // on opening happens in its components' own enable hooks.
        auto open = [](GameObject* root) { return [root] { root->setActive(true); }; };
        // Each of the three features depends on its own slot: without the slot its button, popup
        // and gem card are all left out, and the others are still built.
        if (p.slotDailyGift) {
            // The menu's caption has a term of its own: its plate is narrow, and a language may
            // want a shorter word there than the popup's title.
            auto* b = slotButton(p.slotDailyGift, "btnDailyGift", "ui/icon_gift",
                                 term(p.slotDailyGift, "HOME_DAILY_GIFTS"));
            auto* badge = addBadge(b->gameObject(), int(RedNodeType::dailyGift));
            DailyGift* popup = buildDailyGift(p.popupCanvas, badge, p.fade);
            auto* modal = popup->gameObject()->addComponent<UiModal>();
            modal->close = [popup] { popup->onClose(); };
            // The keys open on today's gift, the one there is to take.
            modal->firstFocus = [popup]() -> engine::Selectable* {
                // Asks for the day the popup was laid out for, not for the clock's, so the focus
                // fits the cards on screen even if midnight has passed. It runs when the focus is
                // wanted, not at build time.
                const int today = GiftCalendar::dayIndex(popup->laidOutFor());
                // A day outside the list or an empty entry gives null, meaning no wish of its own,
                // instead of reading past the end.
                if (today < 0 || today >= int(popup->cellDailyGifts.size()) ||
                    !popup->cellDailyGifts[size_t(today)])
                    return nullptr;
                return popup->cellDailyGifts[size_t(today)]->gameObject()->getComponent<engine::Button>();
            };
            b->onClick.addListener(open(popup->gameObject()));
            gemSourceCard(
                p.gemFromDailyGift, "GemFromDailyGift", "ui/icon_gift",
                term(p.gemFromDailyGift, "_DAILY_GIFTS"),
                withNumber(term(p.gemFromDailyGift, "GEM_FROM_DAILY_FM"), GiftCalendar::kSundayGems),
                popup->gameObject());
        }
        if (p.slotSpin) {
            auto* b = slotButton(p.slotSpin, "btnSpin", "ui/icon_spin", term(p.slotSpin, "_SPIN"));
            Spin* popup = buildSpin(p.popupCanvas, p.fade);
            auto* modal = popup->gameObject()->addComponent<UiModal>();
            modal->close = [popup] { popup->onClose(); };
            // The keys open on SPIN, not on the close button: a first Enter must not leave.
            modal->firstFocus = [popup]() -> engine::Selectable* {
                // Found by the name buildSpin gives the button; if one changes without the other,
                // this returns null and the focus loses its preferred start.
                engine::GameObject* spin = popup->gameObject()->findDeep("BtnSpin");
                return spin ? spin->getComponent<engine::Button>() : nullptr;
            };
            b->onClick.addListener(open(popup->gameObject()));
            // Worked out once per build from the prize table; without the data holder the card
            // says 0.
            const int most = DataHolder::ins ? mostGemsASpin(DataHolder::ins->luckyData) : 0;
            gemSourceCard(p.gemFromSpin, "GemFromSpin", "ui/icon_spin", term(p.gemFromSpin, "_SPIN"),
                          withNumber(term(p.gemFromSpin, "GEM_FROM_SPIN_FM"), most), popup->gameObject());
        }
        if (p.slotAchievements) {
            auto* b = slotButton(p.slotAchievements, "btnAchievements", "ui/icon_achievements",
                                 term(p.slotAchievements, "_ACHIVEMENT"));
            auto* badge = addBadge(b->gameObject(), int(RedNodeType::achievement));
            AchievementPopup* popup = buildAchievements(p.popupCanvas, badge, p.fade);
            auto* modal = popup->gameObject()->addComponent<UiModal>();
            modal->close = [popup] { popup->onClose(); };
            // The keys open on the first tier there is to collect (the list scrolls to it), else
            // on the first row, not on the close button: a first Enter must not leave.
            modal->firstFocus = [popup]() -> engine::Selectable* {
                AchieCell* first = nullptr;
                // The first row that is not null is kept as a fallback, and a later one replaces
                // it only if it can be collected, which also ends the search. With only rows 2 and
                // 3 ready, row 0 is taken first, then row 2, and row 3 is not looked at.
                for (AchieCell* row : popup->listsAchie)
                    if (row && (!first || row->actionProcess == ActionProcess::get)) {
                        first = row;
                        if (row->actionProcess == ActionProcess::get) break;
                    }
                // Searches inside the chosen row, since every row has a button of this name, given
                // in buildAchievements. With no rows at all the result is null.
                engine::GameObject* claim = first ? first->gameObject()->findDeep("BtnClaim") : nullptr;
                return claim ? claim->getComponent<engine::Button>() : nullptr;
            };
            b->onClick.addListener(open(popup->gameObject()));
            // The total over all tiers in the data, whatever the player has already collected, so
            // the card's number does not shrink with progress.
            const int gems = DataHolder::ins ? gemsOfAchievements(DataHolder::ins->achievementData) : 0;
            gemSourceCard(p.gemFromAchievements, "GemFromAchievements", "ui/icon_achievements",
                          term(p.gemFromAchievements, "_ACHIVEMENT"),
                          withNumber(term(p.gemFromAchievements, "GEM_FROM_ACHIE_FM"), gems),
                          popup->gameObject());
        }
    });
}

}  // namespace game

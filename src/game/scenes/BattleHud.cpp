#include "game/scenes/BattleHud.h"

#include <string>

#include "engine/anim.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/scenes/GamePlayScene.h"
#include "game/ui/GemControl.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

Place at(const char* name) { return UiLayout::at(BattleHud::kLayout, name); }

// The HUD's face: bold light text with a shadow, readable over the field and on the panels.
LabelDef hud(int size, engine::Color color = Palette::white) {
    return LabelDef::strong(size).coloured(color);
}

engine::Image* face(engine::Button* b) { return b->gameObject()->getComponent<engine::Image>(); }

engine::Text* caption(engine::Button* b) {
    GameObject* label = b->gameObject()->find("Label");
    return label ? label->getComponent<engine::Text>() : nullptr;
}

engine::Image* icon(engine::Button* b) {
    GameObject* i = b->gameObject()->find("Icon");
    return i ? i->getComponent<engine::Image>() : nullptr;
}

// A button of the battle's panels: a sprite of the kit with its caption in the display face,
// as on every other screen, and the shared click.
ButtonDef battleButton(const char* sprite, std::string text, int size) {
    ButtonDef d = ButtonDef::captioned(sprite, std::move(text), size);
    d.clickSound = true;
    return d;
}

ButtonDef iconButton(const char* sprite, const char* iconKey, const char* iconPlace) {
    ButtonDef d;
    d.sprite = sprite;
    d.icon = iconKey;
    d.iconPlace = at(iconPlace);
    d.clickSound = true;
    return d;
}

engine::Image* filledBar(GameObject* bar, const char* name, const char* place, const char* sprite) {
    auto* fill = UiKit::image(UiKit::element(bar, name, at(place)), sprite);
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    return fill;
}

}  // namespace

BattleHud::Parts BattleHud::build(engine::Scene& scene, const engine::Camera& camera) {
    Parts p;
    p.canvas = UiKit::canvas(scene, "Canvas", "UI");
    p.counters = buildCounters(p.canvas, camera);
    p.corner = buildCorner(p.canvas);
    p.bars = buildBars(p.canvas);
    p.banner = buildBanner(p.canvas);
    p.skills = buildSkills(p.canvas);
    p.help = buildHelp(p.canvas, &p.helpText);
    return p;
}

// Coins and gems, top left, and the point coin pickups fly to (the coin icon).
BattleHud::Counters BattleHud::buildCounters(GameObject* canvas, const engine::Camera& camera) {
    Counters c;
    GameObject* counter = UiKit::element(canvas, "GemControl", at("Hud.Counter"));
    UiKit::image(counter, "", Palette::panel);
    UiKit::image(UiKit::element(counter, "IconGold", at("Hud.Counter.GoldIcon")), "ui/icon_coin");
    auto* gold = UiKit::label(counter, "txtGold", at("Hud.Counter.Gold"), "0",
                              hud(28, Palette::gold).aligned(engine::Text::Alignment::MiddleLeft));
    UiKit::image(UiKit::element(counter, "IconGem", at("Hud.Counter.GemIcon")), "ui/icon_gem");
    auto* gem = UiKit::label(counter, "txtGem", at("Hud.Counter.Gem"), "0",
                             hud(28, Palette::ice).aligned(engine::Text::Alignment::MiddleLeft));
    auto* gems = counter->addComponent<GemControl>();
    gems->txtGold = gold;
    gems->txtGem = gem;
    // The layout gives the point from the screen's top left corner.
    const Place target = at("Hud.CoinTarget");
    c.coinTarget = canvas->scene()->createObject("CoinTarget");
    c.coinTarget->transform()->setPosition(camera.screenToWorldPoint({target.pos.x, -target.pos.y, 0.f}));
    return c;
}

// Home, top right, and the settings beside it.
BattleHud::Corner BattleHud::buildCorner(GameObject* canvas) {
    Corner c;
    c.home = UiKit::button(canvas, "btnHome", at("Hud.Home"),
                           iconButton("ui/btn_round_grey", "ui/icon_home", "Hud.RoundIcon"));
    c.setting = UiKit::button(canvas, "btnSetting", at("Hud.Setting"),
                              iconButton("ui/btn_round_grey", "ui/icon_settings", "Hud.RoundIcon"));
    return c;
}

// The level's title, the wave's progress and the boss's bar (which replaces the progress bar on
// the boss wave) at the top, a little left of centre: between the gift button and the column of
// the high enemy slot, whose enemies' bars would otherwise run into them. The boss's bar keeps a
// gap under the title. The score sits under the counters, on the hero's side, clear of the high
// slot at the right.
BattleHud::Bars BattleHud::buildBars(GameObject* canvas) {
    Bars b;
    b.level = UiKit::label(canvas, "txtLevel", at("Hud.Level"),
                           GameTexts::get(canvas->scene()->services(), GameTexts::BattleLevelFm, 1), hud(30));
    // On a band of its own: the clouds behind it are as light as the text.
    GameObject* scoreBand = UiKit::element(canvas, "ScoreBand", at("Hud.Score"));
    UiKit::image(scoreBand, "", Palette::panel, false);
    b.score = UiKit::label(scoreBand, "txtScore", at("Hud.Score.Text"),
                           GameTexts::get(canvas->scene()->services(), GameTexts::BattleScoreFm, 0),
                           hud(24).aligned(engine::Text::Alignment::MiddleLeft));
    b.progress = UiKit::element(canvas, "ProcessBar", at("Hud.Progress"));
    UiKit::image(b.progress, "ui/bar_frame", Palette::panel);
    b.progressFill = filledBar(b.progress, "imgFillProcess", "Hud.Progress.Fill", "ui/bar_fill");
    b.progressFill->setFillAmount(0.f);
    GameObject* boss = UiKit::element(canvas, "BossBar", at("Hud.BossBar"));
    UiKit::image(boss, "ui/bar_frame", Palette::panel);
    b.bossFill = filledBar(boss, "fillHpBoss", "Hud.BossBar.Fill", "ui/bar_fill_red");
    // Beside the bar on a tag of its own, not over the red of the fill.
    GameObject* bossTag = UiKit::element(boss, "BossTag", at("Hud.BossBar.Label"));
    UiKit::image(bossTag, "", Palette::panel, false);
    UiKit::label(bossTag, "BossLabel", Place::fill(), UiKit::text(bossTag, GameTexts::BattleBoss), hud(18));
    boss->setActive(false);
    return b;
}

// "Boss is coming..." then the boss's name, on a ribbon in the sky above the hero, clear of the
// enemies' side and of the counters.
BattleHud::Banner BattleHud::buildBanner(GameObject* canvas) {
    Banner b;
    const Place place = at("Hud.Banner");
    GameObject* o = UiKit::element(canvas, "txtNameHero", place);
    UiKit::image(o, "ui/ribbon", Palette::white, false);
    b.text = UiKit::label(o, "", hud(34));
    b.animator = o->addComponent<engine::Animator>();
    const float x = place.pos.x, y = place.pos.y;
    // The warning runs across the screen; the boss's name pops in and stays a moment.
    engine::AnimationClip run("effectRun", 2.5f, false);
    run.track("", engine::Prop::PositionX).key(0.f, -1000.f).key(0.4f, x).key(2.1f, x).key(2.5f, -1000.f);
    run.track("", engine::Prop::PositionY).key(0.f, y);
    run.event(2.5f, [o] { o->setActive(false); });
    b.animator->addClip(std::move(run));
    engine::AnimationClip idle("effectIdle", 2.f, false);
    idle.track("", engine::Prop::PositionX).key(0.f, x);
    idle.track("", engine::Prop::PositionY).key(0.f, y);
    idle.track("", engine::Prop::Scale).key(0.f, 2.f).key(0.3f, 1.f).key(2.f, 1.f);
    idle.event(2.f, [o] { o->setActive(false); });
    b.animator->addClip(std::move(idle));
    o->setActive(false);
    return b;
}

// The four skills with their prices, bottom left under the hero: the enemies' side of the field
// stays clear.
BattleHud::Skills BattleHud::buildSkills(GameObject* canvas) {
    struct SkillLook {
        const char* name;
        const char* button;
        const char* icon;
    };
    constexpr SkillLook kLooks[4] = {{"btnProtect", "ui/btn_round_yellow", "ui/icon_shield"},
                                     {"btnHealing", "ui/btn_round_green", "ui/icon_heal"},
                                     {"btnFire", "ui/btn_round_red", "ui/icon_fire"},
                                     {"btnFrezze", "ui/btn_round_blue", "ui/icon_freeze"}};
    Skills s;
    const Place first = at("Hud.Skill");
    const Vec2 step = at("Hud.SkillStep").pos;
    for (size_t i = 0; i < 4; ++i) {
        Place place = first;
        place.pos = first.pos + step * float(i);
        engine::Button* b = UiKit::button(canvas, kLooks[i].name, place,
                                          iconButton(kLooks[i].button, kLooks[i].icon, "Hud.Skill.Icon"));
        GameObject* tag = UiKit::element(b->gameObject(), "Price", at("Hud.Skill.Price"));
        UiKit::image(tag, "", Palette::overlay);
        UiKit::image(UiKit::element(tag, "Coin", at("Hud.Skill.Coin")), "ui/icon_coin");
        s.prices[i] = UiKit::label(tag, "txtCoinSkill", at("Hud.Skill.Amount"), "0", hud(20, Palette::gold));
        s.buttons[i] = b;
        s.faces[i] = face(b);
    }
    return s;
}

std::array<std::string, 3> BattleHud::helpTexts(const engine::Scene& s) {
    return {UiKit::term(s, "HELP_SHOOT_POINTER"), UiKit::term(s, "HELP_SHOOT_KEYS"),
            UiKit::term(s, "HELP_SHOOT_PAD")};
}

// How to shoot, in the words of the input last used (the battle's keys keep it so): it slides
// in, stays long enough to read, and goes; a player who has shot before gets the short reminder.
engine::Animator* BattleHud::buildHelp(GameObject* canvas, engine::Text** text) {
    const Place shown = at("Hud.Help");
    const Place hidden = at("Hud.HelpHidden");
    GameObject* help = UiKit::element(canvas, "HelpGroup", shown);
    UiKit::image(help, "", Palette::overlay);
    GameObject* line = UiKit::stretched(help, "HelpText");
    line->getComponent<engine::RectTransform>()->stretch(14.f, 0.f, 14.f, 0.f);  // clear of the band's ends
    engine::Text* words = UiKit::label(line, helpTexts(*line->scene())[0], LabelDef::body(22));
    if (text) *text = words;
    auto* anim = help->addComponent<engine::Animator>();
    const float x = shown.pos.x, up = shown.pos.y, down = hidden.pos.y;
    auto showing = [&](const char* name, float stay) {
        engine::AnimationClip c(name, 0.7f + stay, false);
        c.track("", engine::Prop::PositionY)
            .key(0.f, down)
            .key(0.35f, up)
            .key(0.35f + stay, up)
            .key(0.7f + stay, down);
        c.track("", engine::Prop::PositionX).key(0.f, x);
        anim->addClip(std::move(c));
    };
    showing(GamePlayScene::kHelpOpen, 5.f);
    showing(GamePlayScene::kHelpReminder, 1.5f);
    engine::AnimationClip close("HelpClose", 0.35f, false);
    close.track("", engine::Prop::PositionY).key(0.f, up).key(0.35f, down);
    anim->addClip(std::move(close));
    help->transform()->setLocalPosition({hidden.pos.x, down, 0.f});
    return anim;
}

// The offer to continue after a fall: its countdown, the video button, and "No thanks" once the
// count is over, when the panel closes up around its title and buttons.
BattleHud::ContinueOffer BattleHud::buildContinueOffer(GameObject* canvas) {
    ContinueOffer c;
    PanelDef def;
    def.cover = Palette::overlay;
    def.title = UiKit::text(canvas, GameTexts::BattleContinueAsk);
    def.titleLabel = LabelDef::inkTitle(44).coloured(Palette::ember);
    const Place open = at("Continue.Panel");
    PopupFrame f = UiKit::popupFrame(canvas, "ContinueGroup", open, def, at("Continue.Title"));
    c.group = f.root;
    c.panel = f.panel->getComponent<engine::RectTransform>();
    c.heights = {open.size.y, at("Continue.PanelClosed").size.y};
    c.count = UiKit::label(f.panel, "txtTimeCount", at("Continue.Count"), "5", LabelDef::inkTitle(64));
    ButtonDef watch = battleButton("ui/btn_green", UiKit::text(canvas, GameTexts::BattleWatchVideo), 26);
    watch.icon = "ui/icon_video";
    watch.iconPlace = at("Continue.Watch.Icon");
    watch.labelPlace = at("Continue.Watch.Caption");
    c.watch = UiKit::button(f.panel, "btnContinue", at("Continue.Watch"), watch);
    c.watchFace = face(c.watch);
    c.watchCaption = caption(c.watch);
    c.watchIcon = icon(c.watch);
    c.cancel = UiKit::button(f.panel, "btnCancelContinue", at("Continue.Cancel"),
                             battleButton("ui/btn_grey", UiKit::text(canvas, GameTexts::BattleNoThanks), 22));
    c.group->setActive(false);
    return c;
}

// The end of an attempt: the title (won or lost, with its mark), the coins and score of the
// battle, the video that doubles the coins, and replay, next level and home.
BattleHud::ResultPanel BattleHud::buildResultPanel(GameObject* canvas) {
    ResultPanel r;
    PopupFrame f = UiKit::popupFrame(canvas, "GameResult", at("Result.Panel"), PanelDef{});
    r.group = f.root;
    r.title = UiKit::label(f.panel, "titleGameResult", at("Result.Title"), "", LabelDef::inkTitle(54));
    r.win = UiKit::element(f.panel, "objWin", at("Result.Mark"));
    UiKit::image(r.win, "", Palette::gold);
    r.lose = UiKit::element(f.panel, "objLose", at("Result.Mark"));
    UiKit::image(r.lose, "", Palette::red);
    // The lines, in a group the size of the panel that a survival run's two lines move up.
    GameObject* stats = UiKit::element(f.panel, "Stats", Place::centred(at("Result.Panel").size));
    r.stats = stats->getComponent<engine::RectTransform>();
    r.statsAt = {at("Result.Stats").pos, at("Result.StatsSurvival").pos};
    r.coins = UiKit::label(stats, "txtCoinEndGame", at("Result.Coin"),
                           GameTexts::get(canvas->scene()->services(), GameTexts::BattleCoinFm, 0),
                           LabelDef::inkTitle(34).coloured(Palette::ember));
    r.score = UiKit::label(stats, "txtScoreEndGame", at("Result.Score"),
                           GameTexts::get(canvas->scene()->services(), GameTexts::BattleScoreFm, 0),
                           LabelDef::inkTitle(34));
    r.run = UiKit::label(stats, "txtSurvivalRun", at("Result.Run"), "", LabelDef::inkTitle(28));
    r.best = UiKit::label(stats, "txtSurvivalBest", at("Result.Best"), "",
                          LabelDef::inkTitle(26).coloured(Palette::ember));
    r.run->gameObject()->setActive(false);
    r.best->gameObject()->setActive(false);
    ButtonDef twice = battleButton("ui/btn_yellow", UiKit::text(canvas, GameTexts::BattleDoubleCoins), 26);
    twice.icon = "ui/icon_video";
    twice.iconPlace = at("Result.Double.Icon");
    r.doubleCoins = UiKit::button(f.panel, "btnDoubleCoin", at("Result.Double"), twice);
    r.replay = UiKit::button(f.panel, "btnReplay", at("Result.Replay"),
                             battleButton("ui/btn_blue", UiKit::text(canvas, GameTexts::BattleReplay), 26));
    r.next = UiKit::button(f.panel, "btnPlay", at("Result.Next"),
                           battleButton("ui/btn_green", UiKit::text(canvas, GameTexts::BattleNext), 26));
    r.home = UiKit::button(f.panel, "btnHomeResult", at("Result.Home"),
                           battleButton("ui/btn_grey", UiKit::text(canvas, GameTexts::BattleHome), 26));
    r.group->setActive(false);
    return r;
}

}  // namespace game

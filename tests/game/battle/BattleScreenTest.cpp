// The battle screen as the player meets it: the settings popup in the battle, the result panel
// keeping the coins that land after the attempt ends, no video offered to double nothing, and
// the hero's bar full again after a continue.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/actors/Coin.h"
#include "game/battle/UIIngame.h"
#include "game/core/BattleLayout.h"
#include "game/services/NotificationPopup.h"
#include "game/services/Setting.h"
#include "game/ui/UiLayout.h"
#include "support/BattleFixture.h"

using namespace battletest;
using game::BattleServices;
using game::EventStream;
using game::GameManager;

namespace {

struct BattleScreen : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        missions = {level(1, 1), level(1, 1)};
    }
    game::UIIngame* ui() const { return gm->views().ui_Controller; }
    engine::GameObject* object(const char* name) const { return rt->scenes.activeScene()->find(name); }
    static engine::Button* button(engine::GameObject* o) {
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
    float storedMusicVolume() const {
        auto j = nlohmann::json::parse(storePtr->getString(profile().namePre), nullptr, false);
        return j.is_object() && j.contains("musicVolume") ? j["musicVolume"].get<float>() : -1.f;
    }
};

}  // namespace

TEST_F(BattleScreen, TheGearOpensTheSettingsAndClosingKeepsTheVolumes) {
    start();
    untilFirstWave();
    engine::Button* gear = button(object("btnSetting"));
    ASSERT_NE(gear, nullptr);
    engine::GameObject* popup = object("Setting");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->activeInHierarchy());
    gear->click();
    ASSERT_TRUE(popup->activeInHierarchy());
    auto* setting = popup->getComponent<game::Setting>();
    setting->musicSlider->setValue(0.25f);
    engine::Button* close = button(popup->find("Panel/BtnClose"));
    ASSERT_NE(close, nullptr);
    close->click();
    rt->step();
    EXPECT_FLOAT_EQ(profile().musicVolume, 0.25f);
    // In the store at once: leaving the battle now keeps the quieter music.
    EXPECT_FLOAT_EQ(storedMusicVolume(), 0.25f);
}

TEST_F(BattleScreen, CoinsLandingAfterTheWinAreSavedWhenThePanelShows) {
    coins = 50;
    start();
    untilFirstWave();
    ASSERT_EQ(gm->enemies().size(), 1u);
    killEnemy(gm->enemies()[0]);
    // The win comes 2 s after the last kill and saves at once; the coins are still in the air
    // or only just landed. The panel follows 2.5 s later.
    seconds(2.2);
    ASSERT_FALSE(gm->battleRunning());  // won
    seconds(3.0);
    ASSERT_TRUE(ui()->gameResult->activeSelf());
    ASSERT_EQ(EventStream::ins->count("win"), 1);
    const int landed = gm->getCoin() - 50;
    ASSERT_GE(landed, 5);
    auto saves = EventStream::ins->all("save");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back()->getInt("coin"), gm->getCoin());
    EXPECT_EQ(profile().coin, gm->getCoin());
    // Something was earned: doubling it is offered.
    EXPECT_TRUE(ui()->btnDoubleCoin->activeSelf());
}

// Shipped level 1, its enemies felled by projectiles: the coins of the last kill land after the
// level is won, and the win on the record says what the panel says.
TEST_F(BattleScreen, TheWinEventCarriesTheCoinsThePanelShows) {
    missions.clear();
    start();
    untilFirstWave();
    const int waves = int(gm->mission()->EnemyTurns.size());
    for (int w = 0; w < waves; ++w) {
        ASSERT_FALSE(gm->enemies().empty()) << "wave " << w + 1;
        std::vector<game::Enemy*> list = gm->enemies();
        for (game::Enemy* e : list) enemyFalls(e);
        seconds(2.1);
    }
    seconds(3.0);
    ASSERT_TRUE(ui()->gameResult->activeSelf());
    auto wins = EventStream::ins->all("win");
    ASSERT_EQ(wins.size(), 1u);
    ASSERT_GT(gm->coinsEarned(), 0);
    EXPECT_EQ(wins[0]->getInt("coins"), gm->coinsEarned());
    EXPECT_EQ(ui()->txtCoinEndGame->text(), "Coin : " + std::to_string(wins[0]->getInt("coins")));
}

// Leaving for Home before the panel shows still puts the win on the record, once.
TEST_F(BattleScreen, AWinLeftBeforeItsPanelIsStillRecorded) {
    start();
    untilFirstWave();
    killAll();
    seconds(2.2);  // won; the panel is 2.5 s away
    ASSERT_FALSE(gm->battleRunning());
    ASSERT_EQ(EventStream::ins->count("win"), 0);
    gm->btn_home();
    EXPECT_EQ(EventStream::ins->count("win"), 1);
    seconds(3.0);
    EXPECT_EQ(EventStream::ins->count("win"), 1);
}

TEST_F(BattleScreen, NothingEarnedNoDoubleCoinsOffer) {
    start();
    untilFirstWave();
    hero()->HP_current = 0.f;
    hero()->die();
    seconds(2.1);
    gm->onShowDialogGameLose();
    ASSERT_TRUE(ui()->gameResult->activeSelf());
    EXPECT_EQ(ui()->txtCoinEndGame->text(), "Coin : 0");
    EXPECT_FALSE(ui()->btnDoubleCoin->activeSelf());
    EXPECT_EQ(ui()->titleGameResult->text(), "You Lose!");
    EXPECT_NE(ui()->titleGameResult->color(), ui()->colorsTitle[0]);  // a loss does not look like a win
}

TEST_F(BattleScreen, ABarLeavesWithItsDeadAndTheHerosIsFullAgainAfterAContinue) {
    start();
    untilFirstWave();
    game::Enemy* enemy = gm->enemies().at(0);
    ASSERT_TRUE(enemy->imgHPfade->gameObject()->activeInHierarchy());
    enemy->hit(enemy->HP_before, game::BodyParts::Body, nullptr);
    ASSERT_TRUE(enemy->is_die);
    EXPECT_FALSE(enemy->imgHPfade->gameObject()->activeSelf());

    hero()->hit(hero()->HP_before, game::BodyParts::Body, nullptr);
    ASSERT_TRUE(hero()->is_die);
    ASSERT_NE(hero()->imgHPfill, nullptr);
    EXPECT_FLOAT_EQ(hero()->imgHPfill->transform()->localScale().x, 0.f);
    EXPECT_FALSE(hero()->imgHPfade->gameObject()->activeSelf());
    seconds(2.1);
    gm->onWatchVideoToContinue();  // no ad service: the reward is granted
    ASSERT_TRUE(gm->battleRunning());
    seconds(0.7);
    EXPECT_TRUE(hero()->imgHPfade->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(hero()->imgHPfill->transform()->localScale().x, 1.f);
}

// The game always installs Home, and leaving the game is Home's own question: in a build with the
// battle alone, Home says so in the log and the battle goes on, with no dialog and no quit.
TEST_F(BattleScreen, WithoutAHomeScreenHomeKeepsTheBattle) {
    start();
    untilFirstWave();
    ASSERT_FALSE(rt->scenes.hasScene("Home"));
    engine::Button* home = button(object("btnHome"));
    ASSERT_NE(home, nullptr);
    BattleServices::lastDialog.clear();
    home->click();
    steps(5);
    EXPECT_EQ(BattleServices::lastDialog, "");
    EXPECT_FALSE(rt->quitRequested());
    EXPECT_TRUE(gm->battleRunning());
    EXPECT_EQ(rt->scenes.activeScene()->name(), std::string(game::GamePlayScene::kName));
}

TEST_F(BattleScreen, TheOpeningShowsPricesAndNoTitleUntilTheLevelIsKnown) {
    missionNum = 1;  // level 2
    start();
    EXPECT_FALSE(gm->views().txtLevel->gameObject()->activeInHierarchy());
    for (size_t i = 0; i < gm->views().txtCoinSkill.size(); ++i)
        EXPECT_EQ(gm->views().txtCoinSkill[i]->text(), std::to_string(gm->skillPrice(int(i)))) << i;
    untilFirstWave();
    ASSERT_TRUE(gm->views().txtLevel->gameObject()->activeInHierarchy());
    EXPECT_EQ(gm->views().txtLevel->text(), "Level : 2");
}

namespace {
// A widget's rectangle on the canvas (bottom-left origin, y up): {min, max}.
struct Box {
    engine::Vec2 min, max;
};
Box canvasBox(const engine::GameObject* o) {
    auto f = engine::RectTransform::frameOf(o);
    return {f.matrix.apply(f.rectMin()), f.matrix.apply(f.rectMax())};
}
}  // namespace

TEST_F(BattleScreen, EveryHudCanvasDrawsAboveEveryWorldRenderer) {
    start();
    untilFirstWave();
    enemyFalls(gm->enemies()[0]);  // a corpse and its coins on the field
    seconds(0.5);
    std::vector<engine::Renderer*> order;
    rt->renderers.sorted(order);
    int lastWorld = -1, firstCanvas = int(order.size());
    for (int i = 0; i < int(order.size()); ++i) {
        if (!order[size_t(i)]->gameObject()->activeInHierarchy()) continue;
        if (order[size_t(i)]->kind() == engine::Renderer::Kind::Items)
            firstCanvas = std::min(firstCanvas, i);
        else
            lastWorld = i;
    }
    EXPECT_LT(lastWorld, firstCanvas)
        << order[size_t(std::max(lastWorld, 0))]->gameObject()->name() << " draws over the HUD";
}

TEST_F(BattleScreen, BodiesAndCoinsComeToRestInThePictureAboveTheHintBar) {
    namespace L = game::BattleLayout;
    missions = {level(1, 7), level(1, 1)};
    start();
    untilFirstWave();
    std::vector<game::Enemy*> fallen = gm->enemies();
    for (game::Enemy* e : fallen) enemyFalls(e);
    float lowestCoin = 1e9f;
    for (int f = 0; f < 150; ++f) {  // until the coins have landed and started for the counter
        steps(1);
        for (game::Coin* c : game::ObjectPooling::ins->listCoin)
            if (c->gameObject()->activeSelf() && !c->isMove)
                lowestCoin = std::min(lowestCoin, c->transform()->position().y);
    }
    EXPECT_GE(lowestCoin, L::kHudStripTop - 0.05f);
    seconds(1.0);
    for (game::Enemy* e : fallen) {
        ASSERT_NE(e->rigBody, nullptr);
        float y = e->rigBody->transform()->position().y;
        EXPECT_GE(y, L::kHudStripTop) << "a body lies behind the hint bar";
        EXPECT_LE(y, L::kViewTop);
    }
}

TEST_F(BattleScreen, TheHintGoesAfterAFewSecondsAndOnlyRemindsAPlayerWhoHasShot) {
    start();
    untilFirstWave();
    engine::GameObject* help = object("HelpGroup");
    ASSERT_NE(help, nullptr);
    auto shownAt = [&](double at) { return help->transform()->localPosition().y > 0.f && at >= 0.0; };
    EXPECT_TRUE(shownAt(0));
    seconds(5.0);  // 7.4 s since the start: read, and gone
    EXPECT_FALSE(shownAt(1)) << "the hint stays for good";
    EXPECT_EQ(gm->views().helpGroup->currentClipName(), "HelpOpen");

    // The player shoots once; the next attempt only reminds him.
    press({0.f, 0.f});
    for (int k = 1; k <= 10; ++k) drag({-0.3f * float(k), -0.1f * float(k)});
    release({-3.f, -1.f});
    ASSERT_EQ(EventStream::ins->count("shot"), 1);
    heroFalls();
    seconds(2.1);
    gm->onShowDialogGameLose();
    gm->replay();
    seconds(1.5);
    EXPECT_EQ(gm->views().helpGroup->currentClipName(), "HelpRemind");
    EXPECT_TRUE(shownAt(2));
    seconds(2.5);
    EXPECT_FALSE(shownAt(3));
}

TEST_F(BattleScreen, TheOfferKeepsNoEmptyBandWhenItsCountdownEnds) {
    start();
    untilFirstWave();
    heroFalls();
    seconds(2.1);
    ASSERT_TRUE(ui()->continueGroup->activeSelf());
    seconds(5.1);
    ASSERT_TRUE(ui()->btnCancelContinue->activeSelf());
    engine::GameObject* panel = ui()->continueGroup->find("Panel");
    ASSERT_NE(panel, nullptr);
    // Between the title and the watch button nothing is left to show: they close up.
    Box title = canvasBox(panel->find("Title"));
    Box watch = canvasBox(panel->find("btnContinue"));
    EXPECT_LT(title.min.y - watch.max.y, 40.f);
    // Cancel and watch buttons within the panel, the cancel one below.
    Box cancel = canvasBox(ui()->btnCancelContinue);
    Box p = canvasBox(panel);
    EXPECT_GE(cancel.min.y, p.min.y);
    EXPECT_LT(cancel.max.y, watch.min.y + 1.f);
    // A new offer shows its count again in full.
    gm->onWatchVideoToContinue();
    heroFalls();
    seconds(2.1);
    EXPECT_TRUE(ui()->gameResult->activeSelf());  // the second fall goes to the loss panel
}

TEST_F(BattleScreen, TitlesReadTheirModeAndSkillsTheBalanceCannotPayLookOff) {
    // The survival title as the language file spells it.
    mode = game::GameMode::survial;
    coins = 60;
    start();
    seconds(2.0);
    EXPECT_EQ(gm->views().txtLevel->text(), "Survival Mode");
    // 60 coins pay for fire and freeze (50) but not for the shield or the heal (100).
    const bool affordable[4] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        engine::Color c = gm->views().imgSkillButtons[size_t(i)]->color();
        EXPECT_EQ(c.r < 0.9f, !affordable[i]) << "skill " << i;
    }
    gm->addCoin(40);
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(gm->views().imgSkillButtons[size_t(i)]->color().r, 0.99f) << "skill " << i;
    // A press on a greyed skill still says why nothing happened.
    gm->addCoin(-90);
    gm->onClickProtect();
    EXPECT_EQ(BattleServices::lastToast, "Not enough coins");
}

TEST_F(BattleScreen, TheBossWarningSpeaksThePlayersLanguage) {
    missions.assign(5, level(3, 1));
    missionNum = 4;
    editContent = [](game::GameContent& c) { c.gameData.languageCode = "VIETNAMESE"; };
    start();
    untilFirstWave();
    killAll();
    seconds(2.1);
    EXPECT_EQ(gm->views().txtNameHero->text(), "Tướng sắp xuất hiện...");
}

TEST_F(BattleScreen, TheBossStandsTallerAndItsRibbonClearOfTheField) {
    // A boss level (index 4) of two waves of boneGolems: guards, then the boss.
    missions.assign(5, level(2, 2));
    for (auto& w : missions[4].EnemyTurns)
        for (auto& m : w.enemyMissions) m.enemyName = game::EnemyName::boneGolem;
    missions[4].EnemyTurns[1].enemyMissions.resize(1);
    missionNum = 4;
    start();
    untilFirstWave();
    const float guardScale = std::abs(gm->enemies()[0]->transform()->localScale().y);
    killAll();
    seconds(2.1);
    ASSERT_TRUE(gm->isBossWave());
    game::Enemy* boss = gm->enemies()[0];
    const float bossScale = std::abs(boss->transform()->localScale().y);
    EXPECT_GT(bossScale, guardScale * 1.2f) << "the boss looks like its guards";
    EXPECT_LT(boss->transform()->localScale().x, 0.f) << "it still faces the hero";
    // The presentation: the ribbon with the boss's name overlaps no combatant on screen.
    seconds(0.8);
    engine::GameObject* ribbon = gm->views().txtNameHero->gameObject();
    ASSERT_TRUE(ribbon->activeInHierarchy());
    Box r = canvasBox(ribbon);
    std::vector<game::Person*> people{hero(), boss};
    for (game::Person* p : people) {
        // The figure: about 0.8 units either side of its feet and 3.3 up (bar included), scaled.
        const float k = std::abs(p->transform()->localScale().y) / 0.3f;
        engine::Vec2 feet = p->transform()->position().xy();
        engine::Vec2 a = toScreen({feet.x - 0.8f * k, feet.y}),
                     b = toScreen({feet.x + 0.8f * k, feet.y + 3.3f * k});
        // Screen points have y down; the canvas has y up on a 720 px field.
        Box fig{{std::min(a.x, b.x), 720.f - std::max(a.y, b.y)},
                {std::max(a.x, b.x), 720.f - std::min(a.y, b.y)}};
        const bool overlap =
            r.min.x < fig.max.x && fig.min.x < r.max.x && r.min.y < fig.max.y && fig.min.y < r.max.y;
        EXPECT_FALSE(overlap) << (p == boss ? "the boss" : "the hero") << " is covered by the ribbon";
        // The HUD's boss bar keeps clear of the figures too, the boss's own bar above its head
        // among them, with room to spare.
        if (p == boss) {
            Box bar = canvasBox(
                gm->views().ui_Controller->fillHpBoss->gameObject()->transform()->parent()->gameObject());
            const float gap = std::max(
                {bar.min.x - fig.max.x, fig.min.x - bar.max.x, bar.min.y - fig.max.y, fig.min.y - bar.max.y});
            EXPECT_GE(gap, 12.f) << "the boss bar crowds the boss";
            // And under the level title, not touching it.
            Box title = canvasBox(gm->views().txtLevel->gameObject());
            EXPECT_GE(title.min.y - bar.max.y, 0.f) << "the boss bar runs into the level title";
        }
    }
}

TEST_F(BattleScreen, TheHerosBodyRestsInSightAboveTheSkillButtons) {
    namespace L = game::BattleLayout;
    start();
    untilFirstWave();
    heroFalls();
    seconds(2.0);
    ASSERT_NE(hero()->rigBody, nullptr);
    engine::Vec2 at = hero()->rigBody->transform()->position().xy();
    EXPECT_LT(at.x, L::kSkillStripRight);
    EXPECT_GE(at.y, L::kSkillStripTop) << "the body lies behind the skill buttons";
}

// The battle's screen is placed by its layout file: every element the scene asks for is there,
// and a rectangle moved in the file moves its element.
TEST_F(BattleScreen, TheHudAndPanelsStandWhereTheLayoutFilePutsThem) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(BOWDUEL_ASSET_DIR) / "layouts";
    game::UiLayout::setFolder(shipped.string());
    start();
    EXPECT_EQ(game::UiLayout::misses(), 0);
    const Box home = canvasBox(object("btnHome"));
    const Box skill = canvasBox(object("btnFire"));

    const fs::path moved = fs::path(::testing::TempDir()) / "bowduel-battle-layouts";
    fs::remove_all(moved);
    fs::copy(shipped, moved, fs::copy_options::recursive);
    nlohmann::json d;
    {
        std::ifstream in(moved / "battle.json");
        d = nlohmann::json::parse(in);
    }
    for (auto& r : d["rects"]) {
        if (r["name"] == "Hud.Home") r["pos"] = {-60, -80};     // 16 left and 36 down of where it was
        if (r["name"] == "Hud.SkillStep") r["pos"] = {120, 0};  // the skills 20 further apart
    }
    std::ofstream(moved / "battle.json", std::ios::trunc) << d.dump();
    game::UiLayout::setFolder(moved.string());
    start();
    EXPECT_EQ(game::UiLayout::misses(), 0);
    const Box home2 = canvasBox(object("btnHome"));
    const Box skill2 = canvasBox(object("btnFire"));  // the third skill
    EXPECT_FLOAT_EQ(home2.min.x - home.min.x, -16.f);
    EXPECT_FLOAT_EQ(home2.min.y - home.min.y, -36.f);
    EXPECT_FLOAT_EQ(skill2.min.x - skill.min.x, 40.f);
    game::UiLayout::setFolder(shipped.string());
    fs::remove_all(moved);
}

// The tallest kind on every slot, each platform at the top of its lane: no enemy's bar comes
// near the counters, the title, the score, the progress or boss bar, the gift or the corner
// buttons (the level-50 waves are boneGolems high up on the field).
TEST_F(BattleScreen, EnemyBarsKeepClearOfTheTopStripOnEverySlot) {
    namespace fs = std::filesystem;
    game::UiLayout::setFolder((fs::path(BOWDUEL_ASSET_DIR) / "layouts").string());
    missions = {level(1, 7), level(1, 1)};
    for (auto& m : missions[0].EnemyTurns[0].enemyMissions) {
        m.enemyName = game::EnemyName::boneGolem;
        m.platformMoveType = game::PlatformMoveType::linear;
    }
    start();
    untilFirstWave();
    ASSERT_EQ(gm->enemies().size(), 7u);
    std::vector<std::pair<const char*, Box>> strip;
    for (const char* name : {"GemControl", "btnVideoReward", "txtLevel", "txtScore", "ProcessBar", "BossBar",
                             "btnSetting", "btnHome"}) {
        engine::GameObject* o = object(name);
        ASSERT_NE(o, nullptr) << name;
        strip.push_back({name, canvasBox(o)});
    }
    constexpr float kRoom = 8.f;  // px between a bar and the strip, at the least
    for (game::Enemy* e : gm->enemies()) {
        game::PlatformDynamic* p = e->platformDynamic;
        ASSERT_NE(p, nullptr);
        engine::GameObject* frame = e->imgHPfade->gameObject()->find("bar/frame");
        ASSERT_NE(frame, nullptr);
        auto* r = frame->getComponent<engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        engine::Vec2 lo, hi;
        r->worldBounds(lo, hi);
        const float rise = std::max(0.f, p->laneMax - p->transform()->position().y);
        engine::Vec2 a = toScreen({lo.x, lo.y + rise}), b = toScreen({hi.x, hi.y + rise});
        Box bar{{std::min(a.x, b.x), 720.f - std::max(a.y, b.y)},
                {std::max(a.x, b.x), 720.f - std::min(a.y, b.y)}};
        for (const auto& [name, box] : strip) {
            const float gap = std::max(
                {box.min.x - bar.max.x, bar.min.x - box.max.x, box.min.y - bar.max.y, bar.min.y - box.max.y});
            EXPECT_GE(gap, kRoom) << "the bar on slot " << p->indexPos << " runs into " << name;
        }
    }
}

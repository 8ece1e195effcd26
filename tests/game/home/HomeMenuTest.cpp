// The home menu, the gem exchange and the small home pieces through the real home scene.
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/battle/GameManager.h"
#include "game/home/HomeFixture.h"
#include "game/home/PardingTopUI.h"
#include "game/home/SceneLoading.h"
#include "game/home/WeaponesCell.h"
#include "game/rewards/AchieCell.h"
#include "game/rewards/AchievementPopup.h"
#include "game/rewards/ButtonBetLucky.h"
#include "game/rewards/CellDailyGift.h"
#include "game/rewards/DailyGift.h"
#include "game/rewards/GiftCalendar.h"
#include "game/rewards/RedNodeControl.h"
#include "game/rewards/Spin.h"
#include "game/scenes/RewardsUi.h"
#include "game/ui/ResourceUtility.h"
#include "game/ui/UiFocus.h"
#include "support/LanguageCheck.h"

using namespace hometest;

namespace {
struct GlowCase {
    const char* name;
    bool stored;
    int value;
    int lit;  // -1: none
};
const GlowCase kGlows[] = {{"NothingStored", false, 0, 0},
                           {"Survival", true, 1, 1},
                           {"AThirdButton", true, 2, -1},
                           {"Negative", true, -7, -1},
                           {"Largest", true, INT_MAX, -1}};
struct LastModePlayed : HomeFixture, ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(LastModePlayed, GlowsAndAStrayOneLightsNothing) {
    const GlowCase& c = kGlows[GetParam()];
    if (c.stored) store->setInt(game::UIController::key, c.value);
    openHome();
    const auto& anims = parts.ui->animators;
    ASSERT_EQ(anims.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(anims[size_t(i)]->isCurrent(game::UIController::kHighlight), i == c.lit);
}

INSTANTIATE_TEST_SUITE_P(EachValue, LastModePlayed, ::testing::Range(0, int(std::size(kGlows))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kGlows[i.param].name);
                         });

TEST_F(HomeFixture, AModeButtonStoresItsIndexAndLoadsTheBattleBehindTheBar) {
    data->battleChoice.mode = game::GameMode::survial;
    data->battleChoice.levelOverride = 4;
    openHome();
    parts.ui->onClick_btnStart(2);  // a third button: the mode stays as it was
    EXPECT_EQ(store->getInt(game::UIController::key), 2);
    EXPECT_EQ(data->battleChoice.mode, game::GameMode::survial);
    EXPECT_EQ(data->battleChoice.levelOverride, -1);  // a command-line level was for the first battle only
    auto* marker = parts.ui->rectBow;
    bool sawStart = false;
    float lastFill = 0.f;
    int frames = 0;
    std::string scene = rt->scenes.activeScene()->name();
    for (int i = 0; i < 120 && scene == "Home"; ++i) {
        rt->step();
        ++frames;
        scene = rt->scenes.activeScene()->name();
        if (scene != "Home") break;
        const float x = marker->anchoredPosition().x;
        const float p = parts.ui->imgFillLoading->fillAmount();
        EXPECT_FLOAT_EQ(x, game::SceneLoading::markerX(p));
        if (p == 0.f && parts.ui->canvasLoading->activeSelf()) sawStart = true;
        EXPECT_GE(p, lastFill);  // the bar only grows
        lastFill = p;
    }
    EXPECT_EQ(scene, "GamePlay");
    EXPECT_TRUE(sawStart);
    // The switch comes in the frame the load reaches 0.9: half a second of loading after the
    // frame the overlay waits.
    EXPECT_NEAR(frames, 32, 2);
    EXPECT_GT(lastFill, 0.8f);
    EXPECT_FLOAT_EQ(game::SceneLoading::markerX(0.f), -250.f);
    EXPECT_FLOAT_EQ(game::SceneLoading::markerX(0.9f), 191.f);
}

TEST_F(HomeFixture, TheExchangeTurnsGemsIntoCoinsAndNeverOverfillsThePurse) {
    profile().gem = 7;
    profile().coin = 50;
    profile().numEarnGem = 20;
    openHome();
    game::ShopGem& shop = openExchange();
    EXPECT_EQ(shop.txtMax->text(), "7");
    EXPECT_EQ(shop.sliderConvert->maxValue(), 7.f);
    shop.sliderConvert->setValue(7.f);
    EXPECT_EQ(shop.txtGemConvert->text(), "7");
    EXPECT_EQ(shop.txtCoinConvert->text(), "700");
    shop.OnClickBtnConvert();
    EXPECT_EQ(profile().gem, 0);
    EXPECT_EQ(profile().coin, 750);
    EXPECT_EQ(profile().numEarnGem, 13);
    EXPECT_NE(stored().find("\"coin\":750"), std::string::npos);
    EXPECT_TRUE(parts.popup->notifyGiftSuccess->activeSelf());
    EXPECT_EQ(parts.popup->txtGift->text(), "700");
    EXPECT_EQ(parts.counter->txtGem->text(), "0");
    // Ready again: nothing chosen, the new maximum; with nothing chosen the button does nothing.
    EXPECT_EQ(shop.numConvert(), 0);
    EXPECT_EQ(shop.sliderConvert->maxValue(), 0.f);
    shop.OnClickBtnConvert();
    EXPECT_EQ(profile().coin, 750);
    EXPECT_EQ(events("exchange"), 1);

    // Texts of larger choices.
    profile().gem = 20000;
    shop.InitGroupConvert();
    shop.sliderConvert->setValue(12.f);
    EXPECT_EQ(shop.txtCoinConvert->text(), "1.2K");
    shop.sliderConvert->setValue(10000.f);
    EXPECT_EQ(shop.txtGemConvert->text(), "10.0K");
    EXPECT_EQ(shop.txtCoinConvert->text(), "1.0M");

    // A purse near the top takes only the gems it can hold, and keeps the rest.
    profile().coin = INT_MAX - 250;
    profile().gem = 30000000;  // x 100 would not fit in 32 bits
    shop.InitGroupConvert();
    EXPECT_EQ(shop.sliderConvert->maxValue(), 2.f);
    shop.sliderConvert->setValue(shop.sliderConvert->maxValue());
    shop.OnClickBtnConvert();
    EXPECT_EQ(profile().coin, INT_MAX - 50);
    EXPECT_EQ(profile().gem, 30000000 - 2);
    EXPECT_GE(profile().coin, 0);
}

// A slider stuck short of the gems held says why: the coins have no room for them.
TEST_F(HomeFixture, AFullPurseSaysWhyTheExchangeStopsShort) {
    struct Case {
        int coin, gem;
        float most;
        bool hint;
    };
    const Case cases[] = {
        {50, 7, 7.f, false},      {INT_MAX, 5, 0.f, true},      {INT_MAX - 250, 30000000, 2.f, true},
        {INT_MAX, 0, 0.f, false}, {INT_MAX - 99, 1, 0.f, true}, {INT_MAX - 100, 1, 1.f, false}};
    openHome();
    game::ShopGem& shop = openExchange();
    ASSERT_NE(shop.txtCoinsFull, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + " coins, " + std::to_string(c.gem) + " gems");
        profile().coin = c.coin;
        profile().gem = c.gem;
        shop.OClickTab(1);
        EXPECT_EQ(shop.sliderConvert->maxValue(), c.most);
        EXPECT_EQ(shop.txtCoinsFull->gameObject()->activeInHierarchy(), c.hint);
    }
}

TEST(PardingTopUI, OnlyScreensTallerThanTwoPointOneFiveMoveThePanels) {
    struct Case {
        int w, h;
        bool tall;
    };
    const Case cases[] = {
        {1080, 2340, true}, {1080, 2280, false}, {200, 430, false}, {1280, 720, false}, {0, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(game::PardingTopUI::isTall(c.w, c.h), c.tall) << c.w << "x" << c.h;
}

TEST(ResourceUtility, EachTargetHasItsIconAndBossKillSharesTheHeadShot) {
    engine::Runtime rt{1};
    game::ResourceUtility* r = game::ResourceUtility::Install(*rt.scenes.persistentScene());
    ASSERT_EQ(game::ResourceUtility::ins, r);
    EXPECT_EQ(r->GetSprAchievement(game::Target::BossKill), r->sprHeadShot);
    EXPECT_EQ(r->GetSprAchievement(game::Target::EnemyKill), r->sprHeadShot);
    EXPECT_EQ(r->GetSprAchievement(game::Target::Spin), r->sprSpin);
    EXPECT_EQ(r->GetSprAchievement(game::Target::UnlockWeapon), r->sprUnlockWeapon);
    EXPECT_EQ(r->GetSprGem(game::GemType::Coin), r->sprGold);
    EXPECT_EQ(r->GetSprGem(game::GemType::Gem), r->sprGem);
    EXPECT_EQ(r->GetSprAchievement(game::Target(99)), "");
}

TEST_F(HomeFixture, TheKeyboardReachesTheControlsAndEscapeClosesTheTopPopup) {
    openHome();
    auto* focus = this->focus();
    ASSERT_NE(focus, nullptr);
    // Walk down the menu until the hero button has the focus, then press it.
    for (int i = 0; i < 12 && (!focus->focused() || focus->focused()->gameObject()->name() != "btnHero"); ++i)
        key(game::UiFocus::kDown);
    ASSERT_NE(focus->focused(), nullptr);
    ASSERT_EQ(focus->focused()->gameObject()->name(), "btnHero");
    key(game::UiFocus::kEnter);
    EXPECT_TRUE(parts.shopHero->gameObject()->activeSelf());
    // Inside the panel the focus stays in it.
    key(game::UiFocus::kRight);
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_TRUE(game::UiModal::top(parts.canvas) != nullptr);
    // Escape closes the panel; with nothing open it asks before leaving the game.
    key(game::UiFocus::kEscape);
    EXPECT_FALSE(parts.shopHero->gameObject()->activeSelf());
    EXPECT_FALSE(dialogOpen());
    key(game::UiFocus::kEscape);
    EXPECT_TRUE(dialogOpen());
    key(game::UiFocus::kEscape);  // the dialog is the top popup now
    for (int i = 0; i < 40; ++i) rt->step();
    EXPECT_FALSE(dialogOpen());
    EXPECT_FALSE(rt->quitRequested());
}

// The keys while the battle loads: the bar is the top popup, so the focus has nothing to land on
// behind it, Enter opens no shop under it and Escape does not ask to quit; the battle comes.
TEST_F(HomeFixture, TheKeysReachNothingBehindTheLoadingBar) {
    openHome();
    auto* focus = this->focus();
    ASSERT_NE(focus, nullptr);
    for (int i = 0; i < 12 && (!focus->focused() || focus->focused()->gameObject()->name() != "btnAdventure");
         ++i)
        key(game::UiFocus::kTab);
    ASSERT_NE(focus->focused(), nullptr);
    ASSERT_EQ(focus->focused()->gameObject()->name(), "btnAdventure");
    key(game::UiFocus::kEnter);
    rt->step();
    ASSERT_TRUE(parts.ui->canvasLoading->activeSelf());
    for (int k : {game::UiFocus::kTab, game::UiFocus::kDown, game::UiFocus::kRight, game::UiFocus::kEnter,
                  game::UiFocus::kTab, game::UiFocus::kEnter, game::UiFocus::kEscape}) {
        key(k);
        ASSERT_EQ(rt->scenes.activeScene()->name(), "Home");
        EXPECT_EQ(focus->focused(), nullptr);
        EXPECT_FALSE(parts.shopHero->gameObject()->activeSelf());
        EXPECT_FALSE(parts.shopBow->gameObject()->activeSelf());
        EXPECT_FALSE(parts.shopGem->gameObject()->activeSelf());
        EXPECT_FALSE(dialogOpen());
    }
    for (int i = 0; i < 60 && rt->scenes.activeScene()->name() == "Home"; ++i) rt->step();
    EXPECT_EQ(rt->scenes.activeScene()->name(), "GamePlay");
    EXPECT_FALSE(rt->quitRequested());
}

// With the keys in use, a popup that opens takes the focus to one of its own controls (the frame
// never stays hidden on a control under it), and closing it gives the focus back where it was.
TEST_F(HomeFixture, TheFocusFollowsAPopupInAndBackOut) {
    openHome();
    auto key = [&](int k) { HomeFixture::key(k, 2); };
    auto* focus = this->focus();
    ASSERT_NE(focus, nullptr);
    auto name = [&] {
        return focus->focused() ? focus->focused()->gameObject()->name() : std::string("(none)");
    };
    auto inside = [&](engine::GameObject* root) {
        for (auto* t = focus->focused() ? focus->focused()->gameObject()->transform() : nullptr; t;
             t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    };
    for (int i = 0; i < 12 && name() != "btnHero"; ++i) key(game::UiFocus::kTab);
    ASSERT_EQ(name(), "btnHero");
    key(game::UiFocus::kEnter);
    ASSERT_TRUE(parts.shopHero->gameObject()->activeSelf());
    EXPECT_TRUE(inside(parts.shopHero->gameObject())) << name();
    key(game::UiFocus::kEscape);
    EXPECT_FALSE(parts.shopHero->gameObject()->activeSelf());
    EXPECT_EQ(name(), "btnHero");
    // The quit question: its first button has the focus, and Escape gives it back.
    key(game::UiFocus::kEscape);
    ASSERT_TRUE(dialogOpen());
    EXPECT_TRUE(inside(parts.popup->parrent)) << name();
    key(game::UiFocus::kEscape);
    for (int i = 0; i < 40; ++i) rt->step();
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(name(), "btnHero");
    EXPECT_FALSE(rt->quitRequested());
}

// The gift calendar opens with the focus on today's gift, the one there is to take, however it
// was opened (by the keys, or by the pointer and then a key); Enter takes it.
TEST_F(HomeFixture, TheDailyGiftOpensOnTodaysGift) {
    engine::FakeDeviceClock clock{engine::LocalDateTime{2027, 3, 3, 10, 0, 0}};  // a Wednesday
    rt->services.clock = &clock;
    game::RewardsUi::installHome();
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "opened by the keys" : "opened by the pointer");
        openHome();
        engine::GameObject* button = parts.canvas->findDeep("btnDailyGift");
        engine::GameObject* popup = parts.popupCanvas->findDeep("DailyGift");
        ASSERT_TRUE(button && popup);
        if (byKeys) {
            ASSERT_TRUE(tabTo(button));
            key(game::UiFocus::kEnter, 2);
        } else {
            button->getComponent<engine::Button>()->click();
            rt->step();
            key(game::UiFocus::kDown, 2);  // the first key shows the focus where it starts
        }
        ASSERT_TRUE(popup->activeInHierarchy());
        ASSERT_NE(focusedObject(), nullptr);
        EXPECT_EQ(focusedObject()->name(), "Day2");
        if (byKeys) {
            const int coins = profile().coin;
            key(game::UiFocus::kEnter, 2);
            EXPECT_EQ(profile().coin, coins + game::GiftCalendar::kCoinGift[2]);
        }
    }
}

// Opened by the keys, the shops and the home popups put the focus on what they are for (the
// equipped hero; the first bow, which the weapon shop opens on; the music slider; the first tier
// to collect; the exchange's slider; SPIN), not on
// their close button, the top-left control in reading order: the first Enter inside (A on a pad)
// does not leave them.
TEST_F(HomeFixture, ThePopupsOpenByTheKeysOnWhatTheyAreFor) {
    engine::FakeDeviceClock clock{engine::LocalDateTime{2027, 3, 3, 10, 0, 0}};
    rt->services.clock = &clock;
    game::RewardsUi::installHome();
    profile().heroUnlocks.push_back(game::HeroUnlock(2));
    profile().idHeroEquiped = 2;
    profile().numEnemyKill = 12;
    struct Case {
        const char* button;
        engine::GameObject* (*popup)(HomeFixture&);
        engine::GameObject* (*first)(HomeFixture&);
        bool enterStays;  // Enter on SPIN spins, which is what it is for
    };
    const Case cases[] = {
        {"btnHero", [](HomeFixture& f) { return f.parts.shopHero->gameObject(); },
         [](HomeFixture& f) -> engine::GameObject* {
             return f.parts.shopHero->heroCells.size() > 2 ? f.parts.shopHero->heroCells[2]->gameObject()
                                                           : nullptr;
         },
         true},
        {"btnWeapon", [](HomeFixture& f) { return f.parts.shopBow->gameObject(); },
         [](HomeFixture& f) -> engine::GameObject* {
             const auto& cells = f.parts.shopBow->List(game::Weapons::Archery);
             return cells.empty() ? nullptr : cells[0]->gameObject();
         },
         true},
        {"btnSetting",
         [](HomeFixture& f) { return f.parts.scene->find("SettingCanvas")->findDeep("Setting"); },
         [](HomeFixture& f) { return f.parts.scene->find("SettingCanvas")->findDeep("MusicSlider"); }, true},
        {"btnAchievements", [](HomeFixture& f) { return f.parts.popupCanvas->findDeep("Achievements"); },
         [](HomeFixture& f) -> engine::GameObject* {
             // The kills row (the second) has its first tier to collect.
             auto* popup =
                 f.parts.popupCanvas->findDeep("Achievements")->getComponent<game::AchievementPopup>();
             return popup && popup->listsAchie.size() > 1
                        ? popup->listsAchie[1]->gameObject()->findDeep("BtnClaim")
                        : nullptr;
         },
         true},
        {"BtnPlus", [](HomeFixture& f) { return f.parts.shopGem->gameObject(); },
         [](HomeFixture& f) { return f.parts.shopGem->sliderConvert->gameObject(); }, true},
        {"btnSpin", [](HomeFixture& f) { return f.parts.popupCanvas->findDeep("Spin"); },
         [](HomeFixture& f) { return f.parts.popupCanvas->findDeep("Spin")->findDeep("BtnSpin"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openHome();
        engine::GameObject* button = parts.canvas->findDeep(c.button);
        if (!button) button = parts.scene->find("TopCanvas")->findDeep(c.button);  // the gear
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(tabTo(button));
        key(game::UiFocus::kEnter, 2);
        engine::GameObject* popup = c.popup(*this);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->activeInHierarchy());
        ASSERT_NE(c.first(*this), nullptr);
        EXPECT_EQ(focusedObject(), c.first(*this)) << (focusedObject() ? focusedObject()->name() : "(none)");
        if (c.enterStays) {
            key(game::UiFocus::kEnter, 2);
            EXPECT_TRUE(popup->activeInHierarchy()) << "the first Enter left it";
        }
    }
}

// The focus frame's lines keep their width round every control, small round buttons and the big
// mode buttons alike (a stretched picture thinned them to a hairline on the light sky), and go
// round the control without covering it.
TEST_F(HomeFixture, TheFocusFrameIsEqualThickRoundEveryControl) {
    openHome();
    auto* focus = this->focus();
    ASSERT_NE(focus, nullptr);
    struct Box {
        float x0, y0, x1, y1;
    };
    auto box = [](const engine::GameObject* o) {
        auto f = engine::RectTransform::frameOf(o);
        const engine::Vec2 a = f.matrix.apply(f.rectMin()), b = f.matrix.apply(f.rectMax());
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    engine::GameObject* ring = parts.scene->find("FocusFrame");
    ASSERT_NE(ring, nullptr);
    std::set<std::string> seen;
    for (int i = 0; i < 14; ++i) {
        key(game::UiFocus::kTab, 2);
        ASSERT_NE(focus->focused(), nullptr);
        const std::string name = focus->focused()->gameObject()->name();
        SCOPED_TRACE(name);
        seen.insert(name);
        ASSERT_TRUE(ring->activeInHierarchy());
        const Box c = box(focus->focused()->gameObject());
        for (const char* edge : {"Edges/Top", "Edges/Bottom", "Edges/Left", "Edges/Right"}) {
            SCOPED_TRACE(edge);
            engine::GameObject* e = ring->find(edge);
            ASSERT_NE(e, nullptr);
            const Box b = box(e);
            const bool across = edge[6] == 'T' || edge[6] == 'B';
            EXPECT_NEAR(across ? b.y1 - b.y0 : b.x1 - b.x0, game::UiFocus::kFrameLine, 0.5f);
            // Outside the control: the line never lies over it.
            const bool apart =
                b.x1 <= c.x0 + 0.5f || b.x0 >= c.x1 - 0.5f || b.y1 <= c.y0 + 0.5f || b.y0 >= c.y1 - 0.5f;
            EXPECT_TRUE(apart);
        }
    }
    std::string names;
    for (const auto& n : seen) names += n + " ";
    EXPECT_TRUE(seen.count("btnSetting") && seen.count("btnHero") && seen.count("btnAdventure")) << names;
    EXPECT_GE(seen.size(), 7u) << names;
}

// Every text of Home and its popups in the player's language: built in English and then in
// Vietnamese from the shipped tables, a label that reads the same in both is either a name from
// the content tables, "OK", or a number. Anything else is English left in a screen.
TEST_F(HomeFixture, EveryHomeTextIsInThePlayersLanguage) {
    ASSERT_GT(localization.loadFolder(std::string(BOWDUEL_ASSET_DIR) + "/i18n"), 1);
    game::RewardsUi::installHome();
    auto texts = [&](const char* language) {
        EXPECT_TRUE(localization.setLanguage(language));
        openHome();
        // The reward popups fill their rows and bets when they first open.
        for (const char* b : {"btnDailyGift", "btnSpin", "btnAchievements"}) {
            engine::GameObject* o = parts.canvas->findDeep(b);
            EXPECT_NE(o, nullptr) << b;
            if (o) o->getComponent<engine::Button>()->click();
            rt->step();
        }
        std::vector<std::string> out;
        for (const auto& o : parts.scene->objects())
            if (auto* t = o->getComponent<engine::Text>()) out.push_back(t->text());
        return out;
    };
    const std::vector<std::string> en = texts("ENGLISH");
    const std::vector<std::string> vi = texts("VIETNAMESE");
    ASSERT_EQ(en.size(), vi.size());
    std::set<std::string> kept = {"OK"};
    for (const auto& h : data->heroData.heroInfos) kept.insert(h.nameHero);
    for (const auto& w : data->weaponesData.archeryInfos) kept.insert(w.archeryName);
    for (const auto& w : data->weaponesData.axeInfos) kept.insert(w.axeName);
    for (const auto& w : data->weaponesData.spearInfos) kept.insert(w.spearName);
    const std::vector<std::string> english = testsupport::leftInEnglish(en, vi, kept);
    EXPECT_TRUE(english.empty()) << "left in English: " << ::testing::PrintToString(english);
}

// What the shops and the reward popups say when they refuse or ask (their dialogs and toasts),
// and the words they write on their cells and buttons as the player moves about: in English and
// then in Vietnamese, none of them is the English in both.
TEST_F(HomeFixture, TheShopsAndRewardsSpeakThePlayersLanguage) {
    ASSERT_GT(localization.loadFolder(std::string(BOWDUEL_ASSET_DIR) + "/i18n"), 1);
    engine::FakeDeviceClock clock{engine::LocalDateTime{2027, 3, 3, 10, 0, 0}};  // a Wednesday
    rt->services.clock = &clock;
    game::RewardsUi::installHome();
    profile().coin = 0;
    profile().gem = 0;
    auto said = [&](const char* language) {
        std::vector<std::string> out;
        EXPECT_TRUE(localization.setLanguage(language));
        openHome();
        auto dialog = [&](const char* what) { out.push_back(std::string(what) + ": " + dialogText()); };
        auto toast = [&](const char* what) {
            out.push_back(std::string(what) + ": " + parts.popup->txtToast->text());
        };
        // Short of coins, of gems, of the upgrade's price (nothing is bought, so both languages
        // meet the same shops).
        game::ShopHero& heroes = openHeroShop();
        heroes.selectHero(1);
        heroes.onClickBtnBuy();
        dialog("hero for coins");
        heroes.selectHero(3);
        heroes.onClickBtnBuy();
        dialog("hero for gems");
        heroes.selectHero(0);
        heroes.onClickUpgradeHero(0);
        dialog("hero upgrade");
        game::ShopBow& weapons = openWeaponShop();
        weapons.CellClick(game::Weapons::Archery, 1);
        out.push_back(weapons.txtNumArrow->text());
        weapons.OnClickBtnBuy();
        dialog("bow");
        weapons.CellClick(game::Weapons::Archery, 3);  // a double shot
        out.push_back(weapons.txtNumArrow->text());
        weapons.OnclickBtnTab(1);
        weapons.CellClick(game::Weapons::axe, 1);
        weapons.OnClickBtnBuy();
        dialog("axe before its level");
        weapons.OnclickBtnTab(2);
        weapons.CellClick(game::Weapons::Spear, 1);
        weapons.OnClickBtnBuy();
        dialog("spear before its level");
        // The calendar: a missed day asks for a video, a day to come says to wait.
        parts.canvas->findDeep("btnDailyGift")->getComponent<engine::Button>()->click();
        rt->step();
        auto* daily = parts.popupCanvas->findDeep("DailyGift")->getComponent<game::DailyGift>();
        for (auto* cell : daily->cellDailyGifts) out.push_back(cell->txtStatus->text());
        daily->OnClickBtn(0);
        dialog("missed day");
        daily->OnClickBtn(5);
        toast("day to come");
        // The wheel: the free stake's captions.
        parts.canvas->findDeep("btnSpin")->getComponent<engine::Button>()->click();
        rt->step();
        auto* spin = parts.popupCanvas->findDeep("Spin")->getComponent<game::Spin>();
        out.push_back(spin->txtBtnSpin->text());
        auto* free = parts.popupCanvas->findDeep("Bet0")->getComponent<game::ButtonBetLucky>();
        out.push_back(free->txt->text());
        free->OnEventClick();
        out.push_back(spin->txtBtnSpin->text());
        spin->isSpinning = true;  // a press while the wheel turns
        spin->Btn_spin();
        toast("while the wheel turns");
        spin->isSpinning = false;
        // An achievement not reached, and one with every tier claimed.
        parts.canvas->findDeep("btnAchievements")->getComponent<engine::Button>()->click();
        rt->step();
        auto* achievements =
            parts.popupCanvas->findDeep("Achievements")->getComponent<game::AchievementPopup>();
        game::AchieCell* row = achievements->listsAchie.at(0);
        row->OnClickBtn();
        toast("achievement not reached");
        const game::Achievement& a = data->achievementData.achievements.at(size_t(row->id));
        game::CellAchievementDataPrefs all = data->dataPrefs.getCellAchi(row->id);
        all.index = int(a.achievementInfos.size());
        row->OnShow(row->id, a, all);
        out.push_back(row->txtBtn->text());
        row->OnClickBtn();
        toast("achievement completed");
        return out;
    };
    const std::vector<std::string> en = said("ENGLISH");
    const std::vector<std::string> vi = said("VIETNAMESE");
    ASSERT_EQ(en.size(), vi.size());
    // The English is the game's own words, exactly.
    EXPECT_EQ(en[0], "hero for coins: Not enough Gold");
    EXPECT_EQ(en[1], "hero for gems: Not enough Gem");
    EXPECT_EQ(en[3], "NUM ARROW:");
    EXPECT_EQ(en[5], "ARROW:");
    const std::vector<std::string> english = testsupport::leftInEnglish(en, vi, {});
    EXPECT_TRUE(english.empty()) << "left in English: " << ::testing::PrintToString(english)
                                 << "\nVietnamese: " << ::testing::PrintToString(vi);
}

// Each shipped language has every term the other has: a term missing from one shows its key.
TEST(Languages, TheShippedTablesHaveTheSameTerms) {
    std::map<std::string, std::set<std::string>> terms;
    for (const auto& f : std::filesystem::directory_iterator(std::string(BOWDUEL_ASSET_DIR) + "/i18n")) {
        std::ifstream in(f.path());
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const auto& [term, text] : table.items()) terms[f.path().stem().string()].insert(term);
    }
    ASSERT_GE(terms.size(), 2u);
    for (const auto& [language, set] : terms)
        for (const auto& [other, otherSet] : terms)
            for (const std::string& t : otherSet)
                EXPECT_TRUE(set.count(t)) << language << " lacks \"" << t << "\", which " << other << " has";
}

// The achievement rows are filled again each time the popup opens and after every claim, so a
// counter another screen moved shows at once and the rows agree with the Home badge; a counter
// the exchange took below zero shows as 0 and stays stored as it is.
TEST_F(HomeFixture, TheAchievementRowsFollowTheProfileWhileHomeStaysUp) {
    game::RewardsUi::installHome();
    constexpr size_t kGems = 3, kHeroes = 8;  // "Collect gems" 10/50/200; "Unlock new heroes" 1/3/5
    profile().gem = 7;
    profile().numEarnGem = 4;
    profile().numUnlockHero = 5;
    data->dataPrefs.getCellAchi(int(kHeroes)).index = 2;  // the third tier: 5 heroes, 30 gems
    openHome();
    engine::GameObject* button = parts.canvas->findDeep("btnAchievements");
    ASSERT_NE(button, nullptr);
    auto* badge = button->getComponent<game::RedNodeControl>();
    auto* popup = parts.popupCanvas->findDeep("Achievements")->getComponent<game::AchievementPopup>();
    ASSERT_TRUE(badge && popup);
    auto open = [&] {
        button->getComponent<engine::Button>()->click();
        rt->step();
        EXPECT_TRUE(popup->gameObject()->activeSelf());
    };
    auto close = [&] {
        popup->gameObject()->find("Panel/BtnClose")->getComponent<engine::Button>()->click();
        rt->seconds(1.0);
    };
    auto progress = [&](size_t row) { return popup->listsAchie.at(row)->txtProgress->text(); };
    // The badge and the rows say the same: something to collect exactly when a row can be claimed.
    auto agree = [&] {
        bool claimable = false;
        for (game::AchieCell* row : popup->listsAchie)
            claimable |= row->actionProcess == game::ActionProcess::get;
        EXPECT_EQ(shows(badge->redNode), claimable);
    };
    open();
    EXPECT_EQ(progress(kGems), "4/10");
    close();

    // Seven gems exchanged for coins: the gems earned fall to -3, shown as 0.
    game::ShopGem& shop = openExchange();
    shop.sliderConvert->setValue(7.f);
    shop.OnClickBtnConvert();
    ASSERT_EQ(profile().numEarnGem, -3);
    shop.gameObject()->setActive(false);
    rt->seconds(4.0);  // the coins' panel goes
    open();
    EXPECT_EQ(progress(kGems), "0/10");
    EXPECT_FLOAT_EQ(popup->listsAchie[kGems]->imgSlider->fillAmount(), 0.f);
    EXPECT_EQ(popup->listsAchie[kGems]->actionProcess, game::ActionProcess::wait);
    EXPECT_EQ(progress(kHeroes), "5/5");
    EXPECT_EQ(profile().numEarnGem, -3);
    EXPECT_NE(stored().find("\"numEarnGem\":-3"), std::string::npos) << stored();
    close();
    agree();

    // The heroes' 30 gems: the gem row fills and can be claimed at once, without reopening.
    open();
    popup->listsAchie[kHeroes]->gameObject()->find("BtnClaim")->getComponent<engine::Button>()->click();
    rt->step();
    ASSERT_EQ(profile().numEarnGem, 27);
    EXPECT_EQ(progress(kGems), "27/10");
    EXPECT_EQ(popup->listsAchie[kGems]->actionProcess, game::ActionProcess::get);
    popup->listsAchie[kGems]->gameObject()->find("BtnClaim")->getComponent<engine::Button>()->click();
    rt->step();
    EXPECT_EQ(progress(kGems), "27/50");
    close();
    agree();
    EXPECT_NE(stored().find("\"numEarnGem\":27"), std::string::npos) << stored();
}

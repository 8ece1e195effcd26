// Every player action that changes stored values, on a real store file whose disk stops taking
// anything at its n-th write or sync (what a kill at that moment leaves), for every n the action
// makes: after a restart the action has happened wholly or not at all. Never paid twice, never
// paid for nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Localization.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/actors/Enemy.h"
#include "game/battle/BattleServices.h"
#include "game/battle/GameManager.h"
#include "game/data/DataHolder.h"
#include "game/data/PendingSpin.h"
#include "game/events/EventStream.h"
#include "game/home/ShopBow.h"
#include "game/home/ShopGem.h"
#include "game/home/ShopHero.h"
#include "game/home/UIController.h"
#include "game/rewards/AchieCell.h"
#include "game/rewards/AchievementPopup.h"
#include "game/rewards/DailyGift.h"
#include "game/rewards/RewardPopup.h"
#include "game/rewards/Spin.h"
#include "game/rewards/VideoRewardPopup.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/RewardsUi.h"
#include "game/services/AdSimulation.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationPopup.h"
#include "game/services/PrimaryAdNetwork.h"
#include "game/services/SecondaryAdNetwork.h"
#include "game/ui/UiLayout.h"
#include "support/FaultyVfs.h"
#include "support/GameBoot.h"
#include "support/ScratchFiles.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// One run of the game on the store file: its services, the data holder's start-up, the
// simulated ad networks, and Home or the battle.
struct World {
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    engine::Localization localization;
    engine::FakeDeviceClock clock{engine::LocalDateTime{2027, 3, 3, 10, 0, 0}};  // a Wednesday
    engine::RecordingUrlOpener urls;
    std::unique_ptr<engine::Runtime> rt;
    DataHolder* data = nullptr;
    AdSimulation* ads = nullptr;
    HomeScene::Parts home;
    GameManager* gm = nullptr;

    explicit World(const std::string& path) {
        std::string error;
        store = engine::SqlitePreferenceStore::open(path, &error);
        EXPECT_TRUE(store) << error;
        if (!store) return;
        rt = std::make_unique<engine::Runtime>(5);
        rt->services.prefs = store.get();
        rt->services.localization = &localization;
        rt->services.clock = &clock;
        rt->services.urlOpener = &urls;
        GameContent content = testsupport::shipped();
        // A level of one wave of one enemy, won at once.
        content.missionData.missions.resize(2);
        for (auto& m : content.missionData.missions) m.EnemyTurns.resize(1);
        data = testsupport::bootDataHolder(*rt, std::move(content), store.get(), &localization);
        AdSettings s;
        s.networkA.loadSeconds = s.networkB.loadSeconds = 0.5f;
        s.networkA.advertSeconds = s.networkB.advertSeconds = 1.f;
        s.closeAfterEndSeconds = 0.1f;
        auto* o = rt->scenes.persistentScene()->createObject("Ads");
        o->setActive(false);
        ads = o->addComponent<AdSimulation>(s);
        o->addComponent<PrimaryAdNetwork>();
        o->addComponent<SecondaryAdNetwork>();
        o->addComponent<AdsManager>();
        o->setActive(true);
    }
    ~World() {
        rt.reset();
        store.reset();
    }
    void openHome() {
        RewardsUi::installHome();
        rt->scenes.registerScene("Home", [this](engine::Scene& s) { home = HomeScene::buildParts(s); });
        rt->scenes.loadSceneNow("Home");
        rt->seconds(1.0);  // the networks have their first videos
    }
    void openBattle() {
        BattleServices::videoStandIn = nullptr;
        GamePlayScene::install(rt->scenes);
        engine::Scene* s = rt->scenes.loadSceneNow(GamePlayScene::kName);
        gm = s->find("GameManager")->getComponent<GameManager>();
        rt->seconds(2.6);  // the first wave is on the field
    }
    template <class T>
    T* popup(engine::GameObject* under) const {
        return under->getComponentInChildren<T>(true);
    }
    void click(engine::GameObject* root, const char* path) {
        engine::GameObject* o = root->find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->click();
    }
    // The battle's video ladder, under the same canvas as its other popups.
    VideoRewardPopup* ladder() const {
        engine::Transform* t = gm->views().rewardPopup->transform();
        while (t->parent()) t = t->parent();
        return t->gameObject()->getComponentInChildren<VideoRewardPopup>(true);
    }
    void watchVideo() {
        for (int i = 0; i < 600 && !ads->player.showing(); ++i) rt->step();
        for (int i = 0; i < 600 && ads->player.showing(); ++i) rt->step();
    }
};

struct Action {
    const char* name;
    bool battle;
    // Brings the screen to the moment before the action (nothing stored by it counts).
    std::function<void(World&)> ready;
    // The action, and the frames it takes.
    std::function<void(World&)> act;
};

const Action kActions[] = {
    {"daily gift of today", false,
     [](World& w) { w.popup<DailyGift>(w.home.popupCanvas)->gameObject()->setActive(true), w.rt->step(); },
     [](World& w) { w.click(w.popup<DailyGift>(w.home.popupCanvas)->gameObject(), "Panel/Day2"); }},
    {"daily gift of a missed day, by video", false,
     [](World& w) {
         w.popup<DailyGift>(w.home.popupCanvas)->gameObject()->setActive(true);
         w.rt->step();
         w.click(w.popup<DailyGift>(w.home.popupCanvas)->gameObject(), "Panel/Day0");
         w.rt->step();
     },
     [](World& w) {
         w.home.popup->btnOk->click();
         w.watchVideo();
     }},
    {"achievement tier", false,
     [](World& w) {
         w.popup<AchievementPopup>(w.home.popupCanvas)->gameObject()->setActive(true);
         w.rt->step();
     },
     [](World& w) {
         for (AchieCell* c : w.popup<AchievementPopup>(w.home.popupCanvas)->listsAchie)
             if (c->actionProcess == ActionProcess::get) return c->OnClickBtn();
         ADD_FAILURE() << "no tier to claim";
     }},
    {"wheel spin for coins", false,
     [](World& w) {
         Spin* spin = w.popup<Spin>(w.home.popupCanvas);
         spin->gameObject()->setActive(true);
         w.rt->step();
         w.click(spin->gameObject(), "Panel/Bet1000");
     },
     [](World& w) {
         w.click(w.popup<Spin>(w.home.popupCanvas)->gameObject(), "Panel/BtnSpin");
         w.rt->seconds(4.5);
     }},
    {"hero bought", false,
     [](World& w) { w.home.ui->onClickBtnOpenHero(), w.rt->step(), w.home.shopHero->selectHero(1); },
     [](World& w) { w.home.shopHero->onClickBtnBuy(); }},
    {"hero upgraded", false,
     [](World& w) { w.home.ui->onClickBtnOpenHero(), w.rt->step(), w.home.shopHero->onClickBtnUpgrade(); },
     [](World& w) { w.home.shopHero->onClickUpgradeHero(0); }},
    {"weapon bought", false,
     [](World& w) {
         w.home.shopBow->gameObject()->setActive(true);
         w.rt->steps(2);
         w.home.shopBow->CellClick(Weapons::Archery, 1);
     },
     [](World& w) { w.home.shopBow->OnClickBtnBuy(); }},
    {"weapon upgraded", false,
     [](World& w) {
         w.home.shopBow->gameObject()->setActive(true);
         w.rt->steps(2);
         w.home.shopBow->CellClick(Weapons::Archery, 0);
         w.home.shopBow->OnclickBtnUpgrade();
     },
     [](World& w) { w.home.shopBow->OnclickUpgradeNoti(); }},
    {"gems exchanged", false,
     [](World& w) {
         w.home.shopGem->gameObject()->setActive(true);
         w.home.shopGem->OClickTab(1);
         w.rt->step();
         w.home.shopGem->sliderConvert->setValue(5.f);
     },
     [](World& w) { w.home.shopGem->OnClickBtnConvert(); }},
    {"battle won", true, [](World&) {},
     [](World& w) {
         std::vector<Enemy*> list = w.gm->enemies();
         ASSERT_FALSE(list.empty());
         for (Enemy* e : list) {
             e->HP_current = 0.f;
             e->die();
         }
         // Until the win's save, before the result panel stores the coins that land later.
         w.rt->seconds(2.2);
     }},
    {"boss reward", true, [](World& w) { w.gm->views().rewardPopup->setActive(true), w.rt->step(); },
     [](World& w) { w.click(w.gm->views().rewardPopup, "Panel/BtnClaim"); }},
    {"boss reward's video", true, [](World& w) { w.gm->views().rewardPopup->setActive(true), w.rt->step(); },
     [](World& w) {
         w.click(w.gm->views().rewardPopup, "Panel/BtnVideo");
         w.watchVideo();
     }},
    {"video ladder gift", true,
     [](World& w) {
         VideoRewardPopup* v = w.ladder();
         ASSERT_NE(v, nullptr);
         v->gameObject()->setActive(true);
         w.rt->step();
     },
     [](World& w) {
         w.ladder()->btn_watchVideo();
         w.watchVideo();
     }},
};

// The store's values, one "key=value" line each, as SQLite holds them.
std::string dump(const std::string& path) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT key || '=' || quote(value) FROM preferences ORDER BY key",
            [](void* o, int, char** v, char**) {
                *static_cast<std::string*>(o) += std::string(v[0] ? v[0] : "") + "\n";
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(db);
    return out;
}

struct WholeActions : ::testing::TestWithParam<int> {
    fs::path dir;
    std::string path;
    void SetUp() override {
        engine::Log::setQuiet(true);
        UiLayout::setFolder(std::string(BOWDUEL_ASSET_DIR) + "/layouts");
        dir = testsupport::scratchDir("bowduel_wholeactions_");
        path = (dir / "p.sqlite").string();
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        fs::remove_all(dir);
    }
    // The player before the action: money for anything, an achievement ready to claim.
    void makeStart() {
        World w(path);
        ASSERT_TRUE(w.store);
        GameData& p = w.data->gameData;
        p.coin = 100000;
        p.gem = 500;
        p.numEarnGem = 500;
        p.numEnemyKill = 100000;
        ASSERT_TRUE(p.writePre());
    }
    // A restart: the game starts up on the file (and pays what it owes), then its values.
    std::string restarted() {
        {
            World w(path);
            EXPECT_TRUE(w.store);
        }
        return dump(path);
    }
    // Runs the action with the disk failing from its n-th write or sync on (0: never; -1: only
    // up to the moment before the action); true when a fault was met.
    bool run(const Action& a, int n) {
        FaultyVfs vfs;
        World w(path);
        if (!w.store) return false;
        if (a.battle)
            w.openBattle();
        else
            w.openHome();
        a.ready(w);
        if (n > 0) vfs.failAt(n, FaultyVfs::Write | FaultyVfs::Sync, /*sticky=*/true);
        if (n >= 0) a.act(w);
        const bool met = vfs.injected() > 0;
        // Then the game is killed: what it would write on its way out never reaches the disk,
        // so "done" is the action itself and nothing after it.
        vfs.failAt(1, FaultyVfs::Write | FaultyVfs::Sync | FaultyVfs::Truncate, /*sticky=*/true);
        w.rt.reset();
        w.store.reset();
        return met;
    }
    using FaultyVfs = testsupport::FaultyVfs;
};

}  // namespace

TEST_P(WholeActions, AKillAtAnyWriteOrSyncLeavesTheActionWholeOrNotDone) {
    const Action& a = kActions[GetParam()];
    SCOPED_TRACE(a.name);
    makeStart();
    const fs::path start = dir / "start.sqlite";
    fs::copy_file(path, start);
    // Not done: what getting to the action stores (a popup laying itself out), nothing of it.
    run(a, -1);
    const std::string before = restarted();
    fs::copy_file(start, path, fs::copy_options::overwrite_existing);
    ASSERT_FALSE(run(a, 0));
    const std::string after = restarted();
    ASSERT_NE(before, after) << "the action stored nothing";
    int faults = 0;
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE("fault at write or sync " + std::to_string(n));
        fs::copy_file(start, path, fs::copy_options::overwrite_existing);
        const bool met = run(a, n);
        const std::string got = restarted();
        EXPECT_TRUE(got == before || got == after) << "half an action was kept:\n"
                                                   << got << "\nnot done:\n"
                                                   << before << "\ndone:\n"
                                                   << after;
        if (!met) break;
        ++faults;
    }
    EXPECT_GE(faults, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryAction, WholeActions, ::testing::Range(0, int(std::size(kActions))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             std::string n = kActions[i.param].name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(WholeActions, AGameKilledMidSpinPaysThePrizeAtTheNextStartExactlyOnce) {
    makeStart();
    int prize = 0;
    GemType type = GemType::Coin;
    {
        FaultyVfs vfs;
        World w(path);
        ASSERT_TRUE(w.store);
        w.openHome();
        Spin* spin = w.popup<Spin>(w.home.popupCanvas);
        spin->gameObject()->setActive(true);
        w.rt->step();
        w.click(spin->gameObject(), "Panel/Bet1000");
        w.click(spin->gameObject(), "Panel/BtnSpin");
        ASSERT_TRUE(spin->isSpinning);
        const CellLucky& cell = spin->SpunBet().cells.at(size_t(spin->SpunCell()));
        prize = cell.numGift;
        type = cell.giftType;
        w.rt->seconds(1.0);
        // Killed one second in: nothing the game does from here reaches the disk.
        vfs.failAt(1, FaultyVfs::Write | FaultyVfs::Sync | FaultyVfs::Truncate, /*sticky=*/true);
        w.rt.reset();
        w.store.reset();
    }
    auto balance = [&](GameData& p) { return type == GemType::Coin ? p.coin : p.gem; };
    const int owed = (type == GemType::Coin ? 100000 - 1000 : 500) + prize;
    std::unique_ptr<game::EventStream::Capture> capture = std::make_unique<game::EventStream::Capture>();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        World w(path);
        ASSERT_TRUE(w.store);
        EXPECT_EQ(balance(w.data->gameData), owed) << "paid once, at the first start";
        EXPECT_EQ(w.data->gameData.coin, type == GemType::Coin ? owed : 100000 - 1000)
            << "the stake stays paid";
        EXPECT_EQ(w.data->gameData.numSpin, 1);
        EXPECT_FALSE(w.store->hasKey(PendingSpin::kKey));
        w.openHome();
        // Said once: on the first Home after the start that paid it.
        ASSERT_NE(w.home.popup->txtToast, nullptr);
        EXPECT_EQ(w.home.popup->txtToast->text().find("Your last spin's prize is paid") != std::string::npos,
                  start == 1)
            << w.home.popup->txtToast->text();
    }
    auto resumed = game::EventStream::ins->all("gift");
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_TRUE(resumed[0]->getBool("resumed", false));
    EXPECT_EQ(resumed[0]->getInt(type == GemType::Coin ? "coins" : "gems", -1), prize);
}

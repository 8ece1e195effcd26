#pragma once
// The real home scene, headless: a runtime with a fixed seed, an in-memory store over the
// shipped content (the test adjusts the profile and tables before the scene is built), the
// sound service's absence tolerated, and the scene's parts at hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/events/EventStream.h"
#include "game/home/HeroCell.h"
#include "game/home/ShopBow.h"
#include "game/home/ShopGem.h"
#include "game/home/ShopHero.h"
#include "game/home/UIController.h"
#include "game/scenes/HomeScene.h"
#include "game/services/NotificationPopup.h"
#include "game/ui/GemControl.h"
#include "game/ui/UiFocus.h"
#include "support/GameBoot.h"

namespace hometest {

struct HomeFixture : ::testing::Test {
    std::unique_ptr<engine::MemoryPreferenceStore> store;
    engine::Localization localization;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<game::EventStream::Capture> capture;
    game::DataHolder* data = nullptr;
    game::HomeScene::Parts parts;

    void SetUp() override {
        engine::Log::setQuiet(true);
        rt.reset();
        store = std::make_unique<engine::MemoryPreferenceStore>();
        rt = std::make_unique<engine::Runtime>(5);
        rt->services.prefs = store.get();
        rt->services.localization = &localization;
        capture = std::make_unique<game::EventStream::Capture>(&rt->time);
        game::GameContent content;
        ASSERT_TRUE(testsupport::shippedContent(content));
        data = testsupport::bootDataHolder(*rt, std::move(content), store.get(), &localization);
        rt->scenes.registerScene("Home",
                                 [this](engine::Scene& s) { parts = game::HomeScene::buildParts(s); });
        rt->scenes.registerScene("GamePlay", [](engine::Scene&) {});
    }
    void TearDown() override {
        capture.reset();
        rt.reset();
        store.reset();
        engine::Log::setQuiet(false);
    }
    // Builds Home over the profile as the test left it.
    void openHome() {
        rt->scenes.loadSceneNow("Home");
        rt->step();
        rt->step();
    }
    game::GameData& profile() { return data->gameData; }
    // The profile as stored, read back.
    std::string stored() const { return store->getString(data->gameData.namePre); }
    game::ShopHero& openHeroShop() {
        parts.ui->onClickBtnOpenHero();
        rt->step();
        return *parts.shopHero;
    }
    game::ShopBow& openWeaponShop() {
        parts.shopBow->gameObject()->setActive(true);
        rt->step();
        rt->step();
        return *parts.shopBow;
    }
    game::ShopGem& openExchange() {
        parts.shopGem->gameObject()->setActive(true);
        parts.shopGem->OClickTab(1);
        rt->step();
        return *parts.shopGem;
    }
    bool dialogOpen() const { return parts.popup->parrent->activeSelf(); }
    std::string dialogText() const { return parts.popup->txtContent->text(); }
    void pressOk() {
        parts.popup->btnOk->click();
        rt->step();
    }
    static bool shows(engine::GameObject* o) { return o && o->activeSelf(); }
    // A key pressed and let go, then `steps` frames for what it sets off.
    void key(int k, int steps = 1) {
        rt->input.queueKey({k, true});
        rt->input.queueKey({k, false});
        for (int i = 0; i < steps; ++i) rt->step();
    }
    // The keyboard focus of the home scene.
    game::UiFocus* focus() const {
        engine::GameObject* canvas = parts.scene ? parts.scene->find("FocusCanvas") : nullptr;
        return canvas ? canvas->getComponent<game::UiFocus>() : nullptr;
    }
    int events(const char* name) const { return game::EventStream::ins->count(name); }
    engine::GameObject* focusedObject() const {
        auto* f = focus();
        return f && f->focused() ? f->focused()->gameObject() : nullptr;
    }
    // Tabs until `target` has the focus; false when a whole round of the screen goes by without it.
    bool tabTo(const engine::GameObject* target) {
        for (int i = 0; i < 80; ++i) {
            key(game::UiFocus::kTab);
            if (focusedObject() == target) return true;
        }
        return false;
    }
};

}  // namespace hometest

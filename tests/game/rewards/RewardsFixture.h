#pragma once
// The home screen's services for the reward popups, headless: a runtime with a fixed seed, an
// in-memory store over the shipped content, a device clock the test sets, the simulated ad
// networks (ready after a second, adverts of one second that close themselves), the message
// service, and a scene to build popups in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/events/EventStream.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/AdSimulation.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationPopup.h"
#include "game/services/PrimaryAdNetwork.h"
#include "game/services/SecondaryAdNetwork.h"
#include "support/GameBoot.h"

namespace rewardstest {

struct RewardsFixture : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::Localization localization;
    engine::FakeDeviceClock clock{engine::LocalDateTime{2027, 3, 3, 10, 0, 0}};  // a Wednesday
    engine::RecordingUrlOpener urls;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<game::EventStream::Capture> capture;
    game::DataHolder* data = nullptr;
    game::AdSimulation* ads = nullptr;
    engine::Scene* scene = nullptr;
    game::NotificationPopup* popup = nullptr;

    void SetUp() override {
        engine::Log::setQuiet(true);
        rt = std::make_unique<engine::Runtime>(5);
        rt->services.prefs = &store;
        rt->services.localization = &localization;
        rt->services.clock = &clock;
        rt->services.urlOpener = &urls;
        capture = std::make_unique<game::EventStream::Capture>(&rt->time);
        game::GameContent content;
        ASSERT_TRUE(testsupport::shippedContent(content));
        data = testsupport::bootDataHolder(*rt, std::move(content), &store, &localization);
        game::AdSettings s;
        s.networkA.loadSeconds = s.networkB.loadSeconds = 0.5f;
        s.networkA.advertSeconds = s.networkB.advertSeconds = 1.f;
        s.closeAfterEndSeconds = 0.1f;
        auto* o = rt->scenes.persistentScene()->createObject("Ads");
        o->setActive(false);
        ads = o->addComponent<game::AdSimulation>(s);
        o->addComponent<game::PrimaryAdNetwork>();
        o->addComponent<game::SecondaryAdNetwork>();
        o->addComponent<game::AdsManager>();
        o->setActive(true);
        rt->scenes.registerScene(
            "Home", [this](engine::Scene& sc) { popup = game::ServicesUi::buildNotificationPopup(sc); });
        scene = rt->scenes.loadSceneNow("Home");
        rt->seconds(1.0);  // the networks have their first videos
    }
    void TearDown() override {
        capture.reset();
        rt.reset();
        engine::Log::setQuiet(false);
    }

    engine::GameObject* object(const char* name, engine::GameObject* parent = nullptr, bool active = true) {
        auto* o = scene->createObject(name, parent);
        o->setActive(active);
        return o;
    }
    engine::Text* text(engine::GameObject* parent, const char* name) {
        return object(name, parent)->addComponent<engine::Text>();
    }
    // Lets a rewarded video play to its end and close by itself.
    void watchVideo() {
        for (int i = 0; i < 600 && !ads->player.showing(); ++i) rt->step();
        ASSERT_TRUE(ads->player.showing());
        for (int i = 0; i < 600 && ads->player.showing(); ++i) rt->step();
        ASSERT_FALSE(ads->player.showing());
    }
    std::vector<const game::EventStream::Record*> gifts() const {
        return game::EventStream::ins->all("gift");
    }
};

}  // namespace rewardstest

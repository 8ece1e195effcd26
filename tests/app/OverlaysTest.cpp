/*
 * Builds the persistent services and a bare Home scene in a headless runtime, then steps it by
 * hand. The frame-rate and counter lines are checked first, with a fake counter source whose read
 * counts show when they refresh. After that the advert cover is driven through the ads manager,
 * with the reward and fail callbacks noting what ran. Scene objects are reached through the
 * persistent scene, so they exist only once the set-up has built the services and their screens.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameServices.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PerfCounters.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdSimulation.h"
#include "game/services/AdsManager.h"
#include "game/services/ProfilingLog.h"

using namespace game;

namespace {

// Counts the reads of the counters.
struct CountingCounters : engine::PerfCounters {
    int cpuReads = 0, ramReads = 0;
    float processorLoad() override {
        ++cpuReads;
        return 12.5f;
    }
    float freeMemoryMB() override {
        ++ramReads;
        return 2048.7f;
    }
};

struct OverlayFixture : ::testing::Test {
    // Declared before the runtime, as is loc, because the runtime's services hold pointers to
    // both: members are destroyed in reverse order, so the runtime goes first.
    CountingCounters counters;
    engine::Localization loc;
    engine::Runtime rt{5};
    app::GameServices services;
    std::vector<std::string> ran;

    void SetUp() override {
        engine::Log::setQuiet(true);
        rt.services.perf = &counters;
        rt.services.localization = &loc;
        engine::Scene& persistent = *rt.scenes.persistentScene();
        services = app::createServices(persistent);
        // Needs the simulation that createServices has just returned, so the two calls cannot be
        // swapped.
        services.profiling = ServicesUi::buildServiceScreens(persistent, services.adSimulation);
        rt.scenes.registerScene("Home", [](engine::Scene& s) { ServicesUi::buildNotificationPopup(s); });
        rt.scenes.loadSceneNow("Home");
        rt.step();
    }
    void key(int k) {
        // Press and release are queued together before a single step, so one call is one whole
        // keystroke and a toggle flips once.
        rt.input.queueKey({k, true});
        rt.input.queueKey({k, false});
        rt.step();
    }
    AdOverlay* overlay() {
        auto* o = rt.scenes.persistentScene()->find("AdOverlay");
        return o ? o->getComponent<AdOverlay>() : nullptr;
    }
};

}  // namespace

TEST_F(OverlayFixture, F3ShowsTheLinesWhichRefreshTwiceASecond) {
    ProfilingLog* log = services.profiling;
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->visible());
    rt.seconds(2);
    EXPECT_EQ(counters.cpuReads, 0);  // hidden: nothing read

    key(SDLK_F3);
    EXPECT_TRUE(log->visible());
    EXPECT_EQ(counters.cpuReads, 1);  // fresh lines on the first frame shown
    EXPECT_EQ(log->txtCpu->text(), "CPU: 12.5%");
    // The fraction is cut, not rounded: 2048.7 would round to 2049.
    EXPECT_EQ(log->txtRam->text(), "RAM: 2048MB");
    EXPECT_EQ(log->m_Text->text(), "60 FPS");

    rt.seconds(2);
    // Two seconds at two refreshes a second give at most four more reads on top of the first;
    // three are allowed for a countdown that ends just past the last frame.
    EXPECT_GE(counters.cpuReads, 1 + 3);
    EXPECT_LE(counters.cpuReads, 1 + 4);
    EXPECT_EQ(counters.ramReads, counters.cpuReads);

    key(SDLK_F3);
    EXPECT_FALSE(log->visible());
}

TEST_F(OverlayFixture, APositiveRefreshSamplesTheFrameRateWhenItsCountdownRunsOut) {
    ProfilingLog* log = services.profiling;
    log->refresh = 0.02f;  // a little over one smoothed frame time
    // Set by hand and not overwritten, since the lines are refreshed directly below without
    // stepping the runtime.
    rt.time.smoothDeltaTime = 1.f / 50.f;
    auto fps = [&] {
        log->refreshLines();
        return log->m_Text->text();
    };
    EXPECT_EQ(fps(), "0 FPS");   // countdown set to 0.02
    EXPECT_EQ(fps(), "50 FPS");  // 0.02 - 0.02 = 0: sampled
    rt.time.smoothDeltaTime = 1.f / 40.f;
    EXPECT_EQ(fps(), "50 FPS");  // the refresh after a sample restarts the countdown
    // The countdown restarted at 0.02, and 0.02 - 0.025 is below zero, so the new rate is sampled.
    EXPECT_EQ(fps(), "40 FPS");

    log->refresh = 0.f;
    log->timer = 0.f;
    rt.time.smoothDeltaTime = 1.f / 30.f;
    EXPECT_EQ(fps(), "30 FPS");  // sampled at every refresh
    rt.time.smoothDeltaTime = 1.f / 45.f;
    EXPECT_EQ(fps(), "45 FPS");
}

TEST_F(OverlayFixture, ARewardedVideoWatchedOnTheCoverGrantsTheRewardAndClosedEarlyDoesNot) {
    AdOverlay* cover = overlay();
    ASSERT_NE(cover, nullptr);
    AdPlayer& player = services.adSimulation->player;
    rt.seconds(3);  // both networks have loaded
    EXPECT_FALSE(cover->screen->activeSelf());

    AdsManager::Instance->ShowVideoReward([&] { ran.push_back("reward"); }, [&] { ran.push_back("fail"); });
    rt.step();
    ASSERT_TRUE(cover->screen->activeSelf());
    // rfind from position 0 tests the prefix alone, so the seconds left do not matter.
    EXPECT_EQ(cover->txtCountdown->text().rfind("Reward in ", 0), 0u) << cover->txtCountdown->text();
    rt.seconds(1);
    cover->btnClose->click();  // early
    rt.step();
    EXPECT_FALSE(cover->screen->activeSelf());
    EXPECT_TRUE(ran.empty());  // network B's skipped video runs nothing

    rt.seconds(3);
    AdsManager::Instance->ShowVideoReward([&] { ran.push_back("reward"); }, [&] { ran.push_back("fail"); });
    // The extra 0.1 s carries the player past the end while leaving the cover open long enough to
    // read its closing text.
    rt.seconds(services.adSimulation->networkB.settings.advertSeconds + 0.1);
    EXPECT_TRUE(player.reachedEnd());
    EXPECT_EQ(cover->txtCountdown->text(), "Reward earned - close the video");
    // Left alone, a finished advert closes itself.
    rt.seconds(3);
    EXPECT_FALSE(cover->screen->activeSelf());
    // One entry for both showings: the reward ran once and the fail callback never did.
    EXPECT_EQ(ran, std::vector<std::string>{"reward"});
}

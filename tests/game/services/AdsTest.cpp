/*
 * Drives the ad facade over two simulated networks: which one plays a rewarded video, which of the
 * caller's actions runs when it closes, when the next advert is loaded, and what is shown when
 * nothing is ready. A fixture test sets the networks up through build(), asks AdsManager for an
 * advert, closes the simulated player by hand and then reads the names left in ran, the load
 * counters and the captured log. The runtime has to be stepped between those stages, since loads
 * and videos take simulated time. The settings test at the end stands apart and only parses JSON
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/AdSettings.h"
#include "game/services/AdSimulation.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationPopup.h"
#include "game/services/PrimaryAdNetwork.h"
#include "game/services/SecondaryAdNetwork.h"

using namespace game;

namespace {

// The ad facade over our simulated networks, with a toast line to read what it says.
struct AdsFixture : ::testing::Test {
    engine::Runtime rt{7};
    engine::Localization loc;
    engine::Scene* scene = nullptr;
    AdSimulation* sim = nullptr;
    PrimaryAdNetwork* primary = nullptr;
    SecondaryAdNetwork* secondary = nullptr;
    AdsManager* ads = nullptr;
    engine::Text* toast = nullptr;
    engine::Text* dialogText = nullptr;
    std::vector<std::string> ran;

    void SetUp() override {
        engine::Log::setQuiet(true);
        // Capture begins before build() so that the lines logged by the very first loads are
        // counted too; several tests expect them.
        engine::Log::startCapture();
        loc.setTerm("ENGLISH", "VIDEO_NOT_READY", "Video not ready. Please come back later!");
        rt.services.localization = &loc;
        // The scene's builder is empty on purpose: the fixture adds the objects itself once the
        // scene is loaded.
        rt.scenes.registerScene("T", [](engine::Scene&) {});
        scene = rt.scenes.loadSceneNow("T");
        auto* popupObj = scene->createObject("Notification");
        auto* toastObj = scene->createObject("Toast", popupObj);
        toast = toastObj->addComponent<engine::Text>();
        dialogText = scene->createObject("Content", popupObj)->addComponent<engine::Text>();
        auto* popup = popupObj->addComponent<NotificationPopup>();
        popup->txtToast = toast;
        popup->txtContent = dialogText;
    }
    void TearDown() override { engine::Log::stopCapture(); }

    // Network A loads in 0.5 s, network B in 1 s (or never, when `bReady` is false).
    void build(bool aReady = true, bool bReady = true, AdSettings s = {}) {
        s.networkA.loadSeconds = 0.5f;
        s.networkB.loadSeconds = 1.f;
        // A network is made unready by failing its loads, which is how a test chooses who plays:
        // build(true, false) leaves only network A with a video.
        s.networkA.failLoads = !aReady;
        s.networkB.failLoads = !bReady;
        s.networkA.advertSeconds = s.networkB.advertSeconds = 3.f;
        s.closeAfterEndSeconds = -1.f;  // the test closes every advert itself
        auto* o = scene->createObject("Ads");
        // The object stays inactive until its components are added and their ids assigned, so the
        // first requests, which go out on activation, already carry the right ad units. Activating
        // it earlier would send them with whatever the fields held before.
        o->setActive(false);
        sim = o->addComponent<AdSimulation>(s);
        primary = o->addComponent<PrimaryAdNetwork>();
        primary->interstitial_id = s.interstitial_id;
        primary->videoReward_id = s.videoReward_id;
        secondary = o->addComponent<SecondaryAdNetwork>();
        secondary->gameId = s.gameId;
        ads = o->addComponent<AdsManager>();
        o->setActive(true);
        rt.seconds(1.5);  // both loads done
    }
    // The name is copied into the closure, so the action can run long after the argument is gone.
    // The order of names in ran is the order in which the actions ran.
    AdsManager::Action record(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
    // Plays the current advert to its end and closes it. The 600-step limit turns a video that
    // never ends into a failed assertion instead of a hang. The step after close() gives a result
    // delivered one frame later time to arrive before the test reads ran. A failed ASSERT leaves
    // only this helper, not the calling test.
    void watchToEnd() {
        ASSERT_TRUE(sim->player.showing());
        for (int i = 0; i < 600 && !sim->player.reachedEnd(); ++i) rt.step();
        ASSERT_TRUE(sim->player.reachedEnd());
        sim->player.close();
        rt.step();
    }
    // Thirty frames must fall short of the 3 s advert; the ASSERT_FALSE guards that, so a shorter
    // advert cannot quietly turn this into a rewarded close.
    void closeEarly() {
        ASSERT_TRUE(sim->player.showing());
        rt.steps(30);
        ASSERT_FALSE(sim->player.reachedEnd());
        sim->player.close();
        rt.step();
    }
    // Compares whole lines, including the leading level letter, so a partial text counts as zero.
    int countLines(const std::string& line) {
        auto& c = engine::Log::captured();
        return int(std::count(c.begin(), c.end(), line));
    }
};

}  // namespace

TEST_F(AdsFixture, BothReadyPlaysNetworkBAndLeavesNetworkAAlone) {
    build();
    ASSERT_TRUE(secondary->VideoIsReady());
    ASSERT_TRUE(primary->videoReward_isReady());
    // A marker in network A's stored pair: had the facade handed A the new actions as well, this
    // one would be replaced and fail would be filled in.
    primary->success = record("stale A success");
    ads->ShowVideoReward(record("success"), record("fail"));
    watchToEnd();
    EXPECT_EQ(ran, std::vector<std::string>{"success"});
    // Network A neither played nor had its pair replaced.
    EXPECT_TRUE(primary->videoReward_isReady());
    ASSERT_TRUE(primary->success);
    EXPECT_FALSE(primary->fail);
    EXPECT_EQ(sim->networkA.videoLoads(), 1);
    EXPECT_EQ(countLines("I The ad was successfully shown."), 1);
}

// Network B never loads here, so the facade falls back to network A. The first video is watched
// and the second closed early, which shows both outcomes and their different effect on loading.
TEST_F(AdsFixture, NetworkAVideoRunsSuccessAfterTheRewardAndFailWhenClosedEarly) {
    build(true, false);
    ASSERT_FALSE(secondary->VideoIsReady());

    ads->ShowVideoReward(record("success"), record("fail"));
    EXPECT_TRUE(ran.empty());  // returns at once; the actions wait for the video
    watchToEnd();
    EXPECT_EQ(ran, std::vector<std::string>{"success"});
    // The reward flag must be down again after the close, or the next video could pass for
    // rewarded even when it is closed early.
    EXPECT_FALSE(primary->checkReward);
    EXPECT_TRUE(countLines("I is opened.") == 1 && countLines("I has started playing.") == 1);

    ran.clear();
    rt.seconds(1);  // the load requested at the reward
    ASSERT_TRUE(primary->videoReward_isReady());
    ads->ShowVideoReward(record("success"), record("fail"));
    closeEarly();
    EXPECT_EQ(ran, std::vector<std::string>{"fail"});
    // A video closed without its reward asks for no further load.
    rt.seconds(2);
    // Load 1 came from build() and load 2 from the first video's reward. Two seconds would be
    // ample for a 0.5 s load, so an unready network here means that none was requested.
    EXPECT_EQ(sim->networkA.videoLoads(), 2);
    EXPECT_FALSE(primary->videoReward_isReady());
}

TEST_F(AdsFixture, EachNetworkAVideoRunsOneActionAndRequestsOneLoad) {
    build(true, false);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(primary->videoReward_isReady()) << "video " << i;
        ads->ShowVideoReward(record("success " + std::to_string(i)), record("fail " + std::to_string(i)));
        watchToEnd();
        // The initial load plus one per rewarded video: after video 2 the count is 3. A doubled
        // reward callback would push it higher.
        EXPECT_EQ(sim->networkA.videoLoads(), 1 + i);
        rt.seconds(1);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"success 1", "success 2", "success 3"}));
    // Four videos arrived: the one from build() and the three reloads.
    EXPECT_EQ(countLines("I has been received."), 4);
}

// On network B a skip runs neither success nor fail; it is only logged. The later video must then
// run its own action, with nothing left over from the skipped one.
TEST_F(AdsFixture, SkippedNetworkBVideoRunsNothingAndALaterOneRunsItsOwnAction) {
    build(false, true);
    ads->ShowVideoReward(record("first"), record("first fail"));
    closeEarly();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(countLines("I The ad was skipped before reaching the end."), 1);

    rt.seconds(1.5);  // network B has loaded its next advert
    ASSERT_TRUE(secondary->VideoIsReady());
    ads->ShowVideoReward(record("second"), record("second fail"));
    watchToEnd();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

// `ended` is told of every video that ended without its reward, whichever network played it;
// `fail` only of network A's, and a video watched to its end tells neither.
struct EndedCase {
    // Becomes the suffix of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    bool aReady, bReady, watched;
    // The expected calls in order: for A_closed_early, ended has to come before fail.
    std::vector<std::string> ran;
};
struct AdsEnded : AdsFixture, ::testing::WithParamInterface<EndedCase> {};

TEST_P(AdsEnded, EndedIsToldOfEveryVideoWithoutItsRewardOnEitherNetwork) {
    const EndedCase& c = GetParam();
    build(c.aReady, c.bReady);
    ads->ShowVideoReward(record("success"), record("fail"), record("ended"));
    if (c.watched)
        watchToEnd();
    else
        closeEarly();
    // Extra time after the close, so that a late or repeated call would also show up in ran.
    rt.seconds(2);
    EXPECT_EQ(ran, c.ran);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdsEnded,
                         ::testing::Values(EndedCase{"A_watched", true, false, true, {"success"}},
                                           EndedCase{"A_closed_early", true, false, false, {"ended", "fail"}},
                                           EndedCase{"B_watched", false, true, true, {"success"}},
                                           EndedCase{"B_closed_early", false, true, false, {"ended"}}),
                         [](const ::testing::TestParamInfo<EndedCase>& i) {
                             return std::string(i.param.name);
                         });

// The caller may leave fail empty; closing early must then skip the call and still lower the
// reward flag.
TEST_F(AdsFixture, EmptyFailOnAnEarlyCloseRunsNothing) {
    build(true, false);
    ads->ShowVideoReward(record("success"), nullptr);
    closeEarly();
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(primary->checkReward);
}

TEST_F(AdsFixture, NoVideoReadyShowsTheToastAndRunsNothing) {
    build(false, false);
    // Not even fail runs when no video could start; the player learns of it from the toast alone,
    // whose text is the term set in SetUp().
    ads->ShowVideoReward(record("success"), record("fail"));
    EXPECT_FALSE(sim->player.showing());
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(toast->text(), "Video not ready. Please come back later!");
    EXPECT_EQ(countLines("I has failed to load."), 1);
}

TEST_F(AdsFixture, SecondInterstitialInARowShowsOnlyOnceTheReloadHasFinished) {
    build();
    ASSERT_TRUE(primary->InterstitialLoaded());
    EXPECT_EQ(countLines("E Ads HandleInterstitialLoaded Full-Ads event received."), 1);
    ads->ShowInterstitial();
    ASSERT_TRUE(sim->player.showing());
    EXPECT_EQ(sim->networkA.interstitialLoads(), 2);  // the next one loads while this one shows
    // The counter is compared because showing() stays true throughout while the first advert is
    // open, and so could not tell whether a second one was started.
    uint64_t shown = sim->player.shown();
    ads->ShowInterstitial();  // the reload has not finished
    EXPECT_EQ(sim->player.shown(), shown);
    EXPECT_EQ(sim->networkA.interstitialLoads(), 2);

    sim->player.close();
    // Checked without a step in between, so the closed event has to be handled inside close()
    // itself.
    EXPECT_EQ(countLines("I Ads HandleInterstitialClosed Full-Ads event received"), 1);
    // Outlasts the 0.5 s reload. The third request then succeeds and starts load 3: one at build
    // and one for each advert shown.
    rt.seconds(1);
    ads->ShowInterstitial();
    EXPECT_EQ(sim->player.shown(), shown + 1);
    EXPECT_EQ(sim->networkA.interstitialLoads(), 3);
}

TEST_F(AdsFixture, FailedInterstitialLoadIsLoggedAndNotRetried) {
    build(false, false);
    EXPECT_FALSE(primary->InterstitialLoaded());
    EXPECT_EQ(
        countLines("I Ads HandleInterstitialFailedToLoad Full-Ads event received with message: No fill"), 1);
    ads->ShowInterstitial();
    // Leaves time for a retry to appear. The count staying at 1 shows that neither the failure nor
    // a request to show an advert starts another load.
    rt.seconds(3);
    EXPECT_FALSE(sim->player.showing());
    EXPECT_EQ(sim->networkA.interstitialLoads(), 1);
}

TEST_F(AdsFixture, RequestsCarryTheirOptionsAndAdUnits) {
    AdSettings s;
    s.interstitial_id = "inter-unit";
    s.videoReward_id = "video-unit";
    s.gameId = "424242";
    // build() overrides only load times, failures, advert lengths and the closing delay, so the
    // ids set above reach the networks unchanged. Each id differs, which would expose a mix-up
    // between ad units.
    build(true, true, s);
    const AdRequest& r = sim->networkA.lastInterstitialRequest();
    EXPECT_EQ(r.testDevices, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(r.gender, AdRequest::Gender::Male);
    EXPECT_EQ(r.birthday, (AdRequest::Date{1985, 1, 1}));
    EXPECT_EQ(r.childDirected, false);
    EXPECT_EQ(r.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
    EXPECT_TRUE(sim->networkA.lastVideoRequest().empty());
    EXPECT_EQ(sim->networkA.lastInterstitialAdUnit(), "inter-unit");
    EXPECT_EQ(sim->networkA.lastVideoAdUnit(), "video-unit");
    EXPECT_EQ(sim->networkB.gameId(), "424242");
    EXPECT_FALSE(sim->networkB.testMode());
}

TEST_F(AdsFixture, ASuccessThatAsksForAnotherVideoKeepsThatVideosActions) {
    build(true, false);
    ads->ShowVideoReward(
        [this] {
            ran.push_back("first");
            // The reward popup offers the next video straight away; the reload is done by now.
            rt.seconds(1);
            // This runs while the first video is still being closed. The network must therefore
            // let go of its stored pair before calling an action; clearing it afterwards would
            // wipe the pair stored by this call.
            ads->ShowVideoReward(record("second"), record("second fail"));
        },
        record("first fail"));
    // Not watchToEnd(), because that closes the video at once and the reload requested at the
    // reward would have no time to finish first.
    for (int i = 0; i < 600 && !sim->player.reachedEnd(); ++i) rt.step();
    rt.seconds(1);  // the reload completes before the player closes the first video
    sim->player.close();
    ASSERT_TRUE(primary->success) << "the second video's action was cleared";
    watchToEnd();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdsFixture, TestButtonsReportReadinessAndPlayWithoutActions) {
    build(true, false);
    // A leftover action that the test button has to replace with none; otherwise watching its
    // video would run it.
    primary->success = record("stale");
    ads->TestNormal();
    // Network A's readiness comes first and network B's second, matching build(true, false).
    EXPECT_EQ(dialogText->text(), "_______True___________False");
    ASSERT_TRUE(sim->player.showing());  // network A's video, with no actions
    EXPECT_FALSE(primary->success);
    watchToEnd();
    EXPECT_TRUE(ran.empty());

    ads->TestInter();
    EXPECT_EQ(dialogText->text(), "_______True");
    EXPECT_TRUE(sim->player.showing());
    sim->player.close();
    ads->TestSecondary();  // network B is not ready: it reports the failure, nothing plays
    EXPECT_EQ(dialogText->text(), "_______False");
    EXPECT_EQ(countLines("E The ad failed to be shown."), 1);
}

TEST(AdSettingsTest, ReadsTheAdsObjectAndKeepsDefaultsForWhatIsWrong) {
    AdSettings s;
    std::vector<std::string> errors;
    // Text without an "ads" object is valid and leaves the defaults in place.
    EXPECT_TRUE(AdSettings::parse(R"({"font": "x.ttf"})", "settings.json", s, errors));
    EXPECT_EQ(s.gameId, AdSettings{}.gameId);
    EXPECT_TRUE(errors.empty());

    const char* text = R"({"ads": {"interstitial_id": "i-1", "gameId": "12ab", "videoReward_id": 5,
        "networkA": {"loadSeconds": 0.25, "failLoads": true}, "networkB": {"advertSeconds": -1},
        "colour": 3}})";
    // A false result does not mean that nothing was read: the sound values are applied, while a
    // faulty one leaves its field as it was.
    EXPECT_FALSE(AdSettings::parse(text, "settings.json", s, errors));
    EXPECT_EQ(s.interstitial_id, "i-1");
    EXPECT_EQ(s.gameId, AdSettings{}.gameId);
    EXPECT_EQ(s.videoReward_id, AdSettings{}.videoReward_id);
    EXPECT_FLOAT_EQ(s.networkA.loadSeconds, 0.25f);
    EXPECT_TRUE(s.networkA.failLoads);
    EXPECT_FLOAT_EQ(s.networkB.advertSeconds, AdSettings{}.networkB.advertSeconds);
    // One error each for the game id "12ab", the number given as videoReward_id, the negative
    // advertSeconds and the unknown key "colour".
    ASSERT_EQ(errors.size(), 4u);
    // rfind with position 0 tests for a prefix, so each message must open with the file and the
    // path into it.
    for (auto& e : errors) EXPECT_EQ(e.rfind("settings.json: ads.", 0), 0u) << e;

    errors.clear();
    EXPECT_FALSE(AdSettings::parse("{not json", "broken.json", s, errors));
    EXPECT_FALSE(AdSettings::load("/nonexistent/settings.json", s, errors));
    // Errors are appended across calls: the first is from the broken text, the second from the
    // file that cannot be opened.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("/nonexistent/settings.json"), std::string::npos);
}

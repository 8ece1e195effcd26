// A survival run ends on its time and kills, and the profile keeps the best run: written with the
// save that ends the attempt, read back from a profile that had none.
#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/UIIngame.h"
#include "support/BattleFixture.h"

using namespace battletest;
using game::EventStream;
using game::GameManager;
using game::SurvivalRun;

namespace {

struct Survival : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        mode = game::GameMode::survial;
        localization.setTerm("ENGLISH", "SURVIVAL_RUN_FM", "Survived {t} · {n} kills");
        localization.setTerm("ENGLISH", "SURVIVAL_BEST_FM", "Best run: {t} · {n} kills");
        localization.setTerm("ENGLISH", "SURVIVAL_NEW_BEST", "New best run!");
    }
    game::UIIngame* ui() const { return gm->views().ui_Controller; }
    // The run goes live, and the hero stands whatever the enemies throw at him.
    void live() {
        seconds(1.9);
        ASSERT_TRUE(gm->battleRunning());
        hero()->HP_before = 1 << 30;
        hero()->HP_current = float(1 << 30);
    }
    void fall() {
        hero()->HP_current = 1.f;
        heroFalls();
    }
    void killOne() {
        for (int i = 0; i < 600 && gm->enemies().empty(); ++i) steps(1);
        ASSERT_FALSE(gm->enemies().empty());
        strike(gm->enemies().front(), game::BodyParts::Head, 1000000, true);
    }
    // The offer's countdown runs out and its "No thanks" shows the result panel.
    void declineTheContinue() {
        seconds(2.1 + 5.1);
        ASSERT_TRUE(ui()->btnCancelContinue->activeInHierarchy());
        ui()->btnCancelContinue->getComponent<engine::Button>()->click();
        ASSERT_TRUE(ui()->gameResult->activeSelf());
    }
    nlohmann::json stored() { return nlohmann::json::parse(store().getString("GameData")); }
    // A profile as the game wrote it before it kept a best run.
    static std::string olderProfile(int coin) {
        nlohmann::json j = nlohmann::json::parse(testsupport::shipped().gameData.toText());
        j.erase("bestSurvival");
        j["coin"] = coin;
        return j.dump();
    }
};

}  // namespace

TEST_F(Survival, TheRunIsItsStandingTimeAndKillsAcrossAContinue) {
    start();
    live();
    killOne();
    seconds(3.0);
    fall();
    const auto* first = EventStream::ins->last("survival");
    ASSERT_NE(first, nullptr);
    const int firstSeconds = int(first->getInt("seconds"));
    EXPECT_GE(firstSeconds, 3);
    EXPECT_LE(firstSeconds, 5);
    EXPECT_EQ(first->getInt("kills"), 1);
    EXPECT_TRUE(first->getBool("best"));
    // Kept with the save that ends the attempt: closing the game on the offer loses nothing.
    EXPECT_EQ(stored()["bestSurvival"]["seconds"], firstSeconds);

    // The offer's wait is not standing time; the continue adds what follows.
    seconds(2.1 + 20.0);
    gm->onWatchVideoToContinue();
    ASSERT_TRUE(gm->battleRunning());
    hero()->HP_current = float(1 << 30);
    seconds(6.0);
    fall();
    seconds(2.1);  // the continue is spent: the result panel
    ASSERT_TRUE(ui()->gameResult->activeSelf());
    const auto* last = EventStream::ins->last("survival");
    const int total = int(last->getInt("seconds"));
    EXPECT_GE(total, firstSeconds + 5);
    EXPECT_LE(total, firstSeconds + 7);
    EXPECT_EQ(last->getInt("kills"), 1);
    EXPECT_EQ(last->getInt("bestSeconds"), total);

    EXPECT_EQ(profile().bestSurvival.seconds, total);
    EXPECT_EQ(profile().bestSurvival.kills, 1);
    EXPECT_EQ(stored()["bestSurvival"]["seconds"], total);
    EXPECT_EQ(stored()["bestSurvival"]["kills"], 1);
    EXPECT_EQ(ui()->titleGameResult->text(), "You Lose!");
    ASSERT_TRUE(ui()->txtSurvivalRun->gameObject()->activeSelf());
    EXPECT_EQ(ui()->txtSurvivalRun->text(), "Survived 0:" + fmt::format("{:02}", total) + " · 1 kills");
    EXPECT_EQ(ui()->txtSurvivalBest->text(), "New best run!");
}

TEST_F(Survival, AShorterRunKeepsTheBestAndShowsIt) {
    fillStore = [](engine::MemoryPreferenceStore& s) {
        nlohmann::json j = nlohmann::json::parse(olderProfile(50));
        j["bestSurvival"] = {{"seconds", 600}, {"kills", 40}};
        s.setString("GameData", j.dump());
    };
    start();
    EXPECT_EQ(profile().bestSurvival.seconds, 600);
    live();
    seconds(2.0);
    fall();
    const auto* e = EventStream::ins->last("survival");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->getBool("best"));
    EXPECT_EQ(e->getInt("bestSeconds"), 600);
    EXPECT_EQ(e->getInt("bestKills"), 40);
    declineTheContinue();
    EXPECT_EQ(profile().bestSurvival.seconds, 600);
    EXPECT_EQ(profile().bestSurvival.kills, 40);
    EXPECT_EQ(ui()->txtSurvivalBest->text(), "Best run: 10:00 · 40 kills");
}

TEST_F(Survival, AProfileWrittenBeforeTheBestRunLoadsAndGetsOne) {
    fillStore = [](engine::MemoryPreferenceStore& s) { s.setString("GameData", olderProfile(321)); };
    start();
    EXPECT_EQ(profile().coin, 321);  // the rest of the older profile is read as it was
    EXPECT_EQ(profile().bestSurvival.seconds, 0);
    EXPECT_EQ(profile().bestSurvival.kills, 0);
    live();
    killOne();
    seconds(1.0);
    fall();
    declineTheContinue();
    EXPECT_GE(profile().bestSurvival.seconds, 1);
    EXPECT_EQ(profile().bestSurvival.kills, 1);
    EXPECT_EQ(stored()["bestSurvival"]["kills"], 1);
    EXPECT_EQ(ui()->txtSurvivalBest->text(), "New best run!");
}

TEST_F(Survival, AdventureShowsNoRunLines) {
    mode = game::GameMode::adventure;
    missions = {level(2, 1)};
    start();
    seconds(2.4);
    heroFalls();
    EXPECT_EQ(EventStream::ins->count("survival"), 0);
    seconds(2.1 + 5.1);
    ui()->btnCancelContinue->getComponent<engine::Button>()->click();
    ASSERT_TRUE(ui()->gameResult->activeSelf());
    EXPECT_FALSE(ui()->txtSurvivalRun->gameObject()->activeSelf());
    EXPECT_FALSE(ui()->txtSurvivalBest->gameObject()->activeSelf());
}

TEST(SurvivalClock, MinutesAndSecondsThenHours) {
    for (auto [s, text] :
         {std::pair{0, "0:00"}, {9, "0:09"}, {83, "1:23"}, {3599, "59:59"}, {3723, "1:02:03"}, {-5, "0:00"}})
        EXPECT_EQ(game::UIIngame::ClockText(s), text) << s;
}

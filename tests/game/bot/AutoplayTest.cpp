// The game's own player, headless through the real input path: it wins what a good player
// wins, goes on after the result panel, takes or refuses the continue, and its pointer events
// are a record that plays the same battle again without it.
#include <sstream>

#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplay.h"
#include "game/bot/Autoplay.h"
#include "support/BattleFixture.h"

namespace {

using battletest::BattleFixture;

struct AutoplayTest : BattleFixture {
    std::unique_ptr<game::Autoplay> bot;

    void play(float skill, bool takeContinue = true) {
        game::Autoplay::Options o;
        o.skill = skill;
        o.seed = seed;
        o.takeContinue = takeContinue;
        bot = std::make_unique<game::Autoplay>(o);
        bot->attach(rt->input, rt->scenes, *rt);
    }
    void TearDown() override {
        if (bot && rt) bot->detach(rt->input);
        BattleFixture::TearDown();
    }
    // Steps until `event` has been seen `times` times, at most `limit` seconds.
    bool until(const char* event, int times, double limit) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (game::EventStream::ins->count(event) >= times) return true;
            rt->step();
        }
        return game::EventStream::ins->count(event) >= times;
    }
};

// An enemy the hero cannot beat: it shoots straight and often, and takes what it is given.
game::Mission deadlyLevel() {
    game::Mission m = battletest::level(1, 1);
    auto& e = m.EnemyTurns[0].enemyMissions[0];
    e.hp = 1000000;
    e.dame = 100000;
    e.minTime = 0.5f;
    e.maxTime = 0.6f;
    e.rateHit = 100;
    return m;
}

TEST_F(AutoplayTest, AGoodPlayerWinsTheFirstLevelsOneAfterAnother) {
    // Level 1, then the Next button on the result panel leads on to level 2 and 3.
    for (uint64_t s : {3u, 11u}) {
        seed = s;
        start();
        play(0.9f);
        ASSERT_TRUE(until("win", 3, 400.0)) << "seed " << s;
        EXPECT_EQ(game::EventStream::ins->count("lose"), 0) << "seed " << s;
        auto wins = game::EventStream::ins->all("win");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(wins[size_t(i)]->getInt("level"), i + 1);
        EXPECT_EQ(bot->attemptsEnded(), 2);  // the third panel is not read yet
        EXPECT_GT(bot->shots(), 3);
        bot->detach(rt->input);
    }
}

TEST_F(AutoplayTest, TakesOrRefusesTheContinueThenReplays) {
    struct Case {
        bool take;
        int continues;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        missions = {deadlyLevel()};
        start();
        play(0.8f, c.take);
        // Two losses with a continue between them, or one without; then Replay starts again.
        ASSERT_TRUE(until("lose", c.take ? 2 : 1, 120.0)) << c.take;
        ASSERT_TRUE(until("wave", 2, 60.0)) << c.take;
        EXPECT_EQ(game::EventStream::ins->count("continue"), c.continues);
        EXPECT_EQ(bot->attemptsEnded(), 1);
        EXPECT_FALSE(bot->lastAttempt().won);
        EXPECT_EQ(bot->lastAttempt().continues, c.continues);
        EXPECT_EQ(bot->lastAttempt().hp, 0.f);
        bot->detach(rt->input);
    }
}

TEST_F(AutoplayTest, AnswersTheLastLevelDialogAndPlaysOn) {
    // The only level is the last one: its win asks first, and the panel follows the OK.
    missions = {battletest::level(1, 1)};
    start();
    play(0.9f);
    ASSERT_TRUE(until("win", 2, 200.0));
    EXPECT_EQ(bot->attemptsEnded(), 1);
    EXPECT_TRUE(bot->lastAttempt().won);
    EXPECT_EQ(game::BattleServices::lastDialog, "Last level");
}

TEST_F(AutoplayTest, ItsRecordReplaysTheSameBattle) {
    seed = 5;
    start();
    play(0.6f);
    std::stringstream log;
    engine::InputRecorder recorder(log);
    recorder.attach(rt->input);
    seconds(60.0);
    recorder.detach(rt->input);
    bot->detach(rt->input);
    const std::string first = game::EventStream::ins->text();
    ASSERT_GT(game::EventStream::ins->count("shot"), 10);
    ASSERT_GT(recorder.eventsWritten(), 30);

    engine::InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(log, "record", &error)) << error;
    bot.reset();
    start();
    replay.attach(rt->input);
    seconds(60.0);
    replay.detach(rt->input);
    EXPECT_EQ(game::EventStream::ins->text(), first);
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    std::string runs[3];
    const uint64_t seeds[3] = {9, 9, 10};
    for (int i = 0; i < 3; ++i) {
        seed = seeds[i];
        start();
        play(0.5f);
        seconds(40.0);
        bot->detach(rt->input);
        runs[i] = game::EventStream::ins->text();
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

}  // namespace

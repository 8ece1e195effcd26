/*
 * Checks that emitted battle events become JSON lines, one per event, kept in memory while a
 * Capture lives and written to a file while one is open. The stream is static and shared by the
 * tests, so each leaves it inactive by scoping its Capture and closing its file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/runtime/Runtime.h"
#include "game/battle/BattleEvents.h"

using game::BattleEvents;

TEST(BattleEvents, InactiveStreamKeepsNothing) {
    // Clears whatever an earlier test in the same process may have left in the shared stream.
    BattleEvents::stopCapture();
    BattleEvents::clear();
    ASSERT_FALSE(BattleEvents::active());
    BattleEvents::emit("shot", {{"by", "hero"}});
    EXPECT_TRUE(BattleEvents::captured().empty());
}

TEST(BattleEvents, StampsFrameAndTimeAndKeepsFieldOrderAndTypes) {
    engine::Runtime rt(7);
    rt.steps(3);
    BattleEvents::Capture cap;
    std::string name = "enemy \"A\"\n";
    BattleEvents::emit("hit", {{"target", 2},
                               {"part", "Head"},
                               {"damage", 30},
                               {"force", 12.5f},
                               {"isBoss", true},
                               {"name", name}});
    ASSERT_EQ(BattleEvents::count("hit"), 1);
    const auto* r = BattleEvents::first("hit");
    EXPECT_EQ(r->frame, 3);
    // Frame, time and event name come first, then the fields in emit order; 3 steps at 60 a second
    // give t = 0.0500.
    EXPECT_EQ(r->line,
              "{\"frame\":3,\"t\":0.0500,\"event\":\"hit\",\"target\":2,\"part\":\"Head\",\"damage\":30,"
              "\"force\":12.5,\"isBoss\":true,\"name\":\"enemy \\\"A\\\"\\n\"}");
    EXPECT_EQ(r->getInt("target"), 2);
    EXPECT_EQ(r->getString("part"), "Head");
    EXPECT_FLOAT_EQ(r->getFloat("force"), 12.5f);
    // The damage was emitted as an integer, yet reads back as a float too.
    EXPECT_FLOAT_EQ(r->getFloat("damage"), 30.f);
    EXPECT_TRUE(r->getBool("isBoss"));
    EXPECT_EQ(r->getString("name"), name);
    EXPECT_FALSE(r->has("missing"));
    EXPECT_EQ(BattleEvents::text(), r->line + "\n");
}

TEST(BattleEvents, FileSinkWritesTheSameLines) {
    std::string path = ::testing::TempDir() + "/battle_events_test.jsonl";
    {
        BattleEvents::Capture cap;
        ASSERT_TRUE(BattleEvents::openFile(path));
        BattleEvents::emit("wave", {{"index", 0}, {"progress", 0.25f}});
        BattleEvents::emit("win");
        BattleEvents::closeFile();
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), BattleEvents::text());
        EXPECT_EQ(BattleEvents::count("win"), 1);
    }
    std::remove(path.c_str());
    // The Capture above has ended, so after this failed open neither sink is left to keep the
    // stream active.
    EXPECT_FALSE(BattleEvents::openFile("/nonexistent-dir/x/y.jsonl"));
    EXPECT_FALSE(BattleEvents::active());
}

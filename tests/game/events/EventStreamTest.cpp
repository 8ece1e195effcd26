/*
 * Drives the one shared event stream through its two outlets, an in-memory capture and a file, and
 * checks what each keeps. Events are emitted into the stream, then read back as text lines or
 * typed fields. Because the stream outlives each test, captures are scoped and files closed before
 * the next test starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/runtime/Runtime.h"
#include "game/events/EventStream.h"
#include "support/EventCheck.h"

using game::EventStream;

// These write events of their own making, to test the stream's mechanics; the catalogue's
// check has tests of its own.

TEST(EventStream, InactiveStreamKeepsNothing) {
    testsupport::UncheckedEvents unchecked;
    // An earlier test may have left a capture or records behind, so both are dropped before the
    // idle state is checked.
    EventStream::ins->stopCapture();
    EventStream::ins->clear();
    ASSERT_FALSE(EventStream::ins->active());
    EventStream::ins->emit("shot", {{"by", "hero"}});
    EXPECT_TRUE(EventStream::ins->captured().empty());
}

TEST(EventStream, StampsFrameAndTimeAndKeepsFieldOrderAndTypes) {
    testsupport::UncheckedEvents unchecked;
    engine::Runtime rt(7);
    rt.steps(3);
    EventStream::Capture cap(&rt.time);
    std::string name = "enemy \"A\"\n";
    EventStream::ins->emit("hit", {{"target", 2},
                                   {"part", "Head"},
                                   {"damage", 30},
                                   {"force", 12.5f},
                                   {"isBoss", true},
                                   {"name", name}});
    ASSERT_EQ(EventStream::ins->count("hit"), 1);
    const auto* r = EventStream::ins->first("hit");
    EXPECT_EQ(r->frame, 3);
    // Three steps of 1/60 s give t = 0.0500. The quotes and newline in the name come out escaped,
    // so a record stays on one line.
    EXPECT_EQ(r->line,
              "{\"frame\":3,\"t\":0.0500,\"event\":\"hit\",\"target\":2,\"part\":\"Head\",\"damage\":30,"
              "\"force\":12.5,\"isBoss\":true,\"name\":\"enemy \\\"A\\\"\\n\"}");
    EXPECT_EQ(r->getInt("target"), 2);
    EXPECT_EQ(r->getString("part"), "Head");
    EXPECT_FLOAT_EQ(r->getFloat("force"), 12.5f);
    // An int field can also be read as a float.
    EXPECT_FLOAT_EQ(r->getFloat("damage"), 30.f);
    EXPECT_TRUE(r->getBool("isBoss"));
    EXPECT_EQ(r->getString("name"), name);
    EXPECT_FALSE(r->has("missing"));
    EXPECT_EQ(EventStream::ins->text(), r->line + "\n");
}

TEST(EventStream, FileSinkWritesTheSameLines) {
    testsupport::UncheckedEvents unchecked;
    // The process id keeps test processes running side by side off each other's file.
    std::string path = ::testing::TempDir() + "/battle_events_test_" + std::to_string(::getpid()) + ".jsonl";
    {
        EventStream::Capture cap;
        ASSERT_TRUE(EventStream::ins->openFile(path));
        EventStream::ins->emit("wave", {{"index", 0}, {"progress", 0.25f}});
        EventStream::ins->emit("win");
        EventStream::ins->closeFile();
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), EventStream::ins->text());
        EXPECT_EQ(EventStream::ins->count("win"), 1);
    }
    std::remove(path.c_str());
    // The capture's scope has ended, so only a file could keep the stream active, and a failed
    // open must not.
    EXPECT_FALSE(EventStream::ins->openFile("/nonexistent-dir/x/y.jsonl"));
    EXPECT_FALSE(EventStream::ins->active());
}

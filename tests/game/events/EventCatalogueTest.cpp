// The event catalogue: what its check refuses, that the tests run with it on, and that the events
// README says what the catalogue says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/events/EventCatalogue.h"
#include "game/events/EventStream.h"
#include "support/EventCheck.h"

using game::EventCatalogue;
using game::EventField;
using game::EventStream;

namespace {

std::vector<std::string> g_bad;
void keepBad(const std::string& what) { g_bad.push_back(what); }

}  // namespace

TEST(EventCatalogue, TheCheckRefusesWhatTheCatalogueDoesNotSay) {
    struct Case {
        const char* name;
        const char* event;
        std::vector<EventField> fields;
        const char* wrong;  // a part of the message, "" when the event is as listed
    };
    const Case cases[] = {
        {"as listed", "win", {{"level", 3}, {"coins", 12}, {"score", 400}}, ""},
        {"a field for some only, left out", "coin", {{"balance", 40}, {"earned", 2}}, ""},
        {"text or number",
         "hit",
         {{"target", "hero"}, {"part", "Head"}, {"dame", 30}, {"damage", 60}, {"hp", 40.f}},
         ""},
        {"unknown event", "wins", {{"level", 3}}, "\"wins\" is not an event"},
        {"extra field", "pause", {{"state", "on"}, {"why", "advert"}}, "has no field \"why\""},
        {"missing field",
         "purchase",
         {{"shop", "hero"}, {"id", 1}, {"currency", "coin"}, {"paid", 5}, {"coin", 0}, {"gem", 0}},
         "misses field \"ok\""},
        {"a field twice", "rate", {{"result", "opened"}, {"result", "fail"}}, "field \"result\" twice"},
        {"another kind",
         "exchange",
         {{"gems", 2}, {"coins", 200}, {"coin", 200}, {"gem", 0}, {"ok", 1}},
         "\"ok\" is int, not bool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string what = EventCatalogue::check(c.event, c.fields);
        if (*c.wrong == 0)
            EXPECT_EQ(what, "");
        else
            EXPECT_NE(what.find(c.wrong), std::string::npos) << what;
    }
}

TEST(EventCatalogue, EveryTestWritesThroughTheCheck) {
    // The tests' main turns it on, and hands it on to every game a test starts.
    EXPECT_TRUE(EventStream::checkingEvents());
    const char* env = std::getenv("BOWDUEL_CHECK_EVENTS");
    EXPECT_STREQ(env ? env : "", "1");

    EventStream::Capture capture;
    g_bad.clear();
    EventStream::checkEvents(true, &keepBad);
    EventStream::ins->emit("save", {{"key", "GameData"}, {"coin", 5}, {"ok", true}});
    EventStream::ins->emit("save", {{"key", "GameData"}, {"coins", 5}, {"ok", true}});
    EventStream::checkEvents(true, &testsupport::failOnBadEvent);
    ASSERT_EQ(g_bad.size(), 1u);
    EXPECT_EQ(g_bad[0], "\"save\" has no field \"coins\"");
    // Told, and still written: the stream stays the record of what happened.
    EXPECT_EQ(capture.stream().count("save"), 2);
}

TEST(EventCatalogue, NamesAreOnceEachAndFieldsOnceInTheirEvent) {
    std::set<std::string> names;
    for (const auto& e : EventCatalogue::all()) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second);
        EXPECT_EQ(EventCatalogue::find(e.name), &e);
        EXPECT_LE(e.fields.size(), 64u);
        std::set<std::string> fields;
        for (const auto& f : e.fields) {
            EXPECT_TRUE(fields.insert(f.name).second) << f.name;
            EXPECT_NE(f.kinds, 0) << f.name;
            // Every frame, time and name comes first in each line; no event repeats them.
            for (const char* reserved : {"frame", "t", "event"}) EXPECT_STRNE(f.name, reserved);
        }
    }
}

// The events README's description of the stream is the catalogue's, written out: a change of
// the catalogue without the README fails here. BOWDUEL_UPDATE_EVENTS_README=1 writes it.
TEST(EventCatalogue, TheReadmeDescribesTheStreamAsTheCatalogueDoes) {
    const auto path =
        std::filesystem::path(BOWDUEL_TESTS_DIR).parent_path() / "src" / "game" / "events" / "README.md";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const std::string begin = "<!-- events:begin -->\n", end = "<!-- events:end -->";
    const size_t a = text.find(begin), b = text.find(end);
    ASSERT_NE(a, std::string::npos) << path;
    ASSERT_NE(b, std::string::npos) << path;
    ASSERT_LT(a, b);
    const std::string now = text.substr(a + begin.size(), b - a - begin.size());
    const std::string wanted = EventCatalogue::markdown();
    if (std::getenv("BOWDUEL_UPDATE_EVENTS_README")) {
        std::ofstream(path) << text.substr(0, a + begin.size()) << wanted << text.substr(b);
        return;
    }
    EXPECT_EQ(now, wanted) << "run the test with BOWDUEL_UPDATE_EVENTS_README=1 to write " << path;
}

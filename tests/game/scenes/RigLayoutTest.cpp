// The character rig file is the only rig: every value the game builds a combatant from is in it,
// and a file with a fault is refused with one message naming the file, the member and the rule,
// leaving what the caller held (never a value that does not fit its int or float).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/JsonRecord.h"
#include "game/scenes/RigLayoutTemplate.h"

using game::RigLayout;
using nlohmann::json;

namespace {

// Each call reads and parses the file anew, so a case can damage its copy without reaching the
// next one. The read is checked with EXPECT because a gtest ASSERT cannot be used in a function
// that returns a value.
json shippedRig() {
    std::string text, error;
    EXPECT_TRUE(engine::readTextFile(RigLayout::defaultPath(), RigLayout::kMaxBytes, text, error)) << error;
    return json::parse(text);
}

// Loads `text` from a file into a layout that already holds the shipped rig: a refusal must
// leave it whole.
struct Refusal {
    // The starting values are the failing outcome: a result never filled in would count as loaded
    // and changed, which both tests reject.
    bool loaded = true;
    std::string error;
    // Judged by the number of parts and the root scale, noted before the faulty file is loaded.
    bool untouched = false;
};
// Loads twice into the same layout, first the shipped file and then the text under test, and
// compares the layout before and after the second load.
Refusal loadOverShipped(const std::string& text) {
    // The process id keeps test processes running side by side off each other's file. Within one
    // process the name repeats, so every call truncates the file and removes it at the end.
    const std::string path = ::testing::TempDir() + "rig_case_" + std::to_string(::getpid()) + ".json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load below opens it.
    std::ofstream(path, std::ios::trunc) << text;
    RigLayout r;
    std::string error;
    EXPECT_TRUE(RigLayout::load(RigLayout::defaultPath(), r, error)) << error;
    const size_t parts = r.parts.size();
    const float scale = r.rootScale;
    Refusal out;
    out.loaded = RigLayout::load(path, r, out.error);
    out.untouched = r.parts.size() == parts && r.rootScale == scale;
    // Searching backwards from position 0 can match only at the start, so this asks that the
    // message begin with the file's path.
    EXPECT_EQ(out.error.rfind(path + ": ", 0), 0u) << out.error;
    std::remove(path.c_str());
    return out;
}

}  // namespace

TEST(RigLayoutNumbers, ValuesPastWhatTheyHoldAreRefused) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;  // on the shipped file; none: `raw` is the whole file
        std::string raw;
        const char* says;
    };
    // Returns a reference into the document, so that assigning through it edits the document
    // itself and not a copy.
    auto renderer = [](json& d, const char* id) -> json& {
        for (auto& e : d["renderers"])
            if (e["id"] == id) return e;
        // With no such id the edit lands on the top level instead, and the expected message about
        // the renderer is what the case then lacks.
        return d;
    };
    // 7e10 is a whole number but past 2147483647, so the range rule is the one it breaks, while
    // 2.5 is in range and breaks the other. The 5000 digits overflow even a double, which a json
    // value cannot carry, so that case is written as raw text.
    const Case cases[] = {
        {"sorting order past an int", [&](json& d) { renderer(d, "body")["sortingOrder"] = 7e10; }, "",
         "renderers[0] \"body\".sortingOrder: number out of range"},
        {"sorting order not whole", [&](json& d) { renderer(d, "body")["sortingOrder"] = 2.5; }, "",
         "renderers[0] \"body\".sortingOrder: expected a whole number"},
        {"position past a float",
         [&](json& d) {
             // 1e300 fits the double that json holds but not a float, whose limit is about 3.4e38.
             // The second coordinate is valid, so the message must point at index 0.
             renderer(d, "head")["localPosition"] = {1e300, 0};
         },
         "", "\"head\".localPosition[0]: number out of range"},
        {"bowstring width past a float", [](json& d) { d["bowstring"]["width"] = -1e39; }, "",
         "bowstring.width: number out of range"},
        {"clip length as text", [](json& d) { d["animations"]["Idle"]["length"] = "long"; }, "",
         "animations.Idle.length: expected a number"},
        {"a huge value is cut in the message", nullptr,
         R"({"ragdoll": {"bodies": {"b": {"box": {"center": [)" + std::string(5000, '7') + "]}}}}}",
         "number overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.raw;
        // A case given nullptr has an empty function, which tests false here and leaves the raw
        // text as the whole file.
        if (c.edit) {
            json d = shippedRig();
            c.edit(d);
            text = d.dump();
        }
        Refusal r = loadOverShipped(text);
        EXPECT_FALSE(r.loaded);
        // A match anywhere in the message is enough, so a case may leave out the path or, as for
        // the head, the renderer's index.
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_LT(r.error.size(), 400u) << "the file's text is not echoed whole";
        EXPECT_TRUE(r.untouched);
    }
}

// Nothing is filled in from elsewhere: what the file lacks, or names wrongly, is a fault of the
// file, said once with the member and the rule.
TEST(RigLayoutRules, AMemberMissingOrNamingNoPartIsRefused) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* says;
    };
    // If no renderer has the id, the document stays as shipped and the case fails by loading.
    auto without = [](json& d, const char* id) {
        auto& rs = d["renderers"];
        for (auto it = rs.begin(); it != rs.end(); ++it)
            if ((*it)["id"] == id) {
                // Erasing invalidates the loop's iterator, so the function returns at once.
                rs.erase(it);
                return;
            }
    };
    // Each edit breaks one rule in an otherwise shipped file, so the message can be tied to that
    // rule. The edits take the document by reference, which lets the last case replace the whole
    // root with an array.
    const Case cases[] = {
        {"no poses", [](json& d) { d.erase("poses"); }, ": no member \"poses\""},
        {"no held pose", [](json& d) { d["poses"].erase("throwHeld"); }, "poses: no member \"throwHeld\""},
        {"no rest rotation", [](json& d) { d["handLeft_rotate"].erase("restRotation"); },
         "handLeft_rotate: no member \"restRotation\""},
        {"a pose on no part", [](json& d) { d["poses"]["throwRest"][1]["id"] = "elbow"; },
         "poses.throwRest[1].id: no renderer has the id \"elbow\""},
        {"a pose that sets nothing",
         [](json& d) {
             // The braces around a name and value pair make an object, which replaces the whole
             // entry: the id stays, and any position or rotation goes.
             d["poses"]["throwRest"][0] = {{"id", "hand"}};
         },
         "poses.throwRest[0]: poses neither position nor rotation"},
        {"no enemy throw pose", [](json& d) { d["poses"].erase("enemyThrow"); },
         "poses: no member \"enemyThrow\""},
        {"an enemy pose on no part", [](json& d) { d["poses"]["enemyThrow"][0]["id"] = "horn"; },
         "poses.enemyThrow[0].id: no renderer has the id \"horn\""},
        {"an enemy pose that sets nothing",
         [](json& d) {
             d["poses"]["enemyThrow"][1] = {{"id", "head"}};
         },
         "poses.enemyThrow[1]: poses neither position nor rotation"},
        {"a base hand on no part", [](json& d) { d["baseHands"]["entries"][2] = "wing"; },
         "baseHands.entries[2]: no renderer has the id \"wing\""},
        {"the nock point missing", [&](json& d) { without(d, "pointArchery"); },
         "renderers: no part \"pointArchery\""},
        {"an id twice", [](json& d) { d["renderers"].push_back(d["renderers"][0]); },
         "\"body\": the id is used twice"},
        {"a joint on no body", [](json& d) { d["ragdoll"]["joints"][0]["b"] = "tail"; },
         "ragdoll.joints[0]: no ragdoll body has the id \"tail\""},
        {"a weightless body", [](json& d) { d["ragdoll"]["bodies"]["head"]["mass"] = 0; },
         "ragdoll.bodies.head.mass: must be positive"},
        {"a zone of no kind", [](json& d) { d["hitZones"][0]["bodyPart"] = "Neck"; },
         "hitZones[0].bodyPart: expected \"Head\", \"Body\", \"Foot\" or \"other\""},
        {"a track on no part", [](json& d) { d["animations"]["Idle"]["tail.rot"] = json::array(); },
         "animations.Idle.tail.rot: no renderer has the id \"tail\""},
        {"a track of no property", [](json& d) { d["animations"]["Idle"]["head.z"] = json::array(); },
         "animations.Idle.head.z: animates x, y or rot"},
        {"a colour past 1",
         [](json& d) {
             // Four plain numbers in braces make an array. Only the first channel, 2, is outside
             // the range.
             d["bowstring"]["color"] = {2, 0, 0, 1};
         },
         "bowstring.color: colour channels go from 0 to 1"},
        {"not an object", [](json& d) { d = json::array(); }, "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the edits from adding up, and the EXPECT checks let the
        // remaining cases run after one fails.
        json d = shippedRig();
        c.edit(d);
        Refusal r = loadOverShipped(d.dump());
        EXPECT_FALSE(r.loaded);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_TRUE(r.untouched);
    }
}

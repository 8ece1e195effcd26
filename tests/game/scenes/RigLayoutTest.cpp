// The character layout file with numbers no layout holds: refused, named, and the built-in
// layout used, never a value that does not fit its int or float.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "game/scenes/RigLayoutTemplate.h"

using game::RigLayout;

TEST(RigLayoutNumbers, ValuesPastWhatTheyHoldAreRefused) {
    const std::string body = R"({"id": "body", "parent": "root", "localPosition": [0, 3])";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"sorting order past an int", R"({"renderers": [)" + body + R"(, "sortingOrder": 7e10}]})", "out of range"},
        {"sorting order not whole", R"({"renderers": [)" + body + R"(, "sortingOrder": 2.5}]})", "whole number"},
        {"position past a float", R"({"renderers": [{"id": "body", "parent": "root", "localPosition": [1e300, 0]}]})",
         "out of range"},
        {"bowstring width past a float", R"({"bowstring": {"width": -1e39}})", "out of range"},
        {"clip length as text", R"({"animations": {"Idle": {"length": "long"}}})", "expected a number"},
        {"a huge value is cut in the message",
         R"({"ragdoll": {"bodies": {"b": {"box": {"center": [)" + std::string(5000, '7') + "]}}}}}",
         "number overflow"},
    };
    const std::string path = ::testing::TempDir() + "rig_numbers.json";
    const size_t builtInParts = RigLayout::builtIn().parts.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path, std::ios::trunc) << c.text;
        RigLayout r;
        std::string error;
        EXPECT_FALSE(RigLayout::load(path, r, error));
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_LT(error.size(), 400u) << "the file's text is not echoed whole";
        EXPECT_EQ(r.parts.size(), builtInParts);
    }
    std::remove(path.c_str());
}

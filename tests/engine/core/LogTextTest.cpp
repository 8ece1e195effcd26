/*
 * Checks how text from outside is made fit for one log line. The quoting form wraps, escapes and
 * shortens its input up to a given byte limit, while the key form leaves plain names and paths
 * bare and quotes the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogText.h"

using engine::quoted;
using engine::quotedKey;

TEST(LogText, OutsideTextIsQuotedEscapedAndCut) {
    struct Case {
        const char* name;
        std::string in;
        size_t max;
        std::string out;
    };
    // The limit counts input bytes, and a cut never splits a character: "ab" plus a three-byte
    // euro sign is 5 bytes, so a limit of 4 falls inside the sign and only "ab" is kept, with the
    // full length reported.
    const Case cases[] = {
        {"plain", "coin", 120, "\"coin\""},
        {"quotes and backslashes", "a\"b\\c", 120, "\"a\\\"b\\\\c\""},
        {"line breaks cannot split the line", "a\nb\r\tc", 120, "\"a\\nb\\r\\tc\""},
        {"terminal escape", "\x1b[2J", 120, "\"\\x1b[2J\""},
        {"delete and C1 control", "\x7f\xc2\x9b", 120, "\"\\x7f\\xc2\\x9b\""},
        {"valid UTF-8 stays", "caf\xc3\xa9 \xe2\x82\xac", 120, "\"caf\xc3\xa9 \xe2\x82\xac\""},
        {"stray continuation byte", "a\x80z", 120, "\"a\\x80z\""},
        {"overlong slash", "\xc0\xaf", 120, "\"\\xc0\\xaf\""},
        {"surrogate", "\xed\xa0\x80", 120, "\"\\xed\\xa0\\x80\""},
        {"truncated sequence at the end", "ab\xe2\x82", 120, "\"ab\\xe2\\x82\""},
        {"cut with the length said", std::string(1'000'000, 'x'), 4, "\"xxxx\"... (1000000 bytes)"},
        {"a character across the cut is left out", "ab\xe2\x82\xac", 4, "\"ab\"... (5 bytes)"},
        {"nul byte", std::string("a\0b", 3), 120, "\"a\\x00b\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quoted(c.in, c.max), c.out) << c.name;
}

TEST(LogText, PlainKeysAndPathsStayAsTheyAre) {
    EXPECT_EQ(quotedKey("networkA.loadSeconds"), "networkA.loadSeconds");
    EXPECT_EQ(quotedKey("/usr/share/fonts/a-b_c.ttf"), "/usr/share/fonts/a-b_c.ttf");
    EXPECT_EQ(quotedKey("with space"), "\"with space\"");
    EXPECT_EQ(quotedKey(""), "\"\"");
    // Two quotes, 120 kept bytes and the length note: a long key is cut even though its characters
    // are plain.
    EXPECT_EQ(quotedKey(std::string(300, 'k')).size(), 2 + 120 + std::string("... (300 bytes)").size());
}

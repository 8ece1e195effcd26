/*
 * Checks how records are turned into JSON text and read back over an existing object. A record
 * lists its members once in a static visit template, and both directions go through it, so names
 * and order cannot drift apart. Reading fails as a whole only when the text is not a valid JSON
 * object; a single bad member is instead noted as a JsonIssue with its path while the rest is
 * still read. The last test covers parseJson, which holds text to a size and a depth limit.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "engine/platform/JsonRecord.h"

using namespace engine;

namespace {

enum class Kind : int32_t { a = 0, b = 1, c = 2 };

// Self is deduced, so the one visit can serve a const record being written as well as a mutable
// one being read.
struct Inner {
    int id = 0;
    std::string name = "inner";
    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("id", self.id);
        v("name", self.name);
    }
};

// Holds one member of each supported shape. The defaults are all distinct from zero or empty
// except big, so a member that was wrongly reset shows up in the comparisons.
struct Outer {
    std::string key = "k";
    int count = 3;
    float volume = 0.8f;
    bool on = true;
    Kind kind = Kind::b;
    std::vector<int> tiers{1, 2, 3};
    std::array<int, 3> fixed{7, 8, 9};
    Inner inner;
    std::vector<Inner> list{Inner{1, "one"}};
    int64_t big = 0;
    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("key", self.key);
        v("count", self.count);
        v("volume", self.volume);
        v("on", self.on);
        v("kind", self.kind);
        v("tiers", self.tiers);
        v("fixed", self.fixed);
        v("inner", self.inner);
        v("list", self.list);
        v("big", self.big);
    }
};

bool hasIssue(const std::vector<JsonIssue>& issues, const std::string& path) {
    for (auto& i : issues)
        if (i.path == path) return true;
    return false;
}

}  // namespace

// The order of the calls in visit is the order in the text. The volume has to come out as 0.8, not
// as the longer decimal that 0.8f becomes when widened to double.
TEST(JsonRecord, WritesFieldsInDeclaredOrderWithEnumsAsIntegersAndShortFloats) {
    Outer o;
    EXPECT_EQ(toJsonText(o),
              R"({"key":"k","count":3,"volume":0.8,"on":true,"kind":1,"tiers":[1,2,3],"fixed":[7,8,9],)"
              R"("inner":{"id":0,"name":"inner"},"list":[{"id":1,"name":"one"}],"big":0})");
}

TEST(JsonRecord, RoundTripsExactly) {
    Outer o;
    o.volume = 0.1f + 0.2f;
    o.count = INT_MIN;
    // A double cannot hold INT64_MAX exactly, so this value survives only if integers stay
    // integers all the way.
    o.big = INT64_MAX;
    o.list.push_back({-5, "ünï"});
    Outer back;
    // Emptied so that both list entries must come from the text and none can be a leftover
    // default.
    back.list.clear();
    std::string error;
    std::vector<JsonIssue> issues;
    ASSERT_TRUE(overwriteFromText(toJsonText(o), back, error, issues)) << error;
    EXPECT_TRUE(issues.empty());
    // Outer has no equality operator; comparing the two texts covers every visited member.
    EXPECT_EQ(toJsonText(back), toJsonText(o));
    EXPECT_EQ(back.volume, o.volume);
}

TEST(JsonRecord, AbsentMembersKeepTheirValuesAndArraysAreReplacedWhole) {
    Outer o;
    o.count = 42;
    std::string error;
    std::vector<JsonIssue> issues;
    // The tiers go from three entries to the single 9, with no merging by index, whereas inner is
    // a record and keeps the name that the text does not mention.
    ASSERT_TRUE(overwriteFromText(R"({"tiers": [9], "inner": {"id": 5}})", o, error, issues));
    EXPECT_EQ(o.count, 42);
    EXPECT_EQ(o.tiers, std::vector<int>{9});
    EXPECT_EQ(o.inner.id, 5);
    EXPECT_EQ(o.inner.name, "inner") << "a nested record is overwritten in place too";
    EXPECT_TRUE(issues.empty());
}

TEST(JsonRecord, WrongTypesKeepTheValueAndAreReportedWithTheirPath) {
    Outer o;
    std::string error;
    std::vector<JsonIssue> issues;
    // The call still succeeds: wrong types are issues, not errors. An unknown member such as
    // "extra" is reported too.
    ASSERT_TRUE(overwriteFromText(
        R"({"count": "3", "on": 1, "volume": null, "kind": 1.5, "tiers": {"a": 1}, "inner": [],
            "list": [{"id": "x", "name": "two"}, 5], "key": 12, "extra": true})",
        o, error, issues));
    Outer fresh;
    EXPECT_EQ(o.count, fresh.count);
    EXPECT_EQ(o.on, fresh.on);
    EXPECT_EQ(o.volume, fresh.volume);
    EXPECT_EQ(o.kind, fresh.kind);
    EXPECT_EQ(o.tiers, fresh.tiers);
    EXPECT_EQ(o.key, "k");
    ASSERT_EQ(o.list.size(), 2u);
    EXPECT_EQ(o.list[0].name, "two");
    // The id is Inner's default 0, not the 1 of the entry that stood here before, because the list
    // is rebuilt from new elements.
    EXPECT_EQ(o.list[0].id, 0);
    for (auto* p :
         {"count", "on", "volume", "kind", "tiers", "inner", "list[0].id", "list[1]", "key", "extra"})
        EXPECT_TRUE(hasIssue(issues, p)) << p;
}

// Integers are moved to the nearest limit, but a float that is too large keeps its old value, here
// 0.8. A fixed array takes the entries that fit and reports the surplus.
TEST(JsonRecord, NumbersOutOfRangeAreLimitedAndReported) {
    Outer o;
    std::string error;
    std::vector<JsonIssue> issues;
    ASSERT_TRUE(overwriteFromText(
        R"({"count": 99999999999, "big": 1e30, "volume": 1e300, "fixed": [1, 2, 3, 4]})", o, error, issues));
    EXPECT_EQ(o.count, INT_MAX);
    EXPECT_EQ(o.big, INT64_MAX);
    EXPECT_EQ(o.volume, 0.8f);
    EXPECT_EQ(o.fixed, (std::array<int, 3>{1, 2, 3}));
    for (auto* p : {"count", "big", "volume", "fixed"}) EXPECT_TRUE(hasIssue(issues, p)) << p;

    issues.clear();
    ASSERT_TRUE(overwriteFromText(R"({"count": -99999999999, "big": -1e30})", o, error, issues));
    EXPECT_EQ(o.count, INT_MIN);
    EXPECT_EQ(o.big, INT64_MIN);
    issues.clear();
    // 18446744073709551615 is the largest unsigned 64-bit value; a plain cast to int64_t would
    // turn it into -1 instead of the upper limit.
    ASSERT_TRUE(overwriteFromText(R"({"count": 12.0, "big": 18446744073709551615})", o, error, issues));
    EXPECT_EQ(o.count, 12) << "a whole number written with a point still reads";
    EXPECT_EQ(o.big, INT64_MAX);
}

TEST(JsonRecord, TextThatIsNotAnObjectLeavesTheRecordUntouched) {
    // The text with the trailing comma has a readable count before its error, so an unchanged 11
    // shows that nothing is applied until the whole text has parsed.
    for (const char* text : {"", "{", "[1,2]", "\"text\"", "42", "{\"count\": 1,}", "\xff\xfe"}) {
        Outer o;
        o.count = 11;
        std::string error;
        std::vector<JsonIssue> issues;
        EXPECT_FALSE(overwriteFromText(text, o, error, issues)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(o.count, 11);
    }
}

TEST(JsonRecord, TextPastItsLimitsIsRefusedBeforeParsing) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* reason;
    };
    // At most 64 bytes and 3 levels of nesting.
    const engine::JsonLimits limits{64, 3};
    // The second text in the quoted-brackets case starts with an escaped quote. A depth count that
    // missed the escape would think the text had ended and count four open brackets. For the size
    // cases, 62 spaces plus two brackets make exactly 64 bytes, and 63 make 65.
    const Case cases[] = {
        {"at the depth limit", "[[[1]]]", true, ""},
        {"one past it", "[[[[1]]]]", false, "nests more than 3 levels"},
        {"brackets inside texts do not count", R"(["[[[[", "\"[[[["])", true, ""},
        {"objects count like arrays", R"({"a": {"b": {"c": {}}}})", false, "nests more than 3 levels"},
        {"unbalanced closers do not go below zero", "]]]]][[[1]]]", false, ""},
        {"at the size limit", "[" + std::string(62, ' ') + "]", true, ""},
        {"one byte past it", "[" + std::string(63, ' ') + "]", false, "65 bytes, more than the 64 allowed"},
    };
    for (const Case& c : cases) {
        nlohmann::json j;
        std::string error;
        EXPECT_EQ(engine::parseJson(c.text, j, error, limits), c.ok) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

/*
 * Checks term lookup by language, the fallbacks for missing terms and languages, and the loading
 * of tables from text and from a folder. Problems surface in two ways, as return values and as log
 * lines, so the fixture captures the log and the tests count the errors that mention a given key,
 * language or source.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The log's state is static and outlives a test. TearDown also runs after a failed ASSERT, so
// capture and quiet mode do not leak into the next test.
struct LocalizationFixture : ::testing::Test {
    Localization loc;
    void SetUp() override {
        Log::setQuiet(true);
        Log::startCapture();
    }
    void TearDown() override {
        Log::stopCapture();
        Log::setQuiet(false);
    }
    // Counts lines and not occurrences: an error line, marked by a leading "E ", counts once
    // however often it holds the text.
    size_t errorsMentioning(const std::string& s) {
        const auto& lines = Log::captured();
        return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind("E ", 0) == 0 && l.find(s) != std::string::npos;
        }));
    }
};

}  // namespace

TEST_F(LocalizationFixture, LooksUpTermsOfTheCurrentLanguage) {
    ASSERT_TRUE(loc.loadText("ENGLISH", R"({"NOT_ENOUGH_COIN": "Not enough coins", "_Monday": "Monday"})"));
    ASSERT_TRUE(loc.loadText("VIETNAMESE", R"({"NOT_ENOUGH_COIN": "Không đủ tiền"})"));
    // Loading a second language does not switch to it; English stays current until setLanguage is
    // called.
    EXPECT_EQ(loc.language(), "ENGLISH");
    EXPECT_EQ(loc.get("NOT_ENOUGH_COIN"), "Not enough coins");
    EXPECT_TRUE(loc.setLanguage("VIETNAMESE"));
    EXPECT_EQ(loc.get("NOT_ENOUGH_COIN"), "Không đủ tiền");
    // Keys are case-sensitive, leading underscores included.
    EXPECT_FALSE(loc.hasTerm("not_enough_coin"));
    // Asking hasTerm about an absent key logs nothing, unlike get.
    EXPECT_EQ(Log::captured().size(), 0u);
}

TEST_F(LocalizationFixture, AMissingTermShowsItsKeyAndIsReportedOnce) {
    loc.setTerm("ENGLISH", "_OK", "OK");
    EXPECT_EQ(loc.get("VIDEO_NOT_READY"), "VIDEO_NOT_READY");
    // The repeated lookup still returns the key but adds no second error. Reports are limited per
    // key, so PLAY_MAX_LEVEL gets its own.
    EXPECT_EQ(loc.get("VIDEO_NOT_READY"), "VIDEO_NOT_READY");
    EXPECT_EQ(loc.get("PLAY_MAX_LEVEL"), "PLAY_MAX_LEVEL");
    EXPECT_EQ(errorsMentioning("VIDEO_NOT_READY"), 1u);
    EXPECT_EQ(errorsMentioning("PLAY_MAX_LEVEL"), 1u);
}

TEST_F(LocalizationFixture, AnUnknownLanguageIsReportedAndReadsEnglish) {
    loc.setTerm("ENGLISH", "_OK", "OK");
    EXPECT_FALSE(loc.setLanguage("KLINGON"));
    EXPECT_EQ(loc.language(), "KLINGON");  // the profile's choice is kept as it was
    // The term comes from the English table, although the current language's name stays KLINGON.
    EXPECT_EQ(loc.get("_OK"), "OK");
    EXPECT_EQ(errorsMentioning("KLINGON"), 1u);
}

TEST_F(LocalizationFixture, BrokenTablesNameTheirSourceAndKeepTheRest) {
    EXPECT_FALSE(loc.loadText("ENGLISH", "{\"_OK\": \"OK\",", "en.json"));
    EXPECT_EQ(errorsMentioning("en.json"), 1u);
    EXPECT_FALSE(loc.loadText("ENGLISH", "[\"_OK\"]", "list.json"));
    EXPECT_EQ(errorsMentioning("list.json"), 1u);
    // One value that is not a text costs only its own entry: the load succeeds, and the terms
    // before and after it are usable.
    ASSERT_TRUE(loc.loadText("ENGLISH", R"({"_OK": "OK", "_COIN": 5, "_QUIT": "Quit"})", "mixed.json"));
    EXPECT_EQ(loc.get("_OK"), "OK");
    EXPECT_EQ(loc.get("_QUIT"), "Quit");
    EXPECT_FALSE(loc.hasTerm("_COIN"));
    EXPECT_EQ(errorsMentioning("_COIN"), 1u);
}

TEST_F(LocalizationFixture, LoadsEveryLanguageFileOfAFolder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::path(::testing::TempDir()) / ("bowduel_i18n_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the folder is read.
    std::ofstream(dir / "ENGLISH.json") << R"({"_OK": "OK"})";
    std::ofstream(dir / "VIETNAMESE.json") << R"({"_OK": "Đồng ý"})";
    std::ofstream(dir / "BROKEN.json") << "{";
    std::ofstream(dir / "notes.txt") << "not a table";
    // BROKEN.json is reported but not counted, and notes.txt is no language file, which leaves
    // two.
    EXPECT_EQ(loc.loadFolder(dir.string()), 2);
    EXPECT_EQ(loc.languages(), (std::vector<std::string>{"ENGLISH", "VIETNAMESE"}));
    EXPECT_EQ(errorsMentioning((dir / "BROKEN.json").string()), 1u);
    loc.setLanguage("VIETNAMESE");
    EXPECT_EQ(loc.get("_OK"), "Đồng ý");
    fs::remove_all(dir);

    // The folder is gone by now; loading it must give 0 and an error, not an exception.
    EXPECT_EQ(loc.loadFolder(dir.string()), 0);
    EXPECT_GE(errorsMentioning(dir.string()), 1u);
}

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/AssetRoot.h"

namespace fs = std::filesystem;

namespace {

// A scratch prefix laid out like an installed game: PREFIX/bin/bowduel and PREFIX/share/bowduel.
struct InstalledTree : ::testing::Test {
    fs::path prefix = fs::temp_directory_path() / ("bowduel_asset_root_" + std::to_string(getpid()));
    fs::path exe = prefix / "bin" / "bowduel";
    void SetUp() override {
        fs::remove_all(prefix);
        fs::create_directories(prefix / "bin");
    }
    void TearDown() override { fs::remove_all(prefix); }
};

TEST_F(InstalledTree, AnInstalledGameReadsTheAssetsBesideItsProgram) {
    fs::create_directories(prefix / "share" / "bowduel" / "content");
    EXPECT_EQ(engine::assetRootFor(exe.string(), "../share/bowduel", "/built/in/assets"),
              (prefix / "share" / "bowduel").string());
}

TEST_F(InstalledTree, WithoutAnInstalledContentFolderTheBuiltInFolderHolds) {
    // A program in a build folder, and one whose share folder lacks the content the game needs.
    EXPECT_EQ(engine::assetRootFor(exe.string(), "../share/bowduel", "/built/in/assets"), "/built/in/assets");
    fs::create_directories(prefix / "share" / "bowduel" / "sprites");
    EXPECT_EQ(engine::assetRootFor(exe.string(), "../share/bowduel", "/built/in/assets"), "/built/in/assets");
    EXPECT_EQ(engine::assetRootFor("", "../share/bowduel", "/built/in/assets"), "/built/in/assets");
}

TEST(AssetRoot, TheTestsFromTheBuildTreeReadTheSourceAssets) {
    EXPECT_EQ(engine::assetRoot(), std::string(BOWDUEL_ASSET_DIR));
}

}  // namespace

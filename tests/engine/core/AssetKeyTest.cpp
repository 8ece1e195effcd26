// Asset keys from outside files become paths only when they stay inside their folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClips.h"
#include "engine/core/AssetKey.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"

namespace fs = std::filesystem;

TEST(AssetKey, OnlyNamesInsideTheFolderAreKeys) {
    for (const char* good : {"hero0/dau", "fx/arrow_fire", "weapons/bow-2.v2", "click", "a/b/c"})
        EXPECT_TRUE(engine::isAssetKey(good)) << good;
    // The escape-character entry is split into two literals because a \x escape takes in every hex
    // digit after it, so the "a" of "au" would otherwise become part of the escape.
    for (const char* bad : {"", "../secret", "hero0/../../x", "/etc/passwd", "a//b", "a/", "./a", "a/./b",
                            "hero0\\dau", "hero 0/dau",
                            "hero0/d\x1b"
                            "au",
                            "hero0/\xc3\xa9"})
        EXPECT_FALSE(engine::isAssetKey(bad)) << bad;
    // Each character here is acceptable, so the length of 129 alone has to refuse the key.
    EXPECT_FALSE(engine::isAssetKey(std::string(129, 'a')));
}

TEST(AssetKey, TheRegistriesNeverOpenAPathOutsideTheirFolder) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("bowduel_assetkey_" + std::to_string(getpid()));
    fs::create_directories(dir / "sprites");
    fs::create_directories(dir / "sounds");
    // Real files just outside each folder, which a key with ".." would reach.
    std::ofstream(dir / "secret.svg") << "<svg width=\"4\" height=\"4\"></svg>";
    std::ofstream(dir / "secret.wav") << "RIFF";
    engine::Log::setQuiet(true);
    engine::Log::startCapture();
    engine::SpriteRegistry sprites((dir / "sprites").string());
    // Joined blindly, this key would lead from the sprites folder to the secret.svg written above.
    // A refused key still yields a sprite, marked as a placeholder, so callers get no null.
    const engine::Sprite* s = sprites.get("../secret");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->placeholder);
    EXPECT_TRUE(s->path.empty());
    engine::AudioClips clips((dir / "sounds").string());
    const engine::AudioClip* c = clips.get("../secret");
    ASSERT_NE(c, nullptr);
    // The check is on the path and not on valid(), since a four-byte "RIFF" file has no usable
    // header and could fail to load even if it had been opened.
    EXPECT_TRUE(c->path.empty());
    EXPECT_TRUE(engine::Log::capturedContains("\"../secret\" does not name a file inside"));
    engine::Log::stopCapture();
    engine::Log::setQuiet(false);
    fs::remove_all(dir);
}

// The battle by keyboard through the real executable, headless: a few keyboard shots (Space held,
// the bow turned with the arrows, Space let go) fed in with --replay and recorded with --record;
// the record replayed gives the same event stream, and the shots are the pointer's `shot`s that
// win the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;

TEST(KeyboardReplay, KeyboardShotsRecordAndReplayTheSameStream) {
    const fs::path dir = testsupport::scratchDir("bowduel_keys_");
    constexpr int kSpace = 32, kUp = 1073741906, kRight = 1073741903;
    {
        std::ofstream keys(dir / "keys.jsonl");
        auto key = [&](int frame, int k, bool down) {
            keys << "{\"frame\": " << frame << ", \"event\": \"key\", \"key\": " << k
                 << ", \"down\": " << (down ? "true" : "false") << "}\n";
        };
        // Six shots once the battle is on, each aimed a little differently: the first pulls
        // hard enough to reach the enemy's slot, the rest turn the bow or pull a little more.
        const int hold[6] = {22, 10, 14, 18, 22, 26};
        for (int i = 0; i < 6; ++i) {
            const int f = 150 + i * 60;
            key(f, kSpace, true);
            key(f + 2, i % 2 ? kUp : kRight, true);
            key(f + 2 + hold[i], i % 2 ? kUp : kRight, false);
            key(f + 40, kSpace, false);
        }
    }
    const std::string common = "--headless --battle adventure --level 1 --seed 4 --frames 700 ";
    auto played = testsupport::runGame(
        dir, common + "--prefs a.sqlite --replay keys.jsonl --record rec.jsonl --events a.jsonl", "", 120);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    auto replayed =
        testsupport::runGame(dir, common + "--prefs b.sqlite --replay rec.jsonl --events b.jsonl", "", 120);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::string a = testsupport::slurp(dir / "a.jsonl");
    EXPECT_EQ(a, testsupport::slurp(dir / "b.jsonl"));
    // The keyboard shots left the bow as shots of the hero, until the level was won.
    size_t shots = 0;
    for (size_t at = a.find("\"event\":\"shot\",\"by\":\"hero\""); at != std::string::npos;
         at = a.find("\"event\":\"shot\",\"by\":\"hero\"", at + 1))
        ++shots;
    EXPECT_GE(shots, 4u) << a;
    EXPECT_NE(a.find("\"event\":\"win\""), std::string::npos) << a;
    EXPECT_NE(testsupport::slurp(dir / "rec.jsonl").find("\"key\":32"), std::string::npos);
    fs::remove_all(dir);
}

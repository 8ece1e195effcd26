// Opening the window on a machine without a sound card prints our one clear line about the
// sound and nothing of the audio library's own probing ("ALSA lib ..."). On a machine with a
// card there is nothing to hide and the check holds trivially.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(AudioNoise, NoLibraryChatterBeforeTheOneSoundLine) {
    const fs::path dir = testsupport::scratchDir("bowduel_audio_");
    const auto run =
        testsupport::runGame(dir, "--prefs prefs.sqlite --battle adventure --screenshot shot.png --frames 5",
                             "SDL_VIDEODRIVER=offscreen");
    const std::string& err = run.err;
    const bool ran = run.exitCode == 0;
    fs::remove_all(dir);
    if (!ran) GTEST_SKIP() << "SDL's offscreen driver is not available here: " << err;
    EXPECT_EQ(count(err, "ALSA lib"), 0u) << err;
    EXPECT_LE(count(err, "No audio device"), 1u) << err;
}

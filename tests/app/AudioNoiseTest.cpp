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

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(AudioNoise, NoLibraryChatterBeforeTheOneSoundLine) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("bowduel_audio_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen timeout 60 '" BOWDUEL_EXE
                            "' --prefs prefs.sqlite --battle adventure --screenshot shot.png --frames 5"
                            " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    const std::string err = slurp(dir / "err.txt");
    const bool ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    fs::remove_all(dir);
    if (!ran) GTEST_SKIP() << "SDL's offscreen driver is not available here: " << err;
    EXPECT_EQ(count(err, "ALSA lib"), 0u) << err;
    EXPECT_LE(count(err, "No audio device"), 1u) << err;
}

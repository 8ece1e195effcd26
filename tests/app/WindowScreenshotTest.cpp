// The window's picture, checked through the real executable: under the offscreen video
// driver and under a virtual X server.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {
namespace fs = std::filesystem;

// Starts the game through a shell with a screenshot path and judges the PNG by its shape and its
// number of colours, not against a stored picture. Each test puts the video driver's environment
// in front of what command() builds, run() collects the exit code and output, and expectPicture()
// has inspect() measure the file. The first two tests skip when the program fails with "no
// display"; the third wants that very failure.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome run(const std::string& command) {
    Outcome r;
    // popen reads standard output alone, so errors are joined to it for the tests that search for
    // "no display".
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int status = pclose(p);
    // A shell ended by a signal gives -1, as a failed popen does; no real exit status is negative,
    // so neither passes for success.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct Picture {
    int w = 0, h = 0;
    size_t colours = 0;
};

Picture inspect(const fs::path& png) {
    Picture pic;
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return pic;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return pic;
    pic.w = s->w;
    pic.h = s->h;
    std::set<Uint32> seen;
    // Every fourth pixel both ways is enough to count colours: 1280x720 gives 320 x 180 = 57600
    // samples. Rows are stepped by pitch, which is in bytes and may include padding, hence the
    // division by 4.
    for (int y = 0; y < s->h; y += 4)
        for (int x = 0; x < s->w; x += 4)
            seen.insert(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
    pic.colours = seen.size();
    SDL_FreeSurface(s);
    return pic;
}

// The child's leak check is off: the video drivers SDL loads (Mesa, D-Bus) keep a few
// allocations to the end of the process. Our drawing code is leak-checked by engine_tests.
const std::string kEnv = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=dummy ";

struct WindowShot : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bowduel_window_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string command(const std::string& shot) const {
        return std::string(BOWDUEL_EXE) + " --prefs " + (dir / "prefs.sqlite").string() + " --screenshot " +
               shot + " --frames 12";
    }
    void expectPicture(const fs::path& png, const Outcome& r) {
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_TRUE(fs::exists(png)) << r.output;
        Picture p = inspect(png);
        // inspect() leaves the height at 0 when the file cannot be loaded, so this has to stop the
        // check before the division below.
        ASSERT_GT(p.h, 0) << "not a readable PNG";
        EXPECT_NEAR(double(p.w) / double(p.h), 16.0 / 9.0, 0.01) << p.w << "x" << p.h;
        EXPECT_GT(p.colours, 16u) << "the picture is (nearly) one flat colour";
    }
};

}  // namespace

TEST_F(WindowShot, OffscreenDriverDrawsTheOpeningScreen) {
    fs::path png = dir / "shot.png";
    Outcome r = run(kEnv + "SDL_VIDEODRIVER=offscreen " + command(png.string()));
    // Any other failure goes on to expectPicture() and fails the test.
    if (r.exitCode != 0 && r.output.find("no display") != std::string::npos)
        GTEST_SKIP() << "SDL's offscreen driver is not available here";
    expectPicture(png, r);
}

TEST_F(WindowShot, VirtualXServerDrawsTheOpeningScreen) {
    if (run("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path png = dir / "shot.png";
    Outcome r = run(kEnv + "xvfb-run -a -s '-screen 0 1280x720x24' " + command(png.string()));
    if (r.exitCode != 0 && r.output.find("no display") != std::string::npos)
        GTEST_SKIP() << "the virtual X server did not start";
    expectPicture(png, r);
}

TEST_F(WindowShot, NoDisplayIsOneClearLineAndAFailure) {
    fs::path png = dir / "shot.png";
    // With both display variables removed and x11 forced, a desktop session running the tests
    // cannot lend the game its screen.
    Outcome r = run(kEnv + "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + command(png.string()));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(png));
}

// bowduel: command line, then the window or the headless runner.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

int main(int argc, char** argv) {
    CLI::App app{"bowduel - a 2D archery duel"};
    bool headless = false;
    int frames = -1;
    uint64_t seed = 1;
    app.add_flag("--headless", headless, "Run the frame loop with no window and no audio device");
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_option("--seed", seed, "Seed of the random draws");
    CLI11_PARSE(app, argc, argv);

    engine::Runtime runtime(seed);
    if (!headless) {
        engine::Log::info("The window is not built yet; running headless.");
    }
    int n = frames < 0 ? 60 : frames;
    for (int i = 0; i < n && !runtime.quitRequested(); ++i) runtime.step();
    return 0;
}

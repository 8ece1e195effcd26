#pragma once
// Running the built game from a test: a scratch folder per test and process, the program run in
// it with its output captured. Header-only, because only app_tests knows where the program is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchFiles.h"

namespace testsupport {

struct GameRun {
    int exitCode = -1;
    bool signaled = false;  // killed by a signal or by the time limit
    std::string out, err;
};

#ifdef BOWDUEL_EXE
// Runs the game in `dir` with `args`; `env` goes before the program (e.g. "env -u DISPLAY").
// Standard output and error land in out.txt and err.txt there.
inline GameRun runGame(const std::filesystem::path& dir, const std::string& args, const std::string& env = "",
                       int timeoutSeconds = 60) {
    std::string cmd = "cd '" + dir.string() + "' && " + env + " timeout " + std::to_string(timeoutSeconds) +
                      " '" BOWDUEL_EXE "' " + args + " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    GameRun r;
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.signaled = WIFSIGNALED(status) || r.exitCode >= 124;
    r.out = slurp(dir / "out.txt");
    r.err = slurp(dir / "err.txt");
    return r;
}
#endif

}  // namespace testsupport

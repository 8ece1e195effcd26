#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// What the designers' sweeps (`bowduel balance`, `bowduel campaign`) share: slices, seeds, the
// game's own program started with an argument list, and the clock of the progress line.

// "I/N" with 1 <= I <= N; false with `error` saying so.
bool parseShard(const std::string& text, int& i, int& n, std::string& error);

// Mixes `v` into the hash `h` (for seeds that depend on what a run plays, not on its order).
uint64_t mixSeed(uint64_t h, uint64_t v);

// The running program's own path (empty when it cannot be found).
std::string selfExe();

// What every sweep does before its runs: `jobs` <= 0 becomes the number of cores, `exe` the
// program's own path and `work` the runs' scratch folder OUT/.runs, made if missing. False after
// one line on standard error, starting with `tool` ("bowduel balance"), when either cannot be had.
bool prepareSweep(const char* tool, const std::string& out, int& jobs, std::string& exe,
                  std::filesystem::path& work);

// Starts `args` (args[0] is the program) with no shell: standard input from /dev/null, output to
// /dev/null, errors into `logPath`. -1 when it could not start. With the program's own game
// entry set, the game is a child forked from the sweep that runs the entry with `args`, which
// spares every run the program's loading (about a tenth of a short balance run); with
// BOWDUEL_SWEEP_EXEC=1 in the environment, or no entry, it is the program started anew.
pid_t spawnGame(std::vector<std::string> args, const std::string& logPath);

// The game's `main` without the sweeps (set once by the program, before any sweep runs).
using GameEntry = int (*)(int argc, char** argv);
void setGameEntry(GameEntry entry);

// Seconds as m:ss or h:mm:ss.
std::string clockText(double seconds);

}  // namespace app

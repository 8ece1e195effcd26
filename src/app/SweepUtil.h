#pragma once
#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {
struct GameContent;
}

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

// The content tables the sweep's games will play: those of the asset folder `assets` (the game's
// own when empty). False after a line on standard error per problem, each starting with `tool`.
bool loadSweepContent(const char* tool, const std::string& assets, game::GameContent& content);

// Starts `args` (args[0] is the program) with no shell. Either way the run ends with the sweep: it
// is killed when the sweep dies, even by SIGKILL (see endWithSweep), and it starts with the
// signals a SweepSignals holds back let through again. standard input from /dev/null, output to
// /dev/null, errors into `logPath`. -1 when it could not start. With the program's own game
// entry set, the game is a child forked from the sweep that runs the entry with `args`, which
// spares every run the program's loading (about a tenth of a short balance run); with
// BOWDUEL_SWEEP_EXEC=1 in the environment, or no entry, it is the program started anew.
pid_t spawnGame(std::vector<std::string> args, const std::string& logPath);

// A game started anew by a sweep dies with it. Called first thing in `main`: the sweep names
// itself in the run's environment, and the game asks to be killed when that process ends, or
// ends at once when it already has. Nothing for a game started any other way.
void endWithSweep();

// The stop signals while a sweep runs its games: SIGINT (Ctrl-C), SIGTERM and SIGHUP no longer end
// the sweep on the spot, with its runs left playing on and writing their files; wait() takes
// them instead, so that the sweep stops starting runs, ends those going (endRuns), says it was
// cut short, and ends by the same signal (exitBySignal), as the shell expects of an interrupted
// program. A signal the sweep was started with ignored (nohup, a background job) stays ignored.
// One at a time, made before the first run starts.
class SweepSignals {
  public:
    SweepSignals();
    ~SweepSignals();
    SweepSignals(const SweepSignals&) = delete;
    SweepSignals& operator=(const SweepSignals&) = delete;

    enum class Woke { Run, Stop, NoRuns };
    // Waits until a run ends (Run: `pid` and `status` as waitpid gives them) or a stop signal
    // comes (Stop: signal() says which); NoRuns when there is no child to wait for.
    Woke wait(pid_t& pid, int& status);
    int signal() const { return signal_; }
    // The runs still going get SIGTERM and are waited for; those left after another stop signal,
    // or after kGraceSeconds, get SIGKILL.
    void endRuns(const std::vector<pid_t>& pids);
    static constexpr int kGraceSeconds = 10;
    // Ends the process by signal() with the default action (the sweep's buffers flushed first).
    [[noreturn]] void exitBySignal();

  private:
    int take(long milliseconds);  // the next signal held back, 0 for none within the time
    sigset_t held_{}, before_{};
    struct sigaction childBefore_ {};
    int signal_ = 0;
};

// "SIGINT", "SIGTERM"...
std::string signalName(int sig);

// A file of the report written whole or not at all: first into its partPath, then moved over
// the old one (commitFile), so a sweep killed while writing never leaves a file that ends
// mid-row, and the file of an earlier sweep stays whole until the new one is.
std::filesystem::path partPath(const std::filesystem::path& path);
bool commitFile(const std::filesystem::path& path);
// `text` into the partPath (removed again when it cannot be written whole), to be committed later.
bool writePart(const std::filesystem::path& path, const std::string& text);
bool writeWhole(const std::filesystem::path& path, const std::string& text);  // writePart, then commitFile

// The game's `main` without the sweeps (set once by the program, before any sweep runs).
using GameEntry = int (*)(int argc, char** argv);
void setGameEntry(GameEntry entry);

// Seconds as m:ss or h:mm:ss.
std::string clockText(double seconds);

}  // namespace app

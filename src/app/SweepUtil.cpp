#include "app/SweepUtil.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/data/GameContent.h"

extern char** environ;

namespace app {

bool parseShard(const std::string& text, int& i, int& n, std::string& error) {
    char slash = 0;
    std::istringstream in(text);
    std::string rest;
    if (!(in >> i >> slash >> n) || slash != '/' || (in >> rest) || n < 1 || i < 1 || i > n)
        return error = "--shard: '" + text + "' is not I/N with 1 <= I <= N", false;
    return true;
}

uint64_t mixSeed(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

bool prepareSweep(const char* tool, const std::string& out, int& jobs, std::string& exe,
                  std::filesystem::path& work) {
    namespace fs = std::filesystem;
    if (jobs <= 0) jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    exe = selfExe();
    if (exe.empty()) {
        std::fprintf(stderr, "%s: cannot find the game's own program (/proc/self/exe)\n", tool);
        return false;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    work = fs::path(out) / ".runs";
    fs::create_directories(work, ec);
    if (ec || !fs::is_directory(work)) {
        std::fprintf(stderr, "%s: cannot make the folder %s\n", tool, work.string().c_str());
        return false;
    }
    return true;
}

std::string selfExe() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

namespace {

GameEntry gameEntry = nullptr;

// Where a run learns which process is its sweep.
constexpr const char* kParentVariable = "BOWDUEL_SWEEP_PARENT";

// The signal mask the sweep had before SweepSignals held its stop signals back: what its runs
// start with, so that SIGTERM and Ctrl-C reach them.
bool haveRunMask = false;
sigset_t runMask;

// Asks the kernel to kill this process when `parent` ends, then checks that it has not ended
// already (a child whose parent died first has been handed to another process).
void dieWithParent(pid_t parent) {
#ifdef __linux__
    // Tied to the thread that started the run: the sweeps start their runs from their main
    // thread, which lives as long as they do.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return;
#endif
    if (getppid() != parent) {
        std::fprintf(stderr, "bowduel: the sweep that started this run has already ended\n");
        _exit(1);
    }
}

bool execRuns() {
    const char* v = std::getenv("BOWDUEL_SWEEP_EXEC");
    return v && std::string(v) == "1";
}

// The child's side of a forked run: the files a started program would get, then the game. It
// never returns into the sweep's code that forked it.
[[noreturn]] void runForked(GameEntry entry, pid_t sweep, std::vector<char*>& argv,
                            const std::string& logPath) {
    dieWithParent(sweep);
    if (haveRunMask) sigprocmask(SIG_SETMASK, &runMask, nullptr);
    const int in = open("/dev/null", O_RDONLY), out = open("/dev/null", O_WRONLY),
              err = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        dup2(err, STDERR_FILENO) < 0)
        _exit(127);
    close(in);
    close(out);
    close(err);
    int rc = 70;
    try {
        rc = entry(int(argv.size()) - 1, argv.data());
    } catch (...) {
        std::fprintf(stderr, "bowduel: the run ended on an unexpected error\n");
    }
    // As the game's own main would end: buffers flushed and its statics torn down.
    std::exit(rc);
}

}  // namespace

void setGameEntry(GameEntry entry) { gameEntry = entry; }

pid_t spawnGame(std::vector<std::string> args, const std::string& logPath) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t sweep = getpid();
    if (gameEntry && !execRuns()) {
        std::fflush(nullptr);  // nothing the sweep has buffered is written twice
        const pid_t pid = fork();
        if (pid == 0) runForked(gameEntry, sweep, argv, logPath);
        return pid;  // the run, or -1
    }
    // The program started anew sets its parent's death signal itself (endWithSweep): it is kept
    // across the exec, but posix_spawn has no step between the fork and the exec to set it in.
    std::vector<std::string> env;
    const std::string parentPrefix = std::string(kParentVariable) + "=";
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, parentPrefix.c_str(), parentPrefix.size()) != 0) env.emplace_back(*e);
    env.push_back(parentPrefix + std::to_string(sweep));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (haveRunMask) {
        posix_spawnattr_setsigmask(&attr, &runMask);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0].c_str(), &files, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}

void endWithSweep() {
    const char* v = std::getenv(kParentVariable);
    if (!v) return;
    char* end = nullptr;
    const long parent = std::strtol(v, &end, 10);
    const bool valid = end && *end == 0 && parent > 1;
    unsetenv(kParentVariable);
    if (valid) dieWithParent(pid_t(parent));
}

SweepSignals::SweepSignals() {
    sigemptyset(&held_);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (sigaction(s, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
        sigaddset(&held_, s);
    }
    // The runs' ends are waited for with the stop signals; an ignored SIGCHLD would reap them
    // unseen.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGCHLD, &dfl, &childBefore_);
    sigaddset(&held_, SIGCHLD);
    sigprocmask(SIG_BLOCK, &held_, &before_);
    runMask = before_;
    haveRunMask = true;
}

SweepSignals::~SweepSignals() {
    haveRunMask = false;
    sigaction(SIGCHLD, &childBefore_, nullptr);
    // A stop signal that came after the last run is delivered here, as it would have been.
    sigprocmask(SIG_SETMASK, &before_, nullptr);
}

int SweepSignals::take(long milliseconds) {
    const timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    siginfo_t info;
    const int s = sigtimedwait(&held_, &info, &wait);
    return s > 0 ? s : 0;
}

SweepSignals::Woke SweepSignals::wait(pid_t& pid, int& status) {
    for (;;) {
        // A stop signal first: a sweep whose runs end quickly still stops at once.
        for (int s; (s = take(0)) != 0;)
            if (s != SIGCHLD) {
                signal_ = s;
                return Woke::Stop;
            }
        pid = waitpid(-1, &status, WNOHANG);
        if (pid > 0) return Woke::Run;
        if (pid < 0 && errno != EINTR) return Woke::NoRuns;
        // A run's end (SIGCHLD) or a stop signal wakes this; both stay pending until taken, so
        // none is missed between the look above and the wait, and the timeout is only a bound.
        if (const int s = take(1000); s != 0 && s != SIGCHLD) {
            signal_ = s;
            return Woke::Stop;
        }
    }
}

void SweepSignals::endRuns(const std::vector<pid_t>& pids) {
    std::vector<pid_t> left = pids;
    for (pid_t p : left) kill(p, SIGTERM);
    const auto start = std::chrono::steady_clock::now();
    bool killed = false;
    while (!left.empty()) {
        int status = 0;
        const pid_t p = waitpid(-1, &status, WNOHANG);
        if (p > 0) {
            left.erase(std::remove(left.begin(), left.end(), p), left.end());
            continue;
        }
        if (p < 0 && errno != EINTR) break;
        const int s = take(200);
        const bool late = std::chrono::steady_clock::now() - start > std::chrono::seconds(kGraceSeconds);
        if (!killed && ((s != 0 && s != SIGCHLD) || late)) {
            for (pid_t q : left) kill(q, SIGKILL);
            killed = true;
        }
    }
}

void SweepSignals::exitBySignal() {
    const int s = signal_ != 0 ? signal_ : SIGTERM;
    std::fflush(nullptr);
    ::signal(s, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, s);
    raise(s);  // held back until let through below
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + s);
}

std::string signalName(int sig) {
    switch (sig) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGKILL:
            return "SIGKILL";
        default:
            return "signal " + std::to_string(sig);
    }
}

bool loadSweepContent(const char* tool, const std::string& assets, game::GameContent& content) {
    const std::string dir = assets.empty() ? game::defaultContentDir() : assets + "/content";
    std::vector<std::string> errors;
    if (game::loadContent(dir, content, errors)) return true;
    for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", tool, e.c_str());
    return false;
}

std::filesystem::path partPath(const std::filesystem::path& path) { return path.string() + ".part"; }

bool commitFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::rename(partPath(path), path, ec);
    if (!ec) return true;
    std::filesystem::remove(partPath(path), ec);
    return false;
}

bool writePart(const std::filesystem::path& path, const std::string& text) {
    std::ofstream f(partPath(path), std::ios::trunc | std::ios::binary);
    f << text;
    f.close();
    if (f) return true;
    std::error_code ec;
    std::filesystem::remove(partPath(path), ec);
    return false;
}

bool writeWhole(const std::filesystem::path& path, const std::string& text) {
    return writePart(path, text) && commitFile(path);
}

std::string clockText(double seconds) {
    const int s = int(std::max(0.0, seconds) + 0.5);
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

}  // namespace app

#include "app/SweepUtil.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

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

bool execRuns() {
    const char* v = std::getenv("BOWDUEL_SWEEP_EXEC");
    return v && std::string(v) == "1";
}

// The child's side of a forked run: the files a started program would get, then the game. It
// never returns into the sweep's code that forked it.
[[noreturn]] void runForked(GameEntry entry, std::vector<char*>& argv, const std::string& logPath) {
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
    if (gameEntry && !execRuns()) {
        std::fflush(nullptr);  // nothing the sweep has buffered is written twice
        const pid_t pid = fork();
        if (pid == 0) runForked(gameEntry, argv, logPath);
        return pid;  // the run, or -1
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0].c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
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

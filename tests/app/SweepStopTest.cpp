// A sweep stopped by a signal takes its runs with it, through the real executable: Ctrl-C, SIGTERM
// or SIGHUP end the runs going, the sweep says it was cut short, writes no report and dies by
// the same signal; SIGKILL of the sweep kills its runs too. Forked runs and runs started anew
// alike. This process adopts whatever the sweep leaves behind (a child subreaper), so a run
// still going after its sweep is seen here.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameExe.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct StopCase {
    const char* name;
    const char* sweep;  // the subcommand and its arguments, less --out
    const char* report;
    const char* waitFor;  // the runs' files, in OUT/.runs, that say the runs are going
    int files;            // how many of them
    int sig;
    bool group;  // to the sweep's process group, as Ctrl-C in a terminal sends it
    bool exec;   // runs started anew (BOWDUEL_SWEEP_EXEC=1), not forked
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Short runs, many of them: the sweep is always starting new ones.
constexpr const char* kBalance = "balance --levels 1 --runs 5000 --skill 0.5 --jobs 2";
// Sessions far longer than the test: a run that outlives its sweep cannot have ended by itself.
constexpr const char* kCampaign = "campaign --days 1 --sessions 1 --minutes 600 --runs 4 --jobs 2";

const StopCase kCases[] = {
    {"BalanceTerm", kBalance, "balance.csv", ".log", 1, SIGTERM, false, false},
    {"BalanceCtrlCStarted", kBalance, "balance.csv", ".log", 1, SIGINT, true, true},
    {"CampaignIntStarted", kCampaign, "campaign.csv", ".events", 2, SIGINT, false, true},
    {"CampaignHangUp", kCampaign, "campaign.csv", ".events", 2, SIGHUP, true, false},
    {"CampaignKill", kCampaign, "campaign.csv", ".events", 2, SIGKILL, false, false},
    {"CampaignKillStarted", kCampaign, "campaign.csv", ".events", 2, SIGKILL, false, true},
};

int countEnding(const fs::path& dir, const std::string& ext) {
    std::error_code ec;
    int n = 0;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) ++n;
    }
    return n;
}

struct SweepStop : ::testing::TestWithParam<StopCase> {
    fs::path dir;
    pid_t sweep = -1;
    pid_t group = -1;  // the sweep's process group, its runs' too

    void SetUp() override {
        dir = testsupport::scratchDir("bowduel_sweepstop_");
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0) << std::strerror(errno);
    }
    void TearDown() override {
        // Whatever is left of a failed case goes, so nothing outlives the test.
        if (group > 0) killpg(group, SIGKILL);
        while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
        }
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        fs::remove_all(dir);
    }

    // The sweep in a process group of its own, with the stop signals as a terminal's program
    // gets them (whatever this test was started with).
    void start(const StopCase& c) {
        std::vector<std::string> args = {BOWDUEL_EXE};
        std::istringstream in(c.sweep);
        for (std::string a; in >> a;) args.push_back(a);
        args.insert(args.end(), {"--out", (dir / "out").string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "BOWDUEL_SWEEP_", 14) != 0) env.emplace_back(*e);
        if (c.exec) env.emplace_back("BOWDUEL_SWEEP_EXEC=1");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none, stops;
        sigemptyset(&none);
        sigemptyset(&stops);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&stops, s);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &stops);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr,
                                 POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (dir / "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (dir / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int rc = posix_spawn(&sweep, argv[0], &files, &attr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        ASSERT_EQ(rc, 0) << std::strerror(rc);
        group = sweep;
    }

    // Waits until the runs' files say they are going; false (the sweep's errors said) when the
    // sweep ended first or nothing came within a generous bound.
    bool runsGoing(const StopCase& c) {
        const fs::path runs = dir / "out" / ".runs";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (countEnding(runs, c.waitFor) < c.files) {
            int status = 0;
            if (waitpid(sweep, &status, WNOHANG) == sweep) {
                sweep = -1;
                ADD_FAILURE() << "the sweep ended before its runs were going: "
                              << testsupport::slurp(dir / "err.txt");
                return false;
            }
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "no runs going: " << testsupport::slurp(dir / "err.txt");
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

}  // namespace

TEST_P(SweepStop, TheRunsEndWithTheSweep) {
    const StopCase& c = GetParam();
    start(c);
    ASSERT_GT(sweep, 0);
    ASSERT_TRUE(runsGoing(c));
    ASSERT_EQ(c.group ? killpg(sweep, c.sig) : kill(sweep, c.sig), 0);
    int status = 0;
    ASSERT_EQ(waitpid(sweep, &status, 0), sweep);
    const pid_t gone = sweep;
    sweep = -1;
    const std::string err = testsupport::slurp(dir / "err.txt");

    // It dies by the signal it was sent, as an interrupted program does.
    ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << "\n" << err;
    EXPECT_EQ(WTERMSIG(status), c.sig) << err;

    // No report, not even a part of one.
    EXPECT_FALSE(fs::exists(dir / "out" / c.report));
    EXPECT_FALSE(fs::exists(dir / "out" / (std::string(c.report) + ".part")));

    if (c.sig != SIGKILL) {
        // It ended its runs and waited for them: none is left for this process to adopt, and the
        // runs' half-written files went with the folder.
        errno = 0;
        const pid_t left = waitpid(-1, &status, WNOHANG);
        EXPECT_EQ(left, -1) << "a run of " << gone << " outlived it";
        EXPECT_EQ(errno, ECHILD);
        const char* name = c.sig == SIGINT ? "SIGINT" : c.sig == SIGTERM ? "SIGTERM" : "SIGHUP";
        EXPECT_NE(err.find(std::string("stopped by ") + name), std::string::npos) << err;
        EXPECT_NE(err.find("no report written"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "out" / ".runs"));
        return;
    }
    // Killed outright, it could end nothing itself: the kernel killed its runs as it died. Every
    // one of them comes here, and every one was killed, none played on to its end.
    int adopted = 0;
    for (pid_t p; (p = waitpid(-1, &status, 0)) > 0 || errno == EINTR;) {
        if (p <= 0) continue;
        ++adopted;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << p << " "
            << (WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status)) : "");
    }
    EXPECT_EQ(adopted, c.files);
}

INSTANTIATE_TEST_SUITE_P(Signals, SweepStop, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StopCase>& i) {
                             return std::string(i.param.name);
                         });

// One simulated hour of survival played by the autoplayer, the continue taken, attempt after
// attempt: nothing the sanitizers can report, the pools and the routine frames done growing
// after the first minutes, and the process's memory flat through the second half. A pool still
// grows when a new most-at-once is seen (seven enemies standing and one falling): a rare step
// in the second half, never a steady climb as a leak would make (one an attempt: twenty).
#include <unistd.h>

#include <fstream>

#include "engine/sched/RoutineFrames.h"
#include "game/bot/Autoplay.h"
#include "support/BattleFixture.h"

namespace {

// Resident memory of this process, bytes.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct AutoplaySoak : battletest::BattleFixture {};

TEST_F(AutoplaySoak, AnHourOfSurvivalSettlesAfterTheFirstMinutes) {
    mode = game::GameMode::survial;
    seed = 17;
    start();
    // An hour of events kept in memory would be growth of the test's own making.
    capture.reset();
    game::Autoplay::Options o;
    o.skill = 0.9f;
    o.seed = seed;
    game::Autoplay bot(o);
    bot.attach(rt->input, rt->scenes, *rt);

    constexpr int kMinute = 60 * 60;
    int createdAtHalf = 0;
    size_t blocksAtHalf = 0;
    long rssAtHalf = 0;
    for (int minute = 1; minute <= 60; ++minute) {
        rt->steps(kMinute);
        if (minute == 30) {
            createdAtHalf = game::ObjectPooling::ins->created().total();
            blocksAtHalf = engine::RoutineFrames::blocksMade();
        }
        if (minute == 30) rssAtHalf = residentBytes();
    }
    bot.detach(rt->input);

    EXPECT_GE(bot.attemptsEnded(), 3) << "survival runs ended and were replayed";
    EXPECT_GT(bot.shots(), 1000);
    EXPECT_LE(game::ObjectPooling::ins->created().total(), createdAtHalf + 2) << "the pools still grow";
    EXPECT_LE(game::ObjectPooling::ins->created().enemies, 9) << "more enemies made than ever stand at once";
    EXPECT_LE(engine::RoutineFrames::blocksMade(), blocksAtHalf + 8) << "routine frames still grow";
    const long growth = residentBytes() - rssAtHalf;
    EXPECT_LT(growth, 4l << 20) << "resident memory grew by " << growth << " bytes in the second half hour";
}

}  // namespace

// A recorded battle replayed with the same seed takes the same course: the same event stream,
// byte for byte.
#include <string>

#include "support/ScriptedBattle.h"

using namespace battletest;

namespace {

// Three quarters of a minute of play: the hero shoots at each enemy slot in turn, some shots
// fall short, one skill is bought; enemies shoot back.
const ShotScript kScript{{{-4.f, -1.f}, {-3.5f, -2.f}, {-4.2f, -0.5f}, {-2.f, -1.5f}, {-3.8f, -1.8f}, {-0.1f, 0.f}},
                         /*shots*/ 24,
                         /*firstFrame*/ 150,
                         /*framesApart*/ 95,
                         /*seconds*/ 45,
                         /*skillFrame*/ 600};

struct Replay : ScriptedBattle {
    // One battle from a fresh fixture; returns its event stream.
    std::string run(game::GameMode m, uint64_t s) {
        std::string text = play(m, s, kScript);
        TearDown();
        SetUp();
        return text;
    }
};

}  // namespace

TEST_F(Replay, SameSeedSameInputSameEventsByteForByte) {
    for (auto m : {game::GameMode::adventure, game::GameMode::survial}) {
        std::string a = run(m, 21);
        std::string b = run(m, 21);
        EXPECT_GT(std::count(a.begin(), a.end(), '\n'), 20);
        EXPECT_NE(a.find("\"event\":\"shot\""), std::string::npos);
        EXPECT_NE(a.find("\"event\":\"spawn\""), std::string::npos);
        EXPECT_EQ(a, b);
        // Another seed takes another course.
        EXPECT_NE(a, run(m, 22));
    }
}
